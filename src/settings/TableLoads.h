#pragma once
// Loading the memory and register tables from a settings file or a memory
// bank. Each table always holds its fixed rows, each at its own place (a
// memory row's position is its channel, a register row's its band and
// register): the stored rows replace the table's rows from the first on,
// as far as the document has rows and the table has room; a replaced row
// takes the stored cells, but its label comes from its position, never
// from the file. The rows the document does not reach keep their contents
// and marks. Each load returns how many rows, from row 0 on, it replaced.
#include "pages/memory/MemoryRow.h"
#include "plist/plistDocument.h"
#include "settings/SettingsKeys.h"

#include <QList>
#include <QStringList>

#include <optional>

class ListboxAccess;
class plistDict;

// The rows stored for `box` in `root`, at most `maxRows` of them (-1: all),
// each with the box's number of cells (cells a row does not store are "").
// Nothing when the document stores no table for the box, or a node that
// cannot be read as one (no "elements" array, or rows of a box of several
// columns that are not arrays of cells).
std::optional<QList<QStringList>> storedTable(plistDict& root, const ListboxAccess& box, int maxRows = -1);

// Replaces memory rows 0 to n-1 with the first n rows stored for the table
// (n at most `maxRows` and at most the table's 102), clears their EditFlags
// and makes them known (civ/KnownValues.h); the table keeps its 102 rows. Returns n; with no stored row
// nothing changes and 0 is returned; -1, and nothing changed, when the
// document holds no memory table that can be read. Replacing rows takes
// away the selection, so the row editor never holds a row's old contents.
int loadMemoryTable(plistDict& root, ListboxAccess& listMem, int maxRows = MemoryRows);

// The same for the register table's 36 rows; a replaced row keeps the
// EditMark it was stored with, and is known when it holds a frequency.
int loadRegisterTable(plistDict& root, ListboxAccess& listVFO);

// The load of `table` (-1 for SettingsTable::None).
int loadTable(plistDict& root, SettingsTable table, ListboxAccess& box);

// Whether the entry `key` of `root` holds a table as the list boxes store
// one: a dict whose "elements" is an array of rows, each an array of texts.
bool holdsTable(plistDict& root, const QString& key);

// Leaves out of a settings document or the preferences file each table
// entry of the pages (SettingsKeys.h) that holds no table, and then counts
// the file as not read whole (plist::unreadable), as for any damage: its
// loads refuse it by name, and the first save keeps it beside. No load
// takes such an entry for a table that loads nothing. Where the file held
// the key again further on, with a whole table, that one stands instead.
void leaveOutMisshapenTables(plist& document);

// The preferences file or a settings document as the settings read it:
// read, then leaveOutMisshapenTables. Every opening of such a file goes
// through it.
class SettingsDocument : public plist {
public:
    explicit SettingsDocument(const QString& file) : plist(file) { leaveOutMisshapenTables(*this); }
};
