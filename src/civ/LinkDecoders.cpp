#include "civ/LinkDecoders.h"

#include <QStringList>

#include <limits>

namespace {

// The decimal number that a text begins with, 0 when it begins with none.
qint64 leadingNumber(QStringView text)
{
    qint64 n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9' || n > std::numeric_limits<qint64>::max() / 10 - 9)
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

}  // namespace

bool decodeMode(const QString& hexText, qint32& modex, qint32& filterx)
{
    const QStringList f = hexText.split(u' ');
    if (f.size() != 3)
        return false;
    modex = static_cast<qint32>(leadingNumber(f[1]));
    filterx = static_cast<qint32>(leadingNumber(f[2]));
    return true;
}

bool decodeQRG(const QString& hexText, qint32& frequ)
{
    const QStringList f = hexText.split(u' ');
    if (f.size() != 6)
        return false;
    const qint64 hz = leadingNumber(QString(f[5] + f[4] + f[3] + f[2] + f[1]));
    if (hz > std::numeric_limits<qint32>::max())
        return false;
    frequ = static_cast<qint32>(hz);
    return true;
}
