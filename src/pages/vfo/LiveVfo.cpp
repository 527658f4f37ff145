/*
 * Builds the frames that set the VFO directly from the cells of one register row, and checks the
 * same cells beforehand. The caller passes the whole row through checkLiveRow and, when no fault
 * comes back, calls liveVfoFrame for the steps in LiveSteps order with a single LiveWrite. That
 * object carries the mode code and the DTCS decision from earlier steps to later ones, so the
 * order of the calls matters.
 */
#include "pages/vfo/LiveVfo.h"

#include "civ/Codecs.h"
#include "pages/vfo/RegisterCheck.h"
#include "pages/vfo/RegisterFrame.h"

namespace {

QString cellOf(const QStringList& row, int cell) { return cell < row.size() ? row[cell] : QString(); }

bool same(const QString& cell, const char* literal)
{
    return cell.compare(QLatin1StringView(literal), Qt::CaseInsensitive) == 0;
}

// The number a tone cell starts with decides, so an empty cell, "-" or "Off" gives 00 and "88.5"
// gives 01.
quint8 toneSwitch(const QString& text) { return leadingValue(text) == 0 ? 0x00 : 0x01; }

}  // namespace

// In a fresh LiveWrite the mode is 0 and DTCS is off, so DataMode run before ModeFilter, or
// DtcsCode before DtcsSwitch, would send nothing.
std::optional<CIVFrame> liveVfoFrame(LiveStep step, const QStringList& row, LiveWrite& write)
{
    switch (step) {
    case LiveStep::Frequency:
        return CIVFrame(0x00).field(MakeQRGField(cellOf(row, CellQRG)));
    case LiveStep::ModeFilter: {
        write.mode = MakeICOMxMode(cellOf(row, CellMode));
        const qint32 filter = leadingWhole(cellOf(row, CellFilter));
        CIVFrame frame(0x01);
        // Codes from 10 up go out less 10 and leave the rest to DataMode: 11 sends 01 here and 1A
        // 06 01 in the next step.
        frame.byte(quint8(write.mode < 10 ? write.mode : write.mode - 10));
        // A plain byte; past 99 it could carry a frame byte, so it is refused.
        if (filter > 99)
            frame.field(Make1BCD(filter));
        else
            frame.byte(quint8(filter));
        return frame;
    }
    case LiveStep::DataMode:
        if (write.mode <= 9)
            return std::nullopt;  // nothing ever switches data mode off
        return CIVFrame(0x1A, 0x06).byte(0x01);
    case LiveStep::Duplex: {
        const QString dup = cellOf(row, CellDup);
        // Any text but the two shifts, an empty cell included, means 10.
        const int code = same(dup, "Dup-") ? 11 : same(dup, "Dup+") ? 12 : 10;
        return CIVFrame(0x0F).field(Make1BCD(code));
    }
    case LiveStep::RepeaterTone:
        return CIVFrame(0x16, 0x42).byte(toneSwitch(cellOf(row, CellTXSub)));
    case LiveStep::ToneSquelch:
        return CIVFrame(0x16, 0x43).byte(toneSwitch(cellOf(row, CellRXSub)));
    case LiveStep::DtcsSwitch:
        write.dtcsOn = dtcsPolarityByte(cellOf(row, CellDTCS)).has_value();
        return CIVFrame(0x16, 0x4B).byte(write.dtcsOn ? 0x01 : 0x00);
    case LiveStep::DtcsCode:
        if (!write.dtcsOn)
            return std::nullopt;
        return CIVFrame(0x1B, 0x02)
            .byte(dtcsPolarityByte(cellOf(row, CellDTCS)).value_or(0x00))
            .field(dtcsCodeField(cellOf(row, CellCode)));
    }
    return std::nullopt;
}

std::optional<ValueFault> checkLiveStep(LiveStep step, const QStringList& row, const LiveWrite& write)
{
    switch (step) {
    case LiveStep::Frequency: return checkQRG(cellOf(row, CellQRG));
    case LiveStep::ModeFilter:
        // A bad mode hides a bad filter, since one step reports one fault.
        if (auto fault = checkMode(cellOf(row, CellMode)))
            return fault;
        return checkFilter(cellOf(row, CellFilter));
    case LiveStep::DataMode: return std::nullopt;
    case LiveStep::Duplex: return checkDup(cellOf(row, CellDup));
    case LiveStep::RepeaterTone: return checkTone(QStringLiteral("TX Sub"), cellOf(row, CellTXSub));
    case LiveStep::ToneSquelch: return checkTone(QStringLiteral("RX Sub"), cellOf(row, CellRXSub));
    case LiveStep::DtcsSwitch: return checkDtcs(cellOf(row, CellDTCS));
    case LiveStep::DtcsCode: return write.dtcsOn ? checkCode(cellOf(row, CellCode)) : std::nullopt;
    }
    return std::nullopt;
}

QList<ValueFault> checkLiveRow(int row, const QStringList& cells)
{
    // What the steps would decide, worked out without building the frames.
    LiveWrite write;
    write.mode = MakeICOMxMode(cellOf(cells, CellMode));
    write.dtcsOn = dtcsPolarityByte(cellOf(cells, CellDTCS)).has_value();
    QList<ValueFault> faults;
    for (LiveStep step : LiveSteps) {
        // The band is checked only once the step's own check accepts the frequency, so one QRG is
        // not reported twice.
        if (auto fault = checkLiveStep(step, cells, write))
            faults << *fault;
        else if (step == LiveStep::Frequency)
            if (auto band = checkRegisterBand(row, cellOf(cells, CellQRG)))
                faults << *band;
    }
    // Here only a polarity switches DTCS on; the half's rule then agrees.
    if (write.dtcsOn)
        if (auto fault = checkToneMode(registerHalfOf(cells)))
            faults << *fault;
    return faults;
}
