#include "mainwindow/DesignCatalogue.h"

namespace {

// AGC time constants in seconds; the position is the radio's value, so the
// same position means a different time in the AM row.
constexpr const char* CwRttySsbTimes = "Off\r.1\r.2\r.3\r.5\r.8\r1.2\r1.6\r2\r2.5\r3\r4\r5\r6\r";
constexpr const char* AmTimes = "Off\r.3\r.5\r.8\r1.2\r1.6\r2\r2.5\r3\r4\r5\r6\r7\r8\r";

} // namespace

// The AGC grid inside GroupBox4: element 3 x row + column (rows CW 0,
// RTTY 1, SSB 2, AM 3; columns Fast 1, Mid 2, Slow 3) at left
// 263 + 100 (column - 1), top 137 + 30 row.
DesignTable agcPageDesign()
{
    using K = ControlKind;
    constexpr auto L = TextAlign::Left;
    static const ControlDesign table[] = {
        {.name = "GroupBox4", .kind = K::GroupBox, .page = 3, .rect = {142, 64, 423, 248}, .text = ""},

        {.name = "StaticText8", .kind = K::StaticText, .page = 3, .parent = "GroupBox4", .rect = {283, 97, 50, 20},
            .text = "Fast", .align = L, .textSize = 14},
        {.name = "StaticText9", .kind = K::StaticText, .page = 3, .parent = "GroupBox4", .rect = {377, 97, 50, 20},
            .text = "Mid", .align = L, .textSize = 14},
        {.name = "StaticText10", .kind = K::StaticText, .page = 3, .parent = "GroupBox4", .rect = {477, 97, 50, 20},
            .text = "Slow", .align = L, .textSize = 14},
        {.name = "StaticText11", .kind = K::StaticText, .page = 3, .parent = "GroupBox4", .rect = {168, 137, 50, 20},
            .text = "CW", .align = L, .textSize = 14},
        {.name = "StaticText12", .kind = K::StaticText, .page = 3, .parent = "GroupBox4", .rect = {168, 167, 50, 20},
            .text = "RTTY", .align = L, .textSize = 14},
        {.name = "StaticText13", .kind = K::StaticText, .page = 3, .parent = "GroupBox4", .rect = {168, 197, 50, 20},
            .text = "SSB", .align = L, .textSize = 14},
        {.name = "StaticText14", .kind = K::StaticText, .page = 3, .parent = "GroupBox4", .rect = {168, 227, 50, 20},
            .text = "AM", .align = L, .textSize = 14},

        {.name = "PopAGC", .index = 1, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {263, 137, 60, 20}, .text = CwRttySsbTimes},
        {.name = "PopAGC", .index = 2, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {363, 137, 60, 20}, .text = CwRttySsbTimes},
        {.name = "PopAGC", .index = 3, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {463, 137, 60, 20}, .text = CwRttySsbTimes},
        {.name = "PopAGC", .index = 4, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {263, 167, 60, 20}, .text = CwRttySsbTimes},
        {.name = "PopAGC", .index = 5, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {363, 167, 60, 20}, .text = CwRttySsbTimes},
        {.name = "PopAGC", .index = 6, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {463, 167, 60, 20}, .text = CwRttySsbTimes},
        {.name = "PopAGC", .index = 7, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {263, 197, 60, 20}, .text = CwRttySsbTimes},
        {.name = "PopAGC", .index = 8, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {363, 197, 60, 20}, .text = CwRttySsbTimes},
        {.name = "PopAGC", .index = 9, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {463, 197, 60, 20}, .text = CwRttySsbTimes},
        {.name = "PopAGC", .index = 10, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {263, 227, 60, 20}, .text = AmTimes},
        {.name = "PopAGC", .index = 11, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {363, 227, 60, 20}, .text = AmTimes},
        {.name = "PopAGC", .index = 12, .kind = K::PopupMenu, .page = 3, .parent = "GroupBox4",
            .rect = {463, 227, 60, 20}, .text = AmTimes},

        {.name = "PushDefault3", .kind = K::PushButton, .page = 3, .parent = "GroupBox4", .rect = {413, 269, 69, 20},
            .text = "Reset"},

        {.name = "PushRead3", .kind = K::PushButton, .page = 3, .rect = {40, 356, 120, 20}, .text = "Read from TRX"},
        {.name = "PushWrite3", .kind = K::PushButton, .page = 3, .rect = {192, 356, 120, 20}, .text = "Write to TRX"},
        {.name = "PushLoad3", .kind = K::PushButton, .page = 3, .rect = {395, 356, 120, 20}, .text = "Load Default"},
        // Lower-case s: every caller presses and wires it by this name.
        {.name = "Pushsave3", .kind = K::PushButton, .page = 3, .rect = {532, 356, 120, 20}, .text = "Save Default"},
    };
    return table;
}
