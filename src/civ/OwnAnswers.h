#pragma once
// The radio's answers a running sweep asks for its own use: the settings it
// puts back at its end that a control of another page also shows (CI-V
// Transceive, the RTTY filter). Such an answer is kept here and fills no
// control, so a choice the user makes in that control while the sweep runs
// is neither overwritten by the answer nor put back as the radio's.
#include "civ/KnownValues.h"

#include <QHash>

#include <optional>

class OwnAnswers {
public:
    // Nothing is asked (a sweep begins or ends).
    void clear() { asked_.clear(); }
    // The sweep asks the radio for the value `key`'s control shows; an
    // earlier answer is forgotten.
    void ask(const ValueKey& key) { asked_.insert(key, Answer{}); }
    // A decoder has the radio's value for `key`, as the control's index:
    // true when the sweep asked for it, which then keeps it, and the control
    // is left alone. False otherwise: the decoder goes on as usual.
    bool take(const ValueKey& key, int value);
    // The radio's answer, while every answer for `key` said the same; none
    // before the first, and none once two differ.
    std::optional<int> answer(const ValueKey& key) const;

private:
    struct Answer {
        std::optional<int> value;
        bool conflicting = false;
    };
    QHash<ValueKey, Answer> asked_;
};
