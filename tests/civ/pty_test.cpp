// End to end over a pseudo-terminal: the real serial port, the real clock
// and event loop, and the simulator in a thread on the far side.
#include "LinkHarness.h"
#include "PtyRadio.h"
#include "civ/SendFrame.h"
#include "platform/QtSerialPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

struct PtyLink {
    PtyLink()
        : rx(serin, {[this] { return port.readAll(); }, [this] { return port.bytesAvailable(); }},
             [this](const QString& h, const QByteArray& raw) { dispatchFrame(h, raw, rec); }),
          sender([this] { return &port; }, [this] { return tacks; }, {})
    {
        setUi(&fakeUi);
        QObject::connect(&port, &SerialPort::dataAvailable, [this] {
            ++events;
            rx.dataAvailable();
            serinAfterEvent << serin.size();
        });
        radio.locked([](RadioSim& sim) {
            QString error;
            EXPECT_TRUE(sim.loadFixture(RadioSim::standardFixture(), &error)) << error.toStdString();
        });
        port.setPortName(radio.slavePath());
        port.setBaudRate(19200);
    }
    ~PtyLink() { setUi(nullptr); }

    // Runs the event loop until `done` holds, at most 10 s: far beyond what
    // the simulator needs on a busy machine, and reached only on a failure.
    bool until(const std::function<bool()>& done)
    {
        waitTicks([] { return 600; }, done);
        return done();
    }
    bool decoded(int n)
    {
        return until([&] { return rec.calls.size() >= n; });
    }

    FakeUi fakeUi;
    PtyRadio radio;
    QtSerialPort port;
    QByteArray serin;
    DecoderRecorder rec;
    FrameReceiver rx;
    qint32 tacks = 6;
    FrameSender sender;
    int events = 0;
    QList<qsizetype> serinAfterEvent;
};

}  // namespace

TEST(PtyLink, EchoAndReplyDecoded)
{
    PtyLink l;
    ASSERT_TRUE(l.radio.ok());
    ASSERT_TRUE(l.port.open()) << l.port.lastError();

    // The second request goes once the first is answered: the radio would
    // echo two requests it reads at once before answering either.
    l.sender.SendFrame(CIVFrame(0x04));
    ASSERT_TRUE(l.until([&] { return l.rec.calls.contains("GetMode 04 01 02"); }));
    l.sender.SendFrame(CIVFrame(0x1A, 0x00).byte(0x00).byte(0x07));
    ASSERT_TRUE(l.decoded(4));
    EXPECT_EQ(l.rec.calls.mid(0, 3), (QStringList{"GetMode 04", "GetMode 04 01 02", "GetMemory 1A 00 00 07"}));
    EXPECT_TRUE(l.rec.calls[3].startsWith("GetMemory 1A 00 00 07 01 00 00 60 45 01"));
    EXPECT_EQ(l.rec.raws[3].size(), 50);
    EXPECT_EQ(l.rec.raws[3].right(9), "RPT      ");
    EXPECT_EQ(l.rec.modex, 1);
    EXPECT_TRUE(l.fakeUi.messages.isEmpty());
    EXPECT_EQ(l.radio.locked([](RadioSim& s) { return s.heardHex(); }), (QStringList{"04", "1A 00 00 07"}));
}

TEST(PtyLink, ReplySplitAcrossTwoReads)
{
    PtyLink l;
    ASSERT_TRUE(l.port.open()) << l.port.lastError();
    // The second half goes only once the first has been read and waits in
    // the buffer: two separate reads however the threads are scheduled.
    l.radio.holdLateOutput();
    l.radio.locked([](RadioSim& s) {
        s.faults.split = true;
        s.faults.splitGap = 1;
    });
    l.sender.SendFrame(CIVFrame(0x03));
    ASSERT_TRUE(l.until([&] { return l.serin.startsWith(QByteArray::fromHex("FEFE0066")); }));
    l.radio.sendLateOutput();
    ASSERT_TRUE(l.decoded(2));
    EXPECT_EQ(l.rec.calls, (QStringList{"GetQRG 03", "GetQRG 03 00 00 25 14 00"}));
    EXPECT_EQ(l.rec.frequ, 14250000);
    // The first half waited in the buffer for the read that brought its end.
    ASSERT_GE(l.serinAfterEvent.size(), 2);
    EXPECT_TRUE(std::any_of(l.serinAfterEvent.begin(), l.serinAfterEvent.end(), [](qsizetype n) { return n > 0; }));
    EXPECT_EQ(l.serinAfterEvent.last(), 0);
}

TEST(PtyLink, FilterKeyReportArrivesUnasked)
{
    PtyLink l;
    ASSERT_TRUE(l.port.open()) << l.port.lastError();
    l.radio.pressFilter();
    ASSERT_TRUE(l.decoded(1));
    EXPECT_EQ(l.rec.calls, QStringList{"GetMode 01 01 03"});
}
