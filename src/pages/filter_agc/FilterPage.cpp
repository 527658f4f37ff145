// The "Filter Witdth" page: its grid rules, its Reset and the decoders that
// place the radio's width and shape replies.
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/filter_agc/WindowFilterGrid.h"

#include <QCheckBox>

PopupMenu& WindowFilterGrid::popup(int cell) const { return w_.control<PopupMenu>(u"PopWidth", cell); }
QCheckBox& WindowFilterGrid::box(int cell) const { return w_.control<QCheckBox>(u"CheckSharp", cell); }

int WindowFilterGrid::width(int cell) const { return popup(cell).listIndex(); }
bool WindowFilterGrid::sharp(int cell) const { return box(cell).isChecked(); }
bool WindowFilterGrid::shapeShown(int cell) const { return !box(cell).isHidden(); }
void WindowFilterGrid::setWidth(int cell, int width) { popup(cell).setListIndex(width); }
void WindowFilterGrid::setSharp(int cell, bool sharp) { box(cell).setChecked(sharp); }
void WindowFilterGrid::setShapeShown(int cell, bool shown) { box(cell).setVisible(shown); }

void WinMain::PopWidth_Change(int index)
{
    WindowFilterGrid grid(*this);
    PopWidthRule(grid, index);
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
}

void WinMain::GetFilterWidth(const QString& hexText)
{
    WindowFilterGrid grid(*this);
    PlaceFilterWidth(grid, hexText, Datamode, modex, filterx);
}

void WinMain::GetFilterShape(const QString& hexText)
{
    WindowFilterGrid grid(*this);
    PlaceFilterShape(grid, hexText, Datamode, modex, filterx);
}
