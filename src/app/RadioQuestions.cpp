#include "app/RadioQuestions.h"

#include "app/PageAction.h"
#include "mainwindow/WinMain.h"

#include <QProgressBar>

std::optional<QString> askRadio(PageAction& action, const QList<RadioQuestion>& questions)
{
    WinMain& w = action.window();
    for (const RadioQuestion& q : questions) {
        w.ownAnswers.ask(q.answer);
        bool answered = false;
        for (int attempt = 0; attempt < 2 && !answered; ++attempt) {
            action.send(q.request);
            if (action.stopped())
                return q.what;
            // A damaged reply is an answer too (a late one to the first
            // request as well): asking again cannot mend it.
            answered = w.ownAnswers.replied(q.answer);
        }
        if (!answered)
            return q.what;
        if (q.step)
            action.step();
    }
    // A question with a damaged reply, or whose later reply (late, or
    // another request's with its number changed) said another value, has
    // no answer to put back.
    for (const RadioQuestion& q : questions)
        if (!w.ownAnswers.answer(q.answer))
            return q.what;
    return std::nullopt;
}

void stopUnchanged(PageAction& action, const QString& page, const QString& what, const QString& changed)
{
    if (changed.isEmpty())
        action.note(QStringLiteral("%1: The TRX did not report its %2; nothing was changed.").arg(page, what));
    else
        action.note(QStringLiteral("%1: The TRX did not report its %2; %3, nothing else was changed.")
                        .arg(page, what, changed));
    action.window().control<QProgressBar>(u"ProgressMem").setVisible(false);
}

void stopUnread(PageAction& action)
{
    action.window().control<QProgressBar>(u"ProgressMem").setVisible(false);
}
