// "Read from TRX" and "Write to TRX" of the VFO Register page, and the
// decoder of the radio's register reports.
#include "app/PageAction.h"
#include "app/RadioQuestions.h"
#include "civ/CIVFrame.h"
#include "civ/Codecs.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/WinMain.h"
#include "pages/vfo/LiveVfo.h"
#include "pages/vfo/RegisterFrame.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QProgressBar>

#include <functional>

namespace {

// The write's bar: two requests, 35 registers and six live frames.
constexpr int WriteProgressMaximum = 43;

QStringList rowCells(const ListBox& list, int row)
{
    QStringList cells;
    for (int cell = 0; cell < RegisterCellCount; ++cell)
        cells << list.cell(row, cell);
    return cells;
}

using SendCounted = std::function<bool(const CIVFrame&)>;

// The key under which the radio's report of a register is heard.
ValueKey registerKey(int row) { return ValueKey{QStringLiteral("ListVFO"), NoControlIndex, row}; }

// Register 1 of the tuned band, through the VFO's own commands. It goes out
// whole or not at all: every value is checked, and every frame built, from
// the row as it stands before the first frame; a row with a value the radio
// would not take, or a field a codec refuses, sends nothing and keeps its
// mark. So does a row one of whose frames the port did not take.
void writeLiveRegister(PageAction& action, ListBox& list, int row, const SendCounted& send)
{
    const QStringList cells = rowCells(list, row);
    const QList<ValueFault> faults = checkLiveRow(row, cells);
    for (const ValueFault& fault : faults)
        action.unsent(cells[CellVFO], fault);
    if (!faults.isEmpty())
        return;
    QList<CIVFrame> frames;
    LiveWrite write;
    for (LiveStep step : LiveSteps) {
        const std::optional<CIVFrame> frame = liveVfoFrame(step, cells, write);
        if (!frame)
            continue;
        if (frame->refused())
            return;  // the codec has said why
        frames << *frame;
    }

    const QString mark = list.cell(row, CellEdit);
    list.setCell(row, CellEdit, QString());
    bool unsent = false;
    for (const CIVFrame& frame : frames) {
        if (action.stopped() || !send(frame)) {
            unsent = true;
            break;
        }
    }
    if (unsent && row < list.rowCount())
        list.setCell(row, CellEdit, mark);
}

}  // namespace

void WinMain::PushRead5_Action()
{
    PageAction action(*this, 5);
    if (!action.start())
        return;
    const auto& list = control<ListBox>(u"ListVFO");
    action.showBar(RegisterRows);
    for (int band = 1; band <= RegisterBands; ++band) {
        for (int reg = 1; reg <= RegistersPerBand; ++reg) {
            // The table always holds its 36 rows (a load replaces them in
            // place), so each register is asked for under its row's label;
            // the check only keeps the read inside the table should it ever
            // be cut short.
            const int row = registerRow(band, reg);
            if (row < list.rowCount())
                action.asked(QStringLiteral("VFO registers"), list.cell(row, CellVFO), registerKey(row));
            action.send(CIVFrame(0x1A, 0x01).field(Make1BCD(band)).byte(quint8(reg)));
            if (action.stopped())
                return;
            action.setBar(action.steps() + 1);
        }
    }
    action.finish();
}

void WinMain::PushWrite5_Action()
{
    PageAction action(*this, 5);
    if (!action.start())
        return;
    auto& list = control<ListBox>(u"ListVFO");
    auto& writeAll = control<QCheckBox>(u"CheckWriteAll5");
    // The bar counts the frames that went out; the longest writes send more
    // than its maximum, so it grows to take them.
    const SendCounted send = [&](const CIVFrame& frame) {
        if (!action.send(frame))
            return false;
        action.setBar(action.steps() + 1);
        return true;
    };
    // Marks and "Write All" are read as the loop reaches each row, so a row
    // marked during a wait still goes out. Only a row the program knows (read
    // from the radio, loaded, or stored with "Use") is written.
    auto chosen = [&](int row) {
        return row < list.rowCount() && (isEditMark(list.cell(row, CellEdit)) || writeAll.isChecked());
    };
    KnownWrite gate(action, u"VFO Register"_qs, u"register"_qs, u"registers"_qs);
    auto toWrite = [&](int row) { return chosen(row) && gate.admit(list.rowKnown(row)); };

    // Nothing to write: not even VFO mode and the frequency question.
    if (gate.noneKnownOf(RegisterRows, chosen, [&](int row) { return list.rowKnown(row); }))
        return;
    action.showBar(WriteProgressMaximum);
    bool anyChosen = false;
    for (int row = 0; row < RegisterRows && !anyChosen; ++row)
        anyChosen = chosen(row);
    if (!anyChosen) {
        action.finish();
        return;
    }

    // The live register is the tuned band's first: the VFO's frequency must
    // come from the radio, asked in VFO mode, before anything is changed.
    // Only an answer heard after the question is first asked counts (a
    // frequency heard before, or none at all, is no answer); asked twice
    // without one, the write stops.
    const bool vfoMode = send(CIVFrame(0x07));  // VFO mode
    const RadioQuestion frequency{u"frequency"_qs, CIVFrame(0x03), true, RadioState::Frequency};
    if (const std::optional<QString> missing = askRadio(action, {frequency})) {
        if (!action.stopped())
            stopUnchanged(action, u"VFO Register"_qs, *missing,
                          vfoMode ? u"it was switched to VFO mode"_qs : QString());
        return;
    }
    int band = QRGtoxBand(frequ / 1000.0);
    if (band == -1)
        band = RegisterBands;
    const int liveRow = registerRow(band, 1);

    for (int b = 1; b <= RegisterBands && !action.stopped(); ++b) {
        for (int r = 1; r <= RegistersPerBand && !action.stopped(); ++r) {
            const int row = registerRow(b, r);
            if (row == liveRow)
                continue;
            if (!toWrite(row))
                continue;
            // A codec that refuses a field says so in its own box; a value
            // the codecs take but the radio would not is listed at the end.
            const QStringList cells = rowCells(list, row);
            const CIVFrame frame = CIVFrame(0x1A, 0x01).field(BandStackRegister(b, r, cells));
            if (const auto fault = frame.refused() ? std::nullopt : checkRegisterRow(row, cells)) {
                action.unsent(list.cell(row, CellVFO), *fault);
                continue;
            }
            const QString mark = list.cell(row, CellEdit);
            list.setCell(row, CellEdit, QString());
            if (!send(frame) && row < list.rowCount())
                list.setCell(row, CellEdit, mark);
        }
    }
    if (action.stopped())
        return;
    if (toWrite(liveRow))
        writeLiveRegister(action, list, liveRow, send);
    action.finish();
}

void WinMain::GetVFO(const QString& hexText)
{
    auto& list = control<ListBox>(u"ListVFO");
    const std::optional<RegisterReport> report = decodeRegisterReport(hexText);
    if (!report) {
        // A damaged reply fills nothing, but it was the register's answer.
        if (const std::optional<int> row = registerRowNamed(hexText); row && *row < list.rowCount())
            known.refused(registerKey(*row), hexText.toLatin1());
        return;
    }
    // Never past the rows the table holds.
    if (report->row >= list.rowCount())
        return;
    // Only a register the running read asked, in the order asked.
    if (known.answer(registerKey(report->row), hexText.toLatin1(), rowPutBack(list, report->row, CellQRG, CellDup))
        != KnownValues::Answer::Take)
        return;
    const RegisterHalf& h = report->half;
    const QString cells[] = {h.qrg, h.mode, h.filter, h.rxSub, h.txSub, h.dtcs, h.code, h.dup};
    for (int i = 0; i < 8; ++i)
        list.setCell(report->row, CellQRG + i, cells[i]);
    list.setRowKnown(report->row, true);
    known.heard(registerKey(report->row));
}
