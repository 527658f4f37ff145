#include "civ/Codecs.h"

#include "platform/Ui.h"

#include <QList>

#include <array>
#include <algorithm>
#include <limits>

namespace {

QByteArray refuse(const char* maker)
{
    ui().beep();
    ui().messageBox(QStringLiteral("Number to high in '%1'").arg(QLatin1StringView(maker)));
    return {};
}

char bcdByte(int value)  // 0-99
{
    return char((value / 10) * 16 + value % 10);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number written by the leading decimal digits of text (0 when there are
// none); empty when it exceeds limit.
std::optional<qint64> leadingNumber(QStringView text, qint64 limit)
{
    qint64 value = 0;
    for (QChar c : text) {
        if (!isDigit(c))
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

struct ModeName {
    qint32 code;
    const char* name;
};

// In the order MakeICOMxMode tests them.
constexpr std::array<ModeName, 12> modeNames{{
    {0, "LSB"}, {1, "USB"}, {2, "AM"}, {3, "CW"}, {4, "RTTY"}, {5, "FM"},
    {7, "CW-R"}, {8, "RTTY-R"},
    {10, "LSB-D"}, {11, "USB-D"}, {12, "AM-D"}, {15, "FM-D"},
}};

struct BandRange {
    double low;
    double high;
};

// Band number = position + 1.
constexpr std::array<BandRange, 11> bandRanges{{
    {1800, 2000}, {3500, 4000}, {7000, 7300}, {10100, 10150}, {14000, 14350},
    {18068, 18168}, {21000, 21450}, {24890, 24990}, {28000, 29700},
    {50000, 54000}, {144000, 146000},
}};

constexpr qint64 maxQRGHz = 9'999'999'999;

}  // namespace

QByteArray Make1BCD(qint32 n)
{
    if (n < 0 || n > 99)
        return refuse("Make1BCD");
    return QByteArray(1, bcdByte(n));
}

QByteArray Make2BCD(qint32 n)
{
    if (n < 0 || n > 9999)
        return refuse("Make2BCD");
    QByteArray out;
    out.append(bcdByte(n / 100));
    out.append(bcdByte(n % 100));
    return out;
}

std::optional<qint64> QRGHz(const QString& kHz)
{
    const qsizetype point = std::max(kHz.lastIndexOf(u'.'), kHz.lastIndexOf(u','));
    QString whole = point < 0 ? kHz : kHz.left(point);
    whole.remove(u'.').remove(u',');
    const QString decimals = point < 0 ? QString() : kHz.mid(point + 1);
    for (QChar c : whole + decimals) {
        if (!isDigit(c))
            return std::nullopt;
    }

    // Seven kHz digits and three decimals make the ten digits of the field.
    const std::optional<qint64> kHzValue = leadingNumber(whole, maxQRGHz / 1000);
    if (!kHzValue)
        return std::nullopt;
    qint64 hz = *kHzValue * 1000;
    const QString first4 = (decimals + QStringLiteral("0000")).left(4);
    hz += first4.left(3).toLongLong();
    if (first4[3] >= u'5')
        ++hz;
    if (hz > maxQRGHz)
        return std::nullopt;
    return hz;
}

QByteArray MakeQRGField(const QString& kHz)
{
    std::optional<qint64> hz = QRGHz(kHz);
    if (!hz)
        return refuse("Make2BCD");
    QByteArray out;
    for (int i = 0; i < 5; ++i) {
        out.append(bcdByte(int(*hz % 100)));
        *hz /= 100;
    }
    return out;
}

bool radioTakesQRG(qint64 hz)
{
    return (hz >= 30'000 && hz <= 60'000'000) || (hz >= 108'000'000 && hz <= 174'000'000);
}

qint32 ReadBCD(QStringView field)
{
    // A hexText field has two digits; the limit only guards odd callers.
    return qint32(leadingNumber(field.left(9), std::numeric_limits<qint32>::max()).value_or(0));
}

qint32 ReadBCD(QStringView high, QStringView low)
{
    QString joined = high.left(2).toString();
    joined.append(low.left(2));
    return ReadBCD(joined);
}

bool isBCD(QStringView fields)
{
    return std::all_of(fields.begin(), fields.end(), [](QChar c) { return c == u' ' || (c >= u'0' && c <= u'9'); });
}

std::optional<qint32> ReadQRGField(QStringView hexText)
{
    const auto fields = hexText.split(u' ');
    if (fields.size() < 5)
        return std::nullopt;
    QString joined;
    for (int i = 4; i >= 0; --i) {
        if (!isBCD(fields[i]))
            return std::nullopt;
        joined.append(fields[i]);
    }
    const std::optional<qint64> hz = leadingNumber(joined, std::numeric_limits<qint32>::max());
    if (!hz)
        return std::nullopt;
    return qint32(*hz);
}

QString XtoMode(qint32 code)
{
    if (code < 0 || code > 8)
        return QString();
    for (const ModeName& m : modeNames) {
        if (m.code == code)
            return QString::fromLatin1(m.name);
    }
    return QString();
}

qint32 MakeICOMxMode(const QString& name)
{
    for (const ModeName& m : modeNames) {
        if (name.compare(QLatin1StringView(m.name), Qt::CaseInsensitive) == 0)
            return m.code;
    }
    return 0;
}

qint32 QRGtoxBand(double kHz)
{
    for (std::size_t i = 0; i < bandRanges.size(); ++i) {
        if (kHz >= bandRanges[i].low && kHz <= bandRanges[i].high)
            return qint32(i + 1);
    }
    return -1;
}
