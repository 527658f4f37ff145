// "Read from TRX" and "Write to TRX" of the VFO Register page, and the
// decoder of the radio's register reports.
#include "app/ActionScope.h"
#include "civ/CIVFrame.h"
#include "civ/Codecs.h"
#include "civ/UnsentFrames.h"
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

void showProgress(QProgressBar& bar, int maximum)
{
    bar.setValue(0);
    bar.setMaximum(maximum);
    bar.setVisible(true);
}

// The bar ignores a value past its maximum; the longest writes send two
// frames more than the maximum counts, so the bar grows to take them.
void stepProgress(QProgressBar& bar, int count)
{
    if (count > bar.maximum())
        bar.setMaximum(count);
    bar.setValue(count);
}

using SendCounted = std::function<bool(const CIVFrame&)>;

// Register 1 of the tuned band, through the VFO's own commands. A row one
// of whose frames a codec refused keeps its mark: it did not all go out.
void writeLiveRegister(WinMain& window, ListBox& list, int row, const SendCounted& send, UnsentFrames& unsent)
{
    const QString mark = list.cell(row, CellEdit);
    list.setCell(row, CellEdit, QString());
    LiveWrite write;
    bool refused = false;
    for (LiveStep step : LiveSteps) {
        // A settings file loaded during a wait may have taken the row away.
        if (row >= list.rowCount())
            return;
        const QStringList cells = rowCells(list, row);
        if (const auto fault = checkLiveStep(step, cells, write)) {
            unsent.add(cells[CellVFO], *fault);
            refused = true;
            continue;
        }
        const std::optional<CIVFrame> frame = liveVfoFrame(step, cells, write);
        if (!frame)
            continue;
        if (!send(*frame)) {
            if (window.quitting)
                return;
            refused = true;
        }
    }
    if (refused)
        list.setCell(row, CellEdit, mark);
}

}  // namespace

void WinMain::PushRead5_Action()
{
    ActionScope scope(*this);
    if (!OpenPort())
        return;
    auto& bar = control<QProgressBar>(u"ProgressMem");
    showProgress(bar, RegisterRows);
    int counter = 0;
    for (int band = 1; band <= RegisterBands; ++band) {
        for (int reg = 1; reg <= RegistersPerBand; ++reg) {
            if (!SendFrame(CIVFrame(0x1A, 0x01).field(Make1BCD(band)).byte(quint8(reg))) && quitting)
                return;
            stepProgress(bar, ++counter);
        }
    }
    ui().beep();
    bar.setVisible(false);
}

void WinMain::PushWrite5_Action()
{
    ActionScope scope(*this);
    if (!OpenPort())
        return;
    auto& bar = control<QProgressBar>(u"ProgressMem");
    auto& list = control<ListBox>(u"ListVFO");
    auto& writeAll = control<QCheckBox>(u"CheckWriteAll5");
    showProgress(bar, WriteProgressMaximum);
    int counter = 0;
    const SendCounted send = [&](const CIVFrame& frame) {
        if (!SendFrame(frame))
            return false;
        stepProgress(bar, ++counter);
        return true;
    };

    send(CIVFrame(0x07));  // VFO mode
    send(CIVFrame(0x03));  // the reply sets frequ during this wait
    if (quitting)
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
    UnsentFrames unsent;
    for (int b = 1; b <= RegisterBands; ++b) {
        for (int r = 1; r <= RegistersPerBand; ++r) {
            const int row = registerRow(b, r);
            if (row == liveRow || row >= list.rowCount() || !chosen(row))
                continue;
            if (const auto fault = checkRegisterRow(rowCells(list, row))) {
                unsent.add(list.cell(row, CellVFO), *fault);
                continue;
            }
            const QString mark = list.cell(row, CellEdit);
            list.setCell(row, CellEdit, QString());
            if (!send(CIVFrame(0x1A, 0x01).field(BandStackRegister(b, r, rowCells(list, row))))) {
                if (quitting)
                    return;
                list.setCell(row, CellEdit, mark);  // refused by a codec: not sent
            }
        }
    }
    if (liveRow < list.rowCount() && chosen(liveRow))
        writeLiveRegister(*this, list, liveRow, send, unsent);
    if (quitting)
        return;
    if (!unsent.empty())
        ui().messageBox(unsent.message());
    ui().beep();
    bar.setVisible(false);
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
}
