// The "Filter Witdth" page: its grid rules, its Reset and the decoders that
// place the radio's width and shape replies.
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/filter_agc/WindowFilterGrid.h"

#include <QCheckBox>

#include <utility>

ValueKey filterWidthKey(int cell) { return {QStringLiteral("PopWidth"), cell}; }
ValueKey filterShapeKey(int cell) { return {QStringLiteral("CheckSharp"), cell}; }

PopupMenu& WindowFilterGrid::popup(int cell) const { return w_.control<PopupMenu>(u"PopWidth", cell); }
QCheckBox& WindowFilterGrid::box(int cell) const { return w_.control<QCheckBox>(u"CheckSharp", cell); }

int WindowFilterGrid::width(int cell) const { return popup(cell).listIndex(); }
bool WindowFilterGrid::sharp(int cell) const { return box(cell).isChecked(); }
bool WindowFilterGrid::shapeShown(int cell) const { return !box(cell).isHidden(); }
void WindowFilterGrid::setWidth(int cell, int width) { popup(cell).setListIndex(width); }
void WindowFilterGrid::setSharp(int cell, bool sharp) { box(cell).setChecked(sharp); }
void WindowFilterGrid::setShapeShown(int cell, bool shown) { box(cell).setVisible(shown); }

bool WindowFilterGrid::widthKnown(int cell) const
{
    return cell == w_.filterWidthChanging || w_.known.known(filterWidthKey(cell));
}

bool WindowFilterGrid::shapeHeld(int cell) const
{
    return w_.filterGridLoads > 0 || w_.known.heardDuringAction(filterShapeKey(cell));
}

bool WindowFilterGrid::known(const FilterValue& value) const
{
    if (!value.shape)
        return w_.known.known(filterWidthKey(value.cell));
    const FilterSources sources{[this](int cell) { return w_.known.known(filterWidthKey(cell)); },
                                [this](int cell) { return w_.known.known(filterShapeKey(cell)); }};
    return shapeKnown(*this, value.cell, sources);
}

bool WindowFilterGrid::shapeAnswered(int cell, const std::function<bool(const ValueKey&)>& answered) const
{
    const FilterSources sources{[&](int c) { return answered(filterWidthKey(c)); },
                                [&](int c) { return answered(filterShapeKey(c)); }};
    return shapeKnown(*this, cell, sources);
}

void WinMain::PopWidth_Change(int index)
{
    // Whoever changed the width (the user, the radio's answer, a Reset)
    // knows it, though it is marked known only afterwards: the rules it runs
    // tie this cell through its new width. (A load's rules copy nothing.)
    const int outer = std::exchange(filterWidthChanging, index);
    WindowFilterGrid grid(*this);
    PopWidthRule(grid, index);
    filterWidthChanging = outer;
}

void WinMain::CheckSharp_Action(int index)
{
    WindowFilterGrid grid(*this);
    CheckSharpRule(grid, index);
}

void WinMain::PushDefault2_Action()
{
    if (refuseWhileBusy())
        return;
    WindowFilterGrid grid(*this);
    ResetFilterGrid(grid);
    for (int cell = 1; cell <= FilterCellCount; ++cell)
        known.learn(filterWidthKey(cell));
    for (const FilterShapeReset& r : FilterResetShapes)
        known.learn(filterShapeKey(r.cell));
}

// A reply fills only the cell the running sweep asked about, while the radio
// has confirmed that cell's mode and filter; any other is dropped.
void WinMain::GetFilterWidth(const QString& hexText)
{
    WindowFilterGrid grid(*this);
    const std::optional<int> cell = radioSelection.cellFor(RadioSelection::Reply::Width);
    if (cell && PlaceFilterWidth(grid, hexText, *cell))
        known.heard(filterWidthKey(*cell));
}

void WinMain::GetFilterShape(const QString& hexText)
{
    WindowFilterGrid grid(*this);
    const std::optional<int> cell = radioSelection.cellFor(RadioSelection::Reply::Shape);
    // The rules copy the answer into the cells that share it; whether those
    // know it is asked of their widths when it matters (shapeKnown).
    if (cell && PlaceFilterShape(grid, hexText, *cell))
        known.heard(filterShapeKey(*cell));
}
