#pragma once
// The first and last steps both filter sweeps share.
#include <QtGlobal>

#include <optional>

class Sweep;

// What the radio was in when the sweep began; the closing puts it back.
struct FilterSweepSaved {
    qint32 mode = 0;
    qint32 filter = 0;
    bool datamode = false;
};

enum class FilterSweepKind { Read, Write };

// Opens the port (nothing when it cannot be opened), shows the bar, turns the
// radio's transceive reports on, asks for its mode and data mode and saves
// them, then turns data mode and the RTTY filter off. The read steps the bar
// after each frame, the write after the first only.
std::optional<FilterSweepSaved> FilterSweepOpening(Sweep& sweep, FilterSweepKind kind);
// Sets the saved mode and filter, data mode on again if it was on (no wait),
// beeps and hides the bar.
void FilterSweepClosing(Sweep& sweep, const FilterSweepSaved& saved);
