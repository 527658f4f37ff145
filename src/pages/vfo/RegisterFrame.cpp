#include "pages/vfo/RegisterFrame.h"

#include "civ/Codecs.h"

#include <limits>

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool same(const QString& cell, const char* literal)
{
    return cell.compare(QLatin1StringView(literal), Qt::CaseInsensitive) == 0;
}

// The whole number the leading digits write, saturated at limit.
qint64 leadingDigits(QStringView text, qint64 limit)
{
    qint64 value = 0;
    for (QChar c : text) {
        if (!isDigit(c))
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value >= limit)
            return limit;
    }
    return value;
}

QString cellOf(const QStringList& row, int cell) { return cell < row.size() ? row[cell] : QString(); }

QString fieldOf(const QStringList& fields, int i) { return i < fields.size() ? fields[i] : QString(); }

// A number of tenths (or thousandths) written with its point: 885, 1 ->
// "88.5"; no digit before the point when the whole part is 0.
QString withPoint(qint64 units, int decimals)
{
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const qint64 whole = units / scale;
    return (whole ? QString::number(whole) : QString()) + u'.'
        + QStringLiteral("%1").arg(units % scale, decimals, 10, QLatin1Char('0'));
}

QByteArray filterByte(const QString& text)
{
    // A plain byte; BCD and plain agree below 10, and a value past 99 could
    // put a frame byte (FC-FE) into the frame, so the codec refuses it.
    const qint32 n = leadingWhole(text);
    return n > 99 ? Make1BCD(n) : QByteArray(1, char(n));
}

quint8 dupToneByte(const RegisterHalf& h)
{
    int tone = 0;
    if (leadingValue(h.txSub) > 0)
        tone = 1;
    if (leadingValue(h.rxSub) > 0)
        tone = 2;
    if (!same(h.dtcs, "Off") && !same(h.dtcs, "-"))
        tone += 3;
    int dup = 0;
    if (same(h.dup, "Dup-"))
        dup = 0x10;
    else if (same(h.dup, "Dup+"))
        dup = 0x20;
    return quint8(dup + tone);
}

// 00, then the tone in tenths of Hz as two BCD bytes; a tone that is off
// goes out as 88.5 Hz.
QByteArray toneField(const QString& text)
{
    QString tone = leadingValue(text) == 0 ? QStringLiteral("88.5") : text;
    tone.remove(u',').remove(u'.');
    const QByteArray bcd = Make2BCD(leadingWhole(tone));
    return bcd.isEmpty() ? QByteArray() : QByteArray(1, '\0') + bcd;
}

quint8 polarityByte(const QString& text)
{
    if (same(text, "NR"))
        return 0x01;
    if (same(text, "RN"))
        return 0x10;
    if (same(text, "RR"))
        return 0x11;
    return 0x00;
}

QString toneText(const QStringList& fields, int first)
{
    const QString digits = fieldOf(fields, first) + fieldOf(fields, first + 1) + fieldOf(fields, first + 2);
    return withPoint(leadingDigits(digits, 999999), 1);
}

QString polarityLetter(const QString& digit) { return digit == u"0" ? QStringLiteral("N") : QStringLiteral("R"); }

}  // namespace

bool isEditMark(const QString& cell) { return same(cell, "X"); }

double leadingValue(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    if (end < text.size() && text[end] == u'.') {
        qsizetype j = end + 1;
        while (j < text.size() && isDigit(text[j]))
            ++j;
        if (j > end + 1)
            end = j;
    }
    return end == 0 ? 0.0 : text.left(end).toString().toDouble();
}

qint32 leadingWhole(QStringView text)
{
    return qint32(leadingDigits(text, std::numeric_limits<qint32>::max()));
}

QString formatFixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(QLatin1StringView("0.")))
        text.remove(0, 1);
    return text;
}

RegisterHalf registerHalfOf(const QStringList& row)
{
    return {cellOf(row, CellQRG), cellOf(row, CellMode), cellOf(row, CellFilter), cellOf(row, CellRXSub),
        cellOf(row, CellTXSub), cellOf(row, CellDTCS), cellOf(row, CellCode), cellOf(row, CellDup)};
}

QByteArray registerHalfBytes(const RegisterHalf& h)
{
    const QByteArray qrg = MakeQRGField(h.qrg);
    if (qrg.isEmpty())
        return {};
    const qint32 m = MakeICOMxMode(h.mode);
    const QByteArray filter = filterByte(h.filter);
    if (filter.isEmpty())
        return {};
    const QByteArray repeater = toneField(h.txSub);
    if (repeater.isEmpty())
        return {};
    const QByteArray squelch = toneField(h.rxSub);
    if (squelch.isEmpty())
        return {};
    const qint32 codeNumber = leadingWhole(h.code);
    const QByteArray code = Make2BCD(codeNumber == 0 ? 23 : codeNumber);
    if (code.isEmpty())
        return {};

    QByteArray out = qrg;
    out.append(char(m < 10 ? m : m - 10));
    out.append(filter);
    out.append(char(m >= 10 ? 1 : 0));
    out.append(char(dupToneByte(h)));
    out.append(repeater);
    out.append(squelch);
    out.append(char(polarityByte(h.dtcs)));
    out.append(code);
    return out;
}

RegisterHalf registerHalfTexts(const QStringList& fields)
{
    auto field = [&](int i) { return fieldOf(fields, i); };
    RegisterHalf h;
    const QString hz = field(4) + field(3) + field(2) + field(1) + field(0);
    h.qrg = withPoint(leadingDigits(hz, 9'999'999'999), 3);

    h.mode = XtoMode(leadingWhole(field(5)));
    if ((h.mode == u"USB" || h.mode == u"LSB" || h.mode == u"FM" || h.mode == u"AM") && field(7).right(1) == u"1")
        h.mode += QStringLiteral("-D");
    h.filter = field(6).right(1);

    const QString toneDigit = field(8).right(1);
    if (h.mode == u"FM") {
        h.txSub = toneDigit == u"1" || toneDigit == u"2" ? toneText(fields, 9) : QStringLiteral("Off");
        h.rxSub = toneDigit == u"2" ? toneText(fields, 12) : QStringLiteral("Off");
        if (toneDigit == u"3") {
            h.dtcs = polarityLetter(field(15).left(1)) + polarityLetter(field(15).right(1));
            h.code = (field(16) + field(17)).right(3);
        } else {
            h.dtcs = QStringLiteral("Off");
            h.code = QStringLiteral("-");
        }
    } else {
        h.rxSub = h.txSub = h.dtcs = h.code = QStringLiteral("-");
    }

    const QString dupDigit = field(8).left(1);
    h.dup = dupDigit == u"1" ? QStringLiteral("DUP-") : dupDigit == u"2" ? QStringLiteral("DUP+") : QString();
    return h;
}

QByteArray BandStackRegister(int band, int reg, const QStringList& row)
{
    const QByteArray bandByte = Make1BCD(band);
    if (bandByte.isEmpty() || reg < 1 || reg > RegistersPerBand)
        return {};
    const QByteArray half = registerHalfBytes(registerHalfOf(row));
    if (half.isEmpty())
        return {};
    return bandByte + char(reg) + half;
}

std::optional<RegisterReport> decodeRegisterReport(const QString& hexText)
{
    const QStringList fields = hexText.split(u' ');
    // 1A 01 band register, then 18 fields of the block.
    constexpr int ReportFields = 4 + 18;
    if (fields.size() < ReportFields)
        return std::nullopt;
    auto number = [](const QString& field) {
        return field.size() == 2 && isDigit(field[0]) && isDigit(field[1]) ? leadingWhole(field) : -1;
    };
    const int band = number(fields[2]);
    const int reg = number(fields[3]);
    if (band < 1 || band > RegisterBands || reg < 1 || reg > RegistersPerBand)
        return std::nullopt;
    return RegisterReport{registerRow(band, reg), registerHalfTexts(fields.mid(4, 18))};
}
