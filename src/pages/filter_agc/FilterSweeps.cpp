// "Read from TRX" and "Write to TRX" of the "Filter Witdth" page. The radio
// reports and takes a width or shape only for the mode and filter it is in,
// so the sweeps step it through every CW, RTTY and USB filter; the data-mode
// filters need the operator's Filter key. Replies are placed by the decoders
// during the waits, by the mode and filter the bus last reported.
#include "pages/filter_agc/FilterSweeps.h"

#include "civ/SetModeItem.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/cw_rtty/CwItems.h"
#include "pages/filter_agc/Sweep.h"
#include "pages/filter_agc/SweepFrames.h"
#include "pages/filter_agc/WindowFilterGrid.h"
#include "pages/setmode_audio/SetModeItems.h"
#include "platform/Ui.h"

namespace {

constexpr int ReadBarMaximum = 29;
constexpr int WriteBarMaximum = 28;

// The "CI-V Transceive" item and the RTTY filter switch, the two settings a
// sweep changes besides mode, filter and data mode.
constexpr qint32 TransceiveItem = 36;
const SetModeRow& transceiveRow() { return *setupItem(TransceiveItem); }
const CwItem& rttyFilterItem() { return *cwItem(RttyFilterSwitch); }

PopupMenu& transceiveControl(WinMain& w)
{
    return w.control<PopupMenu>(QString::fromLatin1(transceiveRow().control), transceiveRow().index);
}
PopupMenu& rttyFilterControl(WinMain& w) { return w.control<PopupMenu>(QString::fromLatin1(rttyFilterItem().control)); }

}  // namespace

std::optional<FilterSweepSaved> FilterSweepOpening(Sweep& sweep, FilterSweepKind kind)
{
    WinMain& w = sweep.window();
    if (!sweep.start())
        return std::nullopt;
    const bool read = kind == FilterSweepKind::Read;
    if (read)
        sweep.showBar(ReadBarMaximum);
    else
        sweep.showBarMaximumLast(WriteBarMaximum);
    // The radio's answers land in the two controls, which are cleared first
    // so that a missing answer shows as none.
    FilterSweepSaved saved;
    saved.transceiveShown = transceiveControl(w).listIndex();
    saved.rttyFilterShown = rttyFilterControl(w).listIndex();
    transceiveControl(w).setListIndex(-1);
    rttyFilterControl(w).setListIndex(-1);
    sweep.sendAndWait(setModeRequest(TransceiveItem), Sweep::KeepBar);
    sweep.sendAndWait(rttyFilterRequestFrame(), Sweep::KeepBar);
    saved.transceive = transceiveControl(w).listIndex();
    saved.rttyFilter = rttyFilterControl(w).listIndex();

    sweep.sendAndWait(transceiveOnFrame());
    sweep.sendAndWait(modeRequestFrame(), read ? Sweep::StepBar : Sweep::KeepBar);
    sweep.sendAndWait(dataModeRequestFrame(), read ? Sweep::StepBar : Sweep::KeepBar);
    saved.mode = w.modex;
    saved.filter = w.filterx;
    saved.datamode = w.Datamode;
    sweep.sendAndWait(dataModeFrame(false), read ? Sweep::StepBar : Sweep::KeepBar);
    sweep.sendAndWait(rttyFilterOffFrame(), read ? Sweep::StepBar : Sweep::KeepBar);
    return saved;
}

void FilterSweepClosing(Sweep& sweep, const FilterSweepSaved& saved)
{
    WinMain& w = sweep.window();
    if (saved.transceive >= 0)
        sweep.sendAndWait(setModeFrame(TransceiveItem, valueBytes(transceiveRow(), saved.transceive)), Sweep::KeepBar);
    if (saved.rttyFilter >= 0)
        sweep.sendAndWait(cwSetFrame(rttyFilterItem(), saved.rttyFilter), Sweep::KeepBar);
    sweep.sendAndWait(modeFrame(ModeRead, saved.mode, saved.filter));
    if (saved.datamode)
        sweep.sendNoWait(dataModeFrame(true));
    // The echoes have set the controls; they show the user's values again.
    transceiveControl(w).setListIndex(saved.transceiveShown);
    rttyFilterControl(w).setListIndex(saved.rttyFilterShown);
    sweep.finish();
}

void WinMain::PushRead2_Action()
{
    Sweep sweep(*this);
    const std::optional<FilterSweepSaved> saved = FilterSweepOpening(sweep, FilterSweepKind::Read);
    if (!saved)
        return;

    // CW asks for each filter's shape; RTTY and SSB keep one shape per row
    // on the page, so they ask once, on filter 3.
    for (const SweepRow& row : FilterSweepRows) {
        const bool shapePerFilter = row.offset == FilterRowCW;
        for (int f = 1; f <= 3; ++f) {
            sweep.sendAndWait(modeFrame(ModeRead, row.mode, f));
            sweep.sendAndWait(widthRequestFrame());
            if (shapePerFilter)
                sweep.sendAndWait(shapeRequestFrame());
        }
        if (!shapePerFilter)
            sweep.sendAndWait(shapeRequestFrame());
    }

    // Data mode on USB filter 1; the operator then selects each filter and
    // the radio's report of it places the replies.
    sweep.sendAndWait(modeFrame(ModeRead, 0x01, 1), Sweep::KeepBar);
    sweep.sendAndWait(dataModeFrame(true), Sweep::KeepBar);
    for (int prompt = 0; prompt < 3 && !sweep.stopped(); ++prompt) {
        ui().beep();
        ui().prompt(FilterReadPrompt);
        sweep.sendAndWait(widthRequestFrame(), Sweep::KeepBar);
        sweep.sendAndWait(shapeRequestFrame(), Sweep::KeepBar);
    }

    FilterSweepClosing(sweep, *saved);
}

void WinMain::PushWrite2_Action()
{
    Sweep sweep(*this);
    const std::optional<FilterSweepSaved> saved = FilterSweepOpening(sweep, FilterSweepKind::Write);
    if (!saved)
        return;
    WindowFilterGrid grid(*this);

    // Each value is read from its control just before its frame is built.
    // RTTY sends its one shape after filter 3; SSB a shape for each cell that
    // shows one. The bar steps for a shape left out as for one sent.
    for (const SweepRow& row : FilterSweepRows) {
        for (int f = 1; f <= 3; ++f) {
            const int cell = f + row.offset;
            modex = row.mode;
            filterx = f;
            sweep.sendAndWait(modeFrame(ModeWrite, row.mode, f));
            // A cell without a selection has nothing to send.
            if (widthInList(cell, grid.width(cell)))
                sweep.sendAndWait(widthFrame(grid.width(cell)));
            else
                sweep.step();
            if (row.offset == FilterRowCW)
                sweep.sendAndWait(shapeFrame(grid.sharp(cell)));
            else if (row.offset == FilterRowSSB) {
                if (grid.shapeShown(cell))
                    sweep.sendAndWait(shapeFrame(grid.sharp(cell)));
                else
                    sweep.step();
            }
        }
        if (row.offset == FilterRowRTTY)
            sweep.sendAndWait(shapeFrame(grid.sharp(FilterRowRTTY + 1)));
    }

    modex = 0x01;
    filterx = 1;
    sweep.sendAndWait(modeFrame(ModeWrite, 0x01, 1));
    sweep.sendAndWait(dataModeFrame(true));

    // The Data cell is the one of the filter the radio reported after the
    // operator's key press. A filter number the grid has no cell for is
    // written nowhere: the radio's selected filter is then unknown.
    auto dataCell = [this]() -> std::optional<int> {
        return FilterReplyCell(true, modex, filterx);
    };
    for (int prompt = 0; prompt < 3 && !sweep.stopped(); ++prompt) {
        ui().beep();
        ui().prompt(FilterWritePrompt);
        sweep.wait();
        if (const std::optional<int> cell = dataCell(); cell && widthInList(*cell, grid.width(*cell)))
            sweep.sendAndWait(widthFrame(grid.width(*cell)));
        else
            sweep.step();
        if (const std::optional<int> cell = dataCell(); cell && grid.shapeShown(*cell))
            sweep.sendAndWait(shapeFrame(grid.sharp(*cell)));
        else
            sweep.step();
    }

    FilterSweepClosing(sweep, *saved);
}
