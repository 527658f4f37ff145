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
    ++owed_;
    keyTaken();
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
    keyOpen_ = true;
    keyAsked_ = false;
    keyReport_.reset();
}

void RadioSelection::otherFrame()
{
    if (!active_)
        return;
    pending_.reset();
    ++owed_;
    keyTaken();
}

void RadioSelection::acknowledged(bool accepted)
{
    // One the sweep does not owe (a late one from before it began, or a
    // refused request) changes nothing.
    if (owed_ == 0)
        return;
    // Only when no earlier frame still owes its own can this be the change's.
    const bool changes = --owed_ == 0;
    if (!changes)
        return;
    if (pending_ && accepted)
        state(*pending_).confirmed = true;
    pending_.reset();
}

void RadioSelection::reported(Setting setting, int value, From from)
{
    State& s = state(setting);
    if (!active_ || !s.set)
        return;
    if (setting == Setting::Mode && keyOpen_) {
        // The key press changes the filter only, once or more: its reports
        // come before the answer to the sweep's question, and the latest one
        // must name what the answer names, in the same mode, with a filter
        // the radio has. Any other answer settles the key on no filter.
        if (from == From::Report) {
            keyReport_ = value;
            return;
        }
        if (!keyAsked_)
            return;  // an earlier question's answer, late
        const int filter = value % 10;
        if (keyReport_ == value && value / 10 == s.value / 10 && filter >= 1 && filter <= 3) {
            s.value = value;
            s.anyFilter = false;
            s.confirmed = true;
        }
        keyTaken();
        return;
    }
    if (s.anyFilter)
        return;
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
    return s.set && !s.confirmed && !s.anyFilter;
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
    if (!active_)
        return;
    asked_[static_cast<int>(kind)] = cell;
    keyTaken();
}

std::optional<int> RadioSelection::cellFor(Reply kind) const
{
    if (!confirmed())
        return std::nullopt;
    return asked_[static_cast<int>(kind)];
}
