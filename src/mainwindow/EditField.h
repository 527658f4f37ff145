#pragma once
// A one-line edit field that reports gaining and losing the keyboard focus.
#include "plist/ListboxAccess.h"

#include <QLineEdit>

class EditField : public QLineEdit {
    Q_OBJECT
public:
    explicit EditField(QWidget* parent = nullptr);

    void setControlIndex(int index) { index_ = index; }
    int controlIndex() const { return index_; }

    // Sets a text from the program as it is. The length limit binds typing
    // only: a longer text is kept whole, and the limit comes back when the
    // user next edits the field (setText would cut it).
    void setWholeText(const QString& text);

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
    // The length limit while setWholeText holds a longer text; -1 otherwise.
    int typingLimit_ = -1;
    // A click gave the focus and the GotFocus handler selected text: that
    // click, and the drag until its release, leave the selection alone.
    bool focusClick_ = false;
    bool holdingSelection_ = false;
};
