#pragma once
// What the memory and register tables look like: their fixed rows, column
// alignments and row colours, and the renumbering timer a drag starts. The
// window's handlers of these events call these.
#include <QColor>

class CellGraphics;
class ListBox;
class QTimer;

// Alignments, then the 102 empty channels "1" to "99", "P1", "P2", "C",
// each with "Blank" as its name.
void openMemoryTable(ListBox& list);
// Stripes by row position: the colour does not travel with a moved row.
QColor memoryRowColor(int row);
// Fills the cell with its row's colour; returns false, so the highlight and
// the text follow.
bool paintMemoryCell(CellGraphics& g, int row);
// A drag of memory rows: the timer fires once, a second after the last drag.
void restartRenumberTimer(QTimer& timer);

// Alignments of the register table: columns 2 to 9 centred, the label right,
// the frequency on its decimal point.
void openRegisterTable(ListBox& list);
// By register: 1 reddish, 2 bluish, 3 greenish.
QColor registerRowColor(int row);
bool paintRegisterCell(CellGraphics& g, int row);
