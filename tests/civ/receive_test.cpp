#include "LinkHarness.h"

#include <gtest/gtest.h>

namespace {

struct ReceiveCase {
    const char* name;
    QList<const char*> events;  // bytes of each data-available event
    QStringList calls;          // decoders reached, in order
    int errors;                 // beeps and "Communication Error !" boxes
    qint32 modex, filterx, frequ;
    bool Datamode;
    const char* serinAfter;
};

}  // namespace

TEST(Receive, FramesAreCutRepairedRejectedAndRouted)
{
    const ReceiveCase cases[] = {
        {"two frames over two events",
         {"FE FE 00 66 04 01 02 FD FE FE 00 66 03 00 00", "25 14 00 FD"},
         {"GetMode 04 01 02", "GetQRG 03 00 00 25 14 00"}, 0, 1, 2, 14250000, false, ""},
        {"rest waits for its FD", {"FE FE 00 66 04 01 02 FD FE FE 00 66 03 00 00"},
         {"GetMode 04 01 02"}, 0, 1, 2, 0, false, "FE FE 00 66 03 00 00"},
        {"leading FC dropped", {"FC FC FE FE 00 66 1A 06 01 FD"}, {"GetDatamode 1A 06 01"}, 0, 0, 0, 0, true, ""},
        {"lost first FE repaired", {"FE 00 66 04 03 01 FD"}, {"GetMode 04 03 01"}, 0, 3, 1, 0, false, ""},
        {"noise before the preamble", {"00 FE FE 00 66 04 03 01 FD"}, {}, 1, 0, 0, 0, false, ""},
        {"lone FD", {"FD"}, {}, 1, 0, 0, 0, false, ""},
        {"only FC then FD", {"FC FC FD"}, {}, 1, 0, 0, 0, false, ""},
        {"acknowledgements dropped", {"FE FE 00 66 FB FD FE FE 00 66 FA FD"}, {}, 0, 0, 0, 0, false, ""},
        {"echo of mode request", {"FE FE 66 00 04 FD"}, {"GetMode 04"}, 0, 0, 0, 0, false, ""},
        // Routed to the mode decoder, which takes only the radio's forms.
        {"echo of mode set", {"FE FE 66 00 06 03 02 FD"}, {"GetMode 06 03 02"}, 0, 0, 0, 0, false, ""},
        {"echo of frequency request", {"FE FE 66 00 03 FD"}, {"GetQRG 03"}, 0, 0, 0, 0, false, ""},
        {"echo of data-mode request", {"FE FE 66 00 1A 06 FD"}, {"GetDatamode 1A 06"}, 0, 0, 0, 0, false, ""},
        {"empty frames", {"FE FE 66 00 FD FE FE FD FE FD"}, {}, 0, 0, 0, 0, false, ""},
        {"FC inside a frame is data", {"FE FE 00 66 1A 05 38 FC FD"}, {"GetAudio 1A 05 38 FC"}, 0, 0, 0, 0, false, ""},
        {"bad frame costs one box, next one decoded", {"12 34 FD FE FE 00 66 04 05 01 FD"},
         {"GetMode 04 05 01"}, 1, 5, 1, 0, false, ""},
        {"frame split byte by byte", {"FE", "FE", "00", "66", "04", "07", "03", "FD"},
         {"GetMode 04 07 03"}, 0, 7, 3, 0, false, ""},
        {"data mode off", {"FE FE 00 66 1A 06 01 FD FE FE 00 66 1A 06 00 FD"},
         {"GetDatamode 1A 06 01", "GetDatamode 1A 06 00"}, 0, 0, 0, 0, false, ""},
        {"frequency that does not fit is ignored", {"FE FE 00 66 03 99 99 99 99 99 FD"},
         {"GetQRG 03 99 99 99 99 99"}, 0, 0, 0, 0, false, ""},
        {"mode report with a wrong field count", {"FE FE 00 66 01 02 FD FE FE 00 66 04 01 02 03 FD"},
         {"GetMode 01 02", "GetMode 04 01 02 03"}, 0, 0, 0, 0, false, ""},
    };
    for (const ReceiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        LinkHarness h;
        for (const char* e : c.events)
            h.port.feed(hexBytes(e));
        EXPECT_EQ(h.rec.calls, c.calls);
        EXPECT_EQ(h.fakeUi.beeps, c.errors);
        EXPECT_EQ(h.fakeUi.messages, QStringList(c.errors, "Communication Error !"));
        EXPECT_EQ(h.rec.modex, c.modex);
        EXPECT_EQ(h.rec.filterx, c.filterx);
        EXPECT_EQ(h.rec.frequ, c.frequ);
        EXPECT_EQ(h.rec.Datamode, c.Datamode);
        EXPECT_EQ(h.serin, hexBytes(c.serinAfter));
    }
}

TEST(Receive, RawIsTheBytesBetweenAddressesAndEnd)
{
    LinkHarness h;
    h.port.feed(hexBytes("FE FE 00 66 1A 02 01 20 43 51 FF 80 FD"));
    ASSERT_EQ(h.rec.calls, QStringList{"GetCW 1A 02 01 20 43 51 FF 80"});
    EXPECT_EQ(h.rec.raws.at(0), hexBytes("1A 02 01 20 43 51 FF 80"));
}

TEST(Receive, HexTextPadsAndUppercases)
{
    EXPECT_EQ(hexTextOf(hexBytes("1A 05 37 01")), "1A 05 37 01");
    EXPECT_EQ(hexTextOf(hexBytes("00 0a ff")), "00 0A FF");
    EXPECT_EQ(hexTextOf({}), "");
}

// A frame that arrives while the handler's own message box is up is taken in
// by the nested call and decoded after the box, in arrival order.
TEST(Receive, ReentryDuringTheErrorBoxKeepsOrder)
{
    LinkHarness h;
    int boxes = 0;
    h.fakeUi.onMessageBox = [&](const QString&) {
        if (++boxes == 1)
            h.port.feed(hexBytes("FE FE 00 66 04 02 02 FD 99 FD FE FE 00 66 04 03"));
    };
    h.port.feed(hexBytes("FE FE 00 66 04 01 01 FD 55 FD FE FE 00 66 03 00 00 25 14 00 FD"));
    EXPECT_EQ(h.rec.calls, (QStringList{"GetMode 04 01 01", "GetQRG 03 00 00 25 14 00", "GetMode 04 02 02"}));
    EXPECT_EQ(h.fakeUi.messages.size(), 2);
    EXPECT_EQ(h.serin, hexBytes("FE FE 00 66 04 03"));
    h.port.feed(hexBytes("03 FD"));
    EXPECT_EQ(h.rec.calls.last(), "GetMode 04 03 03");
}

TEST(Receive, ReentryFromADecoderKeepsOrder)
{
    LinkHarness h;
    bool fedOnce = false;
    h.rec.onCall = [&](const QString& hexText) {
        if (hexText.startsWith("1A 00") && !fedOnce) {
            fedOnce = true;
            ui().messageBox("Memory <1 ");  // as the memory decoder does
            h.port.feed(hexBytes("FE FE 00 66 1A 05 36 01 FD"));
        }
    };
    h.fakeUi.onMessageBox = [&](const QString&) { h.port.feed(hexBytes("FE FE 00 66 04 01 03 FD")); };
    h.port.feed(hexBytes("FE FE 00 66 1A 00 00 00 FF FD FE FE 00 66 16 12 02 FD"));
    EXPECT_EQ(h.rec.calls, (QStringList{"GetMemory 1A 00 00 00 FF", "GetAGCx 16 12 02", "GetMode 04 01 03",
                                        "GetSetup 1A 05 36 01"}));
}

// Qt raises no new data event while its slot runs: bytes that arrive then
// must still be drained by the running call.
TEST(Receive, DrainsBytesThatArriveWithoutAnEvent)
{
    LinkHarness h;
    h.rec.onCall = [&](const QString& hexText) {
        if (hexText == "04 01 01")
            h.port.queueSilently(hexBytes("FE FE 00 66 04 02 02 FD"));
    };
    h.port.feed(hexBytes("FE FE 00 66 04 01 01 FD"));
    EXPECT_EQ(h.rec.calls, (QStringList{"GetMode 04 01 01", "GetMode 04 02 02"}));
    EXPECT_EQ(h.port.bytesAvailable(), 0);
}

TEST(Receive, InputWithoutEndIsBounded)
{
    LinkHarness h;
    h.port.feed(QByteArray(FrameReceiver::MaxPending, '\x01'));
    EXPECT_TRUE(h.fakeUi.messages.isEmpty()) << "a full buffer is still kept";
    EXPECT_EQ(h.serin.size(), FrameReceiver::MaxPending);

    h.port.feed(QByteArray(10, '\x01'));
    EXPECT_EQ(h.fakeUi.messages, QStringList{"Communication Error !"});
    EXPECT_EQ(h.fakeUi.beeps, 1);
    EXPECT_TRUE(h.serin.isEmpty());

    // The tail of the dropped run goes quietly up to its FD; then all is normal.
    h.port.feed(QByteArray(50, '\x02') + hexBytes("FD FE FE 00 66 04 01 02 FD"));
    EXPECT_EQ(h.fakeUi.messages.size(), 1);
    EXPECT_EQ(h.rec.calls, QStringList{"GetMode 04 01 02"});
}

TEST(Receive, OverlongFrameInOneEventIsDroppedWithOneError)
{
    LinkHarness h;
    QByteArray junk = hexBytes("FE FE 00 66 1A 05") + QByteArray(FrameReceiver::MaxPending, '\x11');
    h.port.feed(junk + hexBytes("FD FE FE 00 66 04 01 02 FD"));
    EXPECT_EQ(h.fakeUi.messages, QStringList{"Communication Error !"});
    EXPECT_EQ(h.rec.calls, QStringList{"GetMode 04 01 02"});
}

TEST(FrameBody, RepairsAndRejects)
{
    struct Case {
        const char* frame;
        bool ok;
        const char* raw;
    } cases[] = {
        {"FE FE 00 66 04 01 02 FD", true, "04 01 02"},
        {"FE 00 66 04 01 02 FD", true, "04 01 02"},
        {"FC FE 00 66 04 FD", true, "04"},
        {"FE FE FE 00 66 04 FD", true, "66 04"},  // addresses are not checked
        {"FE FE 00 66 FD", true, ""},
        {"FE FD", true, ""},
        {"FD", false, ""},
        {"66 00 04 FD", false, ""},
    };
    for (const Case& c : cases) {
        QByteArray raw = "unchanged";
        EXPECT_EQ(frameBody(hexBytes(c.frame), raw), c.ok) << c.frame;
        if (c.ok) {
            EXPECT_EQ(raw, hexBytes(c.raw)) << c.frame;
        }
    }
}

// Each frame's addresses go with it, and only the radio's frames to us are
// counted: not our echoes, not another station's frames, not the radio's
// answers to another controller.
TEST(Receive, AddressesAreHandedOnAndOnlyTheRadiosFramesToUsCount)
{
    FakeUi fakeUi;
    setUi(&fakeUi);
    FakeSerialPort port;
    QByteArray serin;
    QStringList seen;
    FrameReceiver* self = nullptr;
    FrameReceiver rx(serin, {[&] { return port.readAll(); }, [&] { return port.bytesAvailable(); }},
                     [&](const QString& hexText, const QByteArray&) {
                         seen << QStringLiteral("%1>%2 %3")
                                     .arg(self->sender(), 2, 16, QChar(u'0'))
                                     .arg(self->destination(), 2, 16, QChar(u'0'))
                                     .arg(hexText);
                     });
    self = &rx;
    QObject::connect(&port, &SerialPort::dataAvailable, [&] { rx.dataAvailable(); });
    port.feed(hexBytes("FE FE 66 00 04 FD FE FE 00 66 04 01 02 FD FE FE E0 66 04 05 01 FD "
                       "FE FE 66 E0 04 FD FE FE 00 66 FB FD FE FE E0 66 FB FD FE FE 00 66 01 03 01 FD "
                       "FE FE 00 64 04 03 01 FD FE FE 00 64 FB FD"));
    EXPECT_EQ(seen, (QStringList{"00>66 04", "66>00 04 01 02", "66>e0 04 05 01", "e0>66 04", "66>00 FB",
                                 "66>e0 FB", "66>00 01 03 01", "64>00 04 03 01", "64>00 FB"}));
    EXPECT_EQ(rx.framesFromRadioToUs(), 3u);
    EXPECT_EQ(rx.sender(), -1);
    EXPECT_EQ(rx.destination(), -1);
    setUi(nullptr);
}

// The bytes of the radio's frames to us count as they arrive, so a reply
// coming in pieces is heard before it is whole: those of a frame still
// arriving as soon as its addresses say it is from the radio to us, each
// byte once. Our echoes, frames to another controller or from another
// station, and a start that is no frame count nothing; a frame that stops
// short counts nothing more while no byte comes.
TEST(Receive, BytesOfTheRadiosFramesToUsCountAsTheyArrive)
{
    const struct {
        const char* name;
        QList<const char*> pieces;
        QList<int> counts;  // after each piece
    } cases[] = {
        {"a reply in pieces", {"FE", "FE 00", "66", "1A 00 00", "01 FF FD"}, {0, 0, 4, 7, 10}},
        {"a whole reply", {"FE FE 00 66 1A 06 01 FD"}, {8}},
        {"a lost first FE", {"FE 00 66 04", "01 02 FD"}, {4, 7}},
        {"collision bytes before it", {"FC FC FE FE 00 66", "FB FD"}, {6, 8}},
        {"a reply and the start of the next", {"FE FE 00 66 FB FD FE FE", "00 66 04", "01 02 FD"}, {6, 11, 14}},
        {"a reply stalled halfway", {"FE FE 00 66 1A 00", "", ""}, {6, 6, 6}},
        {"our echo in pieces", {"FE FE 66", "00 1A 00 00", "01 FD"}, {0, 0, 0}},
        {"to another controller", {"FE FE E0 66 1A", "00 FD"}, {0, 0}},
        {"from another station", {"FE FE 00 64 FB", "FD"}, {0, 0}},
        {"noise before the preamble", {"00 FE FE 00 66 04", "01 02 FD"}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkHarness h;
        QList<int> counts;
        for (const char* piece : c.pieces) {
            h.port.feed(hexBytes(piece));
            if (*piece == '\0')
                h.rx.dataAvailable();  // an event that brings nothing
            counts << int(h.rx.bytesFromRadioToUs());
        }
        EXPECT_EQ(counts, c.counts);
    }
}
