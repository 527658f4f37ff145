#include "mainwindow/DesignCatalogue.h"

namespace {

// Item i of a width popup is the radio's filter-width number i: 50 Hz steps
// up to 500, then 100 Hz steps up to `widest`.
QStringList filterWidths(int widest)
{
    QStringList items;
    for (int hz = 50; hz <= 500; hz += 50)
        items << QString::number(hz);
    for (int hz = 600; hz <= widest; hz += 100)
        items << QString::number(hz);
    return items;
}

// CW, SSB and Data cells: "50" to "3600", 41 items.
const QStringList& WideWidths()
{
    static const QStringList list = filterWidths(3600);
    return list;
}

// RTTY cells: "50" to "2700", 32 items.
const QStringList& RttyWidths()
{
    static const QStringList list = filterWidths(2700);
    return list;
}

} // namespace

// The filter grid: cell = filter (1-3) + row offset (CW 0, RTTY 3, SSB 6,
// Data 9), a width popup and a Sharp box per cell, all inside GroupBox6.
// Popups stand at left 170 + 160 (f - 1), boxes 80 to their right, rows 30
// apart from top 132. The SSB and Data boxes start hidden, as their narrow
// start widths have no sharp shape.
DesignTable filterPageDesign()
{
    using K = ControlKind;
    constexpr auto L = TextAlign::Left;
    static const ControlDesign table[] = {
        {.name = "GroupBox6", .kind = K::GroupBox, .page = 2, .rect = {90, 64, 555, 259}, .text = ""},

        // Column headings and row labels.
        {.name = "StaticText1", .kind = K::StaticText, .page = 2, .parent = "GroupBox6", .rect = {220, 83, 50, 20},
            .text = "Filter 1", .align = L, .textSize = 14},
        {.name = "StaticText2", .kind = K::StaticText, .page = 2, .parent = "GroupBox6", .rect = {380, 83, 50, 20},
            .text = "Filter 2", .align = L, .textSize = 14},
        {.name = "StaticText3", .kind = K::StaticText, .page = 2, .parent = "GroupBox6", .rect = {540, 83, 50, 20},
            .text = "Filter 3", .align = L, .textSize = 14},
        {.name = "StaticText4", .kind = K::StaticText, .page = 2, .parent = "GroupBox6", .rect = {105, 132, 50, 20},
            .text = "CW", .align = L, .textSize = 14},
        {.name = "StaticText5", .kind = K::StaticText, .page = 2, .parent = "GroupBox6", .rect = {105, 162, 50, 20},
            .text = "RTTY", .align = L, .textSize = 14},
        {.name = "StaticText6", .kind = K::StaticText, .page = 2, .parent = "GroupBox6", .rect = {105, 192, 50, 20},
            .text = "SSB", .align = L, .textSize = 14},
        {.name = "StaticText7", .kind = K::StaticText, .page = 2, .parent = "GroupBox6", .rect = {105, 222, 50, 20},
            .text = "Data", .align = L, .textSize = 14},

        // CW row.
        {.name = "PopWidth", .index = 1, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {170, 132, 70, 20}, .items = WideWidths},
        {.name = "CheckSharp", .index = 1, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {250, 132, 60, 20}, .text = "Sharp"},
        {.name = "PopWidth", .index = 2, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {330, 132, 70, 20}, .items = WideWidths},
        {.name = "CheckSharp", .index = 2, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {410, 132, 60, 20}, .text = "Sharp"},
        {.name = "PopWidth", .index = 3, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {490, 132, 70, 20}, .items = WideWidths},
        {.name = "CheckSharp", .index = 3, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {570, 132, 60, 20}, .text = "Sharp "},

        // RTTY row.
        {.name = "PopWidth", .index = 4, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {170, 162, 70, 20}, .items = RttyWidths},
        {.name = "CheckSharp", .index = 4, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {250, 162, 60, 20}, .text = "Sharp"},
        {.name = "PopWidth", .index = 5, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {330, 162, 70, 20}, .items = RttyWidths},
        {.name = "CheckSharp", .index = 5, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {410, 162, 60, 20}, .text = "Sharp"},
        {.name = "PopWidth", .index = 6, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {490, 162, 70, 20}, .items = RttyWidths},
        {.name = "CheckSharp", .index = 6, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {570, 162, 60, 20}, .text = "Sharp"},

        // SSB row.
        {.name = "PopWidth", .index = 7, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {170, 192, 70, 20}, .items = WideWidths},
        {.name = "CheckSharp", .index = 7, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {250, 192, 60, 20}, .visible = false, .text = "Sharp"},
        {.name = "PopWidth", .index = 8, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {330, 192, 70, 20}, .items = WideWidths},
        {.name = "CheckSharp", .index = 8, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {410, 192, 60, 20}, .visible = false, .text = "Sharp"},
        {.name = "PopWidth", .index = 9, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {490, 192, 70, 20}, .items = WideWidths},
        {.name = "CheckSharp", .index = 9, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {570, 192, 60, 20}, .visible = false, .text = "Sharp"},

        // Data row.
        {.name = "PopWidth", .index = 10, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {170, 222, 70, 20}, .items = WideWidths},
        {.name = "CheckSharp", .index = 10, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {250, 222, 60, 20}, .visible = false, .text = "Sharp"},
        {.name = "PopWidth", .index = 11, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {330, 222, 70, 20}, .items = WideWidths},
        {.name = "CheckSharp", .index = 11, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {410, 222, 60, 20}, .visible = false, .text = "Sharp"},
        {.name = "PopWidth", .index = 12, .kind = K::PopupMenu, .page = 2, .parent = "GroupBox6",
            .rect = {490, 222, 70, 20}, .items = WideWidths},
        {.name = "CheckSharp", .index = 12, .kind = K::CheckBox, .page = 2, .parent = "GroupBox6",
            .rect = {570, 222, 60, 20}, .visible = false, .text = "Sharp"},

        {.name = "PushDefault2", .kind = K::PushButton, .page = 2, .parent = "GroupBox6", .rect = {490, 280, 70, 20},
            .text = "Reset"},

        {.name = "PushRead2", .kind = K::PushButton, .page = 2, .rect = {30, 375, 120, 20}, .text = "Read from TRX"},
        {.name = "PushWrite2", .kind = K::PushButton, .page = 2, .rect = {170, 375, 120, 20}, .text = "Write to TRX"},
        {.name = "PushLoad2", .kind = K::PushButton, .page = 2, .rect = {370, 375, 120, 20}, .text = "Load Default"},
        {.name = "PushSave2", .kind = K::PushButton, .page = 2, .rect = {510, 375, 120, 20}, .text = "Save Default"},
    };
    return table;
}
