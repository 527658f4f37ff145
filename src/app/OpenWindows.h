#pragma once
// The shared instance of each window class. A class has at most one open
// window; its accessor returns that window or creates a fresh one. A window
// counts as open from the start of its construction (so an accessor called
// inside the window's own creation steps finds it) until it is closed.
#include <QPointer>
#include <QWidget>

// Marks `window` as the open window of `className`. Call first thing in
// the constructor.
void markWindowOpen(QWidget* window, const char* className);
// The window no longer counts as open (closed; destruction clears it too).
void markWindowClosed(QWidget* window);
// The open window of `className`, or nullptr.
QWidget* openWindow(const char* className);

// The accessor rule for class W (W's constructor calls markWindowOpen).
template <class W>
W& sharedWindow()
{
    if (QWidget* open = openWindow(W::staticMetaObject.className()))
        return *static_cast<W*>(open);
    return *new W;
}
