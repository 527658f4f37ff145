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

// Puts the document's rows into the table by loadMemoryTable: the table
// keeps its 102 rows, the document's rows replace them from the first on
// and lose their EditFlags, the rows it does not reach stay as they were.
// The other model's bank replaces only channels 1-99, as many as it holds.
// Returns the number of rows replaced; 0 for a bank without rows and -1
// for a document that is no memory bank or holds no table that can be
// read; either way the table is untouched.
int loadMemoryBank(plistDict& root, ListboxAccess& listMem);
