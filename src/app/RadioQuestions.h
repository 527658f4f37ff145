#pragma once
// What a sweep or the VFO write must hear from the radio before it changes
// anything: the settings it will put back at its end, or go by. Only the
// radio's answers to these questions count (OwnAnswers), not what the
// window last saw on the bus.
#include "civ/CIVFrame.h"
#include "civ/KnownValues.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class PageAction;

struct RadioQuestion {
    QString what;      // "mode": named in the note when no answer comes
    CIVFrame request;  // sent with the wait
    bool step;         // the bar steps once the answer is in
    // The key under which the decoder hands the reply to WinMain::ownAnswers.
    ValueKey answer;
};

// Asks the questions in turn (each answer is the action's own: see
// OwnAnswers), each once more when no reply came within its wait, and stops
// at the first one still without a reply: returns what it asks for. Then the
// first question without an answer to put back (OwnAnswers::answer: a
// damaged reply, or two different ones). Nothing when the radio answered
// every one. A stopped action (see PageAction::stopped) asks nothing further
// and returns the question it was at.
std::optional<QString> askRadio(PageAction& action, const QList<RadioQuestion>& questions);

// The sweep of `page` ends before its first changing frame because the
// radio did not report `what`: a note for the end message ("AGC Time: The
// TRX did not report its mode; nothing was changed."), the bar hidden. An
// action that had changed one thing first says so in `changed` ("it was
// switched to VFO mode"): "...; it was switched to VFO mode, nothing else
// was changed."
void stopUnchanged(PageAction& action, const QString& page, const QString& what, const QString& changed = {});
// A read's sweep ends there for the same reason: the bar hidden, no note.
// The read names the values it did not ask for (PageAction::asked) with its
// other missing answers.
void stopUnread(PageAction& action);
