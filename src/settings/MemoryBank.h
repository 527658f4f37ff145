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

// Replaces the table's rows with the document's (at most the table's 102)
// and clears the EditFlags of the rows replaced. The other model's bank
// replaces only channels 1-99, as many as it holds, and only in a full
// table; the other rows stay as they were. False, and the table untouched,
// when the document is no memory bank or holds no table that can be read.
bool loadMemoryBank(plistDict& root, ListboxAccess& listMem);
