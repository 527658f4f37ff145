#pragma once
// One radio action at a time. A command that talks to the radio (a page's
// "Read from TRX" or "Write to TRX", or a TRCVR command that runs several
// pages) is one RadioCommand while it runs; each page action in it is a
// PageAction. The PageAction refuses to start while another command runs,
// opens the port, drives ProgressMem, writes the frames with their waits and
// stops at the first frame the port does not take. What went wrong is told
// once per command, when it ends.
#include "app/ActionScope.h"
#include "app/PageLock.h"
#include "civ/CIVFrame.h"
#include "civ/KnownValues.h"
#include "civ/UnsentFrames.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

class QProgressBar;
class WinMain;

class RadioCommand {
public:
    // Registers itself as the window's running command.
    explicit RadioCommand(WinMain& window);
    // Shows what went wrong: the port's failure, or that the radio answered
    // nothing at all in the whole command, else what it left unanswered;
    // and the frames left unsent for their values. Then the window is free
    // for the next command.
    ~RadioCommand();
    RadioCommand(const RadioCommand&) = delete;
    RadioCommand& operator=(const RadioCommand&) = delete;

    // The port could not be opened (its box is shown at once by the opening)
    // or failed under a write (`message` is shown at the end).
    void portFailed(const QString& message = {});
    bool failed() const { return failed_; }
    // A page action wrote a frame to the radio.
    void sent() { sentAny_ = true; }
    // What a read of one page asked for and got no answer to, as one text
    // ("Memory channels 3, 7, P2"): listed in one message at the end, unless
    // the radio said nothing at all during the command.
    void missed(const QString& what) { missed_.append(what); }
    // Values the radio would not take, and so frames left unsent: listed in
    // one message at the end.
    UnsentFrames& unsent() { return unsent_; }

    // Runs one page action of this command: presses `button` so that the
    // window's busy check lets it through.
    void press(const QString& button);

private:
    WinMain& window_;
    bool failed_ = false;
    bool sentAny_ = false;
    quint64 radioFramesAtStart_;  // frames the radio sent us before the command
    QStringList missed_;
    QString failure_;
    UnsentFrames unsent_;
};

class PageAction {
public:
    enum class Wait {
        Tacks,      // the ticks set in Preferences
        Fixed,      // a fixed 6 ticks
        UntilSent,  // until the port has sent the frame (at most 2 s), one pump
        None,       // the answer is decoded after the action
    };

    // An action of the page with this digit (PushRead<digit>): the page takes
    // no edits while the action runs.
    PageAction(WinMain& window, int pageDigit);
    ~PageAction();
    PageAction(const PageAction&) = delete;
    PageAction& operator=(const PageAction&) = delete;

    // False when the action must not run: another command runs (refused
    // with a beep) or the port cannot be opened (its box is shown). A
    // started action asks nothing for its own use yet (WinMain::ownAnswers,
    // askRadio); what it asked is forgotten when it ends.
    bool start();

    // ProgressMem: shown at 0 of `maximum` (the maximum set first, or last).
    void showBar(int maximum);
    void showBarMaximumLast(int maximum);
    // A value past the maximum raises the maximum to take it.
    void setBar(int value);
    // One step past the last value; the bar stays full past its maximum.
    void step();
    int steps() const { return count_; }

    // Writes the frame, then waits. True when it went out: not when a codec
    // refused it, the window is closing, or the port failed taking it,
    // during its wait or by still holding it 2 s after the write (nothing
    // more is written then; see stopped()).
    bool send(const CIVFrame& frame, Wait wait = Wait::Tacks);
    // send(), then a step of the bar; false once the action has stopped.
    bool sendAndStep(const CIVFrame& frame, Wait wait = Wait::Tacks);
    // The wait alone.
    void wait();
    // The frame of `where` is not sent: the radio would not take `fault`.
    void unsent(const QString& where, const ValueFault& fault);
    // A line for the end message ("Memory: 77 channels never read, loaded or
    // edited").
    void note(const QString& line);
    // How the end message lists the names of one group (listedNames).
    enum class Listing {
        OneByOne,  // "02, 03, 04"
        Runs,      // three or more numbers in a row as one range: "1-99, P1"
    };
    // The action asks the radio for the value `key`, after what it asked
    // before: while the action runs, the decoders take the radio's answer
    // for it, in the order asked (KnownValues::answer), and no answer for a
    // value it did not ask.
    void expect(const ValueKey& key);
    // A read's request for the value `key` (expect()). Unless an answer
    // from the radio fills it while the action runs, it is listed at the
    // end of the command as `name` under `group` ("Memory channels" "P2"),
    // the groups in the order of their first request, each listed as its
    // first request says. An action that heard nothing at all, or stopped,
    // lists nothing.
    void asked(const QString& group, const QString& name, const ValueKey& key,
               Listing listing = Listing::OneByOne);
    // Whether the radio answered a key during the action.
    using Answered = std::function<bool(const ValueKey& key)>;
    // A request whose value a rule may also complete from other answers:
    // `derived` says whether it did, asked with the keys the radio answered.
    // The write asks the same rule of what is known.
    using Derived = std::function<bool(const Answered& answered)>;
    void asked(const QString& group, const QString& name, const ValueKey& key, Derived derived);
    // The window is closing or the port failed: the action ends now.
    bool stopped() const;

    // A read still missing answers waits on while the radio keeps talking:
    // a tick wait at a time, at most 10, while bytes of frames from the radio
    // to us come (of a frame still arriving too); it asks nothing again.
    // Once per action.
    void settle();
    // The normal end: settle(), a beep, the bar hidden.
    void finish();

    // While one lives, the action's frames still go out when the window is
    // closing, for at most about 2 s from the close: a sweep puts the radio
    // back before the program ends. A failed port still stops everything.
    class Restoring {
    public:
        explicit Restoring(PageAction& action);
        ~Restoring();
        Restoring(const Restoring&) = delete;
        Restoring& operator=(const Restoring&) = delete;

    private:
        WinMain& w_;
    };

    WinMain& window() const { return w_; }

private:
    bool missingAnswers() const;

    WinMain& w_;
    ActionScope scope_;
    std::optional<RadioCommand> own_;  // when no command of several pages runs
    QProgressBar& bar_;
    int pageDigit_;
    std::optional<PageLock> lock_;
    int count_ = 0;
    bool started_ = false;
    bool sentAny_ = false;
    bool settled_ = false;
    // Bytes of frames the radio sent us before the action.
    quint64 radioBytesAtStart_ = 0;
    struct Request {
        QString group, name;
        ValueKey key;
        Derived derived;
        Listing listing;
    };
    bool answered(const Request& request) const;
    QList<Request> asked_;
    // The action's start: from then until the destructor has listed what
    // is missing, the page decoders take the answers to what the action
    // asked, and no page reply after (KnownValues::answer).
    std::optional<KnownValues::Action> answers_;
};

// `names` joined by ", " in their order. With Listing::Runs, three or more
// names in a row that are the numbers n, n+1, n+2, ... (written in decimal
// without sign or leading zero) are the one range "n-m": "1-3, 5, 6, P1".
QString listedNames(const QStringList& names, PageAction::Listing listing);

// The one place a page's write consults what the program knows. Every value
// the write would send passes admit(): a known value may go out; one never
// read, loaded or edited is left out and counted, and when the write ends
// the end message names the count ("Memory: 77 channels never read, loaded
// or edited"; `one` and `many` name the things). A write with nothing known
// to send (noneKnown()) ends at once and quietly: no frame, no bar, no beep,
// only that line.
class KnownWrite {
public:
    KnownWrite(PageAction& action, QString page, QString one, QString many);
    // The line, unless nothing was left out or the action stopped (it then
    // counted only part of the page).
    ~KnownWrite();
    KnownWrite(const KnownWrite&) = delete;
    KnownWrite& operator=(const KnownWrite&) = delete;

    bool admit(bool known);
    bool admit(const ValueKey& key);
    // True when the write would send `total` values and none is known: they
    // are all counted, and the caller ends the write.
    bool noneKnown(int total, bool anyKnown);
    // The same for the rows 0 to `rows` - 1 of a table: the rows `chosen` to
    // be written, and whether each is known.
    bool noneKnownOf(int rows, const std::function<bool(int row)>& chosen, const std::function<bool(int row)>& known);

private:
    PageAction& action_;
    QString page_, one_, many_;
    int unknown_ = 0;
};
