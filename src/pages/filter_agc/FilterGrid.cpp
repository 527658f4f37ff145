#include "pages/filter_agc/FilterGrid.h"

#include "civ/Codecs.h"

#include <QStringList>

bool shapesTied(const FilterGridAccess& grid, int a, int b, const std::function<bool(int cell)>& widthKnown)
{
    const FilterGridCell cell{a};
    if (cell.rowOffset() == FilterRowRTTY)
        return true;
    if (!widthKnown(a) || !widthKnown(b))
        return false;
    return cell.rowOffset() != FilterRowCW || NarrowWidth(grid.width(a)) == NarrowWidth(grid.width(b));
}

namespace {

// A rule gives `to` the shape of `from`: only where known widths tie the
// two, and never over a held shape.
void copyShape(FilterGridAccess& grid, int from, int to)
{
    if (grid.shapeHeld(to) || !shapesTied(grid, to, from, [&grid](int cell) { return grid.widthKnown(cell); }))
        return;
    grid.setSharp(to, grid.sharp(from));
}

}  // namespace

void PopWidthRule(FilterGridAccess& grid, int index)
{
    if (!FilterGridCell::exists(index))
        return;
    const FilterGridCell cell{index};
    if (cell.rowOffset() == FilterRowCW) {
        CheckFilterConfig(grid, index, 0);
        return;
    }
    if (!cell.shapeFollowsWidth())
        return;  // RTTY widths leave the shapes alone
    if (NarrowWidth(grid.width(index))) {
        grid.setShapeShown(index, false);  // the value stays for a later wide width
        return;
    }
    // Take the shape of the row's shown boxes, then show this one.
    for (int other = cell.rowStart(); other < cell.rowStart() + 3; ++other)
        if (other != index && grid.shapeShown(other))
            copyShape(grid, other, index);
    grid.setShapeShown(index, true);
}

void CheckSharpRule(FilterGridAccess& grid, int index)
{
    if (!FilterGridCell::exists(index))
        return;
    const FilterGridCell cell{index};
    if (cell.rowOffset() == FilterRowCW) {
        CheckFilterConfig(grid, index, 1);
        return;
    }
    // The row's shown boxes follow, also when code set a hidden box.
    for (int other = cell.rowStart(); other < cell.rowStart() + 3; ++other)
        if (other != index && grid.shapeShown(other))
            copyShape(grid, index, other);
}

void CheckFilterConfig(FilterGridAccess& grid, int index, int direction)
{
    if (index < 1 || index > 3)
        return;
    for (int other = 1; other <= 3; ++other) {
        if (other == index || grid.sharp(other) == grid.sharp(index))
            continue;
        if (direction == 1)
            copyShape(grid, index, other);
        else
            copyShape(grid, other, index);
    }
}

bool widthInList(int cell, int width)
{
    return FilterGridCell::exists(cell) && width >= 0 && width < FilterGridCell{cell}.widthCount();
}

bool shapeKnown(const FilterGridAccess& grid, int cell, const FilterSources& known)
{
    if (!FilterGridCell::exists(cell))
        return false;
    if (known.shape(cell))
        return true;
    const FilterGridCell c{cell};
    // A hidden box shows no shape of the row's.
    if (c.shapeFollowsWidth() && !grid.shapeShown(cell))
        return false;
    for (int other = c.rowStart(); other < c.rowStart() + 3; ++other)
        if (other != cell && known.shape(other) && grid.sharp(other) == grid.sharp(cell)
            && shapesTied(grid, cell, other, known.width))
            return true;
    return false;
}

QList<FilterValue> filterWriteValues(const FilterGridAccess& grid)
{
    QList<FilterValue> values;
    for (int cell = 1; cell <= FilterCellCount; ++cell) {
        values << FilterValue{cell, false};
        const FilterGridCell c{cell};
        const bool shape = c.rowOffset() == FilterRowCW || (c.rowOffset() == FilterRowRTTY && c.filter() == 1) ||
                           (c.shapeFollowsWidth() && grid.shapeShown(cell));
        if (shape)
            values << FilterValue{cell, true};
    }
    return values;
}

QString filterRowName(int cell)
{
    static const char* const rows[] = {"CW", "RTTY", "SSB", "Data"};
    if (!FilterGridCell::exists(cell))
        return QString();
    return QLatin1String(rows[FilterGridCell{cell}.rowOffset() / 3]);
}

QString filterCellName(int cell)
{
    if (!FilterGridCell::exists(cell))
        return QString();
    return QStringLiteral("%1 %2").arg(filterRowName(cell)).arg(FilterGridCell{cell}.filter());
}

void ResetFilterGrid(FilterGridAccess& grid)
{
    for (int cell = 1; cell <= FilterCellCount; ++cell)
        grid.setWidth(cell, FilterResetWidths[cell - 1]);
    for (const FilterShapeReset& r : FilterResetShapes)
        grid.setSharp(r.cell, r.sharp);
}

std::optional<qint32> ReplyNumber(const QString& hexText)
{
    const QStringList fields = hexText.split(u' ');
    if (fields.size() != 3 || !isBCD(fields[2]))
        return std::nullopt;
    return ReadBCD(fields[2]);
}

bool PlaceFilterWidth(FilterGridAccess& grid, const QString& hexText, int cell)
{
    const std::optional<qint32> width = ReplyNumber(hexText);
    if (!width || !FilterGridCell::exists(cell) || *width < 0 || *width >= FilterGridCell{cell}.widthCount())
        return false;
    grid.setWidth(cell, *width);
    return true;
}

bool PlaceFilterShape(FilterGridAccess& grid, const QString& hexText, int cell)
{
    // The radio's shape byte is 00 (sharp) or 01 (soft); any other is
    // garbled.
    const std::optional<qint32> shape = ReplyNumber(hexText);
    if (!shape || *shape > 1 || !FilterGridCell::exists(cell))
        return false;
    // A narrow Data cell has no shape on the radio: its hidden box keeps the
    // value it holds.
    if (cell > FilterRowData && !grid.shapeShown(cell))
        return false;
    grid.setSharp(cell, *shape != 1);
    return true;
}
