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
    // CI-V Transceive and the RTTY filter as the radio answered, as the
    // list indexes of their controls (-1: no answer, nothing to put back),
    // and what those controls showed before the sweep's echoes set them.
    int transceive = -1;
    int rttyFilter = -1;
    int transceiveShown = -1;
    int rttyFilterShown = -1;
};

enum class FilterSweepKind { Read, Write };

// Opens the port (nothing when it cannot be opened), shows the bar, asks the
// radio for its transceive and RTTY filter settings, turns the transceive
// reports on, asks for its mode and data mode and saves them, then turns
// data mode and the RTTY filter off. The read steps the bar after each of
// the frames from transceive on, the write after that one only.
std::optional<FilterSweepSaved> FilterSweepOpening(Sweep& sweep, FilterSweepKind kind);
// Sets the radio's transceive and RTTY filter back as it answered, the saved
// mode and filter, data mode on again if it was on (no wait), beeps and
// hides the bar; the two controls get back what they showed before the
// sweep.
void FilterSweepClosing(Sweep& sweep, const FilterSweepSaved& saved);
