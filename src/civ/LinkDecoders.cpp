#include "civ/LinkDecoders.h"

#include "civ/Codecs.h"

#include <QStringList>

bool decodeMode(const QString& hexText, qint32& modex, qint32& filterx)
{
    const QStringList f = hexText.split(u' ');
    if (f.size() != 3 || (f[0] != u"04" && f[0] != u"01") || !isBCD(f[1]) || !isBCD(f[2]))
        return false;
    const qint32 mode = ReadBCD(f[1]), filter = ReadBCD(f[2]);
    if (XtoMode(mode).isEmpty() || filter < 1 || filter > 3)
        return false;
    modex = mode;
    filterx = filter;
    return true;
}

bool decodeQRG(const QString& hexText, qint32& frequ)
{
    if (hexText.count(u' ') != 5 || !hexText.startsWith(u"03 "))  // exactly six fields
        return false;
    const std::optional<qint32> hz = ReadQRGField(QStringView(hexText).mid(3));
    if (!hz)
        return false;
    frequ = *hz;
    return true;
}

std::optional<bool> decodeDataMode(const QString& hexText)
{
    if (hexText.compare(u"1A 06 00", Qt::CaseInsensitive) == 0)
        return false;
    if (hexText.compare(u"1A 06 01", Qt::CaseInsensitive) == 0)
        return true;
    return std::nullopt;
}
