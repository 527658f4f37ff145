// The "AGC Time" page: "Read from TRX", "Write to TRX", "Reset" and the
// decoders of the AGC selection and the time constants. The radio reports and
// takes a time constant only for the mode and AGC selection it is in, so the
// sweeps step it through all twelve and then put it back; a reply fills, and
// a value goes out, only once the radio confirmed both (RadioSelection).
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
    bool datamode = false;
};

enum class AGCSweepKind { Read, Write };

// On a started sweep: shows the bar, asks for the mode, the AGC selection
// and data mode (a mode frame leaves data mode, so the closing may have to
// turn it on again), each once more when the radio does not answer, and
// saves the answers. Nothing when the action stopped or an answer is
// missing: then nothing was changed, and a write's note says what was
// missing (a read names its cells instead).
std::optional<AGCSweepSaved> AGCSweepOpening(Sweep& sweep, AGCSweepKind kind)
{
    WinMain& w = sweep.window();
    sweep.showBar(AGCBarMaximum);
    const QList<RadioQuestion> questions = {
        {QStringLiteral("mode"), modeRequestFrame(), true, RadioState::Mode},
        {QStringLiteral("AGC setting"), agcRequestFrame(), true, RadioState::Agc},
        {QStringLiteral("data mode"), dataModeRequestFrame(), false, RadioState::DataMode},
    };
    if (const std::optional<QString> missing = askRadio(sweep, questions)) {
        if (!sweep.stopped())
            kind == AGCSweepKind::Read ? stopUnread(sweep) : stopUnchanged(sweep, AgcPageName, *missing);
        return std::nullopt;
    }
    // The mode: the radio's answer, or a change on its front panel it
    // reported since.
    return AGCSweepSaved{*w.ownAnswers.answer(RadioState::Agc), w.modex, w.filterx, w.Datamode};
}

// Sets the saved mode and filter, data mode on again if it was on, then the
// saved AGC selection (no wait: its answer is decoded after the action),
// beeps and hides the bar. Also when the window is closing: the radio goes
// back as it was found.
void AGCSweepClosing(Sweep& sweep, const AGCSweepSaved& saved)
{
    PageAction::Restoring restoring(sweep);
    sweep.selection().end();
    sweep.sendAndWait(modeFrame(ModeRead, saved.mode, saved.filter));
    if (saved.datamode)
        sweep.sendAndWait(dataModeFrame(true), Sweep::KeepBar);
    sweep.sendNoWait(agcFrame(saved.agc));
    sweep.finish();
}

PopupMenu& agcCell(WinMain& w, int cell) { return w.control<PopupMenu>(u"PopAGC", cell); }
ValueKey agcCellKey(int cell) { return {QStringLiteral("PopAGC"), cell}; }

// The read's request for a cell, named at the end unless the radio answers.
void askCell(Sweep& sweep, int cell)
{
    sweep.asked(QStringLiteral("AGC times"), agcCellName(cell), agcCellKey(cell));
}

using Setting = RadioSelection::Setting;

// Sets the row's mode (filter 2) with the read's or the write's command.
void selectRow(Sweep& sweep, quint8 command, const SweepRow& row)
{
    sweep.change(modeFrame(command, row.mode, AGCSweepFilter), Setting::Mode,
                 RadioSelection::modeValue(row.mode, AGCSweepFilter));
}

}  // namespace

void WinMain::PushRead3_Action()
{
    Sweep sweep(*this, 3);
    if (!sweep.start())
        return;
    const std::optional<AGCSweepSaved> saved = AGCSweepOpening(sweep, AGCSweepKind::Read);
    if (!saved) {
        // Stopped before its first change, it asked for no cell.
        if (!sweep.stopped())
            for (int cell = 1; cell <= AGCCellCount; ++cell)
                askCell(sweep, cell);
        return;
    }
    // A selection the radio did not confirm asks nothing: the cell stays as
    // it was and is named. The bar steps for a request left out as for one
    // sent.
    for (const SweepRow& row : AGCSweepRows) {
        selectRow(sweep, ModeRead, row);
        for (int a = 1; a <= 3; ++a) {
            const int cell = a + row.offset;
            sweep.change(agcFrame(a), Setting::Agc, a);
            if (sweep.confirm())
                sweep.request(agcTimeRequestFrame(), RadioSelection::Reply::Time, cell);
            else
                sweep.step();
            askCell(sweep, cell);
        }
    }
    // The last answer may still be on its way; it counts until the closing
    // changes the radio.
    sweep.settle();
    AGCSweepClosing(sweep, *saved);
}

void WinMain::PushWrite3_Action()
{
    Sweep sweep(*this, 3);
    if (!sweep.start())
        return;
    // Only what is known goes out; with nothing known the sweep does not
    // begin.
    bool anyKnown = false;
    for (int cell = 1; cell <= AGCCellCount; ++cell)
        anyKnown = anyKnown || known.known(agcCellKey(cell));
    KnownWrite gate(sweep, AgcPageName, u"value"_qs, u"values"_qs);
    if (gate.noneKnown(AGCCellCount, anyKnown))
        return;
    const std::optional<AGCSweepSaved> saved = AGCSweepOpening(sweep, AGCSweepKind::Write);
    if (!saved)
        return;
    QStringList unconfirmed;
    for (const SweepRow& row : AGCSweepRows) {
        selectRow(sweep, ModeWrite, row);
        for (int a = 1; a <= 3; ++a) {
            sweep.change(agcFrame(a), Setting::Agc, a);
            const int cell = a + row.offset;
            const int time = agcCell(*this, cell).listIndex();
            // A cell not known, or without a selection, has nothing to send;
            // a known one waits for the radio to confirm its mode and AGC
            // selection. The bar steps as for a frame sent.
            if (!gate.admit(agcCellKey(cell))) {
                sweep.step();
            } else if (!sweep.confirm()) {
                unconfirmed << agcCellName(cell);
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
    if (!unconfirmed.isEmpty() && !sweep.stopped())
        sweep.note(
            QStringLiteral("%1: The TRX did not confirm its mode and AGC setting for %2; their values were not sent.")
                .arg(AgcPageName, unconfirmed.join(u", "_qs)));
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
    // The radio answers 16 12 with its selection 01-03; any other byte is
    // garbled and changes nothing, but it answered a sweep's own question.
    std::optional<qint32> selection = ReplyNumber(hexText);
    if (selection && (*selection < 1 || *selection > 3))
        selection.reset();
    ownAnswers.take(RadioState::Agc, selection);
    if (!selection)
        return;
    AGCx = *selection;
    radioSelection.reported(RadioSelection::Setting::Agc, *selection);
    known.heard(RadioState::Agc);
}

// A reply fills only the cell the running sweep asked about, while the radio
// has confirmed that cell's mode and AGC selection; any other is dropped.
void WinMain::GetAGCTime(const QString& hexText)
{
    const std::optional<qint32> time = ReplyNumber(hexText);
    if (!time || *time < 0 || *time >= AGCTimeCount)
        return;
    const std::optional<int> cell = radioSelection.cellFor(RadioSelection::Reply::Time);
    if (!cell || !AGCGridCell::exists(*cell))
        return;
    agcCell(*this, *cell).setListIndex(*time);
    known.heard(agcCellKey(*cell));
}
