#pragma once
// Put at the start of every page action. While an action runs (it may be
// waiting inside the event pump), closing the main window only hides it; the
// application quits when the outermost action returns, so no object is
// destroyed under a running action.
#include "mainwindow/WinMain.h"

#include <QCoreApplication>
#include <QMetaObject>

class ActionScope {
public:
    explicit ActionScope(WinMain& window) : window_(window) { ++window_.actionDepth; }
    ~ActionScope()
    {
        if (--window_.actionDepth == 0 && window_.quitting)
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    WinMain& window_;
};
