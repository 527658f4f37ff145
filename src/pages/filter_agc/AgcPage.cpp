// The "AGC Time" page: "Read from TRX", "Write to TRX", "Reset" and the
// decoders of the AGC selection and the time constants. The radio reports and
// takes a time constant only for the mode and AGC selection it is in, so the
// sweeps step it through all twelve and then put it back.
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/filter_agc/AgcGrid.h"
#include "pages/filter_agc/FilterGrid.h"
#include "app/RadioQuestions.h"
#include "pages/filter_agc/Sweep.h"
#include "pages/filter_agc/SweepFrames.h"
#include "platform/Ui.h"

#include <optional>

namespace {

constexpr int AGCBarMaximum = 31;
const QString AgcPageName = QStringLiteral("AGC Time");

struct AGCSweepSaved {
    qint32 agc = 0;
    qint32 mode = 0;
    qint32 filter = 0;
};

// On a started sweep: shows the bar, asks for the mode and the AGC selection,
// each once more when the radio does not answer, and saves the answers.
// Nothing when the action stopped or an answer is missing: then nothing
// was changed, and the note says what was missing.
std::optional<AGCSweepSaved> AGCSweepOpening(Sweep& sweep)
{
    WinMain& w = sweep.window();
    sweep.showBar(AGCBarMaximum);
    const QList<RadioQuestion> questions = {
        {QStringLiteral("mode"), modeRequestFrame(), true, RadioState::Mode},
        {QStringLiteral("AGC setting"), agcRequestFrame(), true, RadioState::Agc},
    };
    if (const std::optional<QString> missing = askRadio(sweep, questions)) {
        if (!sweep.stopped())
            stopUnchanged(sweep, AgcPageName, *missing);
        return std::nullopt;
    }
    return AGCSweepSaved{w.AGCx, w.modex, w.filterx};
}

// Sets the saved mode and filter, then the saved AGC selection (no wait:
// its echo is decoded after the action), beeps and hides the bar.
void AGCSweepClosing(Sweep& sweep, const AGCSweepSaved& saved)
{
    sweep.sendAndWait(modeFrame(ModeRead, saved.mode, saved.filter));
    sweep.sendNoWait(agcFrame(saved.agc));
    sweep.finish();
}

PopupMenu& agcCell(WinMain& w, int cell) { return w.control<PopupMenu>(u"PopAGC", cell); }
ValueKey agcCellKey(int cell) { return {QStringLiteral("PopAGC"), cell}; }

}  // namespace

void WinMain::PushRead3_Action()
{
    Sweep sweep(*this);
    if (!sweep.start())
        return;
    const std::optional<AGCSweepSaved> saved = AGCSweepOpening(sweep);
    if (!saved)
        return;
    for (const SweepRow& row : AGCSweepRows) {
        sweep.sendAndWait(modeFrame(ModeRead, row.mode, AGCSweepFilter));
        for (int a = 1; a <= 3; ++a) {
            sweep.sendAndWait(agcFrame(a));
            sweep.sendAndWait(agcTimeRequestFrame());
            sweep.asked(QStringLiteral("AGC times"), agcCellName(a + row.offset), agcCellKey(a + row.offset));
        }
    }
    AGCSweepClosing(sweep, *saved);
}

void WinMain::PushWrite3_Action()
{
    Sweep sweep(*this);
    if (!sweep.start())
        return;
    // Only what is known goes out; with nothing known the sweep does not
    // begin.
    int unknown = 0;
    for (int cell = 1; cell <= AGCCellCount; ++cell)
        unknown += known.known(agcCellKey(cell)) ? 0 : 1;
    if (unknown == AGCCellCount) {
        sweep.noteNeverKnown(AgcPageName, unknown, u"value"_qs, u"values"_qs);
        return;
    }
    const std::optional<AGCSweepSaved> saved = AGCSweepOpening(sweep);
    if (!saved)
        return;
    sweep.noteNeverKnown(AgcPageName, unknown, u"value"_qs, u"values"_qs);
    for (const SweepRow& row : AGCSweepRows) {
        // Set first, so whatever is decoded in the wait sees the row's mode.
        modex = row.mode;
        sweep.sendAndWait(modeFrame(ModeWrite, row.mode, AGCSweepFilter));
        for (int a = 1; a <= 3; ++a) {
            sweep.sendAndWait(agcFrame(a));
            const int cell = a + row.offset;
            const int time = agcCell(*this, cell).listIndex();
            // A cell not known, or without a selection, has nothing to send;
            // the bar steps as for a frame sent.
            if (!known.known(agcCellKey(cell))) {
                sweep.step();
            } else if (!agcTimeInList(time)) {
                sweep.unsent(QStringLiteral("AGC time"),
                             {agcCellName(cell), QString(), QStringLiteral("has no selection")});
                sweep.step();
            } else {
                sweep.sendAndWait(agcTimeFrame(time));
            }
        }
    }
    AGCSweepClosing(sweep, *saved);
}

void WinMain::PushDefault3_Action()
{
    if (refuseWhileBusy())
        return;
    for (int cell = 1; cell <= AGCCellCount; ++cell) {
        agcCell(*this, cell).setListIndex(AGCResetValues[cell - 1]);
        known.learn(agcCellKey(cell));
    }
}

void WinMain::GetAGCx(const QString& hexText)
{
    if (const std::optional<qint32> selection = ReplyNumber(hexText)) {
        AGCx = *selection;
        // Only a selection the radio has (1-3) can be put back.
        if (answerFromRadio() && *selection >= 1 && *selection <= 3)
            known.heard(RadioState::Agc);
    }
}

void WinMain::GetAGCTime(const QString& hexText)
{
    const std::optional<qint32> time = ReplyNumber(hexText);
    if (!time || *time < 0 || *time >= AGCTimeCount)
        return;
    if (const std::optional<int> cell = AGCReplyCell(modex, AGCx)) {
        agcCell(*this, *cell).setListIndex(*time);
        if (answerFromRadio())
            known.heard(agcCellKey(*cell));
    }
}
