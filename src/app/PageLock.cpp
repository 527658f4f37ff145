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
        // Tab still moves the focus, on and off the page.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return false;
        }
        // Scrolling a table only looks.
        if (event->type() != QEvent::KeyPress && qobject_cast<QScrollBar*>(watched))
            return false;
        ui().beep();
        return true;
    case QEvent::KeyRelease:
        return onPage(watched) && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab
               && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Backtab;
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
