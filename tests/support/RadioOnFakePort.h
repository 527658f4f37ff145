#pragma once
// The radio simulator behind the in-process fake port. What the radio says
// reaches the port from the event loop (as readyRead would), never from
// inside the write; a delay counts ticks of the fake clock. Attach to the
// clock after setting its onPump, since this chains onto it.
#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "RadioSim.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class RadioOnFakePort {
public:
    RadioOnFakePort(RadioSim& sim, FakeSerialPort& port, FakeClock* clock = nullptr)
        : sim_(sim), port_(&port), clock_(clock)
    {
        sim_.setOutput([this](const QByteArray& bytes, int delay) {
            pending_ << Piece{now() + delay, bytes};
            QMetaObject::invokeMethod(&context_, [this] { deliverDue(); }, Qt::QueuedConnection);
        });
        port.onWrite = [this](const QByteArray& bytes) { sim_.receive(bytes); };
        if (clock_) {
            previousPump_ = clock_->onPump;
            clock_->onPump = [this] {
                if (previousPump_)
                    previousPump_();
                deliverDue();
            };
        }
    }
    ~RadioOnFakePort()
    {
        sim_.setOutput({});
        if (port_)
            port_->onWrite = {};
        if (clock_)
            clock_->onPump = previousPump_;
    }
    RadioOnFakePort(const RadioOnFakePort&) = delete;
    RadioOnFakePort& operator=(const RadioOnFakePort&) = delete;

    // Feeds, one data event each, every piece whose time has come.
    void deliverDue()
    {
        while (!pending_.isEmpty()) {
            int next = 0;
            for (int i = 1; i < pending_.size(); ++i)
                if (pending_[i].due < pending_[next].due)
                    next = i;
            if (pending_[next].due > now())
                return;
            const QByteArray bytes = pending_.takeAt(next).bytes;
            if (port_)
                port_->feed(bytes);
        }
    }
    // Everything still pending, late or not.
    void deliverAll()
    {
        while (!pending_.isEmpty())
            if (port_)
                port_->feed(pending_.takeFirst().bytes);
            else
                pending_.clear();
    }
    int pending() const { return pending_.size(); }

private:
    struct Piece {
        qint64 due;
        QByteArray bytes;
    };
    qint64 now() const { return clock_ ? clock_->now : 0; }

    RadioSim& sim_;
    QPointer<FakeSerialPort> port_;
    FakeClock* clock_;
    std::function<void()> previousPump_;
    QList<Piece> pending_;
    QObject context_;  // drops queued deliveries once we are gone
};
