#pragma once
// The first and last steps both filter sweeps share.
#include <QString>
#include <QtGlobal>

#include <optional>

class Sweep;

// What the radio was in when the sweep began, as it answered the opening's
// questions; the closing puts it back.
struct FilterSweepSaved {
    qint32 mode = 0;
    qint32 filter = 0;
    bool datamode = false;
    // CI-V Transceive and the RTTY filter, as the list indexes of the
    // controls that show them (which the answers do not set).
    int transceive = -1;
    int rttyFilter = -1;
};

enum class FilterSweepKind { Read, Write };

// The page's caption, which the end message names.
inline const QString FilterPageName = QStringLiteral("Filter Witdth");

// On a started sweep: shows the bar, asks the radio for its transceive and
// RTTY filter settings, its mode and its data mode, each once more when it
// does not answer, and saves the answers; then turns the transceive reports
// on and data mode and the RTTY filter off. The read steps the bar after
// mode, data mode and those three frames, the write after transceive on
// only. The answers about transceive and the RTTY filter are the sweep's
// own: the Setup and CW/RTTY pages' controls keep what they show. Nothing
// when the action stopped or the radio left a question unanswered (or
// answered one twice, differently): then no frame changed anything, and a
// write's note says what was missing (a read names its cells instead).
std::optional<FilterSweepSaved> FilterSweepOpening(Sweep& sweep, FilterSweepKind kind);
// Sets the radio's transceive and RTTY filter back as it answered, the saved
// mode and filter, data mode on again if it was on (no wait), beeps and
// hides the bar.
void FilterSweepClosing(Sweep& sweep, const FilterSweepSaved& saved);
