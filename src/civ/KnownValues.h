#pragma once
// What the program knows of the radio's values. A value is known once it was
// filled by an answer from the radio (decoders see no other frame), by a
// load, by a Reset or by the user; a write sends known values only, so the
// radio never gets a value the program never had. A read also asks here
// which of its requests the radio answered.
//
// A page's decoder takes the radio's answer only while a page action runs
// that asked for the value (answer()): the radio answers in the order
// asked, once per request, so a reply the line misaddressed to a value
// asked before the last one answered, a reply after the action ended, and
// a page's reply during a write change nothing. Two different answers for
// one value in one action: neither counts. A reply that names a value but
// does not decode (refused()) is that value's answer too: it fills nothing,
// and any other reply for the value in the action is a second answer.
//
// A value is named by its control and element, and for a table by its row.
// The rows of the memory and register tables carry their own known mark,
// which moves with the row (ListboxAccess::rowKnown); for them only the
// answers are kept here.
#include "plist/ListboxAccess.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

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
    // Loaded, reset or set by the user after the mark (while a command runs,
    // loads and resets are refused: then only the user sets a value).
    bool learnedSince(const ValueKey& key, quint64 mark) const { return learned_.value(key, 0) > mark; }

    // One page action, while it lives: it starts with nothing asked, and
    // whatever it asked is forgotten when it ends. One at a time.
    class Action {
    public:
        explicit Action(KnownValues& known);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        KnownValues& known_;
    };
    // The running action asks the radio for this value (a read's request,
    // an opening's question), after everything it asked before. No action
    // runs: nothing to do.
    void expect(const ValueKey& key);
    // The radio answered for the value since the running (or the last)
    // action started, and the answer stands.
    bool heardInAction(const ValueKey& key) const { return heardSince(key, actionMark_); }
    // The same, only while that action runs (none runs: false).
    bool heardDuringAction(const ValueKey& key) const { return acting_ && heardInAction(key); }

    enum class Answer {
        Take,    // fill the value, then heard()
        Repeat,  // the answer the value already took: nothing to do
        Ignore,  // change nothing
    };
    // A decoder has the radio's answer `reply` (its bytes) for `key`.
    // Ignore when no action runs, when the action did not ask for the value,
    // when the value has no answer yet and was asked before the value whose
    // answer it took last (the radio answers in the order asked: the line
    // changed the number), or once the value had two different answers.
    // Take the first answer: `putBack` then puts the value's control or row
    // back as it is now. A different answer after it, in turn or not (the
    // first may have been another value's, late, its number changed): the
    // first is put back (with what was known and heard of the value
    // before), the value counts as not answered, and this and every later
    // answer for it in the action are ignored. A value stored in more than
    // one control (Setup item 12's offset and sign) names the others in
    // `alsoIn`: what was known and heard of them goes back with it.
    Answer answer(const ValueKey& key, const QByteArray& reply, std::function<void()> putBack = {},
                  const QList<ValueKey>& alsoIn = {});
    // A decoder refused the reply `reply` (a byte cut out, one too many, a
    // value out of range) that names `key` by its channel, band and
    // register, keyer memory or item. It fills nothing, yet it is the
    // radio's answer for the value, taken as answer() takes one: a later,
    // different reply for the value in the action (another request's, its
    // number changed) is a second answer, and the value stays unanswered
    // and is named. Where the line damaged the number itself, the value
    // named is voided wrongly, and read again.
    void refused(const ValueKey& key, const QByteArray& reply) { answer(key, reply); }

private:
    void beginAction();
    void endAction();

    QHash<ValueKey, bool> known_;
    QHash<ValueKey, quint64> heard_;
    QHash<ValueKey, quint64> learned_;
    quint64 clock_ = 0;

    // The running page action.
    bool acting_ = false;
    quint64 actionMark_ = 0;  // the clock when the action started
    QHash<ValueKey, int> asked_;  // the order of its requests, from 1
    int lastAsked_ = 0;
    int lastTaken_ = 0;  // the order of the request whose answer it took last
    // What was known and heard of one control's value before an answer.
    struct Marks {
        ValueKey key;
        bool wasKnown;
        quint64 wasHeard;
    };
    Marks marksOf(const ValueKey& key) const { return {key, known_.contains(key), heard_.value(key, 0)}; }
    void restore(const Marks& marks);
    struct Taken {
        QByteArray reply;
        std::function<void()> putBack;
        QList<Marks> marks;  // the value's key first
    };
    QHash<ValueKey, Taken> taken_;
    QHash<ValueKey, bool> refuted_;  // two different answers came
};

// A put-back for KnownValues::answer: the cells `first` to `last` of a table
// row and its known mark, as they are now.
std::function<void()> rowPutBack(ListboxAccess& table, int row, int first, int last);

// What the link keeps of the radio's state (the window's modex and filterx,
// frequ, Datamode, AGCx), heard when the radio itself reports it. A sweep
// or the VFO write learns from these what to put back; the AGC selection is
// the AGC sweeps' own answer (OwnAnswers), by the key Agc.
namespace RadioState {
inline const ValueKey Mode{QStringLiteral("modex")};  // with filterx
inline const ValueKey Frequency{QStringLiteral("frequ")};
inline const ValueKey DataMode{QStringLiteral("Datamode")};
inline const ValueKey Agc{QStringLiteral("AGCx")};
}  // namespace RadioState
