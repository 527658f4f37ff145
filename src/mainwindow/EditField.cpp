#include "mainwindow/EditField.h"

#include <QFocusEvent>

// A context menu of the field takes the focus for a moment only: that is
// no leaving and coming back.
void EditField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit gotFocus();
}

void EditField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit lostFocus();
}
