/*
 * Builds the frames that read or set a numbered item and cuts received hex text back into item and
 * value fields. The set frame is the request with a value field added, and the readers return an
 * empty optional for text that does not fit.
 */
#include "civ/SetModeItem.h"

#include "civ/Codecs.h"

namespace {

constexpr quint8 CmdSetMode = 0x1A;
constexpr quint8 SubSetModeItem = 0x05;

}  // namespace

CIVFrame setModeRequest(qint32 item)
{
    CIVFrame frame(CmdSetMode, SubSetModeItem);
    frame.field(Make1BCD(item));
    return frame;
}

CIVFrame setModeFrame(qint32 item, const QByteArray& valueBytes)
{
    CIVFrame frame = setModeRequest(item);
    frame.field(valueBytes);
    return frame;
}

std::optional<qint32> readBcdField(QStringView field)
{
    if (field.size() != 2)
        return std::nullopt;
    const QChar hi = field[0], lo = field[1];
    // isDigit also accepts digits of other scripts, whose codes lie above '9'; the bound leaves 0
    // to 9, so subtracting '0' is valid.
    if (!hi.isDigit() || !lo.isDigit() || hi.unicode() > '9' || lo.unicode() > '9')
        return std::nullopt;
    return (hi.unicode() - '0') * 10 + (lo.unicode() - '0');
}

std::optional<qint32> readBcdFields(QStringView high, QStringView low)
{
    const auto h = readBcdField(high);
    const auto l = readBcdField(low);
    if (!h || !l)
        return std::nullopt;
    // "01" and "28" give 1 * 100 + 28 = 128; the result lies between 0 and 9999.
    return *h * 100 + *l;
}

std::optional<SetModeItem> readSetModeFrame(QStringView hexText)
{
    const QStringList fields = hexText.toString().split(QLatin1Char(' '));
    // The count is tested first, because the fields are indexed up to 2.
    if (fields.size() < 3 || fields[0].compare(u"1A", Qt::CaseInsensitive) != 0 || fields[1] != u"05")
        return std::nullopt;
    const auto item = readBcdField(fields[2]);
    if (!item)
        return std::nullopt;
    return SetModeItem{*item, fields.mid(3)};
}
