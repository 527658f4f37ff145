#pragma once
// The radio's answers a running page action asks for its own use: the
// settings a sweep puts back at its end (CI-V Transceive and the RTTY filter,
// which a control of another page also shows, the AGC selection, the mode
// and filter, data mode) and the frequency the VFO write goes by
// (askRadio). Such an answer is kept here and fills no control, so a choice
// the user makes in that control while the sweep runs is neither
// overwritten by the answer nor put back as the radio's.
//
// One rule for all of them, as for a page's values (KnownValues): a reply
// that names the setting but does not decode is its answer too, and two
// different answers are none. An action puts back, or goes by, only what
// the radio said.
#include "civ/KnownValues.h"

#include <QHash>

#include <optional>

class OwnAnswers {
public:
    // Nothing is asked (a page action begins or ends).
    void clear() { asked_.clear(); }
    // The sweep asks the radio for the value `key` names; an earlier answer
    // is forgotten.
    void ask(const ValueKey& key) { asked_.insert(key, Answer{}); }
    // A decoder has the radio's reply for `key`: its value (as the control's
    // index), or none when the reply names the setting but is damaged.
    // True when the sweep asked for it, which then keeps it, and the control
    // is left alone. False otherwise: the decoder goes on as usual.
    bool take(const ValueKey& key, std::optional<int> value);
    // A reply for `key` came since it was asked, whole or damaged.
    bool replied(const ValueKey& key) const;
    // The radio's answer, while every reply for `key` said the same whole
    // value; none before the first, none after a damaged one, none once two
    // differ.
    std::optional<int> answer(const ValueKey& key) const;

private:
    struct Answer {
        bool replied = false;
        std::optional<int> value;  // none once a reply voided it
    };
    QHash<ValueKey, Answer> asked_;
};
