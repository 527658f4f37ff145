#include "pages/memory/MemoryFrame.h"

#include "civ/Codecs.h"
#include "pages/memory/MemoryRow.h"

namespace {

quint8 bcdByte(int n)  // 0-99
{
    return quint8((n / 10) * 16 + n % 10);
}

// The bytes as hex digits, high digit first ("00 08 85" -> "000885").
QString hexDigits(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// The decimal number that hex digits write, as far as they are digits.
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

QChar highDigit(quint8 b) { return hexDigits(QByteArray(1, char(b)))[0]; }
QChar lowDigit(quint8 b) { return hexDigits(QByteArray(1, char(b)))[1]; }

QString tone(const QByteArray& three)
{
    return formatDecimals(double(hexDecimal(three)) / 10.0, 1);
}

QString kHz(const QByteArray& five)
{
    QByteArray mostFirst;
    for (qsizetype i = five.size() - 1; i >= 0; --i)
        mostFirst.append(five[i]);
    const qint64 hz = hexDecimal(mostFirst);
    QString whole = hz >= 1000 ? QString::number(hz / 1000) : QString();
    return whole + u'.' + QStringLiteral("%1").arg(hz % 1000, 3, 10, QLatin1Char('0'));
}

QByteArray toneField(const QString& text)
{
    QString t = textNumber(text) == 0 ? QStringLiteral("88.5") : text;
    t.remove(u',').remove(u'.');
    const QByteArray tenths = Make2BCD(wholeNumber(t));
    return tenths.isEmpty() ? QByteArray() : QByteArray(1, '\0') + tenths;
}

}  // namespace

QByteArray encodeMemoryHalf(const MemoryHalfCells& c, bool withDuplex)
{
    const QByteArray qrg = MakeQRGField(c.qrg);
    const qint32 m = MakeICOMxMode(c.mode);
    const quint8 filter = quint8(qBound(0, wholeNumber(c.filter), 255));

    int dupTone = 0;
    if (textNumber(c.txSub) > 0)
        dupTone = 1;
    if (textNumber(c.rxSub) > 0)
        dupTone = 2;
    if (!sameText(c.dtcs, u"Off"_qs) && c.dtcs != u"-")
        dupTone += 3;
    if (withDuplex) {
        if (sameText(c.dup, u"Dup-"_qs))
            dupTone += 0x10;
        else if (sameText(c.dup, u"Dup+"_qs))
            dupTone += 0x20;
    }
    const QByteArray repeater = toneField(c.txSub);
    const QByteArray squelch = toneField(c.rxSub);

    quint8 polarity = 0x00;
    if (sameText(c.dtcs, u"NR"_qs))
        polarity = 0x01;
    else if (sameText(c.dtcs, u"RN"_qs))
        polarity = 0x10;
    else if (sameText(c.dtcs, u"RR"_qs))
        polarity = 0x11;
    qint32 codeNumber = wholeNumber(c.code);
    if (codeNumber == 0)
        codeNumber = 23;
    const QByteArray code = Make2BCD(codeNumber);

    if (qrg.isEmpty() || repeater.isEmpty() || squelch.isEmpty() || code.isEmpty())
        return {};
    QByteArray half = qrg;
    half.append(char(m < 10 ? m : m - 10));
    half.append(char(filter));
    half.append(char(m >= 10 ? 0x01 : 0x00));
    half.append(char(dupTone));
    half.append(repeater);
    half.append(squelch);
    half.append(char(polarity));
    half.append(code);
    return half;
}

MemoryHalfCells decodeMemoryHalf(const QByteArray& bytes, const QStringList& dataModes)
{
    QByteArray half = bytes.left(MemoryHalfSize);
    half.append(QByteArray(MemoryHalfSize - half.size(), '\0'));
    auto at = [&](int k) { return quint8(half[k - 1]); };  // half byte k, from 1

    MemoryHalfCells c;
    c.qrg = kHz(half.mid(0, 5));
    c.mode = XtoMode(qint32(hexDecimal(half.mid(5, 1))));
    if (dataModes.contains(c.mode, Qt::CaseInsensitive) && lowDigit(at(8)) == u'1')
        c.mode += u"-D";
    c.filter = lowDigit(at(7));
    c.dup = highDigit(at(9)) == u'1' ? u"DUP-"_qs : highDigit(at(9)) == u'2' ? u"DUP+"_qs : QString();
    if (!sameText(c.mode, u"FM"_qs)) {
        c.rxSub = c.txSub = c.dtcs = c.code = u"-"_qs;
        return c;
    }
    const QChar toneMode = lowDigit(at(9));
    const bool repeaterOn = toneMode == u'1' || toneMode == u'2';
    c.txSub = repeaterOn ? tone(half.mid(9, 3)) : u"Off"_qs;
    c.rxSub = toneMode == u'2' ? tone(half.mid(12, 3)) : u"Off"_qs;
    if (toneMode == u'3') {
        c.dtcs = QString(highDigit(at(16)) == u'0' ? u'N' : u'R') + (lowDigit(at(16)) == u'0' ? u'N' : u'R');
        c.code = hexDigits(half.mid(16, 2)).mid(1);
    } else {
        c.dtcs = u"Off"_qs;
        c.code = u"-"_qs;
    }
    return c;
}

CIVFrame memoryRequest(int channelNumber)
{
    return CIVFrame(0x1A, 0x00).byte(bcdByte(channelNumber / 100 % 100)).byte(bcdByte(channelNumber % 100));
}

CIVFrame memoryWriteFrame(const QStringList& row)
{
    auto cell = [&](int c) { return row.value(c); };
    CIVFrame frame(0x1A, 0x00);
    frame.field(Make2BCD(channelNumber(cell(MemCell::Ch))));
    if (isBlankName(cell(MemCell::Name)))
        return frame.byte(0xFF);

    const bool split = sameText(cell(MemCell::Split), u"On"_qs);
    quint8 splitScan = 0x00;
    if (sameText(cell(MemCell::Scan), u"On"_qs))
        splitScan += 0x01;
    if (split)
        splitScan += 0x10;
    frame.byte(splitScan);

    const MemoryHalfCells receive{cell(MemCell::RxQrg), cell(MemCell::RxMode), cell(MemCell::RxFilter),
                                  cell(MemCell::RxRxSub), cell(MemCell::RxTxSub), cell(MemCell::RxDtcs),
                                  cell(MemCell::RxCode), cell(MemCell::Dup)};
    const QByteArray receiveHalf = encodeMemoryHalf(receive, true);
    frame.field(receiveHalf);
    if (split) {
        const MemoryHalfCells transmit{cell(MemCell::TxQrg), cell(MemCell::TxMode), cell(MemCell::TxFilter),
                                       cell(MemCell::TxRxSub), cell(MemCell::TxTxSub), cell(MemCell::TxDtcs),
                                       cell(MemCell::TxCode), QString()};
        frame.field(encodeMemoryHalf(transmit, false));
    } else {
        frame.field(receiveHalf);
    }
    return frame.text(cell(MemCell::Name), 9);
}

MemoryReply decodeMemoryFrame(const QByteArray& data)
{
    MemoryReply reply;
    if (data.size() <= 2)
        return reply;
    reply.channel = int(hexDecimal(data.left(2)));
    if (reply.channel < 1) {
        reply.kind = MemoryReply::ChannelBelowOne;
        return reply;
    }
    reply.cells = QStringList(MemCell::Count - 1);
    auto set = [&](int cell, const QString& text) { reply.cells[cell - 1] = text; };
    if (quint8(data[2]) == 0xFF) {
        reply.kind = MemoryReply::Empty;
        set(MemCell::Name, BlankName);
        return reply;
    }
    if (data.size() < MemoryFrameSize) {
        reply.kind = MemoryReply::Short;
        reply.cells.clear();
        return reply;
    }
    reply.kind = MemoryReply::Full;
    const quint8 splitScan = quint8(data[2]);
    const bool split = highDigit(splitScan) == u'1';
    set(MemCell::Scan, lowDigit(splitScan) == u'1' ? u"On"_qs : u"Off"_qs);
    set(MemCell::Split, split ? u"On"_qs : u"Off"_qs);

    static const QStringList receiveDataModes{u"USB"_qs, u"LSB"_qs, u"FM"_qs, u"AM"_qs};
    static const QStringList splitDataModes{u"USB"_qs, u"LSB"_qs};
    const MemoryHalfCells rx = decodeMemoryHalf(data.mid(3, MemoryHalfSize), receiveDataModes);
    set(MemCell::RxQrg, rx.qrg);
    set(MemCell::RxMode, rx.mode);
    set(MemCell::RxFilter, rx.filter);
    set(MemCell::RxRxSub, rx.rxSub);
    set(MemCell::RxTxSub, rx.txSub);
    set(MemCell::RxDtcs, rx.dtcs);
    set(MemCell::RxCode, rx.code);
    set(MemCell::Dup, rx.dup);
    if (split) {
        const MemoryHalfCells tx = decodeMemoryHalf(data.mid(21, MemoryHalfSize), splitDataModes);
        set(MemCell::TxQrg, tx.qrg);
        set(MemCell::TxMode, tx.mode);
        set(MemCell::TxFilter, tx.filter);
        set(MemCell::TxRxSub, tx.rxSub);
        set(MemCell::TxTxSub, tx.txSub);
        set(MemCell::TxDtcs, tx.dtcs);
        set(MemCell::TxCode, tx.code);
    }
    set(MemCell::Name, QString::fromLatin1(data.mid(39, 9)).trimmed());
    return reply;
}
