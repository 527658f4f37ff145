#include "pages/memory/MemoryRow.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isBlankName(const QString& name)
{
    return sameText(name, BlankName);
}

QString channelLabel(int row)
{
    switch (row) {
    case 99: return QStringLiteral("P1");
    case 100: return QStringLiteral("P2");
    case 101: return QStringLiteral("C");
    default: return QString::number(row + 1);
    }
}

qint32 channelNumber(const QString& label)
{
    if (sameText(label, u"P1"_qs))
        return 100;
    if (sameText(label, u"P2"_qs))
        return 101;
    if (sameText(label, u"C"_qs))
        return 102;
    return wholeNumber(label);
}

double textNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^ *([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

qint32 wholeNumber(const QString& text)
{
    const double n = std::trunc(textNumber(text));
    if (n >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (n <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(n);
}

QString formatDecimals(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    if (s.startsWith(u"0."))
        s.remove(0, 1);
    else if (s.startsWith(u"-0."))
        s.remove(1, 1);
    return s;
}

QString formatKHz(const QString& text)
{
    QString t = text;
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0)
        t[comma] = u'.';
    return formatDecimals(textNumber(t), 3);
}
