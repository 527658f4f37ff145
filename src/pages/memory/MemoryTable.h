#pragma once
// What changes the memory table as a whole: its fixed rows, renumbering,
// decoded replies and the Memory menu's one-row clipboard. Over the list
// box's access interface, so every writer stays inside the rows the table
// really has.
//
// A row's channel is its position: rows 0-98 are channels 1-99, rows 99-101
// "P1", "P2" and "C". Reads, writes and the radio's replies all address a
// row by its position; the "Ch." cell only shows it.
#include "civ/KnownValues.h"
#include "pages/memory/MemoryFrame.h"

#include <QString>
#include <QStringList>

class ListboxAccess;

// How the record of known values names the memory row at position `row`.
ValueKey memoryRowKey(int row);
// The key under which the radio's answer for a channel number is heard: its
// row's (channel 1 is row 0). Channel 00, which the read asks first and
// which has no row, has a key of its own.
ValueKey memoryChannelKey(int channel);

// Brings the table to its 102 rows: missing rows are added as empty
// channels, rows past them go; then every row gets the label of its
// position. Nothing else of the rows already there changes.
void fitMemoryTable(ListboxAccess& table);

// The cells of row r as a write sends them: cell 0 is the label of the
// row's position, whatever the cell shows, so the frame goes to the row's
// own channel.
QStringList memoryWriteRow(const ListboxAccess& table, int r);

// Labels the rows of channels `from` (at least 1) to 99 and flags them;
// "P1", "P2" and "C" are relabelled and flagged on every call.
void renumberMemoryTable(ListboxAccess& table, int from);

// Writes a decoded reply into the row of its channel and clears the row's
// flag. False when it names no row of the table or holds no channel.
bool storeMemoryReply(ListboxAccess& table, const MemoryReply& reply);

// The clipboard text of a row: cells 1-18, each followed by "#".
QString memoryClipText(const ListboxAccess& table, int row);
// Cells 1-18 of a clipboard text. A name may hold "#": the last 17 fields
// are the other cells, so everything before them is the name.
QStringList memoryClipCells(const QString& clip);

// The row clipboard commands on row r (0-101); each leaves 102 rows
// labelled "1"-"99", "P1", "P2", "C" in a full table. The special rows are
// not part of the channel sequence: Cut empties such a row, Insert Blank
// empties it and Insert from Clipboard pastes into it, nothing moves.
// A row the user filled or emptied is known; rows that move keep their
// known mark, and the empty row that Cut puts at channel 99 is known when
// the row that was there is (the radio's channel 99 then moves too).
void cutMemoryRow(ListboxAccess& table, int r, QString& clip);
void pasteMemoryRow(ListboxAccess& table, int r, const QString& clip);
void insertBlankMemoryRow(ListboxAccess& table, int r);
void insertMemoryRowFromClip(ListboxAccess& table, int r, const QString& clip);
