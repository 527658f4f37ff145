#pragma once
// The main window on the test seams, with the filter and AGC pages'
// controls by cell: a whole sweep runs in milliseconds.
#include "RadioWindow.h"

#include <QCheckBox>

class PageFixture : public RadioWindow {
protected:
    PopupMenu& width(int cell) const { return window->control<PopupMenu>(u"PopWidth", cell); }
    QCheckBox& sharp(int cell) const { return window->control<QCheckBox>(u"CheckSharp", cell); }
    PopupMenu& agc(int cell) const { return window->control<PopupMenu>(u"PopAGC", cell); }
};
