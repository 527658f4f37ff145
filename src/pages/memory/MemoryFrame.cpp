#include "pages/memory/MemoryFrame.h"

#include "civ/Codecs.h"
#include "pages/memory/MemoryRow.h"

namespace {

quint8 bcdByte(int n)  // 0-99
{
    return quint8((n / 10) * 16 + n % 10);
}

quint8 highNibble(quint8 b) { return b >> 4; }
quint8 lowNibble(quint8 b) { return b & 0x0F; }

}  // namespace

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
    const QByteArray receiveHalf = encodeMemoryHalf(receive);
    frame.field(receiveHalf);
    if (receiveHalf.isEmpty())
        return frame;  // refused; one message is enough
    if (split) {
        const MemoryHalfCells transmit{cell(MemCell::TxQrg), cell(MemCell::TxMode), cell(MemCell::TxFilter),
                                       cell(MemCell::TxRxSub), cell(MemCell::TxTxSub), cell(MemCell::TxDtcs),
                                       cell(MemCell::TxCode), QString()};
        frame.field(encodeMemoryHalf(transmit));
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
    const bool split = highNibble(splitScan) == 1;
    set(MemCell::Scan, lowNibble(splitScan) == 1 ? u"On"_qs : u"Off"_qs);
    set(MemCell::Split, split ? u"On"_qs : u"Off"_qs);

    static const QStringList splitDataModes{u"USB"_qs, u"LSB"_qs};
    const MemoryHalfCells rx = decodeMemoryHalf(data.mid(3, MemoryHalfSize), receiveDataModes());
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
