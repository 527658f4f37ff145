#include "civ/OwnAnswers.h"

bool OwnAnswers::take(const ValueKey& key, int value)
{
    const auto it = asked_.find(key);
    if (it == asked_.end())
        return false;
    Answer& a = *it;
    if (a.conflicting)
        return true;
    if (a.value && *a.value != value) {
        a.value.reset();
        a.conflicting = true;
    } else {
        a.value = value;
    }
    return true;
}

std::optional<int> OwnAnswers::answer(const ValueKey& key) const
{
    const auto it = asked_.constFind(key);
    return it == asked_.constEnd() ? std::nullopt : it->value;
}
