// "Read from TRX" and "Write to TRX" of the VFO Register page, and the
// decoder of the radio's register reports.
#include "app/PageAction.h"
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

// Register 1 of the tuned band, through the VFO's own commands. A row one
// of whose frames did not go out (a value the radio would not take, a codec
// refusal, a port failure) keeps its mark.
void writeLiveRegister(PageAction& action, ListBox& list, int row, const SendCounted& send)
{
    const QString mark = list.cell(row, CellEdit);
    list.setCell(row, CellEdit, QString());
    LiveWrite write;
    bool unsent = false;
    for (LiveStep step : LiveSteps) {
        if (action.stopped() || row >= list.rowCount())
            break;
        const QStringList cells = rowCells(list, row);
        const std::optional<CIVFrame> frame = liveVfoFrame(step, cells, write);
        if (!frame)
            continue;
        if (const auto fault = frame->refused() ? std::nullopt : checkLiveStep(step, cells, write)) {
            action.unsent(cells[CellVFO], *fault);
            unsent = true;
            continue;
        }
        if (!send(*frame))
            unsent = true;
    }
    if ((unsent || action.stopped()) && row < list.rowCount())
        list.setCell(row, CellEdit, mark);
}

}  // namespace

void WinMain::PushRead5_Action()
{
    PageAction action(*this);
    if (!action.start())
        return;
    const auto& list = control<ListBox>(u"ListVFO");
    action.showBar(RegisterRows);
    for (int band = 1; band <= RegisterBands; ++band) {
        for (int reg = 1; reg <= RegistersPerBand; ++reg) {
            // A row the table does not hold (a shorter table loaded from a
            // file) cannot take the answer, so it is not missed either.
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
    PageAction action(*this);
    if (!action.start())
        return;
    auto& list = control<ListBox>(u"ListVFO");
    auto& writeAll = control<QCheckBox>(u"CheckWriteAll5");
    action.showBar(WriteProgressMaximum);
    // The bar counts the frames that went out; the longest writes send two
    // more than its maximum, so it grows to take them.
    const SendCounted send = [&](const CIVFrame& frame) {
        if (!action.send(frame))
            return false;
        action.setBar(action.steps() + 1);
        return true;
    };

    send(CIVFrame(0x07));  // VFO mode
    send(CIVFrame(0x03));  // the reply sets frequ during this wait
    if (action.stopped())
        return;
    int band = QRGtoxBand(frequ / 1000.0);
    if (band == -1)
        band = RegisterBands;
    const int liveRow = registerRow(band, 1);

    // Marks and "Write All" are read as the loop reaches each row, so a row
    // marked during a wait still goes out.
    // A row without a frequency was never read or loaded: nothing to write.
    auto chosen = [&](int row) {
        return (isEditMark(list.cell(row, CellEdit)) || writeAll.isChecked()) && !list.cell(row, CellQRG).isEmpty();
    };
    for (int b = 1; b <= RegisterBands && !action.stopped(); ++b) {
        for (int r = 1; r <= RegistersPerBand && !action.stopped(); ++r) {
            const int row = registerRow(b, r);
            if (row == liveRow || row >= list.rowCount() || !chosen(row))
                continue;
            // A codec that refuses a field says so in its own box; a value
            // the codecs take but the radio would not is listed at the end.
            const QStringList cells = rowCells(list, row);
            const CIVFrame frame = CIVFrame(0x1A, 0x01).field(BandStackRegister(b, r, cells));
            if (const auto fault = frame.refused() ? std::nullopt : checkRegisterRow(cells)) {
                action.unsent(list.cell(row, CellVFO), *fault);
                continue;
            }
            const QString mark = list.cell(row, CellEdit);
            list.setCell(row, CellEdit, QString());
            if (!send(frame) && row < list.rowCount())
                list.setCell(row, CellEdit, mark);
        }
    }
    if (!action.stopped() && liveRow < list.rowCount() && chosen(liveRow))
        writeLiveRegister(action, list, liveRow, send);
    action.finish();
}

void WinMain::GetVFO(const QString& hexText)
{
    const std::optional<RegisterReport> report = decodeRegisterReport(hexText);
    if (!report)
        return;
    auto& list = control<ListBox>(u"ListVFO");
    // A table loaded from a file may hold fewer rows.
    if (report->row >= list.rowCount())
        return;
    const RegisterHalf& h = report->half;
    const QString cells[] = {h.qrg, h.mode, h.filter, h.rxSub, h.txSub, h.dtcs, h.code, h.dup};
    for (int i = 0; i < 8; ++i)
        list.setCell(report->row, CellQRG + i, cells[i]);
    // The radio's own report makes the row known; the echo of our write
    // shows what was sent to a row known already.
    if (answerFromRadio()) {
        list.setRowKnown(report->row, true);
        known.heard(registerKey(report->row));
    }
}
