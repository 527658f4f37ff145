#include "civ/RadioSelection.h"

void RadioSelection::begin()
{
    *this = RadioSelection();
    active_ = true;
}

void RadioSelection::end() { *this = RadioSelection(); }

void RadioSelection::change(Setting setting, int value)
{
    if (!active_)
        return;
    state(setting) = {true, value, false, false};
    asked_ = {};
    pending_ = setting;
}

void RadioSelection::awaitFilterKey()
{
    if (!active_)
        return;
    State& mode = state(Setting::Mode);
    mode.set = true;
    mode.value -= mode.value % 10;
    mode.anyFilter = true;
    mode.confirmed = false;
    asked_ = {};
    pending_.reset();
}

void RadioSelection::acknowledged(bool accepted)
{
    if (pending_ && accepted)
        state(*pending_).confirmed = true;
    pending_.reset();
}

void RadioSelection::reported(Setting setting, int value)
{
    State& s = state(setting);
    if (!active_ || !s.set)
        return;
    if (s.anyFilter) {
        // The key press changes the filter only: a report of another mode,
        // or of a filter the radio does not have, is not the one awaited.
        const int filter = value % 10;
        if (value / 10 != s.value / 10 || filter < 1 || filter > 3)
            return;
        s.value = value;
        s.anyFilter = false;
        s.confirmed = true;
        return;
    }
    s.confirmed = value == s.value;
}

bool RadioSelection::confirmed() const
{
    for (const State& s : states_)
        if (s.set && !s.confirmed)
            return false;
    return active_;
}

bool RadioSelection::unconfirmed(Setting setting) const
{
    const State& s = state(setting);
    return s.set && !s.confirmed;
}

std::optional<int> RadioSelection::reportedFilter() const
{
    const State& mode = state(Setting::Mode);
    if (!mode.set || mode.anyFilter || !mode.confirmed)
        return std::nullopt;
    return mode.value % 10;
}

void RadioSelection::ask(Reply kind, int cell)
{
    if (active_)
        asked_[static_cast<int>(kind)] = cell;
}

std::optional<int> RadioSelection::cellFor(Reply kind) const
{
    if (!confirmed())
        return std::nullopt;
    return asked_[static_cast<int>(kind)];
}
