#pragma once
// The filter grid on the window's controls: PopWidth and CheckSharp 1-12.
// Assignments go through the controls, so their events run the grid rules.
#include "civ/KnownValues.h"
#include "pages/filter_agc/FilterGrid.h"

class PopupMenu;
class QCheckBox;
class WinMain;

// The cells' values as known values (civ/KnownValues.h).
ValueKey filterWidthKey(int cell);
ValueKey filterShapeKey(int cell);

class WindowFilterGrid : public FilterGridAccess {
public:
    explicit WindowFilterGrid(WinMain& window) : w_(window) {}

    int width(int cell) const override;
    bool sharp(int cell) const override;
    // The box's own state, whether or not the page is in front.
    bool shapeShown(int cell) const override;
    void setWidth(int cell, int width) override;
    void setSharp(int cell, bool sharp) override;
    void setShapeShown(int cell, bool shown) override;
    // Known (civ/KnownValues.h), or the width being changed now.
    bool widthKnown(int cell) const override;
    // Answered by the radio in the running read, or a load sets the grid.
    bool shapeHeld(int cell) const override;

    // Whether the value is known: read from the radio, loaded, reset or set
    // by the user; a shape also when the rules completed it from known
    // values (shapeKnown).
    bool known(const FilterValue& value) const;
    // Whether a shape the read asked for counts as answered: the radio's
    // answers (`answered`) filled it, or the rules completed it from them.
    bool shapeAnswered(int cell, const std::function<bool(const ValueKey&)>& answered) const;

private:
    PopupMenu& popup(int cell) const;
    QCheckBox& box(int cell) const;

    WinMain& w_;
};
