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

TEST(QtClock, TicksRunAtSixtyASecond)
{
    QtClock clock;
    const qint32 start = clock.ticks();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 200)
        clock.doEvents(-1);
    const qint32 passed = clock.ticks() - start;
    EXPECT_GE(passed, 11);
    EXPECT_LE(passed, 14);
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
    // One wake-up per tick, give or take the first partial one.
    EXPECT_LE(pumps, 40);
    EXPECT_LT(cpu, 0.1);
}

TEST(QtClock, PumpDeliversEventsThatArriveWhileItSleeps)
{
    QtClock clock;
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    const qint32 start = clock.ticks();
    while (!fired && clock.ticks() < start + 30)
        clock.doEvents(-1);
    EXPECT_TRUE(fired);
}
