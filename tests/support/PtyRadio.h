#pragma once
// The radio simulator on the master side of a pseudo-terminal, in a thread
// of its own, so that a real serial port can open the slave (slavePath())
// and talk to it as to a radio. A delay counts milliseconds here.
#include "RadioSim.h"

#include <QMutex>
#include <QString>

#include <memory>

class QThread;
class PtyRadioWorker;

class PtyRadio {
public:
    PtyRadio();  // opens the pty and starts the thread
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    bool ok() const { return masterFd_ >= 0; }
    QString slavePath() const { return slavePath_; }

    // Runs f on the simulator under its lock (the thread may be answering).
    template <class F>
    auto locked(F f)
    {
        QMutexLocker lock(&mutex_);
        return f(sim_);
    }
    // Front panel, from the test's thread.
    void pressFilter();

private:
    friend class PtyRadioWorker;
    RadioSim sim_;
    QMutex mutex_;
    int masterFd_ = -1;
    int slaveFd_ = -1;  // held open so the master never sees a hang-up
    QString slavePath_;
    QThread* thread_ = nullptr;
    PtyRadioWorker* worker_ = nullptr;
};
