#pragma once
// A one-line edit field that reports gaining and losing the keyboard focus.
#include "plist/ListboxAccess.h"

#include <QLineEdit>

class EditField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    void setControlIndex(int index) { index_ = index; }
    int controlIndex() const { return index_; }

signals:
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_ = NoControlIndex;
    // A click gave the focus and the GotFocus handler selected text: that
    // click, and the drag until its release, leave the selection alone.
    bool focusClick_ = false;
    bool holdingSelection_ = false;
};
