#pragma once
// The radio simulator on the master side of a pseudo-terminal, in a thread
// of its own, so that a real serial port can open the slave (slavePath())
// and talk to it as to a radio. A delay counts milliseconds here.
#include "RadioSim.h"

#include <QMutex>
#include <QString>

#include <atomic>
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
    // Front panel, from the test's thread. Returns once the radio has made
    // its report, so that it is on the line before anything the program
    // writes next is answered.
    void pressFilter();

    // Late output (Faults::delay, splitGap) waits for sendLateOutput()
    // instead of its delay, so a test decides when it goes.
    void holdLateOutput();
    void sendLateOutput();

    // What passed the radio's side of the line so far, for a test that waits
    // until the radio has answered: the bytes it read and wrote, and whether
    // it still owes output (answering what it read, a late piece not yet
    // written). Read them in that order (heard, owing, said): a byte the
    // radio takes between two readings then still shows in the later one.
    qint64 bytesHeard() const { return heard_.load(); }
    bool owing() const { return owed_.load() > 0; }
    qint64 bytesSaid() const { return said_.load(); }

private:
    friend class PtyRadioWorker;
    RadioSim sim_;
    QMutex mutex_;
    std::atomic<qint64> heard_{0};
    std::atomic<qint64> said_{0};
    std::atomic<int> owed_{0};
    int masterFd_ = -1;
    int slaveFd_ = -1;  // held open so the master never sees a hang-up
    QString slavePath_;
    QThread* thread_ = nullptr;
    PtyRadioWorker* worker_ = nullptr;
};
