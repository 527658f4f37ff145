/*
 * Turns one half of a memory channel, receive or split, from table cells into its eighteen radio
 * bytes and back, and judges values in both forms. Encoding runs each cell through its codec and
 * gives up at the first empty field. Decoding fills the cells from whatever bytes come, so its
 * result counts only once memoryHalfDecodes has accepted bytes and cells together. The same cell
 * checks serve rows about to be written, where the first fault found is the one reported.
 */
#include "pages/memory/MemoryHalf.h"

#include "civ/Codecs.h"
#include "mainwindow/ValueLists.h"
#include "pages/memory/MemoryRow.h"

#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace {

// The bytes as hex digits, high digit first ("00 08 85" -> "000885").
QString hexDigits(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QChar highDigit(quint8 b) { return hexDigits(QByteArray(1, char(b)))[0]; }
QChar lowDigit(quint8 b) { return hexDigits(QByteArray(1, char(b)))[1]; }

QString tone(const QByteArray& three)
{
    return formatDecimals(double(hexDecimal(three)) / 10.0, 1);
}

// The radio sends the lowest digits first, so the bytes are turned round before reading: 00 00 50
// 45 01 becomes 0145500000 Hz and shows as "145500.000". Below 1000 Hz nothing stands before the
// point.
QString kHz(const QByteArray& five)
{
    QByteArray mostFirst;
    for (qsizetype i = five.size() - 1; i >= 0; --i)
        mostFirst.append(five[i]);
    const qint64 hz = hexDecimal(mostFirst);
    QString whole = hz >= 1000 ? QString::number(hz / 1000) : QString();
    return whole + u'.' + QStringLiteral("%1").arg(hz % 1000, 3, 10, QLatin1Char('0'));
}

// The filter number as a plain byte; below 10 it equals its BCD byte.
QByteArray filterField(const QString& text)
{
    // Negative numbers become 0. Above 99 the codec decides, and an empty result from it makes
    // encodeMemoryHalf give up the half.
    const qint32 n = qMax(0, wholeNumber(text));
    return n <= 99 ? QByteArray(1, char(n)) : Make1BCD(n);
}

// A tone cell's number in Hz, the first "," read as the decimal point.
double toneHz(const QString& text)
{
    QString t = text;
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0)
        t[comma] = u'.';
    return textNumber(t);
}

// 00, then the tone in tenths of Hz as two BCD bytes, by its value; a tone
// that is off goes out as 88.5 Hz.
QByteArray toneField(const QString& text)
{
    const double hz = toneHz(text);
    const double tenths = hz == 0 ? 885.0 : std::round(hz * 10);
    // Out of the codec's range either way; kept inside qint32 on the way.
    const qint32 n = tenths < 0 ? -1 : tenths > 9999 ? 10000 : qint32(tenths);
    // 885 becomes 08 85 and leaves as 00 08 85. A refusal must stay empty, since a lone 00 would
    // pass the caller's test and shift the fields after it.
    const QByteArray bcd = Make2BCD(n);
    return bcd.isEmpty() ? QByteArray() : QByteArray(1, '\0') + bcd;
}

// The numbers of a list's items ("023" 23, "88.5" 885 in tenths).
QList<qint32> itemNumbers(const QStringList& items, int scale)
{
    // Items that are no number are left out. Rounding after scaling gives whole numbers that can
    // be compared exactly.
    QList<qint32> numbers;
    for (const QString& item : items) {
        bool ok = false;
        const double n = item.toDouble(&ok);
        if (ok)
            numbers << qint32(std::lround(n * scale));
    }
    return numbers;
}

// A number as the program writes one into a cell: digits, optionally a
// point (or a comma) and more digits; blanks around it are allowed.
std::optional<double> cellNumber(const QString& text)
{
    // Nine digits at most before the point keep the value inside qint32, which checkFilter and
    // checkCode rely on when they cast it. A sign or an exponent does not match.
    static const QRegularExpression number(QStringLiteral("^\\d{1,9}([.,]\\d{1,9})?$"));
    QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    t.replace(u',', u'.');
    return t.toDouble();
}

bool isOffCell(const QString& text) { return sameText(text, u"Off"_qs) || text == u"-"; }

ValueFault fault(const char* column, const QString& value, const char* why)
{
    return {QString::fromLatin1(column), value, QString::fromLatin1(why)};
}

// Packs duplex into the high digit and the tone mode into the low one: Dup- with an RX Sub tone
// gives 12h. An RX Sub tone outranks a TX Sub tone, so both together give 2. DTCS adds 3, which on
// top of a tone makes 4 or 5, the values checkToneMode looks for.
quint8 dupToneByte(const MemoryHalfCells& c)
{
    int dupTone = 0;
    if (textNumber(c.txSub) > 0)
        dupTone = 1;
    if (textNumber(c.rxSub) > 0)
        dupTone = 2;
    if (!sameText(c.dtcs, u"Off"_qs) && c.dtcs != u"-")
        dupTone += 3;
    if (sameText(c.dup, u"Dup-"_qs))
        dupTone += 0x10;
    else if (sameText(c.dup, u"Dup+"_qs))
        dupTone += 0x20;
    return quint8(dupTone);
}

}  // namespace

// The first letter is the high digit and the second the low one, with R as 1, so "RN" is 10h. Text
// that is no polarity gives nothing, and encodeMemoryHalf then sends 00.
std::optional<quint8> dtcsPolarityByte(const QString& polarity)
{
    static const struct {
        const char16_t* name;
        quint8 byte;
    } polarities[] = {{u"NN", 0x00}, {u"NR", 0x01}, {u"RN", 0x10}, {u"RR", 0x11}};
    for (const auto& p : polarities)
        if (polarity.compare(QStringView(p.name), Qt::CaseInsensitive) == 0)
            return p.byte;
    return std::nullopt;
}

// Reads BCD bytes as a decimal number, 08 85 as 885. It stops at the first digit above 9 without
// reporting it, so 1A gives 1 and FF gives 0; callers that must tell damage from a value need
// isBCD as well. The limit stops it after twelve significant digits, far from overflow.
qint64 hexDecimal(const QByteArray& bytes)
{
    qint64 n = 0;
    for (QChar c : hexDigits(bytes)) {
        if (c < u'0' || c > u'9' || n > 99'999'999'999LL)
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// Returns the half in the order decodeMemoryHalf reads it, or nothing when a field was refused.
// The TX Sub tone goes before the RX Sub tone.
QByteArray encodeMemoryHalf(const MemoryHalfCells& c)
{
    // Field by field in frame order, so only the first refusal is shown.
    const QByteArray qrg = MakeQRGField(c.qrg);
    if (qrg.isEmpty())
        return {};
    const QByteArray filter = filterField(c.filter);
    if (filter.isEmpty())
        return {};
    const QByteArray repeater = toneField(c.txSub);
    if (repeater.isEmpty())
        return {};
    const QByteArray squelch = toneField(c.rxSub);
    if (squelch.isEmpty())
        return {};
    const QByteArray code = dtcsCodeField(c.code);
    if (code.isEmpty())
        return {};

    const qint32 m = MakeICOMxMode(c.mode);
    QByteArray half = qrg;
    // A mode number from 10 up stands for the mode ten below it with data on: 11 goes out as mode
    // 01 and data byte 01.
    half.append(char(m < 10 ? m : m - 10));
    half.append(filter);
    half.append(char(m >= 10 ? 0x01 : 0x00));
    half.append(char(dupToneByte(c)));
    half.append(repeater);
    half.append(squelch);
    half.append(char(dtcsPolarityByte(c.dtcs).value_or(0x00)));
    half.append(code);
    return half;
}

// A code of 0 goes out as 00 23, so checkCode lets 0 pass.
QByteArray dtcsCodeField(const QString& code)
{
    const qint32 n = wholeNumber(code);
    return Make2BCD(n == 0 ? 23 : n);
}

// Text that QRGHz cannot read gets the same fault as a frequency out of range.
std::optional<ValueFault> checkQRG(const QString& kHz)
{
    const std::optional<qint64> hz = QRGHz(kHz);
    if (hz && radioTakesQRG(*hz))
        return std::nullopt;
    return fault("QRG", kHz, "is outside 0.03-60 MHz and 108-174 MHz");
}

std::optional<ValueFault> checkMode(const QString& mode)
{
    if (ModeList().contains(mode, Qt::CaseInsensitive))
        return std::nullopt;
    return fault("Mode", mode, "is no mode of the radio");
}

std::optional<ValueFault> checkFilter(const QString& filter)
{
    static const QList<qint32> filters = itemNumbers(FilterList(), 1);
    const std::optional<double> n = cellNumber(filter);
    // The whole-number test has to come before the cast, which would cut 2.5 to filter 2. "2.0"
    // passes.
    if (n && *n == std::trunc(*n) && filters.contains(qint32(*n)))
        return std::nullopt;
    return fault("Filter", filter, "is no filter 1-3");
}

std::optional<ValueFault> checkTone(const QString& column, const QString& tone)
{
    static const QList<qint32> tones = itemNumbers(ToneList(), 10);
    if (isOffCell(tone.trimmed()))
        return std::nullopt;
    if (const std::optional<double> hz = cellNumber(tone)) {
        const double tenths = *hz * 10;
        // The limit comes first so that the rounded number fits qint32. The small tolerance
        // absorbs binary fractions, while 88.55 gives 885.5 tenths and is refused instead of being
        // rounded to a neighbouring tone.
        if (tenths <= 9999 && std::abs(tenths - std::round(tenths)) < 1e-6 && tones.contains(qint32(std::lround(tenths))))
            return std::nullopt;
    }
    return ValueFault{column, tone, QStringLiteral("is no CTCSS tone")};
}

std::optional<ValueFault> checkDtcs(const QString& polarity)
{
    if (polarity == u"-" || DTCSPolarityList().contains(polarity, Qt::CaseInsensitive))
        return std::nullopt;
    return fault("DTCS", polarity, "is no DTCS polarity");
}

std::optional<ValueFault> checkCode(const QString& code)
{
    static const QList<qint32> codes = itemNumbers(DTCSCodeList(), 1);
    const QString t = code.trimmed();
    if (t.isEmpty() || t == u"-")
        return std::nullopt;
    const std::optional<double> n = cellNumber(t);
    // "23" and "023" are the same code, but "23.0" is refused although cellNumber reads it.
    if (n && !t.contains(u'.') && !t.contains(u',') && (*n == 0 || codes.contains(qint32(*n))))
        return std::nullopt;
    return fault("Code", code, "is no DTCS code");
}

// Empty is valid: the split half has no duplex cell, and decoding leaves it empty when neither
// shift is set.
std::optional<ValueFault> checkDup(const QString& dup)
{
    if (dup.isEmpty() || DuplexList().contains(dup, Qt::CaseInsensitive))
        return std::nullopt;
    return fault("Dup", dup, "is no duplex setting");
}

// Judges the byte encodeMemoryHalf would send, not the cells one by one. TX Sub and RX Sub
// together pass as 2; TX Sub with DTCS gives 1 + 3 = 4 and is a fault.
std::optional<ValueFault> checkToneMode(const MemoryHalfCells& c)
{
    // The low digit of the byte that goes out: 1 or 2 for a tone, plus 3
    // for DTCS.
    if ((dupToneByte(c) & 0x0F) <= 3)
        return std::nullopt;
    return fault("DTCS", c.dtcs, "is on together with a TX Sub or RX Sub tone; the radio takes one tone mode");
}

std::optional<ValueFault> checkMemoryHalf(const MemoryHalfCells& c)
{
    // All checks run before the loop starts, and their order decides which fault is named. The
    // tone mode comes last, so an unreadable DTCS cell is reported as such and not as a clash with
    // a tone.
    for (const std::optional<ValueFault>& f :
         {checkQRG(c.qrg), checkMode(c.mode), checkFilter(c.filter), checkDup(c.dup),
          checkTone(QStringLiteral("TX Sub"), c.txSub), checkTone(QStringLiteral("RX Sub"), c.rxSub),
          checkDtcs(c.dtcs), checkCode(c.code), checkToneMode(c)}) {
        if (f)
            return f;
    }
    return std::nullopt;
}

// The modes that may carry "-D" in a receive half; decodeMemoryFrame passes a shorter list for the
// split half.
const QStringList& receiveDataModes()
{
    static const QStringList modes{u"USB"_qs, u"LSB"_qs, u"FM"_qs, u"AM"_qs};
    return modes;
}

MemoryHalfCells decodeMemoryHalf(const QByteArray& bytes, const QStringList& dataModes)
{
    QByteArray half = bytes.left(MemoryHalfSize);
    // Padding with zeros keeps every position below readable when the input is short. The length
    // itself is judged by memoryHalfBytesValid, which therefore needs the bytes as they came.
    half.append(QByteArray(MemoryHalfSize - half.size(), '\0'));
    auto at = [&](int k) { return quint8(half[k - 1]); };  // half byte k, from 1

    MemoryHalfCells c;
    c.qrg = kHz(half.mid(0, 5));
    c.mode = XtoMode(qint32(hexDecimal(half.mid(5, 1))));
    if (dataModes.contains(c.mode, Qt::CaseInsensitive) && lowDigit(at(8)) == u'1')
        c.mode += u"-D";
    // Only the low digit is shown, so a byte 12h would look like filter 2; memoryHalfBytesValid
    // tests the whole byte for that reason.
    c.filter = lowDigit(at(7));
    c.dup = highDigit(at(9)) == u'1' ? u"DUP-"_qs : highDigit(at(9)) == u'2' ? u"DUP+"_qs : QString();
    // Outside plain FM the tone cells show "-" whatever the bytes hold. The data suffix is already
    // added here, so "FM-D" counts as outside too.
    if (!sameText(c.mode, u"FM"_qs)) {
        c.rxSub = c.txSub = c.dtcs = c.code = u"-"_qs;
        return c;
    }
    // 1 means the TX Sub tone, 2 fills both tone cells and 3 means DTCS. dupToneByte turns a row
    // with both tones into 2 again.
    const QChar toneMode = lowDigit(at(9));
    const bool repeaterOn = toneMode == u'1' || toneMode == u'2';
    c.txSub = repeaterOn ? tone(half.mid(9, 3)) : u"Off"_qs;
    c.rxSub = toneMode == u'2' ? tone(half.mid(12, 3)) : u"Off"_qs;
    if (toneMode == u'3') {
        c.dtcs = QString(highDigit(at(16)) == u'0' ? u'N' : u'R') + (lowDigit(at(16)) == u'0' ? u'N' : u'R');
        // Drops the leading 0 of the four digits but keeps the others, so 00 23 becomes "023".
        c.code = hexDigits(half.mid(16, 2)).mid(1);
    } else {
        c.dtcs = u"Off"_qs;
        c.code = u"-"_qs;
    }
    return c;
}

// Looks at the raw bytes because decoding loses some of them: hexDecimal stops silently at a bad
// digit, and outside FM the tone bytes never reach a cell. They must hold valid digits even then.
bool memoryHalfBytesValid(const QByteArray& half)
{
    if (half.size() != MemoryHalfSize)
        return false;
    // Frequency and mode, the two tones; the DTCS code below.
    for (const auto& [from, count] : {std::pair{0, 6}, std::pair{9, 6}})
        if (!isBCD(hexDigits(half.mid(from, count))))
            return false;
    const auto at = [&](int k) { return quint8(half[k - 1]); };  // half byte k, from 1
    const quint8 filter = at(7), data = at(8), dupTone = at(9), polarity = at(16);
    // Bytes with two meanings are tested digit by digit: 13h is DUP- with DTCS and passes, while
    // 04h has a tone mode that does not exist.
    return filter >= 1 && filter <= 3 && data <= 1 && (dupTone >> 4) <= 2 && (dupTone & 0x0F) <= 3
        && (polarity >> 4) <= 1 && (polarity & 0x0F) <= 1 && isDtcsCodeField(half.mid(16, 2));
}

bool isDtcsCodeField(const QByteArray& field)
{
    // Three digits in four: the first is always 0 ("07 54" is 754).
    const QString digits = hexDigits(field);
    return digits.size() == 4 && digits[0] == u'0' && DTCSCodeList().contains(digits.mid(1));
}

// Both tests are needed. The bytes can be sound BCD and still give a frequency or tone the radio
// does not have, which only the cells show.
bool memoryHalfDecodes(const QByteArray& half, const MemoryHalfCells& cells)
{
    return memoryHalfBytesValid(half) && !checkMemoryHalf(cells);
}
