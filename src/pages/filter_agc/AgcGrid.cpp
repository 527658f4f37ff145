#include "pages/filter_agc/AgcGrid.h"

#include "pages/filter_agc/SweepFrames.h"

std::optional<int> AGCReplyCell(qint32 modex, qint32 AGCx)
{
    if (AGCx < 1 || AGCx > 3)
        return std::nullopt;
    for (const SweepRow& row : AGCSweepRows)
        if (row.mode == modex)
            return AGCx + row.offset;
    return std::nullopt;
}

QString agcCellName(int cell)
{
    static const char* const rows[] = {"CW", "RTTY", "SSB", "AM"};
    static const char* const selections[] = {"Fast", "Mid", "Slow"};
    if (!AGCGridCell::exists(cell))
        return QString();
    return QStringLiteral("%1 %2").arg(QLatin1String(rows[(cell - 1) / 3]), QLatin1String(selections[(cell - 1) % 3]));
}
