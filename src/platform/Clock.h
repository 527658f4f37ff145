#pragma once
// The toolkit's tick counter (60 ticks a second) and its event pump.
#include <QtGlobal>

class Clock {
public:
    virtual ~Clock() = default;
    // Ticks of 1/60 s since an arbitrary start; signed, compared as such.
    virtual qint32 ticks() = 0;
    // Runs the pending events nested inside the caller. `allowance` is the
    // toolkit's time allowance (-1 or a number of milliseconds); a pump never
    // keeps the caller longer than up to the next tick, so a wait loop on
    // ticks() re-tests its condition at every tick.
    virtual void doEvents(int allowance) = 0;
};

Clock& tickClock();
// Installs `impl` (not owned); nullptr goes back to the real clock.
void setTickClock(Clock* impl);

// The real clock: ticks from a monotonic timer; doEvents handles what is
// pending, then sleeps in a nested event loop until the next tick boundary,
// waking for every event that arrives meanwhile. A wait costs no CPU.
class QtClock : public Clock {
public:
    QtClock();
    qint32 ticks() override;
    void doEvents(int allowance) override;

private:
    qint64 startNs_;
};
