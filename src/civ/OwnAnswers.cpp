#include "civ/OwnAnswers.h"

bool OwnAnswers::take(const ValueKey& key, std::optional<int> value)
{
    const auto it = asked_.find(key);
    if (it == asked_.end())
        return false;
    Answer& a = *it;
    // The first reply stands only while every later one repeats it.
    if (!a.replied)
        a.value = value;
    else if (a.value != value)
        a.value.reset();
    a.replied = true;
    return true;
}

bool OwnAnswers::replied(const ValueKey& key) const
{
    const auto it = asked_.constFind(key);
    return it != asked_.constEnd() && it->replied;
}

std::optional<int> OwnAnswers::answer(const ValueKey& key) const
{
    const auto it = asked_.constFind(key);
    return it == asked_.constEnd() ? std::nullopt : it->value;
}
