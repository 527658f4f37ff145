// The Audio page against the radio simulator: reading, writing with the
// limiter's frame sent last without a wait, the echoes and the decoder.
#include "PageFixture.h"

namespace {

const int kWireOrder[] = {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 77, 73, 74, 75, 54, 55};

QString request(int item) { return QStringLiteral("FE FE 66 00 1A 05 %1 FD").arg(item); }
QByteArray frameBytes(const char* hexText) { return QByteArray::fromHex(QByteArray(hexText).replace(' ', "")); }

}  // namespace

using AudioPage = PageFixture;

TEST_F(AudioPage, ReadRequestsTheItemsInWireOrderAndFillsThePage)
{
    QList<int> barValues;
    clock.onPump = [&] {
        barValues << bar().value();
        EXPECT_EQ(bar().maximum(), 19);
        EXPECT_FALSE(bar().isHidden());
    };
    attachRadio();
    press("PushRead7");

    QStringList expected;
    for (int item : kWireOrder)
        expected << request(item);
    EXPECT_EQ(written(), expected);
    EXPECT_EQ(clock.pumps, 19 * 6);
    EXPECT_EQ(barValues.first(), 0);
    EXPECT_EQ(barValues.last(), 18);
    EXPECT_EQ(bar().value(), 19);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 1);

    // The radio as the fixture seeds it.
    struct Want {
        int index, value;
        const char* caption;
    };
    const Want wants[] = {
        {0, 5, "5"}, {1, 3, "+3"}, {2, -5, "-5"}, {13, 50, "50%"}, {15, 12, "1.2s"}, {16, 50, "50%"}, {17, 50, "50%"},
        {14, 0, "0%"},
    };
    for (const Want& x : wants) {
        EXPECT_EQ(slider("SliderAudio", x.index).value(), x.value) << x.index;
        EXPECT_EQ(caption("StaticAudio", x.index), x.caption) << x.index;
    }
    EXPECT_EQ(popup("PopLimiter").text(), "On");
}

TEST_F(AudioPage, WriteSendsEveryItemAndTheLimiterWithoutAWait)
{
    attachRadio();
    knowPages();
    slider("SliderAudio", 0).setValue(5);
    slider("SliderAudio", 1).setValue(3);
    slider("SliderAudio", 12).setValue(5);
    slider("SliderAudio", 16).setValue(50);
    slider("SliderAudio", 15).setValue(12);
    slider("SliderAudio", 17).setValue(1);
    popup("PopLimiter").setListIndex(1);
    int pumpsAtLimiter = -1, beepsAtLimiter = -1, barAtLimiter = -1;
    auto recordLimiter = [&] {
        if (line->written.size() == 19 && pumpsAtLimiter < 0) {
            pumpsAtLimiter = clock.pumps;
            beepsAtLimiter = fakeUi.beeps;
            barAtLimiter = bar().value();
        }
    };
    const auto radioWrite = line->onWrite;
    line->onWrite = [&](const QByteArray& bytes) {
        radioWrite(bytes);
        recordLimiter();
    };
    press("PushWrite7");

    const QStringList frames = written();
    ASSERT_EQ(frames.size(), 19);
    for (int k = 0; k < 19; ++k)
        EXPECT_TRUE(frames[k].startsWith(request(kWireOrder[k]).chopped(3))) << frames[k].toStdString();
    EXPECT_EQ(frames[0], "FE FE 66 00 1A 05 38 05 FD");
    EXPECT_EQ(frames[1], "FE FE 66 00 1A 05 39 08 FD");
    EXPECT_EQ(frames[2], "FE FE 66 00 1A 05 40 05 FD");
    EXPECT_EQ(frames[12], "FE FE 66 00 1A 05 50 10 FD");
    EXPECT_EQ(frames[13], "FE FE 66 00 1A 05 77 01 28 FD");
    EXPECT_EQ(frames[14], "FE FE 66 00 1A 05 73 00 00 FD");
    EXPECT_EQ(frames[16], "FE FE 66 00 1A 05 75 12 FD");
    EXPECT_EQ(frames[17], "FE FE 66 00 1A 05 54 00 03 FD");
    EXPECT_EQ(frames[18], "FE FE 66 00 1A 05 55 01 FD");

    // Eighteen waits; the limiter's frame is followed at once by the beep.
    EXPECT_EQ(pumpsAtLimiter, 18 * 6);
    EXPECT_EQ(clock.pumps, 18 * 6);
    EXPECT_EQ(beepsAtLimiter, 0);
    EXPECT_EQ(barAtLimiter, 18);
    EXPECT_EQ(bar().maximum(), 18);
    EXPECT_EQ(bar().value(), 18);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 1);

    EXPECT_EQ(sim.items[39], frameBytes("08"));
    EXPECT_EQ(sim.items[77], frameBytes("01 28"));
    EXPECT_EQ(sim.items[55], frameBytes("01"));
}

TEST_F(AudioPage, TheLimiterEchoAfterTheWriteChangesNothing)
{
    attachRadio();
    knowPages();
    popup("PopLimiter").setListIndex(1);
    press("PushWrite7");
    // Changed before the last frame's echo came back: the echo of our own
    // frame leaves the user's change alone.
    popup("PopLimiter").setListIndex(0);
    settle();
    EXPECT_EQ(popup("PopLimiter").text(), "Off");
    EXPECT_EQ(sim.items[55], frameBytes("01")) << "the radio has what was sent";
}

TEST_F(AudioPage, TwoWritesSendTheSameFramesAndTheEchoesChangeNothing)
{
    attachRadio();
    press("PushDefault7");
    slider("SliderAudio", 4).setValue(-3);
    slider("SliderAudio", 13).setValue(1);
    slider("SliderAudio", 14).setValue(99);
    slider("SliderAudio", 15).setValue(20);
    const QStringList before = pageState();

    press("PushWrite7");
    settle();
    const QStringList first = written();
    EXPECT_EQ(pageState(), before);
    press("PushWrite7");
    settle();
    EXPECT_EQ(written().mid(19), first);
    EXPECT_EQ(pageState(), before);
}

TEST_F(AudioPage, AReadTheRadioDoesNotAnswerLeavesThePage)
{
    attachRadio();
    loseEveryAnswer(sim);  // only the bus echoes come back
    press("PushDefault7");
    const QStringList before = pageState();
    press("PushRead7");
    settle();
    EXPECT_EQ(written().size(), 19);
    EXPECT_EQ(clock.pumps, 19 * 6);
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(pageState(), before);
}

TEST_F(AudioPage, FramesOnTheLineReachTheDecoder)
{
    line->open();
    // In the order the read asks for them.
    whileAsked(itemKeys(AudioItemTable()), [&] {
        line->feed(frameBytes("FE FE 00 66 1A 05 39 10 FD FE FE 00 66 1A 05 73 01 28 FD"
                              "FE FE 00 66 1A 05 75 12 FD FE FE 00 66 1A 05 55 01 FD"));
    });
    EXPECT_EQ(slider("SliderAudio", 13).value(), 50);
    EXPECT_EQ(caption("StaticAudio", 13), "50%");
    EXPECT_EQ(slider("SliderAudio", 1).value(), 5);
    EXPECT_EQ(caption("StaticAudio", 1), "+5");
    EXPECT_EQ(slider("SliderAudio", 15).value(), 12);
    EXPECT_EQ(popup("PopLimiter").text(), "On");

    const QStringList before = pageState();
    whileAsked(itemKeys(AudioItemTable()), [&] {
        line->feed(frameBytes("FE FE 66 00 1A 05 38 FD FE FE 00 66 1A 05 73 01 FD FE FE 00 66 1A 05 38 00 05 FD"
                              "FE FE 00 66 1A 05 39 11 FD FE FE 00 66 1A 05 75 21 FD FE FE 00 66 1A 05 55 02 FD"
                              "FE FE 00 66 1A 05 54 03 00 FD FE FE 00 66 1A 05 3F 01 FD FE FE 00 66 1A 05 38 AA FD"));
    });
    EXPECT_EQ(pageState(), before);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(AudioPage, NoActionWithoutThePort)
{
    line->openError = SerialPort::PortNotFound;
    bar().setValue(7);
    for (const char* button : {"PushRead7", "PushWrite7", "PushRead6", "PushWrite6"}) {
        fakeUi.messages.clear();
        press(button);
        EXPECT_TRUE(line->written.isEmpty()) << button;
        EXPECT_EQ(fakeUi.messages, QStringList{"Can't open COM Port\n\nError 101 -  PortNotFound"}) << button;
    }
    EXPECT_EQ(fakeUi.beeps, 0);
    EXPECT_EQ(clock.pumps, 0);
    EXPECT_EQ(bar().value(), 7);
    EXPECT_EQ(bar().maximum(), 102);
    EXPECT_TRUE(bar().isHidden());
}
