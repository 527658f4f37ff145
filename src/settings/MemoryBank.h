#pragma once
// The memory table alone in a document of its own: the markers that name
// such a document, and putting its rows into the table.
#include <QString>

class ListboxAccess;
class plistDict;

inline const QString MemoryBankMarker = QStringLiteral("QUEndix746-MemBank");
// The other model's memory banks: rows 0-98 are the same channels, the
// rows after them are not this table's special channels.
inline const QString OtherModelMemoryBankMarker = QStringLiteral("QUEndix7000-MemBank");

// Sets the marker and stores the whole table.
void saveMemoryBank(plistDict& root, const ListboxAccess& listMem);

// Replaces the table's rows with the document's and clears every EditFlag.
// False, and the table untouched, when the document is no memory bank.
bool loadMemoryBank(plistDict& root, ListboxAccess& listMem);
