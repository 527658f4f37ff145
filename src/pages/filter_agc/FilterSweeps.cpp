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
#include "app/RadioQuestions.h"
#include "pages/filter_agc/Sweep.h"
#include "pages/filter_agc/SweepFrames.h"
#include "pages/filter_agc/WindowFilterGrid.h"
#include "pages/setmode_audio/SetModeItems.h"
#include "platform/Ui.h"

#include <QSet>

#include <algorithm>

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
ValueKey transceiveKey() { return {QString::fromLatin1(transceiveRow().control), transceiveRow().index}; }
ValueKey rttyFilterKey() { return {QString::fromLatin1(rttyFilterItem().control)}; }

// The two controls show again what they showed before the sweep, known or
// not as they were: the radio's answers and the sweep's echoes landed there.
void putBackSettingControls(WinMain& w, const FilterSweepSaved& saved)
{
    transceiveControl(w).setListIndex(saved.transceiveShown);
    rttyFilterControl(w).setListIndex(saved.rttyFilterShown);
    w.known.set(transceiveKey(), saved.transceiveKnown);
    w.known.set(rttyFilterKey(), saved.rttyFilterKnown);
}

// What the opening must hear before it changes anything: only the radio's
// own answers count (the decoders hear them).
QList<RadioQuestion> openingQuestions(bool read)
{
    return {
        {QStringLiteral("CI-V Transceive setting"), setModeRequest(TransceiveItem), false, transceiveKey()},
        {QStringLiteral("RTTY filter setting"), rttyFilterRequestFrame(), false, rttyFilterKey()},
        {QStringLiteral("mode"), modeRequestFrame(), read, RadioState::Mode},
        {QStringLiteral("data mode"), dataModeRequestFrame(), read, RadioState::DataMode},
    };
}

const QString WidthGroup = QStringLiteral("Filter widths");
const QString ShapeGroup = QStringLiteral("Filter shapes");

// The values the write would send that are not known; whether one from
// `firstCell` on is.
int unknownValues(const WindowFilterGrid& grid)
{
    const QList<FilterValue> values = filterWriteValues(grid);
    return int(std::count_if(values.cbegin(), values.cend(), [&](const FilterValue& v) { return !grid.known(v); }));
}
bool anyKnown(const WindowFilterGrid& grid, int firstCell)
{
    const QList<FilterValue> values = filterWriteValues(grid);
    return std::any_of(values.cbegin(), values.cend(),
                       [&](const FilterValue& v) { return v.cell >= firstCell && grid.known(v); });
}

// The write's width and shape frames. A value that is not known is left out,
// and so is a known width without a selection, which is listed once. The
// bar steps for a frame left out as for one sent.
class GridWriter {
public:
    GridWriter(Sweep& sweep, WindowFilterGrid& grid) : sweep_(sweep), grid_(grid) {}

    void width(int cell)
    {
        const int width = grid_.width(cell);
        if (!grid_.known({cell, false})) {
            sweep_.step();
        } else if (!widthInList(cell, width)) {
            if (!listed_.contains(cell)) {
                listed_.insert(cell);
                sweep_.unsent(QStringLiteral("Filter width"),
                              {filterCellName(cell), QString(), QStringLiteral("has no selection")});
            }
            sweep_.step();
        } else {
            sweep_.sendAndWait(widthFrame(width));
        }
    }
    void shape(int cell)
    {
        if (grid_.known({cell, true}))
            sweep_.sendAndWait(shapeFrame(grid_.sharp(cell)));
        else
            sweep_.step();
    }

private:
    Sweep& sweep_;
    WindowFilterGrid& grid_;
    QSet<int> listed_;
};

}  // namespace

std::optional<FilterSweepSaved> FilterSweepOpening(Sweep& sweep, FilterSweepKind kind)
{
    WinMain& w = sweep.window();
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
    saved.transceiveKnown = w.known.known(transceiveKey());
    saved.rttyFilterKnown = w.known.known(rttyFilterKey());
    transceiveControl(w).setListIndex(-1);
    rttyFilterControl(w).setListIndex(-1);

    // Nothing is changed before every setting to put back is heard.
    if (const std::optional<QString> missing = askRadio(sweep, openingQuestions(read))) {
        putBackSettingControls(w, saved);
        if (!sweep.stopped())
            stopUnchanged(sweep, FilterPageName, *missing);
        return std::nullopt;
    }
    saved.transceive = transceiveControl(w).listIndex();
    saved.rttyFilter = rttyFilterControl(w).listIndex();
    saved.mode = w.modex;
    saved.filter = w.filterx;
    saved.datamode = w.Datamode;

    sweep.sendAndWait(transceiveOnFrame());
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
    putBackSettingControls(w, saved);
    sweep.finish();
}

void WinMain::PushRead2_Action()
{
    Sweep sweep(*this);
    if (!sweep.start())
        return;
    const std::optional<FilterSweepSaved> saved = FilterSweepOpening(sweep, FilterSweepKind::Read);
    if (!saved)
        return;
    WindowFilterGrid grid(*this);

    // CW asks for each filter's shape; RTTY and SSB keep one shape per row
    // on the page, so they ask once, on filter 3.
    for (const SweepRow& row : FilterSweepRows) {
        const bool shapePerFilter = row.offset == FilterRowCW;
        for (int f = 1; f <= 3; ++f) {
            const int cell = f + row.offset;
            sweep.sendAndWait(modeFrame(ModeRead, row.mode, f));
            sweep.sendAndWait(widthRequestFrame());
            sweep.asked(WidthGroup, filterCellName(cell), filterWidthKey(cell));
            if (shapePerFilter) {
                sweep.sendAndWait(shapeRequestFrame());
                sweep.asked(ShapeGroup, filterCellName(cell), filterShapeKey(cell));
            }
        }
        if (!shapePerFilter) {
            sweep.sendAndWait(shapeRequestFrame());
            sweep.asked(ShapeGroup, filterRowName(row.offset + 1), filterShapeKey(row.offset + 3));
        }
    }

    // Data mode on USB filter 1; the operator then selects each filter and
    // the radio's report of it places the replies. A reply is asked for the
    // cell of the filter reported by then; a narrow cell has no shape.
    sweep.sendAndWait(modeFrame(ModeRead, 0x01, 1), Sweep::KeepBar);
    sweep.sendAndWait(dataModeFrame(true), Sweep::KeepBar);
    auto dataCell = [this]() { return FilterReplyCell(true, modex, filterx); };
    for (int prompt = 0; prompt < 3 && !sweep.stopped(); ++prompt) {
        ui().beep();
        ui().prompt(FilterReadPrompt);
        sweep.sendAndWait(widthRequestFrame(), Sweep::KeepBar);
        if (const std::optional<int> cell = dataCell())
            sweep.asked(WidthGroup, filterCellName(*cell), filterWidthKey(*cell));
        sweep.sendAndWait(shapeRequestFrame(), Sweep::KeepBar);
        if (const std::optional<int> cell = dataCell(); cell && grid.shapeShown(*cell))
            sweep.asked(ShapeGroup, filterCellName(*cell), filterShapeKey(*cell));
    }

    FilterSweepClosing(sweep, *saved);
}

void WinMain::PushWrite2_Action()
{
    Sweep sweep(*this);
    if (!sweep.start())
        return;
    WindowFilterGrid grid(*this);

    // Only what is known goes out. With nothing known the sweep does not
    // begin; with nothing known in the Data row it ends before that row, and
    // the operator is asked for no key press.
    const int unknown = unknownValues(grid);
    if (!anyKnown(grid, 1)) {
        sweep.noteNeverKnown(FilterPageName, unknown, u"value"_qs, u"values"_qs);
        return;
    }
    const bool dataRow = anyKnown(grid, FilterRowData + 1);

    const std::optional<FilterSweepSaved> saved = FilterSweepOpening(sweep, FilterSweepKind::Write);
    if (!saved)
        return;
    sweep.noteNeverKnown(FilterPageName, unknown, u"value"_qs, u"values"_qs);
    GridWriter writer(sweep, grid);

    // Each value is read from its control just before its frame is built.
    // RTTY sends its one shape after filter 3; SSB a shape for each cell that
    // shows one. The bar steps for a shape left out as for one sent.
    for (const SweepRow& row : FilterSweepRows) {
        for (int f = 1; f <= 3; ++f) {
            const int cell = f + row.offset;
            modex = row.mode;
            filterx = f;
            sweep.sendAndWait(modeFrame(ModeWrite, row.mode, f));
            writer.width(cell);
            if (row.offset == FilterRowCW)
                writer.shape(cell);
            else if (row.offset == FilterRowSSB) {
                if (grid.shapeShown(cell))
                    writer.shape(cell);
                else
                    sweep.step();
            }
        }
        if (row.offset == FilterRowRTTY)
            writer.shape(FilterRowRTTY + 1);
    }

    if (!dataRow) {
        FilterSweepClosing(sweep, *saved);
        return;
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
        if (const std::optional<int> cell = dataCell())
            writer.width(*cell);
        else
            sweep.step();
        if (const std::optional<int> cell = dataCell(); cell && grid.shapeShown(*cell))
            writer.shape(*cell);
        else
            sweep.step();
    }

    FilterSweepClosing(sweep, *saved);
}
