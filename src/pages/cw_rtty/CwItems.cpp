#include "pages/cw_rtty/CwItems.h"

#include "civ/Codecs.h"
#include "civ/FrameReceiver.h"
#include "civ/SetModeItem.h"
#include "plist/ListboxAccess.h"

#include <algorithm>
#include <array>

namespace {

constexpr quint8 CmdSetMode = 0x1A;
constexpr quint8 SubSetModeItem = 0x05;
constexpr quint8 SubKeyer = 0x02;
constexpr quint8 CmdSwitch = 0x16;
constexpr quint8 SubRttyFilter = 0x49;

using C = CwCoding;

// clang-format off
constexpr std::array<CwItem, 19> Items{{
    {51, "PopCWAbv",         C::IndexByte,  0,   5, "Abrevation"},
    {52, "PopInc",           C::IndexByte,  1,   4, "Increment"},
    {53, "EditQSO",          C::TwoBcd,     0,   CwItem::QsoNumbers, "QSO #"},
    {56, "PopRepeat",        C::OneBcd,     1,  60, "Repeat"},
    {57, "PopRatio",         C::OneBcd,    28,  18, "./- Ratio"},
    {58, "PopRise",          C::IndexByte,  0,   4, "Rise Time"},
    {59, "PopPolartity",     C::IndexByte,  0,   2, "Paddle Polarity"},
    {60, "PopKeyerType",     C::IndexByte,  0,   3, "Keyer Type"},
    {61, "PopUpDown",        C::IndexByte,  0,   2, "U/D Keyer"},
    {62, "PopRYFilterWidth", C::IndexByte,  0,   5, "RTTY Filter Width"},
    {63, "PopTwin",          C::IndexByte,  0,   2, "Twin Peak"},
    {64, "PopMark",          C::IndexByte,  0,   3, "Mark"},
    {65, "PopShift",         C::IndexByte,  0,   3, "Shift"},
    {66, "PopRTTYKey",       C::IndexByte,  0,   2, "Keying"},
    {67, "PopUSOS",          C::IndexByte,  0,   2, "USOS"},
    {68, "PopNewLine",       C::IndexByte,  0,   2, "New Line"},
    {69, "PopScreen",        C::IndexByte,  0,   2, "Decode Screen"},
    {76, "PopBKDelay",       C::TwoBcd,    20, 111, "BK Delay"},
    {RttyFilterSwitch, "PopRYFilter", C::IndexByte, 0, 2, "RTTY Filter"},
}};

constexpr std::array<CwResetValue, 23> Reset{{
    {"EditCW", 1, "CQ TEST CQ TEST DE ICOM ICOM", 0},
    {"EditCW", 2, "UR 5NN* BK", 0},
    {"EditCW", 3, "CFM TU", 0},
    {"EditCW", 4, "QRZ?", 0},
    {"PopKeyerType", NoControlIndex, nullptr, 2},
    {"PopUpDown", NoControlIndex, nullptr, 0},
    {"PopBKDelay", NoControlIndex, nullptr, 55},
    {"PopRatio", NoControlIndex, nullptr, 2},
    {"PopPolartity", NoControlIndex, nullptr, 0},
    {"PopRise", NoControlIndex, nullptr, 1},
    {"PopInc", NoControlIndex, nullptr, 1},
    {"PopCWAbv", NoControlIndex, nullptr, 0},
    {"PopRepeat", NoControlIndex, nullptr, 2},
    {"EditQSO", NoControlIndex, "001", 0},
    {"PopMark", NoControlIndex, nullptr, 2},
    {"PopShift", NoControlIndex, nullptr, 0},
    {"PopRTTYKey", NoControlIndex, nullptr, 0},
    {"PopUSOS", NoControlIndex, nullptr, 1},
    {"PopScreen", NoControlIndex, nullptr, 0},
    {"PopNewLine", NoControlIndex, nullptr, 0},
    {"PopRYFilterWidth", NoControlIndex, nullptr, 0},
    {"PopRYFilter", NoControlIndex, nullptr, 1},
    {"PopTwin", NoControlIndex, nullptr, 1},
}};
// clang-format on

int byteAt(const QByteArray& bytes, qsizetype i) { return static_cast<quint8>(bytes.at(i)); }

int valueBytes(CwCoding coding) { return coding == CwCoding::TwoBcd ? 2 : 1; }

// The value of an item's coding from the hexText fields after its address;
// an index byte is always below 10, so it reads as BCD too.
std::optional<int> readValue(CwCoding coding, const QStringList& fields)
{
    // Exactly the coding's bytes: one more or less is a damaged reply.
    if (fields.size() != valueBytes(coding))
        return std::nullopt;
    if (coding == CwCoding::TwoBcd)
        return readBcdFields(fields[0], fields[1]);
    return readBcdField(fields[0]);
}

std::optional<CwUpdate> itemUpdate(const CwItem& item, std::optional<int> value)
{
    if (!value)
        return std::nullopt;
    const int row = *value - item.offset;
    if (row < 0 || row >= item.rows)
        return std::nullopt;
    CwUpdate u{cwItemKey(item), std::nullopt, row};
    if (item.isText())
        u.text = qsoNumberText(row);
    return u;
}

}  // namespace

std::span<const CwItem> CWItemTable() { return Items; }

const CwItem* cwItem(int item)
{
    for (const CwItem& row : Items)
        if (row.item == item)
            return &row;
    return nullptr;
}

const QList<int>& cwReadOrder()
{
    static const QList<int> order{51, 52, 53, 56, 57, 58, 59, 60, 61, 76, 62, 63, 64, 65, 66, 67, 68, 69};
    return order;
}

const QList<int>& cwWriteOrder()
{
    static const QList<int> order{51, 52, 53, 56, 60, 57, 61, 59, 76, 58, 64, 65, 66, 67, 68, 69, 62, 63};
    return order;
}

QList<CIVFrame> cwReadRequests()
{
    QList<CIVFrame> frames;
    for (int n = 1; n <= KeyerMemories; ++n)
        frames << CIVFrame(CmdSetMode, SubKeyer).byte(quint8(n));
    for (int item : cwReadOrder())
        frames << setModeRequest(item);
    frames << CIVFrame(CmdSwitch, SubRttyFilter);
    return frames;
}

ValueKey cwItemKey(const CwItem& item) { return {QString::fromLatin1(item.control)}; }

ValueKey keyerMemoryKey(int memory) { return {QStringLiteral("EditCW"), memory}; }

QList<CwValue> cwReadValues()
{
    QList<CwValue> values;
    for (int n = 1; n <= KeyerMemories; ++n)
        values << CwValue{keyerMemoryKey(n), QStringLiteral("M%1").arg(n)};
    for (int item : cwReadOrder())
        values << CwValue{cwItemKey(*cwItem(item)), QString::fromLatin1(cwItem(item)->label)};
    const CwItem& filter = *cwItem(RttyFilterSwitch);
    values << CwValue{cwItemKey(filter), QString::fromLatin1(filter.label)};
    return values;
}

QByteArray cwRowBytes(const CwItem& item, int row)
{
    if (row < 0 || row >= item.rows)
        return {};
    const int value = row + item.offset;
    switch (item.coding) {
    case CwCoding::IndexByte: return QByteArray(1, static_cast<char>(value));
    case CwCoding::OneBcd: return Make1BCD(value);
    case CwCoding::TwoBcd: return Make2BCD(value);
    }
    return {};
}

CIVFrame cwSetFrame(const CwItem& item, int row)
{
    if (item.item != RttyFilterSwitch)
        return setModeFrame(item.item, cwRowBytes(item, row));
    CIVFrame frame(CmdSwitch, SubRttyFilter);
    frame.field(cwRowBytes(item, row));
    return frame;
}

CIVFrame qsoNumberFrame(qint64 number)
{
    const qint32 n = number < 0 ? -1 : qint32(std::min<qint64>(number, CwItem::QsoNumbers));
    return setModeFrame(53, Make2BCD(n));
}

qint64 qsoNumberValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    // Far beyond what the field can send; only keeps the number in range.
    constexpr qint64 Cap = 1'000'000'000;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(Cap, value * 10 + (text[i].unicode() - u'0'));
    return negative ? -value : value;
}

QString qsoNumberText(int number) { return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')); }

QByteArray keyerFrameText(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QByteArray(" ") : frameText(trimmed);
}

std::optional<QString> keyerTextFromFrame(const QByteArray& bytes)
{
    if (!isFrameText(bytes))
        return std::nullopt;
    return QString::fromLatin1(bytes).trimmed();
}

CIVFrame keyerSetFrame(int memory, const QString& text)
{
    CIVFrame frame(CmdSetMode, SubKeyer);
    frame.byte(quint8(memory)).raw(keyerFrameText(text));
    return frame;
}

namespace {

// What a frame for the page names, whatever its value: an item (the RTTY
// filter switch included) with the value fields after its address, or a
// keyer memory 1-4. Nothing when that number is damaged.
struct CwNamed {
    const CwItem* item = nullptr;
    int memory = 0;
    QStringList values;
};
std::optional<CwNamed> cwNamed(const QByteArray& raw)
{
    if (raw.size() < 2)
        return std::nullopt;
    const int command = byteAt(raw, 0), sub = byteAt(raw, 1);
    if (command == CmdSwitch && sub == SubRttyFilter)
        return CwNamed{cwItem(RttyFilterSwitch), 0, hexTextOf(raw.mid(2)).split(u' ', Qt::SkipEmptyParts)};
    if (command != CmdSetMode || raw.size() < 3)
        return std::nullopt;
    if (sub == SubKeyer) {
        // Memories 1-4: their BCD bytes are the plain numbers.
        const int memory = byteAt(raw, 2);
        if (memory < 1 || memory > KeyerMemories)
            return std::nullopt;
        return CwNamed{nullptr, memory, {}};
    }
    if (sub != SubSetModeItem)
        return std::nullopt;
    const std::optional<SetModeItem> frame = readSetModeFrame(hexTextOf(raw));
    const CwItem* item = frame ? cwItem(frame->item) : nullptr;
    if (!item)
        return std::nullopt;
    return CwNamed{item, 0, frame->values};
}

}  // namespace

std::optional<CwUpdate> decodeCwFrame(const QByteArray& raw)
{
    const std::optional<CwNamed> named = cwNamed(raw);
    if (!named)
        return std::nullopt;
    if (named->memory > 0) {
        // The memory number alone is an empty memory. A byte no keyer text
        // can hold is a damaged reply: taken as "?", it would go back to the
        // radio with the next write.
        const std::optional<QString> text = keyerTextFromFrame(raw.mid(3));
        if (!text)
            return std::nullopt;
        return CwUpdate{keyerMemoryKey(named->memory), *text, -1};
    }
    // Exactly the item's value bytes: a request's echo carries none.
    return itemUpdate(*named->item, readValue(named->item->coding, named->values));
}

std::optional<ValueKey> cwValueNamed(const QByteArray& raw)
{
    const std::optional<CwNamed> named = cwNamed(raw);
    if (!named)
        return std::nullopt;
    return named->memory > 0 ? keyerMemoryKey(named->memory) : cwItemKey(*named->item);
}

std::span<const CwResetValue> cwResetValues() { return Reset; }
