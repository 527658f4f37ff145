#include "FakeClock.h"
#include "LinkHarness.h"
#include "civ/Codecs.h"
#include "civ/SendFrame.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct SendHarness {
    SendHarness()
        : sender([this] { return &port; }, [this] { return tacks; }, [this] { return quitting; })
    {
        setTickClock(&clock);
        port.open();
    }
    ~SendHarness() { setTickClock(nullptr); }

    QStringList written() const
    {
        QStringList out;
        for (const QByteArray& w : port.written)
            out << QString::fromLatin1(w.toHex(' ').toUpper());
        return out;
    }

    FakeClock clock;
    FakeSerialPort port;
    qint32 tacks = 6;
    bool quitting = false;
    FrameSender sender;
};

}  // namespace

TEST(WaitStep, PumpsOncePerTickOfTacks)
{
    const struct {
        qint32 tacks;
        qint32 start;
        int pumps;
    } cases[] = {
        {6, 1000, 6}, {1, 1000, 1}, {0, 1000, 0}, {-3, 1000, 0},
        {6, -3, 6},  // signed: a negative tick count is below start + tacks
        {6, std::numeric_limits<qint32>::max() - 10, 6},
    };
    for (const auto& c : cases) {
        SendHarness h;
        h.tacks = c.tacks;
        h.clock.now = c.start;
        EXPECT_TRUE(h.sender.SendFrame(CIVFrame(0x04)));
        EXPECT_EQ(h.clock.pumps, c.pumps) << c.tacks << " from " << c.start;
        EXPECT_EQ(h.clock.allowances, QList<int>(c.pumps, -1));
        EXPECT_EQ(h.written(), QStringList{"FE FE 66 00 04 FD"});
    }
}

TEST(WaitStep, TacksIsReadAtEveryTest)
{
    for (const auto& [changeTo, pumps] : {std::pair{2, 2}, std::pair{10, 10}, std::pair{0, 1}}) {
        SendHarness h;
        h.clock.onPump = [&h, to = changeTo] { h.tacks = to; };
        h.sender.SendFrame(CIVFrame(0x04));
        EXPECT_EQ(h.clock.pumps, pumps) << "tacks changed to " << changeTo;
    }
}

TEST(WaitStep, ClosingTheWindowEndsTheWaitAndTheAction)
{
    SendHarness h;
    h.clock.onPump = [&] {
        if (h.clock.pumps == 2)
            h.quitting = true;
    };
    EXPECT_TRUE(h.sender.SendFrame(CIVFrame(0x04)));
    EXPECT_EQ(h.clock.pumps, 2);
    // The action's next frames are not written, and nothing waits.
    EXPECT_FALSE(h.sender.SendFrame(CIVFrame(0x03)));
    EXPECT_FALSE(h.sender.SendFrameNoWait(CIVFrame(0x03)));
    EXPECT_FALSE(h.sender.SendFrameXmitWait(CIVFrame(0x03)));
    EXPECT_EQ(h.written().size(), 1);
    EXPECT_EQ(h.clock.pumps, 2);
}

TEST(WaitStep, Variants)
{
    SendHarness h;
    h.tacks = 2;
    const CIVFrame mem = CIVFrame(0x1A, 0x00).byte(0x01).byte(0x01).byte(0xFF);

    h.sender.SendFrameFixedWait(mem);
    EXPECT_EQ(h.clock.pumps, 6) << "fixed 6 ticks whatever tacks holds";

    h.clock.pumps = 0;
    h.clock.allowances.clear();
    h.sender.SendFrameXmitWait(mem);
    EXPECT_EQ(h.clock.allowances, QList<int>{60}) << "nothing left to send: no wait, one pump";

    h.clock.pumps = 0;
    h.sender.SendFrameNoWait(mem);
    EXPECT_EQ(h.clock.pumps, 0);
    EXPECT_EQ(h.written(), QStringList(3, "FE FE 66 00 1A 00 01 01 FF FD"));
}

// The wait until sent runs inside the event pump, so the window keeps
// painting; it ends when the port has sent everything.
TEST(WaitStep, WaitUntilSentPumpsEventsUntilThePortHasSentTheFrame)
{
    SendHarness h;
    h.port.unsent = 10;
    int timerFired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++timerFired; });
    timer.start(0);
    h.clock.onPump = [&h] {
        if (h.clock.pumps == 3)
            h.port.unsent = 0;
    };
    EXPECT_TRUE(h.sender.SendFrameXmitWait(CIVFrame(0x04)));
    EXPECT_EQ(h.clock.pumps, 3 + 1);
    EXPECT_EQ(h.clock.allowances.last(), 60);
    EXPECT_GE(timerFired, 3) << "the event loop ran during the wait";
}

// A held line (XOFF, a CTS never asserted): whatever the frame's wait, a
// frame counts as sent only once it has left the port. Its bytes are waited
// for, the event loop running, at most 2 s from the write; then the send
// has failed, what the port holds is dropped, and the failure is reported
// once, as a port that stopped taking frames.
TEST(WaitStep, AFrameThatDoesNotLeaveTheHeldPortWithin2sFailsAndIsDropped)
{
    using Send = bool (FrameSender::*)(const CIVFrame&);
    const struct {
        const char* kind;
        Send send;
    } kinds[] = {
        {"tacks", &FrameSender::SendFrame},
        {"fixed", &FrameSender::SendFrameFixedWait},
        {"until sent", &FrameSender::SendFrameXmitWait},
        {"none", &FrameSender::SendFrameNoWait},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        SendHarness h;
        QList<int> failures;
        FrameSender sender([&h] { return &h.port; }, [&h] { return h.tacks; }, [] { return false; },
                           [&](int code) { failures << code; });
        QList<QByteArray> arrived;
        h.port.onWrite = [&](const QByteArray& bytes) { arrived << bytes; };
        h.port.held = true;

        EXPECT_FALSE((sender.*k.send)(CIVFrame(0x04)));
        EXPECT_EQ(failures, QList<int>{SerialPort::NoError});
        // The wait until sent keeps its one pump of 60 before the verdict.
        EXPECT_EQ(h.clock.pumps, FrameSender::XmitWaitTicks + (k.send == &FrameSender::SendFrameXmitWait ? 1 : 0));
        EXPECT_TRUE(h.port.calls.contains("reset"));
        EXPECT_EQ(h.port.bytesToWrite(), 0);
        h.port.release();
        EXPECT_TRUE(arrived.isEmpty()) << "the dropped frame never reaches the radio";

        // Let go within the 2 s: the frame left, and counts as sent.
        SendHarness g;
        FrameSender late([&g] { return &g.port; }, [&g] { return g.tacks; }, [] { return false; },
                         [&](int code) { failures << code; });
        g.port.held = true;
        g.clock.onPump = [&g] {
            if (g.clock.pumps == 50)
                g.port.release();
        };
        EXPECT_TRUE((late.*k.send)(CIVFrame(0x04)));
        EXPECT_EQ(failures.size(), 1);
        EXPECT_FALSE(g.port.calls.contains("reset"));
    }
}

// On a free line a frame written with no wait that is still in the port's
// queue gets the pumps that hand it on, and no more.
TEST(WaitStep, AFrameWithNoWaitIsHandedOnWithoutAWaitOfItsOwn)
{
    SendHarness h;
    h.port.unsent = 9;
    h.clock.onPump = [&h] { h.port.unsent = 0; };
    EXPECT_TRUE(h.sender.SendFrameNoWait(CIVFrame(0x04)));
    EXPECT_EQ(h.clock.pumps, 1);
}

// A frame the port does not take whole is not counted as written, gets no
// wait, and the failure is reported with the port's error.
TEST(WaitStep, AFrameThePortRefusesIsReportedAndNotWaitedFor)
{
    SendHarness h;
    QList<int> failures;
    FrameSender sender([&h] { return &h.port; }, [] { return 6; }, [] { return false; },
                       [&](int code) { failures << code; });
    h.port.writesLeft = 1;
    EXPECT_TRUE(sender.SendFrame(CIVFrame(0x04)));
    EXPECT_EQ(h.clock.pumps, 6);
    EXPECT_FALSE(sender.SendFrame(CIVFrame(0x03)));
    EXPECT_FALSE(sender.SendFrameXmitWait(CIVFrame(0x03)));
    EXPECT_EQ(h.clock.pumps, 6);
    EXPECT_EQ(failures, (QList<int>{204, 204}));
    h.port.close();
    EXPECT_FALSE(sender.SendFrameNoWait(CIVFrame(0x03))) << "a port closed underneath takes nothing";
    EXPECT_EQ(failures.size(), 3);
    EXPECT_EQ(h.written().size(), 1);
}

TEST(WaitStep, RefusedFrameIsNotWrittenAndTheActionGoesOn)
{
    SendHarness h;
    FakeUi fakeUi;
    setUi(&fakeUi);
    // A QSO number past four digits: the codec says so and gives no bytes.
    EXPECT_FALSE(h.sender.SendFrame(CIVFrame(0x1A, 0x05).field(Make1BCD(53)).field(Make2BCD(10000))));
    EXPECT_EQ(fakeUi.messages, QStringList{"Number to high in 'Make2BCD'"});
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_EQ(h.clock.pumps, 0);
    EXPECT_TRUE(h.sender.SendFrame(CIVFrame(0x1A, 0x05).field(Make1BCD(56)).field(Make1BCD(3))));
    EXPECT_EQ(h.written(), QStringList{"FE FE 66 00 1A 05 56 03 FD"});
    setUi(nullptr);
}

// An action started inside another's wait runs to its end there: its frames
// go out between the outer action's, and the outer wait then ends at its next
// test because its time has passed.
TEST(WaitStep, NestedActionInterleaves)
{
    SendHarness h;
    auto nested = [&] {
        h.sender.SendFrame(CIVFrame(0x1A, 0x05).byte(0x01));
        h.sender.SendFrame(CIVFrame(0x1A, 0x05).byte(0x02));
    };
    bool started = false;
    h.clock.onPump = [&] {
        if (!started) {
            started = true;
            nested();
        }
    };
    h.sender.SendFrame(CIVFrame(0x04));
    const int outerFirstWait = h.clock.pumps;
    h.sender.SendFrame(CIVFrame(0x03));
    EXPECT_EQ(h.written(), (QStringList{"FE FE 66 00 04 FD", "FE FE 66 00 1A 05 01 FD", "FE FE 66 00 1A 05 02 FD",
                                        "FE FE 66 00 03 FD"}));
    EXPECT_EQ(outerFirstWait, 1 + 6 + 6) << "the outer wait ends at its first test after the nested run";
    EXPECT_EQ(h.clock.pumps, outerFirstWait + 6);
}

// With tacks 0 nothing is pumped: the answers are decoded only after the action.
TEST(WaitStep, TacksZeroDecodesAfterTheAction)
{
    SendHarness h;
    h.tacks = 0;
    LinkHarness link;
    h.port.onWrite = [&](const QByteArray& bytes) {
        QMetaObject::invokeMethod(&link.port, [&link, bytes] { link.port.feed(bytes); }, Qt::QueuedConnection);
    };
    h.sender.SendFrame(CIVFrame(0x01).byte(0x03).byte(0x02));
    h.sender.SendFrame(CIVFrame(0x01).byte(0x04).byte(0x01));
    EXPECT_TRUE(link.rec.calls.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(link.rec.calls, (QStringList{"GetMode 01 03 02", "GetMode 01 04 01"}));
    EXPECT_EQ(link.rec.modex, 4);
}
