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

// A half's seven cells stand in a row from its frequency cell on (RxQrg or
// TxQrg), in the order of MemoryHalfCells; the duplex cell is separate.
MemoryHalfCells halfOfRow(const QStringList& row, int first, const QString& dup)
{
    return {row.value(first), row.value(first + 1), row.value(first + 2), row.value(first + 3),
            row.value(first + 4), row.value(first + 5), row.value(first + 6), dup};
}

void putHalf(QStringList& cells, int first, const MemoryHalfCells& h)
{
    const QString texts[] = {h.qrg, h.mode, h.filter, h.rxSub, h.txSub, h.dtcs, h.code};
    for (int i = 0; i < 7; ++i)
        cells[first + i - 1] = texts[i];  // cells leave out the channel cell
}

}  // namespace

CIVFrame memoryRequest(int channelNumber)
{
    return CIVFrame(0x1A, 0x00).byte(bcdByte(channelNumber / 100 % 100)).byte(bcdByte(channelNumber % 100));
}

std::optional<ValueFault> checkMemoryRow(const QStringList& row)
{
    if (isBlankName(row.value(MemCell::Name)))
        return std::nullopt;
    if (auto fault = checkMemoryHalf(halfOfRow(row, MemCell::RxQrg, row.value(MemCell::Dup))))
        return fault;
    if (!sameText(row.value(MemCell::Split), u"On"_qs))
        return std::nullopt;
    auto fault = checkMemoryHalf(halfOfRow(row, MemCell::TxQrg, QString()));
    if (fault)
        fault->name.prepend(u"Split "_qs);
    return fault;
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

    const QByteArray receiveHalf = encodeMemoryHalf(halfOfRow(row, MemCell::RxQrg, cell(MemCell::Dup)));
    frame.field(receiveHalf);
    if (receiveHalf.isEmpty())
        return frame;  // refused; one message is enough
    if (split) {
        frame.field(encodeMemoryHalf(halfOfRow(row, MemCell::TxQrg, QString())));
    } else {
        frame.field(receiveHalf);
    }
    return frame.text(cell(MemCell::Name), 9);
}

MemoryReply decodeMemoryFrame(const QByteArray& data)
{
    MemoryReply reply;
    if (data.size() < 2)
        return reply;
    const bool named = isBCD(QString::fromLatin1(data.left(2).toHex()));
    reply.channel = named ? int(hexDecimal(data.left(2))) : -1;
    // Channel and FF, nothing after it; or the whole channel. A byte more or
    // less would shift every field after it, and an FF in a reply of another
    // length is no empty channel: nothing of such a reply is trustworthy.
    const bool empty = data.size() == 3 && quint8(data[2]) == 0xFF;
    if (!named || (!empty && data.size() != MemoryFrameSize)) {
        reply.kind = MemoryReply::Garbled;
        return reply;
    }
    if (reply.channel < 1) {
        reply.kind = MemoryReply::ChannelBelowOne;
        return reply;
    }
    if (empty) {
        reply.kind = MemoryReply::Empty;
        reply.cells = QStringList(MemCell::Count - 1);
        reply.cells[MemCell::Name - 1] = BlankName;
        return reply;
    }
    // Split 10h and scan 01h, nothing else.
    const quint8 splitScan = quint8(data[2]);
    if ((splitScan & 0xEE) != 0) {
        reply.kind = MemoryReply::Garbled;
        return reply;
    }
    reply.cells = QStringList(MemCell::Count - 1);
    auto set = [&](int cell, const QString& text) { reply.cells[cell - 1] = text; };
    reply.kind = MemoryReply::Full;
    const bool split = highNibble(splitScan) == 1;
    set(MemCell::Scan, lowNibble(splitScan) == 1 ? u"On"_qs : u"Off"_qs);
    set(MemCell::Split, split ? u"On"_qs : u"Off"_qs);

    static const QStringList splitDataModes{u"USB"_qs, u"LSB"_qs};
    const MemoryHalfCells rx = decodeMemoryHalf(data.mid(3, MemoryHalfSize), receiveDataModes());
    bool decodes = memoryHalfDecodes(data.mid(3, MemoryHalfSize), rx);
    putHalf(reply.cells, MemCell::RxQrg, rx);
    set(MemCell::Dup, rx.dup);
    if (split) {
        const MemoryHalfCells tx = decodeMemoryHalf(data.mid(21, MemoryHalfSize), splitDataModes);
        decodes = decodes && memoryHalfDecodes(data.mid(21, MemoryHalfSize), tx);
        putHalf(reply.cells, MemCell::TxQrg, tx);
    }
    // A name holds what frameText writes: printable ASCII, padded with
    // blanks. Any other byte came from a bad line, and a "?" in its place
    // would be written back to the radio.
    const QByteArray name = data.mid(39, 9);
    decodes = decodes && isFrameText(name);
    set(MemCell::Name, QString::fromLatin1(name).trimmed());
    if (!decodes) {
        reply.kind = MemoryReply::Garbled;
        reply.cells.clear();
    }
    return reply;
}
