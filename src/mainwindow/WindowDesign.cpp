#include "mainwindow/DesignCatalogue.h"

// The tab panel, the status row below it, and the two controls without a
// face: the serial line to the radio and the renumbering timer of the
// memory table.
DesignTable windowDesign()
{
    using K = ControlKind;
    static const ControlDesign table[] = {
        {.name = "TabMain", .kind = K::TabPanel, .rect = {5, -1, 741, 430},
            .text = "Memory\rFilter Witdth\rAGC Time\rCW/RTTY\rVFO Register\rAudio\rSetup"},
        {.name = "StaticStatus", .kind = K::StaticText, .rect = {75, 443, 200, 20},
            .text = "COM Port closed", .align = TextAlign::Center},
        {.name = "StaticBarText", .kind = K::StaticText, .rect = {333, 443, 179, 20}, .visible = false,
            .text = "Untitled", .align = TextAlign::Right},
        {.name = "ProgressMem", .kind = K::ProgressBar, .rect = {531, 447, 200, 16}, .visible = false,
            .value = 0, .maximum = 102},
        // 19200 baud, eight data bits, one stop bit, no parity, CTS handshake.
        {.name = "TX", .kind = K::SerialPort, .value = 19200},
        // Off until a drag of memory rows; period 1000 ms.
        {.name = "TimerListMem", .kind = K::Timer, .value = 1000},
    };
    return table;
}
