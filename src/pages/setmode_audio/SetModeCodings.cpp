#include "pages/setmode_audio/SetModeCodings.h"

#include "civ/Codecs.h"
#include "civ/SetModeItem.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

qint32 PercentToLevel(qint32 percent)
{
    return static_cast<qint32>(std::ceil(static_cast<qint64>(percent) * 255 / 100.0));
}

qint32 LevelToPercent(qint32 level)
{
    // The whole-number form of level / 255 * 100 with the fraction dropped;
    // it cannot land a hair below a whole percentage as doubles may.
    return static_cast<qint32>(static_cast<qint64>(level) * 100 / 255);
}

namespace {

// The leading number of an offset text: the first "," read as ".", blanks,
// a sign, digits and decimals; reading stops at the first character that
// cannot continue it.
std::optional<double> leadingOffset(const QString& text)
{
    QString t = text;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = leading.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

}  // namespace

QString normalizedOffset(const QString& text)
{
    // No number at all reads as 0.
    QString out = QString::number(leadingOffset(text).value_or(0.0), 'f', 3);
    if (out == u"-0.000")
        out = QStringLiteral("0.000");
    return out;
}

QByteArray OffsetField(const QString& text)
{
    const QString t = normalizedOffset(text);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString kHz = t.mid(point + 1);  // always three digits
    bool ok = false;
    const qint64 MHz = t.left(point).toLongLong(&ok);
    // Make1BCD refuses what the MHz digit cannot hold; "-0" is negative too.
    const qint32 high = !ok || MHz > 9 ? 100 : t.startsWith(QLatin1Char('-')) ? -1 : static_cast<qint32>(MHz);
    const QByteArray top = Make1BCD(high);
    if (top.isEmpty())
        return {};
    return Make1BCD(kHz.mid(2, 1).toInt() * 10) + Make1BCD(kHz.left(2).toInt()) + top;
}

QByteArray signedOffsetField(const QString& text, int signIndex)
{
    QString t = normalizedOffset(text);
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus)
        t.remove(0, 1);
    const QByteArray offset = OffsetField(t);
    if (offset.isEmpty() || (!minus && (signIndex < 0 || signIndex > 1)))
        return {};
    return offset + char(minus ? 1 : signIndex);
}

std::optional<ValueFault> checkOffset(const QString& text, bool hasSign)
{
    // The whole text is the number: "1abc" is no offset of 1 MHz.
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?(?:\\d+[.,]?\\d*|[.,]\\d+)\\s*$"));
    if (!text.trimmed().isEmpty() && !whole.match(text).hasMatch())
        return ValueFault{QString(), text, QStringLiteral("is no offset")};
    const QString t = normalizedOffset(text);
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus && !hasSign)
        return ValueFault{QString(), text, QStringLiteral("is negative; the item has no sign")};
    if (std::abs(t.toDouble()) >= 10.0)
        return ValueFault{QString(), text, QStringLiteral("is outside 0.000-9.999 MHz")};
    return std::nullopt;
}

QString offsetFromThousandths(qint32 thousandths)
{
    return QStringLiteral("%1.%2").arg(thousandths / 1000).arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
}

std::optional<QString> offsetText(QStringView low, QStringView mid, QStringView high)
{
    const auto l = readBcdField(low), m = readBcdField(mid), h = readBcdField(high);
    if (!l || !m || !h)
        return std::nullopt;
    const qint32 hundredHz = *h * 10000 + *m * 100 + *l;
    const qint32 thousandths = (hundredHz + 5) / 10;  // three decimals, rounded
    if (thousandths > 9999)
        return std::nullopt;
    return offsetFromThousandths(thousandths);
}

std::optional<QString> audioCaption(int index, int value)
{
    if (index == 0)
        return QString::number(value);
    if (index >= 1 && index <= 12)
        return value < 0 ? QString::number(value) : QLatin1Char('+') + QString::number(value);
    if (index == 13 || index == 14 || index == 16 || index == 17)
        return QString::number(value) + QLatin1Char('%');
    if (index == 15)
        return QString::number(value / 10.0, 'f', 1) + QLatin1Char('s');
    return std::nullopt;
}

QString menuCaption(int value) { return QString::number(value) + QLatin1Char('%'); }
