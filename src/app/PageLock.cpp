#include "app/PageLock.h"

#include "platform/Ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <iterator>

namespace {

template <class Edit>
bool lockEdit(QWidget* w, QList<QPointer<QWidget>>& madeReadOnly)
{
    auto* edit = qobject_cast<Edit*>(w);
    if (!edit)
        return false;
    if (!edit->isReadOnly()) {
        edit->setReadOnly(true);
        madeReadOnly.append(edit);
    }
    return true;
}

template <class Edit>
void unlockEdit(QWidget* w)
{
    if (auto* edit = qobject_cast<Edit*>(w))
        edit->setReadOnly(false);
}

// Keys that change nothing in a read-only field: they move its cursor or
// select, or copy.
constexpr QKeySequence::StandardKey kLookingKeys[] = {
    QKeySequence::Copy,
    QKeySequence::SelectAll,
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
};

// A modifier alone changes nothing (it may start a shortcut), Tab and
// Backtab move the focus, on and off the page; in a read-only field the
// looking keys only look.
bool keyPasses(QObject* watched, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || !field->isReadOnly())
        return false;
    return std::any_of(std::begin(kLookingKeys), std::end(kLookingKeys),
                       [event](QKeySequence::StandardKey key) { return event->matches(key); });
}

}  // namespace

PageLock::PageLock(QWidget* page) : page_(page)
{
    if (!page_)
        return;
    for (QWidget* w : page_->findChildren<QWidget*>())
        lockEdit<QLineEdit>(w, madeReadOnly_) || lockEdit<QTextEdit>(w, madeReadOnly_)
            || lockEdit<QPlainTextEdit>(w, madeReadOnly_);
    qApp->installEventFilter(this);
}

PageLock::~PageLock()
{
    if (qApp)
        qApp->removeEventFilter(this);
    for (const QPointer<QWidget>& w : madeReadOnly_) {
        if (!w)
            continue;
        unlockEdit<QLineEdit>(w);
        unlockEdit<QTextEdit>(w);
        unlockEdit<QPlainTextEdit>(w);
    }
}

bool PageLock::onPage(QObject* object) const
{
    // A popup's open list is a window of its own, parented to its popup.
    for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget())
        if (w == page_)
            return true;
    return false;
}

bool PageLock::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        if (!onPage(watched))
            return false;
        if (event->type() == QEvent::KeyPress && keyPasses(watched, static_cast<QKeyEvent*>(event)))
            return false;
        // Scrolling a table only looks.
        if (event->type() != QEvent::KeyPress && qobject_cast<QScrollBar*>(watched))
            return false;
        ui().beep();
        return true;
    case QEvent::KeyRelease:
        return onPage(watched) && !keyPasses(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return onPage(watched) && !qobject_cast<QScrollBar*>(watched);
    case QEvent::Wheel:
        // The wheel scrolls a table, but turns a popup or a slider.
        if (!onPage(watched) || qobject_cast<QScrollBar*>(watched))
            return false;
        for (auto* w = qobject_cast<QWidget*>(watched); w && w != page_; w = w->parentWidget())
            if (qobject_cast<QAbstractItemView*>(w))
                return false;
        return true;
    default:
        return false;
    }
}
