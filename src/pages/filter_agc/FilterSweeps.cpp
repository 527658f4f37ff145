// "Read from TRX" and "Write to TRX" of the "Filter Witdth" page. The radio
// reports and takes a width or shape only for the mode and filter it is in,
// so the sweeps step it through every CW, RTTY and USB filter; the data-mode
// filters need the operator's Filter key. A reply fills the cell the sweep
// asked about, and a value goes out, only once the radio itself confirmed
// that cell's mode and filter (RadioSelection).
#include "pages/filter_agc/FilterSweeps.h"

#include "civ/SetModeItem.h"
#include "mainwindow/WinMain.h"
#include "pages/cw_rtty/CwItems.h"
#include "app/RadioQuestions.h"
#include "pages/filter_agc/Sweep.h"
#include "pages/filter_agc/SweepFrames.h"
#include "pages/filter_agc/WindowFilterGrid.h"
#include "pages/setmode_audio/SetModeControls.h"
#include "pages/setmode_audio/SetModeItems.h"
#include "platform/Clock.h"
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

// What the opening must hear before it changes anything: only the radio's
// own answers count (the decoders hear them). The two settings another
// page shows are the sweep's own answers, kept from their controls: named
// by the keys the Setup and CW/RTTY decoders hand them over by.
QList<RadioQuestion> openingQuestions(bool read)
{
    return {
        {QStringLiteral("CI-V Transceive setting"), setModeRequest(TransceiveItem), false, rowKey(transceiveRow())},
        {QStringLiteral("RTTY filter setting"), rttyFilterRequestFrame(), false, cwItemKey(rttyFilterItem())},
        {QStringLiteral("mode"), modeRequestFrame(), read, RadioState::Mode},
        {QStringLiteral("data mode"), dataModeRequestFrame(), read, RadioState::DataMode},
    };
}

const QString WidthGroup = QStringLiteral("Filter widths");
const QString ShapeGroup = QStringLiteral("Filter shapes");

// A read's request for a cell's shape: answered also when the rules
// completed it from answered values, by the rule the write admits it by.
void askShape(Sweep& sweep, const WindowFilterGrid& grid, const QString& name, int cell)
{
    sweep.asked(ShapeGroup, name, filterShapeKey(cell),
                [grid, cell](const PageAction::Answered& answered) { return grid.shapeAnswered(cell, answered); });
}

// A read's requests about a Data cell: its width, and its shape where the
// cell shows one.
void askDataCell(Sweep& sweep, const WindowFilterGrid& grid, int cell)
{
    sweep.asked(WidthGroup, filterCellName(cell), filterWidthKey(cell));
    if (grid.shapeShown(cell))
        askShape(sweep, grid, filterCellName(cell), cell);
}

// A read that stopped before its first change asked the radio for no cell:
// every cell it reads is named, as the read names them.
void askedWithoutAnswer(Sweep& sweep, const WindowFilterGrid& grid)
{
    for (const SweepRow& row : FilterSweepRows) {
        for (int f = 1; f <= 3; ++f) {
            const int cell = f + row.offset;
            sweep.asked(WidthGroup, filterCellName(cell), filterWidthKey(cell));
            if (row.offset == FilterRowCW)
                askShape(sweep, grid, filterCellName(cell), cell);
        }
        if (row.offset != FilterRowCW)
            askShape(sweep, grid, filterRowName(row.offset + 1), row.offset + 3);
    }
    for (int cell = FilterRowData + 1; cell <= FilterCellCount; ++cell)
        askDataCell(sweep, grid, cell);
}

// Whether a value the write would send from `firstCell` on is known.
bool anyKnown(const WindowFilterGrid& grid, int firstCell)
{
    const QList<FilterValue> values = filterWriteValues(grid);
    return std::any_of(values.cbegin(), values.cend(),
                       [&](const FilterValue& v) { return v.cell >= firstCell && grid.known(v); });
}

// The write's width and shape frames. A value that is not known is left out
// (the gate counts those of the CW, RTTY and SSB rows as the write meets
// them; the Data row's are counted once, whichever cells the radio's key
// reaches), and so is a known width without a selection, which is listed
// once; a known value is also left out while the radio has not confirmed the
// cell's mode and filter, and its cell listed at the end. The bar steps for a
// frame left out as for one sent.
class GridWriter {
public:
    GridWriter(Sweep& sweep, WindowFilterGrid& grid, KnownWrite& gate) : sweep_(sweep), grid_(grid), gate_(gate) {}

    // Whether the radio confirmed the selection of the cells that follow.
    void setConfirmed(bool confirmed) { confirmed_ = confirmed; }

    void width(int cell)
    {
        const int width = grid_.width(cell);
        if (!known({cell, false})) {
            sweep_.step();
        } else if (!confirmed_) {
            unconfirmed_.insert(cell);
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
            written_.insert(cell);
        }
    }
    void shape(int cell)
    {
        if (!known({cell, true})) {
            sweep_.step();
        } else if (!confirmed_) {
            unconfirmed_.insert(cell);
            sweep_.step();
        } else {
            sweep_.sendAndWait(shapeFrame(grid_.sharp(cell)));
            written_.insert(cell);
        }
    }
    // The Data row's values that are not known, counted once.
    void countDataRow()
    {
        for (const FilterValue& v : filterWriteValues(grid_))
            if (v.cell > FilterRowData)
                gate_.admit(grid_.known(v));
    }
    // A Data cell whose filter the radio never reported after a key press:
    // its known values were not sent.
    void notReached(int cell)
    {
        if (!written_.contains(cell)
            && (grid_.known({cell, false}) || (grid_.shapeShown(cell) && grid_.known({cell, true}))))
            unconfirmed_.insert(cell);
    }
    // The end message's line for the cells left out for want of the radio's
    // confirmation; written since, a cell is not named.
    void noteUnconfirmed()
    {
        QList<int> cells;
        for (int cell : std::as_const(unconfirmed_))
            if (!written_.contains(cell))
                cells << cell;
        if (cells.isEmpty() || sweep_.stopped())
            return;
        std::sort(cells.begin(), cells.end());
        QStringList names;
        for (int cell : cells)
            names << filterCellName(cell);
        sweep_.note(
            QStringLiteral("%1: The TRX did not confirm its mode and filter for %2; their values were not sent.")
                .arg(FilterPageName, names.join(u", "_qs)));
    }

private:
    bool known(const FilterValue& v) const
    {
        return v.cell > FilterRowData ? grid_.known(v) : gate_.admit(grid_.known(v));
    }

    Sweep& sweep_;
    WindowFilterGrid& grid_;
    KnownWrite& gate_;
    bool confirmed_ = true;
    QSet<int> listed_;
    QSet<int> unconfirmed_;
    QSet<int> written_;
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
    // Nothing is changed before every setting to put back is heard.
    const QList<RadioQuestion> questions = openingQuestions(read);
    if (const std::optional<QString> missing = askRadio(sweep, questions)) {
        // A write says what it left unsent and why; a read names its cells
        // with its other missing answers.
        if (!sweep.stopped())
            read ? stopUnread(sweep) : stopUnchanged(sweep, FilterPageName, *missing);
        return std::nullopt;
    }
    FilterSweepSaved saved;
    saved.transceive = *w.ownAnswers.answer(questions[0].answer);
    saved.rttyFilter = *w.ownAnswers.answer(questions[1].answer);
    // The radio's answer, or a change on its front panel it reported since.
    saved.mode = w.modex;
    saved.filter = w.filterx;
    saved.datamode = w.Datamode;

    sweep.sendAndWait(transceiveOnFrame());
    sweep.change(dataModeFrame(false), RadioSelection::Setting::Data, 0, read ? Sweep::StepBar : Sweep::KeepBar);
    sweep.sendAndWait(rttyFilterOffFrame(), read ? Sweep::StepBar : Sweep::KeepBar);
    return saved;
}

void FilterSweepClosing(Sweep& sweep, const FilterSweepSaved& saved)
{
    // Also when the window is closing: the radio goes back as it was found.
    PageAction::Restoring restoring(sweep);
    sweep.selection().end();
    if (saved.transceive >= 0)
        sweep.sendAndWait(setModeFrame(TransceiveItem, valueBytes(transceiveRow(), saved.transceive)), Sweep::KeepBar);
    if (saved.rttyFilter >= 0)
        sweep.sendAndWait(cwSetFrame(rttyFilterItem(), saved.rttyFilter), Sweep::KeepBar);
    sweep.sendAndWait(modeFrame(ModeRead, saved.mode, saved.filter));
    if (saved.datamode)
        sweep.sendNoWait(dataModeFrame(true));
    sweep.finish();
}

void WinMain::PushRead2_Action()
{
    using Setting = RadioSelection::Setting;
    using Reply = RadioSelection::Reply;
    Sweep sweep(*this, 2);
    if (!sweep.start())
        return;
    WindowFilterGrid grid(*this);
    const std::optional<FilterSweepSaved> saved = FilterSweepOpening(sweep, FilterSweepKind::Read);
    if (!saved) {
        if (!sweep.stopped())
            askedWithoutAnswer(sweep, grid);
        return;
    }

    // CW asks for each filter's shape; RTTY and SSB keep one shape per row
    // on the page, so they ask once, on filter 3. A stop whose mode and
    // filter the radio did not confirm asks nothing: its cells stay as they
    // were and are named. The bar steps for a request left out as for one
    // sent.
    for (const SweepRow& row : FilterSweepRows) {
        const bool shapePerFilter = row.offset == FilterRowCW;
        bool confirmed = false;
        for (int f = 1; f <= 3; ++f) {
            const int cell = f + row.offset;
            sweep.change(modeFrame(ModeRead, row.mode, f), Setting::Mode, RadioSelection::modeValue(row.mode, f));
            confirmed = sweep.confirm();
            confirmed ? sweep.request(widthRequestFrame(), Reply::Width, cell) : sweep.step();
            sweep.asked(WidthGroup, filterCellName(cell), filterWidthKey(cell));
            if (shapePerFilter) {
                confirmed ? sweep.request(shapeRequestFrame(), Reply::Shape, cell) : sweep.step();
                askShape(sweep, grid, filterCellName(cell), cell);
            }
        }
        if (!shapePerFilter) {
            const int cell = row.offset + 3;
            confirmed ? sweep.request(shapeRequestFrame(), Reply::Shape, cell) : sweep.step();
            askShape(sweep, grid, filterRowName(row.offset + 1), cell);
        }
    }

    // Data mode on USB filter 1; the operator then selects each filter, and
    // the radio's last report of it, when its answer to 04 names the same,
    // says which Data cell the replies answer: a press twice skips a cell.
    // A narrow cell has no shape. A cell no prompt reached is named.
    sweep.change(modeFrame(ModeRead, 0x01, 1), Setting::Mode, RadioSelection::modeValue(0x01, 1), Sweep::KeepBar);
    sweep.change(dataModeFrame(true), Setting::Data, 1, Sweep::KeepBar);
    QSet<int> reached;
    for (int prompt = 0; prompt < 3 && !sweep.stopped(); ++prompt) {
        ui().beep();
        sweep.awaitFilterKey();
        ui().prompt(FilterReadPrompt);
        // The report of a second press may have arrived with the OK.
        tickClock().doEvents(-1);
        if (!sweep.checkFilterKey())
            continue;
        const int cell = *sweep.selection().reportedFilter() + FilterRowData;
        reached.insert(cell);
        sweep.request(widthRequestFrame(), Reply::Width, cell, Sweep::KeepBar);
        sweep.request(shapeRequestFrame(), Reply::Shape, cell, Sweep::KeepBar);
        askDataCell(sweep, grid, cell);
    }
    for (int cell = FilterRowData + 1; cell <= FilterCellCount; ++cell)
        if (!reached.contains(cell))
            askDataCell(sweep, grid, cell);

    // The last answers may still be on their way; they count until the
    // closing changes the radio.
    sweep.settle();
    FilterSweepClosing(sweep, *saved);
}

void WinMain::PushWrite2_Action()
{
    using Setting = RadioSelection::Setting;
    Sweep sweep(*this, 2);
    if (!sweep.start())
        return;
    WindowFilterGrid grid(*this);

    // Only what is known goes out. With nothing known the sweep does not
    // begin; with nothing known in the Data row it ends before that row, and
    // the operator is asked for no key press.
    KnownWrite gate(sweep, FilterPageName, u"value"_qs, u"values"_qs);
    if (gate.noneKnown(int(filterWriteValues(grid).size()), anyKnown(grid, 1)))
        return;
    const bool dataRow = anyKnown(grid, FilterRowData + 1);

    const std::optional<FilterSweepSaved> saved = FilterSweepOpening(sweep, FilterSweepKind::Write);
    if (!saved)
        return;
    GridWriter writer(sweep, grid, gate);

    // Each value is read from its control just before its frame is built,
    // once the radio confirmed the cell's mode and filter. RTTY sends its
    // one shape after filter 3; SSB a shape for each cell that shows one.
    // The bar steps for a shape left out as for one sent.
    for (const SweepRow& row : FilterSweepRows) {
        for (int f = 1; f <= 3; ++f) {
            const int cell = f + row.offset;
            sweep.change(modeFrame(ModeWrite, row.mode, f), Setting::Mode, RadioSelection::modeValue(row.mode, f));
            writer.setConfirmed(sweep.confirm());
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

    if (dataRow) {
        sweep.change(modeFrame(ModeWrite, 0x01, 1), Setting::Mode, RadioSelection::modeValue(0x01, 1));
        sweep.change(dataModeFrame(true), Setting::Data, 1);
        // The Data cell is the one of the filter the radio reported last
        // after the operator's key presses, when its answer to 04 names the
        // same. Without both nothing is written for the prompt.
        for (int prompt = 0; prompt < 3 && !sweep.stopped(); ++prompt) {
            ui().beep();
            sweep.awaitFilterKey();
            ui().prompt(FilterWritePrompt);
            sweep.wait();
            const bool confirmed = sweep.checkFilterKey();
            if (!confirmed) {
                sweep.step();
                sweep.step();
                continue;
            }
            const int cell = *sweep.selection().reportedFilter() + FilterRowData;
            writer.setConfirmed(true);
            writer.width(cell);
            if (grid.shapeShown(cell))
                writer.shape(cell);
            else
                sweep.step();
        }
        if (!sweep.stopped())
            for (int cell = FilterRowData + 1; cell <= FilterCellCount; ++cell)
                writer.notReached(cell);
    }
    writer.countDataRow();
    writer.noteUnconfirmed();
    FilterSweepClosing(sweep, *saved);
}
