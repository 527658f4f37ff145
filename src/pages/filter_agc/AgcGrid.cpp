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
