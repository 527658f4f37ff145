#include "pages/filter_agc/AgcGrid.h"

QString agcCellName(int cell)
{
    static const char* const rows[] = {"CW", "RTTY", "SSB", "AM"};
    static const char* const selections[] = {"Fast", "Mid", "Slow"};
    if (!AGCGridCell::exists(cell))
        return QString();
    return QStringLiteral("%1 %2").arg(QLatin1String(rows[(cell - 1) / 3]), QLatin1String(selections[(cell - 1) % 3]));
}
