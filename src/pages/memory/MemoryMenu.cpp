// The Memory menu's row clipboard. Each command works on exactly one
// selected row and does nothing otherwise, whatever the menu's state.
#include "mainwindow/ListBox.h"
#include "mainwindow/WinMain.h"
#include "pages/memory/MemoryTable.h"

namespace {

// The one selected row, -1 unless exactly one is selected.
int singleSelectedRow(const ListBox& list)
{
    return list.selCount() == 1 ? list.listIndex() : -1;
}

// A command that changed row r in place ("P1", "P2", "C" are never moved;
// Paste never moves a row) leaves it selected: selecting it again shows
// the new cells in the editor, so the next "Use" does not write back the
// old ones. A moved row took its selection along and is shown as it is.
void showAgainIfSelected(ListBox& list, int r)
{
    if (list.listIndex() != r)
        return;
    list.setListIndex(-1);
    list.setListIndex(r);
}

}  // namespace

bool WinMain::MemoryCut_Action()
{
    auto& list = control<ListBox>(u"ListMem");
    const int r = singleSelectedRow(list);
    if (r >= 0) {
        cutMemoryRow(list, r, memclip);
        showAgainIfSelected(list, r);
    }
    return false;
}

bool WinMain::MemoryCopy_Action()
{
    auto& list = control<ListBox>(u"ListMem");
    const int r = singleSelectedRow(list);
    if (r >= 0)
        memclip = memoryClipText(list, r);
    return false;
}

bool WinMain::MemoryPaste_Action()
{
    auto& list = control<ListBox>(u"ListMem");
    const int r = singleSelectedRow(list);
    if (r < 0 || memclip.isEmpty())
        return false;
    pasteMemoryRow(list, r, memclip);
    showAgainIfSelected(list, r);
    return false;
}

bool WinMain::MemoryInsertBlank_Action()
{
    auto& list = control<ListBox>(u"ListMem");
    const int r = singleSelectedRow(list);
    if (r >= 0) {
        insertBlankMemoryRow(list, r);
        showAgainIfSelected(list, r);
    }
    return false;
}

bool WinMain::MemoryInsertfromClipboard_Action()
{
    auto& list = control<ListBox>(u"ListMem");
    const int r = singleSelectedRow(list);
    if (r >= 0 && !memclip.isEmpty()) {
        insertMemoryRowFromClip(list, r, memclip);
        showAgainIfSelected(list, r);
    }
    return false;
}
