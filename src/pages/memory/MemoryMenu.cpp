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

}  // namespace

bool WinMain::MemoryCut_Action()
{
    auto& list = control<ListBox>(u"ListMem");
    const int r = singleSelectedRow(list);
    if (r >= 0)
        cutMemoryRow(list, r, memclip);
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
    // Selecting the row again shows the pasted cells in the editor.
    list.setListIndex(-1);
    list.setListIndex(r);
    return false;
}

bool WinMain::MemoryInsertBlank_Action()
{
    auto& list = control<ListBox>(u"ListMem");
    const int r = singleSelectedRow(list);
    if (r >= 0)
        insertBlankMemoryRow(list, r);
    return false;
}

bool WinMain::MemoryInsertfromClipboard_Action()
{
    auto& list = control<ListBox>(u"ListMem");
    const int r = singleSelectedRow(list);
    if (r >= 0 && !memclip.isEmpty())
        insertMemoryRowFromClip(list, r, memclip);
    return false;
}
