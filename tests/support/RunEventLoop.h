#pragma once
#include <QApplication>
#include <QTimer>

// Runs the event loop the way main() does and reports its exit code, or -1
// when nothing asked it to quit within a few seconds.
inline int runEventLoop()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(5000);
    return QApplication::exec();
}
