#include "civ/LinkDecoders.h"

#include "civ/Codecs.h"

#include <QStringList>

bool decodeMode(const QString& hexText, qint32& modex, qint32& filterx)
{
    const QStringList f = hexText.split(u' ');
    if (f.size() != 3 || !isBCD(f[1]) || !isBCD(f[2]))
        return false;
    modex = ReadBCD(f[1]);
    filterx = ReadBCD(f[2]);
    return true;
}

bool decodeQRG(const QString& hexText, qint32& frequ)
{
    if (hexText.count(u' ') != 5)  // exactly six fields
        return false;
    const std::optional<qint32> hz = ReadQRGField(QStringView(hexText).mid(3));
    if (!hz)
        return false;
    frequ = *hz;
    return true;
}
