#include "settings/MemoryBank.h"

#include "pages/memory/MemoryRow.h"
#include "plist/ListboxAccess.h"
#include "plist/plistDict.h"
#include "settings/SettingsTransfer.h"
#include "settings/TableLoads.h"

void saveMemoryBank(plistDict& root, const ListboxAccess& listMem)
{
    setDocumentKind(root, MemoryBankMarker);
    root.SetListbox(listMem);
}

int loadMemoryBank(plistDict& root, ListboxAccess& listMem)
{
    switch (documentKind(root, {MemoryBankMarker, OtherModelMemoryBankMarker})) {
    case 0:
        return loadMemoryTable(root, listMem);
    case 1:
        // What the other model stores after its channel 99 is never this
        // table's "P1", "P2" and "C".
        return loadMemoryTable(root, listMem, LastNumberedRow + 1);
    default:
        return -1;
    }
}
