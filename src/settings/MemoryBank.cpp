#include "settings/MemoryBank.h"

#include "plist/ListboxAccess.h"
#include "plist/plistDict.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsTransfer.h"

#include <QList>
#include <QStringList>

namespace {

// Where the special channels "P1", "P2", "C" begin, and the rows the table has.
constexpr int FirstSpecialRow = 99;
constexpr int TableRows = 102;
// The other model's rows between its channel 99 and its special channels.
constexpr int OtherModelExtraRows = 8;

void loadOtherModel(plistDict& root, ListboxAccess& listMem)
{
    if (listMem.rowCount() < TableRows)
        return;
    const int columns = listMem.columnCount();
    QList<QStringList> kept;
    for (int row = FirstSpecialRow; row < TableRows; ++row) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << listMem.cell(row, c);
        kept << cells;
    }
    listMem.deleteAllRows();
    root.GetListbox(listMem, false);
    if (listMem.rowCount() >= FirstSpecialRow + OtherModelExtraRows)
        for (int i = 0; i < OtherModelExtraRows; ++i)
            listMem.removeRow(FirstSpecialRow);
    for (const QStringList& cells : kept) {
        const int before = listMem.rowCount();
        listMem.addRow(cells.value(0));
        if (listMem.rowCount() == before)
            continue;
        const int last = listMem.rowCount() - 1;
        for (int c = 1; c < cells.size(); ++c)
            listMem.setCell(last, c, cells[c]);
    }
}

} // namespace

void saveMemoryBank(plistDict& root, const ListboxAccess& listMem)
{
    root.SetString(QStringLiteral("Application"), MemoryBankMarker);
    root.SetListbox(listMem);
}

bool loadMemoryBank(plistDict& root, ListboxAccess& listMem)
{
    switch (documentKind(root, {MemoryBankMarker, OtherModelMemoryBankMarker})) {
    case 0:
        listMem.deleteAllRows();
        root.GetListbox(listMem, false);
        break;
    case 1:
        loadOtherModel(root, listMem);
        break;
    default:
        return false;
    }
    clearColumn(listMem, MemoryEditFlagColumn);
    return true;
}
