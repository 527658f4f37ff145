#pragma once
// The filter grid: four mode rows (CW, RTTY, SSB, Data) by the radio's three
// filters. A cell is the width popup and the "Sharp" box of one element
// index: filter (1-3) + row offset (CW 0, RTTY 3, SSB 6, Data 9). Its width
// is the radio's width number (the popup's item index), its shape true for
// sharp. The rules below keep the shapes consistent; they work on the grid
// through FilterGridAccess, so they run the same on the window's controls
// and on plain values.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

constexpr int FilterCellCount = 12;
constexpr int FilterRowCW = 0, FilterRowRTTY = 3, FilterRowSSB = 6, FilterRowData = 9;

struct FilterGridCell {
    int index;  // 1-12

    static bool exists(int index) { return index >= 1 && index <= FilterCellCount; }
    int filter() const { return (index - 1) % 3 + 1; }
    int rowOffset() const { return index - filter(); }
    // The row's first cell (filter 1).
    int rowStart() const { return rowOffset() + 1; }
    // Width numbers the cell's popup offers: 0-31 for RTTY, 0-40 otherwise.
    int widthCount() const { return rowOffset() == FilterRowRTTY ? 32 : 41; }
    // SSB and Data show their shape only for a wide width.
    bool shapeFollowsWidth() const { return rowOffset() >= FilterRowSSB; }
};

// 50-500 Hz (width numbers 0-9); from 600 Hz up a width is wide.
constexpr bool NarrowWidth(int width) { return width < 10; }

class FilterGridAccess {
public:
    virtual ~FilterGridAccess() = default;
    virtual int width(int cell) const = 0;
    virtual bool sharp(int cell) const = 0;
    virtual bool shapeShown(int cell) const = 0;
    // Assigning a changed width or shape runs that cell's rule before it
    // returns, as the controls' events do; an unchanged value raises nothing.
    virtual void setWidth(int cell, int width) = 0;
    virtual void setSharp(int cell, bool sharp) = 0;
    virtual void setShapeShown(int cell, bool shown) = 0;

    // What the rules may lean on. They copy a shape from one cell into
    // another only where the widths that tie the two are known (the width
    // being changed counts: whoever changes it knows it), and never into a
    // cell whose shape is held: one the radio answered in the running read,
    // or any while a load sets the grid.
    virtual bool widthKnown(int cell) const = 0;
    virtual bool shapeHeld(int cell) const = 0;
};

// Whether the shapes of cells `a` and `b` of one row are tied by widths
// that `widthKnown` says are known: the RTTY row has one shape, whatever
// its widths; CW cells share a shape when both widths are known and of one
// class; SSB and Data boxes when both widths are known (whether a box shows
// the row's shape is the caller's to ask).
bool shapesTied(const FilterGridAccess& grid, int a, int b, const std::function<bool(int cell)>& widthKnown);

// The rule after a cell's width changed.
void PopWidthRule(FilterGridAccess& grid, int index);
// The rule after a cell's shape changed.
void CheckSharpRule(FilterGridAccess& grid, int index);
// CW cells of one width class share a shape: direction 1 gives this cell's
// shape to the others of its class, any other direction takes theirs.
void CheckFilterConfig(FilterGridAccess& grid, int index, int direction);

// Whether a width is one of the cell's popup's; a popup without a selection
// (-1) has none to send.
bool widthInList(int cell, int width);

// What is known of the grid's own values, cell by cell: a width, and a
// shape the cell holds of its own (not one the rules copied into it).
// A write asks what the program knows, a read what the radio answered.
struct FilterSources {
    std::function<bool(int cell)> width;
    std::function<bool(int cell)> shape;
};

// Whether the shape of `cell` is known: its own is, or the rules completed
// it from a cell whose shape is known and holds the same, where what ties
// the two cells together is known too. The CW cells of one width class
// share a shape: both widths must be known. The RTTY row has one shape. An
// SSB or Data box shows the row's shape only while its width is wide: both
// widths must be known (and this box shown). A read and a write ask this
// one rule, so what a read does not name a write sends, and what it names
// a write leaves out.
bool shapeKnown(const FilterGridAccess& grid, int cell, const FilterSources& known);

// A value "Write to TRX" sends: a cell's width, or its shape.
struct FilterValue {
    int cell;
    bool shape;
};
// What the write sends from the grid as it is: every width, the CW shapes,
// the RTTY row's one shape (from its first cell) and the shapes of the SSB
// and Data boxes shown. Which Data cells go out is the radio's choice.
QList<FilterValue> filterWriteValues(const FilterGridAccess& grid);

// A cell as the page's captions name it: row and filter ("CW 1", "Data 3"),
// or its row alone ("CW").
QString filterCellName(int cell);
QString filterRowName(int cell);

// The page's "Reset": widths of every cell, then the shapes of cells 1-10
// (the narrow Data cells 11 and 12 keep theirs).
constexpr std::array<int, FilterCellCount> FilterResetWidths = {16, 9, 4, 28, 9, 4, 34, 28, 22, 16, 9, 4};
struct FilterShapeReset {
    int cell;
    bool sharp;
};
constexpr std::array<FilterShapeReset, 10> FilterResetShapes = {{
    {1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true},
    {7, false}, {8, false}, {9, false}, {10, true},
}};
void ResetFilterGrid(FilterGridAccess& grid);

// The number a three-field reply carries ("1A 03 15" -> 15); nothing for any
// other field count (the echo of a request has two).
std::optional<qint32> ReplyNumber(const QString& hexText);

// The decoders' work on the grid: a reply into the cell it answers. A width
// beyond the cell's list, and a shape byte other than 00 (sharp) or 01
// (soft), are garbled and ignored; a shape reply sets a hidden Data box not
// at all. True when the cell took the value.
bool PlaceFilterWidth(FilterGridAccess& grid, const QString& hexText, int cell);
bool PlaceFilterShape(FilterGridAccess& grid, const QString& hexText, int cell);
