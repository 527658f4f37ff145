// Link benchmark: 100 read requests with a wait of one tick each, through a
// pseudo-terminal to the radio simulator. Reports the program's CPU time
// against wall time while it waits, and how far each wait overshoots the
// tick boundary at which it may end.
#include "PtyRadio.h"
#include "civ/DispatchTable.h"
#include "civ/FrameReceiver.h"
#include "civ/SendFrame.h"
#include "platform/Clock.h"
#include "platform/QtSerialPort.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Reads the steady clock, which never jumps when the system time is set; its zero is arbitrary, so
// only differences between two readings mean anything.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU time used so far on the given clock: the calling thread's or the whole process's. Callers
// take a reading before and after, and subtract.
double cpuSeconds(clockid_t which)
{
    timespec ts{};
    clock_gettime(which, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// The real clock, noting the tick a wait starts from. Its epoch is taken
// right before the real clock's own, so tick k begins at epoch + k ticks.
class MeasuringClock : public Clock {
public:
    qint32 ticks() override
    {
        const qint32 t = real.ticks();
        // Only the first reading after arming is kept. A wait reads the clock again and again, and
        // later readings must not move its start.
        if (armed) {
            startTick = t;
            armed = false;
        }
        return t;
    }
    void doEvents(int allowance) override { real.doEvents(allowance); }

    // Must stay declared above the real clock: members are initialised in declaration order, and
    // tick boundaries are reckoned from this moment.
    const qint64 epochNs = nowNs();
    QtClock real;
    bool armed = false;
    qint32 startTick = 0;
};

// Whole-number division gives 16,666,666 ns, two thirds of a nanosecond short per tick: about 4 µs
// after 6,000 ticks, far below the printed hundredths of a millisecond.
constexpr qint64 kNsPerTick = 1'000'000'000LL / 60;

// Every read request of the vocabulary, round and round.
CIVFrame request(int i)
{
    switch (i % 8) {
    case 0: return CIVFrame(0x04);
    case 1: return CIVFrame(0x03);
    case 2: return CIVFrame(0x16, 0x12);
    case 3: return CIVFrame(0x1A, 0x03);
    case 4: {
        static const quint8 items[] = {0x01, 0x12, 0x36, 0x38, 0x51, 0x53, 0x76, 0x77};
        // The item advances once per round of eight: i = 4 takes 0x01, i = 12 takes 0x12, and i =
        // 68 is back at 0x01.
        return CIVFrame(0x1A, 0x05).byte(items[(i / 8) % 8]);
    }
    case 5: return CIVFrame(0x1A, 0x00).byte(0x00).byte(0x07);
    case 6: return CIVFrame(0x1A, 0x01).byte(0x05).byte(0x02);
    default: return CIVFrame(0x1A, 0x02).byte(0x01);
    }
}

class Counter : public FrameDecoders {
public:
    void GetMemory(const QString&, const QByteArray&) override { ++frames; }
    void GetQRG(const QString&) override { ++frames; }
    void GetMode(const QString&) override { ++frames; }
    void GetVFO(const QString&) override { ++frames; }
    void GetCW(const QString&, const QByteArray&) override { ++frames; }
    void GetAGCx(const QString&) override { ++frames; }
    void GetDatamode(const QString&) override { ++frames; }
    void GetFilterWidth(const QString&) override { ++frames; }
    void GetAGCTime(const QString&) override { ++frames; }
    void GetSetup(const QString&) override { ++frames; }
    void GetFilterShape(const QString&) override { ++frames; }
    void GetAudio(const QString&) override { ++frames; }
    // Acknowledgements carry no decoded value and stay out of the count, which is checked against
    // two frames per request.
    void acknowledged(bool) override {}
    int frames = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    MeasuringClock clock;
    // Installed before the port and sender exist, so that the waits read their ticks through the
    // measuring clock.
    setTickClock(&clock);

    PtyRadio radio;
    QString error;
    if (!radio.ok() || !radio.locked([&](RadioSim& s) { return s.loadFixture(RadioSim::standardFixture(), &error); })) {
        std::fprintf(stderr, "no radio: %s\n", qPrintable(error));
        return 1;
    }
    QtSerialPort port;
    port.setPortName(radio.slavePath());
    if (!port.open()) {
        std::fprintf(stderr, "cannot open %s (%d)\n", qPrintable(radio.slavePath()), port.lastError());
        return 1;
    }
    QByteArray serin;
    Counter counter;
    FrameReceiver rx(serin, {[&] { return port.readAll(); }, [&] { return port.bytesAvailable(); }},
                     [&](const QString& h, const QByteArray& raw) { dispatchFrame(h, raw, counter); });
    // Runs when the port signals data while events are pumped, so replies are decoded inside the
    // waits being measured.
    QObject::connect(&port, &SerialPort::dataAvailable, [&] { rx.dataAvailable(); });
    FrameSender sender([&] { return &port; }, [] { return 1; }, {});

    constexpr int kRequests = 100;
    std::vector<double> overshootMs;
    const double cpuThread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double cpuProcess0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const qint64 wall0 = nowNs();
    for (int i = 0; i < kRequests; ++i) {
        // Armed right before sending, so the first tick read inside SendFrame becomes the start of
        // this wait.
        clock.armed = true;
        sender.SendFrame(request(i));
        const qint64 end = nowNs();
        // A wait begun anywhere within tick 5 may end when tick 6 begins, at epoch + 6 ×
        // 16,666,666 = 99,999,996 ns; ending at 101.5 ms it overshoots by about 1.5 ms.
        const qint64 boundary = clock.epochNs + (static_cast<qint64>(clock.startTick) + 1) * kNsPerTick;
        overshootMs.push_back((end - boundary) / 1e6);
    }
    // Wall time is read before the CPU clocks, and was started after them, so the CPU spans
    // enclose the wall span and err slightly upwards.
    const double wall = (nowNs() - wall0) / 1e9;
    const double cpuThread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuThread0;
    const double cpuProcess = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuProcess0;
    // The last reply may still be on its way: let it in, outside the figures.
    waitTicks([] { return 30; }, [&] { return counter.frames >= 2 * kRequests; });

    double sum = 0;
    for (double o : overshootMs)
        sum += o;
    // Sorted for the figures below: the last element is the maximum, and element 50 of 100, the
    // upper of the two middle ones, serves as median.
    std::sort(overshootMs.begin(), overshootMs.end());
    std::printf("requests            %d (tacks 1), frames decoded %d of %d\n", kRequests, counter.frames,
                2 * kRequests);
    std::printf("wall time           %.3f s (%.1f ms per request)\n", wall, wall * 1000 / kRequests);
    std::printf("CPU, program thread %.4f s = %.2f %% of wall\n", cpuThread, 100 * cpuThread / wall);
    // Threads running at the same time add up here, so this share can exceed 100 %.
    std::printf("CPU, whole process  %.4f s = %.2f %% of wall (with the simulator's thread)\n", cpuProcess,
                100 * cpuProcess / wall);
    std::printf("wait overshoot      mean %.2f ms, median %.2f ms, max %.2f ms\n", sum / kRequests,
                overshootMs[kRequests / 2], overshootMs.back());
    setTickClock(nullptr);
    // Exit code 0 means every expected frame was decoded, 2 that the count differs; 1 is kept for
    // a failed set-up.
    return counter.frames == 2 * kRequests ? 0 : 2;
}
