#pragma once
// The first and last steps both filter sweeps share.
#include <QString>
#include <QtGlobal>

#include <optional>

class Sweep;

// What the radio was in when the sweep began; the closing puts it back.
struct FilterSweepSaved {
    qint32 mode = 0;
    qint32 filter = 0;
    bool datamode = false;
    // CI-V Transceive and the RTTY filter as the radio answered, as the
    // list indexes of their controls, and what those controls showed
    // before the radio's answers set them, and whether that was known.
    int transceive = -1;
    int rttyFilter = -1;
    int transceiveShown = -1;
    int rttyFilterShown = -1;
    bool transceiveKnown = false;
    bool rttyFilterKnown = false;
    // The known values' clock when the opening began: a control the user
    // set after it is left as the user set it.
    quint64 knownMark = 0;
};

enum class FilterSweepKind { Read, Write };

// The page's caption, which the end message names.
inline const QString FilterPageName = QStringLiteral("Filter Witdth");

// On a started sweep: shows the bar, asks the radio for its transceive and
// RTTY filter settings, its mode and its data mode, each once more when it
// does not answer, and saves the answers; then turns the transceive reports
// on and data mode and the RTTY filter off. The read steps the bar after
// mode, data mode and those three frames, the write after transceive on
// only. Nothing when the action stopped or the radio left a question
// unanswered: then no frame changed anything (the note says what was
// missing), and the two controls show what they showed (or what the
// user set since).
std::optional<FilterSweepSaved> FilterSweepOpening(Sweep& sweep, FilterSweepKind kind);
// Sets the radio's transceive and RTTY filter back as it answered, the saved
// mode and filter, data mode on again if it was on (no wait), beeps and
// hides the bar; the two controls get back what they showed before the
// sweep, but for one the user set during it, which keeps the user's value.
void FilterSweepClosing(Sweep& sweep, const FilterSweepSaved& saved);
