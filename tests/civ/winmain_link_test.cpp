// The link on the main window: its properties follow the bus.
#include "RadioWindow.h"
#include "civ/CIVFrame.h"
#include "mainwindow/WinMain.h"

#include <gtest/gtest.h>

namespace {

QByteArray hexBytes(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// The line is open from the start: these tests speak on it directly.
struct WindowLink : RadioWindow {
    WindowLink() : RadioWindow(Port::AsStarted) { line->open(); }
};

}  // namespace

TEST_F(WindowLink, PropertiesFollowTheRadiosRepliesAndReportsNeverOurEchoes)
{
    attachRadio();
    WinMain& w = *window;
    EXPECT_TRUE(w.SendFrame(CIVFrame(0x04)));
    EXPECT_EQ(w.modex, 1);
    EXPECT_EQ(w.filterx, 2);
    w.SendFrame(CIVFrame(0x03));
    EXPECT_EQ(w.frequ, 14250000);
    w.SendFrame(CIVFrame(0x06).byte(0x03).byte(0x01));
    EXPECT_EQ(w.modex, 1) << "the echo of our own mode frame says nothing of the radio";
    EXPECT_EQ(w.filterx, 2);
    w.SendFrame(CIVFrame(0x04));
    EXPECT_EQ(w.modex, 3) << "the radio's answer";
    EXPECT_EQ(w.filterx, 1);
    w.SendFrame(CIVFrame(0x1A, 0x06).byte(0x01));
    EXPECT_FALSE(w.Datamode) << "nor the echo of a data-mode frame";
    w.SendFrame(CIVFrame(0x1A, 0x06));
    EXPECT_TRUE(w.Datamode);
    sim.pressFilter();
    w.WaitTacks();
    EXPECT_EQ(w.filterx, 2) << "the radio's report of its Filter key";
    EXPECT_TRUE(w.serin.isEmpty());
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_EQ(clock.pumps, 7 * 6);
}

// Another radio on the bus (64h) that talks to our address is not our
// radio: its FB confirms no change a sweep made, its mode, frequency and
// data-mode answers set nothing, and none of its frames counts as our
// radio's. The same frames from 66h do all of that.
TEST_F(WindowLink, AnotherRadiosFramesToUsChangeAndConfirmNothing)
{
    WinMain& w = *window;
    const char* bodies = "FB FD FE FE 00 %1 04 03 01 FD FE FE 00 %1 03 00 00 07 14 00 FD FE FE 00 %1 1A 06 01 FD";
    auto from = [&](const char* address) {
        return hexBytes((QStringLiteral("FE FE 00 %1 ").arg(QLatin1StringView(address))
                         + QString::fromLatin1(bodies).arg(QLatin1StringView(address)))
                            .toLatin1()
                            .constData());
    };
    w.radioSelection.begin();
    w.radioSelection.change(RadioSelection::Setting::Mode, RadioSelection::modeValue(3, 1));

    line->feed(from("64"));
    EXPECT_FALSE(w.radioSelection.confirmed());
    EXPECT_EQ(w.modex, 0);
    EXPECT_EQ(w.filterx, 0);
    EXPECT_EQ(w.frequ, 0);
    EXPECT_FALSE(w.Datamode);
    EXPECT_EQ(w.framesFromRadioToUs(), 0u);

    line->feed(from("66"));
    EXPECT_TRUE(w.radioSelection.confirmed());
    EXPECT_EQ(w.modex, 3);
    EXPECT_EQ(w.filterx, 1);
    EXPECT_EQ(w.frequ, 14070000);
    EXPECT_TRUE(w.Datamode);
    EXPECT_EQ(w.framesFromRadioToUs(), 4u);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(WindowLink, IncompleteFrameWaitsInSerin)
{
    line->feed(hexBytes("FE FE 00 66 04 01 02 FD FE FE 00 66 03 00 00"));
    EXPECT_EQ(window->modex, 1);
    EXPECT_EQ(window->filterx, 2);
    EXPECT_EQ(window->serin, hexBytes("FE FE 00 66 03 00 00"));
    line->feed(hexBytes("25 14 00 FD"));
    EXPECT_EQ(window->frequ, 14250000);
    EXPECT_TRUE(window->serin.isEmpty());
    line->feed(hexBytes("00 FE FE 00 66 04 03 01 FD"));
    EXPECT_EQ(fakeUi.messages, QStringList{"Communication Error !"});
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_EQ(window->modex, 1);
}

TEST_F(WindowLink, ClosingDuringAWaitEndsItAndStopsTheAction)
{
    clock.onPump = [&] {
        if (clock.pumps == 2)
            window->quitting = true;
    };
    EXPECT_TRUE(window->SendFrame(CIVFrame(0x04)));
    EXPECT_EQ(clock.pumps, 2);
    EXPECT_FALSE(window->SendFrame(CIVFrame(0x03)));
    window->WaitTacks();
    EXPECT_EQ(clock.pumps, 2);
    EXPECT_EQ(line->written.size(), 1);
}
