#include "civ/KnownValues.h"

size_t qHash(const ValueKey& key, size_t seed)
{
    return qHashMulti(seed, key.control, key.index, key.row);
}

void KnownValues::heard(const ValueKey& key)
{
    // A table row's known mark travels with the row, in the table.
    if (key.row < 0)
        known_.insert(key, true);
    heard_.insert(key, ++clock_);
}
