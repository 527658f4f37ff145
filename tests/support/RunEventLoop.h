#pragma once
#include <QApplication>
#include <QTimer>

// Runs the event loop the way main() does and reports its exit code, or -1
// when nothing asked it to quit within 30 s (a test that quits does so at
// once; only a failure waits that long, even on a busy machine).
inline int runEventLoop()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(30000);
    return QApplication::exec();
}
