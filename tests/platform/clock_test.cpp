#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <ctime>

namespace {

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

}  // namespace

// The count between two readings against the monotonic time taken on either
// side of each: a stall anywhere (a busy machine) widens that bracket but
// never moves the true count out of it.
TEST(QtClock, TicksRunAtSixtyASecond)
{
    constexpr qint64 NsPerTick = 1'000'000'000LL / 60;
    QtClock clock;
    QElapsedTimer wall;
    wall.start();
    const qint64 beforeFirst = wall.nsecsElapsed();
    const qint32 first = clock.ticks();
    const qint64 afterFirst = wall.nsecsElapsed();
    while (wall.elapsed() < 200)
        clock.doEvents(-1);
    const qint64 beforeLast = wall.nsecsElapsed();
    const qint32 last = clock.ticks();
    const qint64 afterLast = wall.nsecsElapsed();

    // Ticks are whole 1/60 s: d nanoseconds apart, two readings differ by
    // d / NsPerTick rounded down or up.
    const qint32 passed = last - first;
    EXPECT_GE(passed, (beforeLast - afterFirst) / NsPerTick);
    EXPECT_LE(passed, (afterLast - beforeFirst) / NsPerTick + 1);
}

TEST(QtClock, PumpSleepsUntilTheNextTickInsteadOfSpinning)
{
    QtClock clock;
    const double cpu0 = cpuSeconds();
    const qint32 start = clock.ticks();
    int pumps = 0;
    while (clock.ticks() < start + 30) {  // half a second
        clock.doEvents(-1);
        ++pumps;
    }
    const double cpu = cpuSeconds() - cpu0;
    // One wake-up per tick, give or take the first partial one. A pump that
    // spins burns the whole half second; one that sleeps a small part of
    // it, even on a machine busy with other programs.
    EXPECT_LE(pumps, 40);
    EXPECT_LT(cpu, 0.25);
}

// A pump sleeps to the next tick boundary; an event due 5 ms from now is due
// before the boundary after the next one, so it arrives inside the first or
// the second pump, however late either wakes.
TEST(QtClock, PumpDeliversEventsThatArriveWhileItSleeps)
{
    QtClock clock;
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    int pumps = 0;
    while (!fired && pumps < 10) {
        clock.doEvents(-1);
        ++pumps;
    }
    EXPECT_TRUE(fired);
    EXPECT_LE(pumps, 2);
}
