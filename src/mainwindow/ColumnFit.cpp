#include "mainwindow/ColumnFit.h"

#include <algorithm>
#include <numeric>

QList<int> fitColumnWidths(const QList<int>& given, const QList<bool>& kept, int available, int lastMinimum)
{
    QList<int> widths = given;
    const int used = std::accumulate(given.begin(), given.end(), 0);
    int lacking = lastMinimum - (available - used);
    if (lacking <= 0)
        return widths;
    QList<int> donors;
    int pool = 0;
    for (int c = 0; c < given.size(); ++c)
        if (!kept.value(c) && given[c] > 0) {
            donors << c;
            pool += given[c];
        }
    if (pool == 0)
        return widths;
    lacking = std::min(lacking, pool);
    // Each gives its share rounded down; the pixels left over come from the
    // largest remainders, so the shares add up exactly.
    QList<std::pair<qint64, int>> remainders;
    int taken = 0;
    for (int c : donors) {
        const qint64 share = qint64(lacking) * given[c];
        widths[c] -= int(share / pool);
        taken += int(share / pool);
        remainders.append({share % pool, c});
    }
    std::stable_sort(remainders.begin(), remainders.end(),
        [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; taken < lacking; ++i, ++taken)
        --widths[remainders[i].second];
    return widths;
}
