#pragma once
// A page takes no edits while its own read or write runs: the values on it
// are the radio's answers, or what is being sent, until the action ends.
// The user's mouse, keys, wheel and drops on the page's controls are refused
// with a beep, and its edit fields are read-only. What only looks still
// works: Tab moves the focus, and in a field the keys that move the cursor
// or select, and Copy. A read-only field does not take Cut, Paste, Clear
// and Undo of the Edit menu (nor their shortcuts, which it leaves to the
// menu); the Edit items refuse it with a beep (MenuBar1). The menu
// commands and the loads are refused while any radio command runs
// (WinMain::refuseWhileBusy). Other pages stay editable.
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class PageLock : public QObject {
public:
    // Locks `page` (a TabMain page) until destroyed; nothing for nullptr.
    explicit PageLock(QWidget* page);
    ~PageLock() override;
    PageLock(const PageLock&) = delete;
    PageLock& operator=(const PageLock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onPage(QObject* object) const;

    QPointer<QWidget> page_;
    // The fields this lock made read-only, to give back.
    QList<QPointer<QWidget>> madeReadOnly_;
};
