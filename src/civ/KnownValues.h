#pragma once
// What the program knows of the radio's values. A value is known once it was
// filled by an answer from the radio (decoders see no other frame), by a
// load, by a Reset or by the user; a write sends known values only, so the
// radio never gets a value the program never had. A read also asks here
// which of its requests the radio answered.
//
// While a page action runs, an answer is taken only for what the action
// asked and has not heard yet (expected()): a reply the line misaddressed
// to another channel, register or item, a second answer, or a page's reply
// during a write changes nothing.
//
// A value is named by its control and element, and for a table by its row.
// The rows of the memory and register tables carry their own known mark,
// which moves with the row (ListboxAccess::rowKnown); for them only the
// answers are kept here.
#include "plist/ListboxAccess.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QtGlobal>

struct ValueKey {
    QString control;
    int index = NoControlIndex;
    int row = -1;  // a table's row; -1 for a control's own value

    friend bool operator==(const ValueKey&, const ValueKey&) = default;
};
size_t qHash(const ValueKey& key, size_t seed = 0);

class KnownValues {
public:
    bool known(const ValueKey& key) const { return known_.contains(key); }
    // Loaded, reset or set by the user.
    void learn(const ValueKey& key)
    {
        known_.insert(key, true);
        learned_.insert(key, ++clock_);
    }
    void forget(const ValueKey& key) { known_.remove(key); }
    void set(const ValueKey& key, bool known) { known ? learn(key) : forget(key); }

    // The radio answered with the value: known (a table row is marked in its
    // table), and stamped with the time of the answer.
    void heard(const ValueKey& key);
    // A mark in time for heardSince(): answers after it are later.
    quint64 now() const { return clock_; }
    bool heardSince(const ValueKey& key, quint64 mark) const { return heard_.value(key, 0) > mark; }
    // The radio answered with the value while the running page action runs
    // (none runs: false).
    bool heardDuringAction(const ValueKey& key) const { return acting_ && heardSince(key, actionMark_); }
    // Loaded, reset or set by the user after the mark (while a command runs,
    // loads and resets are refused: then only the user sets a value).
    bool learnedSince(const ValueKey& key, quint64 mark) const { return learned_.value(key, 0) > mark; }

    // A page action starts: from now until endAction(), only the answers
    // the action expects are taken. Nothing is expected at first.
    void beginAction();
    // The running action asked for this value (a read's request, an
    // opening's question). No action runs: nothing to do.
    void expect(const ValueKey& key);
    void endAction();
    // Whether a decoder may take the radio's answer for this value: always
    // when no page action runs (the radio's own reports, answers after
    // the action); while one runs, only when it asked for the value and no
    // answer for it came since it started.
    bool expected(const ValueKey& key) const;

private:
    QHash<ValueKey, bool> known_;
    QHash<ValueKey, quint64> heard_;
    QHash<ValueKey, quint64> learned_;
    quint64 clock_ = 0;
    bool acting_ = false;
    quint64 actionMark_ = 0;  // the clock when the action started
    QSet<ValueKey> expected_;
};

// What the link keeps of the radio's state (the window's modex and filterx,
// frequ, Datamode, AGCx), heard when the radio itself reports it. A sweep
// or the VFO write learns from these what to put back.
namespace RadioState {
inline const ValueKey Mode{QStringLiteral("modex")};  // with filterx
inline const ValueKey Frequency{QStringLiteral("frequ")};
inline const ValueKey DataMode{QStringLiteral("Datamode")};
inline const ValueKey Agc{QStringLiteral("AGCx")};
}  // namespace RadioState
