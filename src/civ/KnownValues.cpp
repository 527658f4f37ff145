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

void KnownValues::beginAction()
{
    acting_ = true;
    actionMark_ = clock_;
    expected_.clear();
}

void KnownValues::expect(const ValueKey& key)
{
    if (acting_)
        expected_.insert(key);
}

void KnownValues::endAction()
{
    acting_ = false;
    expected_.clear();
}

bool KnownValues::expected(const ValueKey& key) const
{
    if (!acting_)
        return true;
    return expected_.contains(key) && !heardSince(key, actionMark_);
}
