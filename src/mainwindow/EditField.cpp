#include "mainwindow/EditField.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

EditField::EditField(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (typingLimit_ < 0)
            return;
        setMaxLength(std::exchange(typingLimit_, -1));
    });
}

void EditField::setWholeText(const QString& text)
{
    if (typingLimit_ < 0 && text.size() > maxLength())
        typingLimit_ = maxLength();
    if (typingLimit_ >= 0) {
        const int limit = std::max(typingLimit_, int(text.size()));
        if (limit == typingLimit_)
            typingLimit_ = -1;
        setMaxLength(limit);
    }
    setText(text);
}

// A context menu of the field takes the focus for a moment only: that is
// no leaving and coming back.
void EditField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit gotFocus();
    // The press that gave the focus comes next and would put the cursor
    // where it hit, undoing what the handler selected.
    focusClick_ = event->reason() == Qt::MouseFocusReason && hasSelectedText();
}

void EditField::focusOutEvent(QFocusEvent* event)
{
    focusClick_ = false;
    holdingSelection_ = false;
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit lostFocus();
}

void EditField::mousePressEvent(QMouseEvent* event)
{
    const bool keep = focusClick_ && event->button() == Qt::LeftButton;
    focusClick_ = false;
    if (keep) {
        holdingSelection_ = true;
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void EditField::mouseMoveEvent(QMouseEvent* event)
{
    if (holdingSelection_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void EditField::mouseReleaseEvent(QMouseEvent* event)
{
    if (holdingSelection_) {
        holdingSelection_ = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
