#include "settings/MemoryBank.h"

#include "pages/memory/MemoryRow.h"
#include "plist/ListboxAccess.h"
#include "plist/plistDict.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsTransfer.h"

#include <QList>
#include <QStringList>

namespace {

// The other model's channels 1-99 replace this table's; what it stores after
// them is never this table's "P1", "P2" and "C". The rows it does not
// replace stay, marks and all.
bool loadOtherModel(plistDict& root, ListboxAccess& listMem)
{
    if (listMem.rowCount() < MemoryRows)
        return true;
    const int columns = listMem.columnCount();
    QList<QStringList> kept;
    for (int row = 0; row < MemoryRows; ++row) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << listMem.cell(row, c);
        kept << cells;
    }
    if (!loadTable(root, listMem, LastNumberedRow + 1))
        return false;
    clearColumn(listMem, MemoryEditFlagColumn);
    for (int row = listMem.rowCount(); row < MemoryRows; ++row) {
        const QStringList& cells = kept[row];
        const int before = listMem.rowCount();
        listMem.addRow(cells.value(0));
        if (listMem.rowCount() == before)
            continue;
        const int last = listMem.rowCount() - 1;
        for (int c = 1; c < cells.size(); ++c)
            listMem.setCell(last, c, cells[c]);
    }
    return true;
}

} // namespace

void saveMemoryBank(plistDict& root, const ListboxAccess& listMem)
{
    setDocumentKind(root, MemoryBankMarker);
    root.SetListbox(listMem);
}

bool loadMemoryBank(plistDict& root, ListboxAccess& listMem)
{
    switch (documentKind(root, {MemoryBankMarker, OtherModelMemoryBankMarker})) {
    case 0:
        if (!loadTable(root, listMem, MemoryRows))
            return false;
        clearColumn(listMem, MemoryEditFlagColumn);
        return true;
    case 1:
        return loadOtherModel(root, listMem);
    default:
        return false;
    }
}
