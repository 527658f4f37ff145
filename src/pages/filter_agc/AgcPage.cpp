// The "AGC Time" page: "Read from TRX", "Write to TRX", "Reset" and the
// decoders of the AGC selection and the time constants. The radio reports and
// takes a time constant only for the mode and AGC selection it is in, so the
// sweeps step it through all twelve and then put it back.
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/filter_agc/AgcGrid.h"
#include "pages/filter_agc/FilterGrid.h"
#include "pages/filter_agc/Sweep.h"
#include "pages/filter_agc/SweepFrames.h"
#include "platform/Ui.h"

#include <optional>

namespace {

constexpr int AGCBarMaximum = 31;

struct AGCSweepSaved {
    qint32 agc = 0;
    qint32 mode = 0;
    qint32 filter = 0;
};

// Opens the port (nothing when it cannot be opened), shows the bar, asks for
// the mode and the AGC selection and saves what the bus then reports.
std::optional<AGCSweepSaved> AGCSweepOpening(Sweep& sweep)
{
    WinMain& w = sweep.window();
    if (!sweep.start())
        return std::nullopt;
    sweep.showBar(AGCBarMaximum);
    sweep.sendAndWait(modeRequestFrame());
    sweep.sendAndWait(agcRequestFrame());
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

}  // namespace

void WinMain::PushRead3_Action()
{
    Sweep sweep(*this);
    const std::optional<AGCSweepSaved> saved = AGCSweepOpening(sweep);
    if (!saved)
        return;
    for (const SweepRow& row : AGCSweepRows) {
        sweep.sendAndWait(modeFrame(ModeRead, row.mode, AGCSweepFilter));
        for (int a = 1; a <= 3; ++a) {
            sweep.sendAndWait(agcFrame(a));
            sweep.sendAndWait(agcTimeRequestFrame());
        }
    }
    AGCSweepClosing(sweep, *saved);
}

void WinMain::PushWrite3_Action()
{
    Sweep sweep(*this);
    const std::optional<AGCSweepSaved> saved = AGCSweepOpening(sweep);
    if (!saved)
        return;
    for (const SweepRow& row : AGCSweepRows) {
        // Set first, so whatever is decoded in the wait sees the row's mode.
        modex = row.mode;
        sweep.sendAndWait(modeFrame(ModeWrite, row.mode, AGCSweepFilter));
        for (int a = 1; a <= 3; ++a) {
            sweep.sendAndWait(agcFrame(a));
            const int time = agcCell(*this, a + row.offset).listIndex();
            // A cell without a selection has nothing to send.
            if (agcTimeInList(time))
                sweep.sendAndWait(agcTimeFrame(time));
            else
                sweep.step();
        }
    }
    AGCSweepClosing(sweep, *saved);
}

void WinMain::PushDefault3_Action()
{
    if (refuseWhileBusy())
        return;
    for (int cell = 1; cell <= AGCCellCount; ++cell)
        agcCell(*this, cell).setListIndex(AGCResetValues[cell - 1]);
}

void WinMain::GetAGCx(const QString& hexText)
{
    if (const std::optional<qint32> selection = ReplyNumber(hexText))
        AGCx = *selection;
}

void WinMain::GetAGCTime(const QString& hexText)
{
    const std::optional<qint32> time = ReplyNumber(hexText);
    if (!time || *time < 0 || *time >= AGCTimeCount)
        return;
    if (const std::optional<int> cell = AGCReplyCell(modex, AGCx))
        agcCell(*this, *cell).setListIndex(*time);
}
