#pragma once
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QList>
#include <functional>

// A clock that advances one tick per pump, so waits run in no time and
// deterministically. Each pump also delivers the pending Qt events.
class FakeClock : public Clock {
public:
    qint32 ticks() override { return now; }
    void doEvents(int allowance) override
    {
        ++pumps;
        allowances << allowance;
        ++now;
        if (onPump)
            onPump();
        QCoreApplication::processEvents();
    }

    qint32 now = 1000;
    int pumps = 0;
    QList<int> allowances;
    // Runs inside every pump before the events: lets a test play the radio.
    std::function<void()> onPump;
};
