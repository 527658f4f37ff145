#include "pages/vfo/RegisterCheck.h"

#include "civ/Codecs.h"
#include "pages/vfo/RegisterFrame.h"

RegisterQRG checkRegisterQRG(int row, double kHz)
{
    if (row < 0)
        return RegisterQRG::NotForBand;
    // "Gene" is the band QRGtoxBand gives for a frequency in none of the
    // others; a row past the table's 36 names a band no frequency is in.
    const int band = rowBand(row) == RegisterBands ? -1 : rowBand(row);
    if (QRGtoxBand(kHz) != band)
        return RegisterQRG::NotForBand;
    if (band == -1 && (kHz < 30 || kHz > 60000))
        return RegisterQRG::OutOfRange;
    return RegisterQRG::Fits;
}

QString registerQRGMessage(RegisterQRG check)
{
    switch (check) {
    case RegisterQRG::NotForBand: return QStringLiteral("QRG is not for this band !");
    case RegisterQRG::OutOfRange: return QStringLiteral("QRG is out of range !");
    case RegisterQRG::Fits: break;
    }
    return QString();
}

std::optional<ValueFault> checkRegisterBand(int row, const QString& qrg)
{
    const std::optional<qint64> hz = QRGHz(qrg);
    if (!hz)
        return std::nullopt;
    switch (checkRegisterQRG(row, double(*hz) / 1000.0)) {
    case RegisterQRG::Fits: break;
    case RegisterQRG::NotForBand: return ValueFault{QStringLiteral("QRG"), qrg, QStringLiteral("is not for this band")};
    case RegisterQRG::OutOfRange:
        return ValueFault{QStringLiteral("QRG"), qrg, QStringLiteral("is out of range (30-60000 kHz)")};
    }
    return std::nullopt;
}
