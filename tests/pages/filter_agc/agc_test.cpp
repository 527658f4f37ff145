// The AGC page: its decoders, Reset, and both sweeps against the radio
// simulator; and what all four sweeps do when the port cannot be opened or
// the window closes under them.
#include "PageFixture.h"

namespace {

class AgcPage : public PageFixture {
protected:
    void setGrid(const QList<int>& values)
    {
        for (int cell = 1; cell <= 12; ++cell)
            agc(cell).setListIndex(values[cell - 1]);
    }
    QList<int> grid() const
    {
        QList<int> values;
        for (int cell = 1; cell <= 12; ++cell)
            values << agc(cell).listIndex();
        return values;
    }
};

const quint8 rowModes[] = {0x03, 0x04, 0x01, 0x02};

}  // namespace

TEST_F(AgcPage, SelectionFollowsThreeFieldFramesOnly)
{
    const struct {
        const char* hexText;
        int AGCx;
    } cases[] = {{"16 12", 3}, {"16 12 02", 2}, {"16 12 01 02", 2}, {"16 12 01", 1}};
    window->AGCx = 3;
    for (const auto& c : cases) {
        const int before = window->AGCx;
        window->GetAGCx(QString::fromLatin1(c.hexText));
        EXPECT_EQ(window->AGCx, c.AGCx) << c.hexText << " from " << before;
    }
}

// A time reply fills the cell the sweep asked about, only while the radio has
// confirmed both the row's mode and the AGC selection; whatever names no item
// changes nothing.
TEST_F(AgcPage, TimeRepliesFillOnlyTheCellAskedAboutOnceTheRadioConfirmedIt)
{
    const struct {
        const char* hexText;
        Selection selection;
        bool agcConfirmed;
        int asked;
        int cell;  // 0: no cell changes
        int value;
    } cases[] = {
        {"1A 04 13", Confirmed, true, 9, 9, 13},
        {"1A 04 00", Confirmed, true, 10, 10, 0},
        {"1A 04 07", Confirmed, true, 2, 2, 7},
        {"1A 04 07", Confirmed, false, 2, 0, 0},
        {"1A 04 07", Unconfirmed, true, 2, 0, 0},
        {"1A 04 07", ChangedSince, true, 2, 0, 0},
        {"1A 04 07", NoSweep, true, 2, 0, 0},
        {"1A 04 05 00", Confirmed, true, 1, 0, 0},
        {"1A 04", Confirmed, true, 1, 0, 0},
        {"1A 04 14", Confirmed, true, 12, 0, 0},  // beyond the fourteen items
    };
    for (const auto& c : cases) {
        setGrid(QList<int>(12, 11));
        // The row's mode, then the AGC selection; the radio confirms the
        // mode as `selection` says and the selection by its answer.
        RadioSelection& s = window->radioSelection;
        if (c.selection != NoSweep) {
            s.begin();
            s.change(RadioSelection::Setting::Mode, RadioSelection::modeValue(1, 2));
            if (c.selection != Unconfirmed)
                s.acknowledged(true);
            s.change(RadioSelection::Setting::Agc, 2);
            if (c.agcConfirmed)
                s.reported(RadioSelection::Setting::Agc, 2);
            s.ask(RadioSelection::Reply::Time, c.asked);
            if (c.selection == ChangedSince)
                s.change(RadioSelection::Setting::Agc, 3);
        }
        window->GetAGCTime(QString::fromLatin1(c.hexText));
        for (int cell = 1; cell <= 12; ++cell)
            EXPECT_EQ(agc(cell).listIndex(), cell == c.cell ? c.value : 11)
                << c.hexText << " asked " << c.asked << " selection " << c.selection << " cell " << cell;
        s.end();
    }
}

TEST_F(AgcPage, ResetSetsTheTableValuesAndSendsNothing)
{
    setGrid(QList<int>(12, 13));
    press("PushDefault3");
    EXPECT_EQ(grid(), (QList<int>{1, 4, 6, 1, 4, 6, 3, 8, 13, 8, 10, 12}));
    EXPECT_EQ(agc(9).text(), "6");
    EXPECT_EQ(agc(12).text(), "7");
    EXPECT_TRUE(line->written.isEmpty());
}

TEST_F(AgcPage, ReadWalksTwelveSettingsAndRestoresModeFilterAndSelection)
{
    attachRadio();
    for (int r = 0; r < 4; ++r)
        for (quint8 a = 1; a <= 3; ++a)
            simTime(rowModes[r], a) = static_cast<quint8>(((3 * r + a) / 10) * 16 + (3 * r + a) % 10);
    simTime(0x02, 3) = 0x00;  // AM slow "Off"
    sim.mode = 0x00;          // LSB filter 3, Slow
    sim.filter = 0x03;
    sim.agc = 0x03;

    press("PushRead3");

    QStringList expected = {"04", "16 12", "1A 06"};
    for (const char* mode : {"03", "04", "01", "02"}) {
        expected << QStringLiteral("06 %1 02").arg(mode);
        for (int a = 1; a <= 3; ++a)
            expected << QStringLiteral("16 12 0%1").arg(a) << "1A 04";
    }
    expected << "06 00 03" << "16 12 03";
    EXPECT_EQ(writtenBodies(), expected);
    EXPECT_EQ(clock.pumps, 32 * 6) << "no wait after the last frame";
    EXPECT_EQ(grid(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_EQ(bar().maximum(), 31);
    EXPECT_EQ(bar().value(), 31);
    EXPECT_TRUE(bar().isHidden());

    EXPECT_EQ(sim.mode, 0x00);
    EXPECT_EQ(sim.filter, 0x03);
    EXPECT_EQ(sim.agc, 0x03);
    settle();
    EXPECT_EQ(window->modex, 0);
    EXPECT_EQ(window->filterx, 3);
    EXPECT_EQ(window->AGCx, 3) << "the echo of the last frame, after the action";
}

TEST_F(AgcPage, WriteSendsTheCellsInOrderAsBcd)
{
    attachRadio();
    const QList<int> values = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13};
    setGrid(values);
    knowEveryCell();

    press("PushWrite3");

    const QStringList frames = writtenBodies();
    QStringList expected = {"04", "16 12", "1A 06"};
    const char* bcd[] = {"00", "01", "02", "03", "04", "05", "06", "07", "09", "10", "12", "13"};
    for (int r = 0; r < 4; ++r) {
        expected << QStringLiteral("01 0%1 02").arg(rowModes[r]);
        for (int a = 1; a <= 3; ++a)
            expected << QStringLiteral("16 12 0%1").arg(a) << QStringLiteral("1A 04 %1").arg(bcd[3 * r + a - 1]);
    }
    expected << "06 01 02" << "16 12 02";
    EXPECT_EQ(frames, expected);
    for (int r = 0; r < 4; ++r)
        for (quint8 a = 1; a <= 3; ++a)
            EXPECT_EQ(QString::number(simTime(rowModes[r], a), 16).rightJustified(2, u'0'), bcd[3 * r + a - 1])
                << r << " " << a;
    EXPECT_EQ(grid(), values) << "the echoes put back what each cell held";
    EXPECT_EQ(sim.mode, 0x01);
    EXPECT_EQ(sim.agc, 0x02);
    EXPECT_EQ(clock.pumps, 32 * 6);
    EXPECT_EQ(fakeUi.beeps, 1);
}

// The rows' mode frames leave data mode: a sweep begun in data mode turns
// it on again after the mode, before the AGC selection; begun without, it
// sends no data-mode frame.
TEST_F(AgcPage, ASweepBegunInDataModeTurnsItBackOn)
{
    attachRadio();
    knowEveryCell();
    for (const char* button : {"PushRead3", "PushWrite3"})
        for (quint8 data : {0x01, 0x00}) {
            SCOPED_TRACE(testing::Message() << button << " data " << int(data));
            line->written.clear();
            sim.mode = 0x00, sim.filter = 0x03, sim.data = data, sim.agc = 0x01;
            press(button);
            const QStringList frames = writtenBodies();
            EXPECT_EQ(frames.mid(0, 3), (QStringList{"04", "16 12", "1A 06"}));
            QStringList closing = {"06 00 03", "16 12 01"};
            if (data)
                closing.insert(1, "1A 06 01");
            EXPECT_EQ(frames.mid(31), closing);
            EXPECT_EQ(sim.mode, 0x00);
            EXPECT_EQ(sim.filter, 0x03);
            EXPECT_EQ(sim.data, data);
            EXPECT_EQ(sim.agc, 0x01);
            EXPECT_EQ(bar().value(), 31);
        }
}

// A popup with no item selected (a file's date or text leaves -1) has no
// number to send: that one frame stays unsent and is listed at the end,
// without going out as a request; the bar steps and the sweep ends as usual.
TEST_F(AgcPage, WriteListsACellWithoutSelection)
{
    attachRadio();
    setGrid(QList<int>(12, 2));
    knowEveryCell();
    agc(5).setListIndex(-1);
    const quint8 radioValue = simTime(0x04, 2);
    const quint8 modeBefore = sim.mode, filterBefore = sim.filter;
    press("PushWrite3");
    const QStringList frames = writtenBodies();
    ASSERT_EQ(frames.size(), 32);
    EXPECT_EQ(frames.mid(11, 4), (QStringList{"16 12 01", "1A 04 02", "16 12 02", "16 12 03"}));
    EXPECT_EQ(fakeUi.messages, QStringList{"Not sent to the TRX:\nAGC time RTTY Mid: \"\" has no selection"});
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_EQ(simTime(0x04, 2), radioValue) << "the radio's value stays";
    EXPECT_EQ(bar().value(), 31);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(sim.mode, modeBefore) << "the radio is put back";
    EXPECT_EQ(sim.filter, filterBefore);
}

// A radio that never answers tells no sweep what to put back: each asks its
// first question twice and stops there, changing nothing. The silent radio
// is told once; a write also says what it left unsent and why (a read
// sends no values).
TEST_F(AgcPage, SilentRadioGetsNoChangingFrame)
{
    press("PushDefault2");
    press("PushDefault3");
    const QString noAnswer = QStringLiteral(
        "No answer from the transceiver. Check that it is on, its CI-V address is 66h and its CI-V baud rate "
        "matches Preferences.");
    const struct {
        const char* button;
        const char* request;
        const char* note;
    } cases[] = {
        {"PushRead2", "1A 05 36", nullptr},
        {"PushWrite2", "1A 05 36", "Filter Witdth: The TRX did not report its CI-V Transceive setting"},
        {"PushRead3", "04", nullptr},
        {"PushWrite3", "04", "AGC Time: The TRX did not report its mode"},
    };
    for (const auto& c : cases) {
        line->written.clear();
        fakeUi.messages.clear();
        press(c.button);
        EXPECT_EQ(writtenBodies(), QStringList(2, c.request)) << c.button;
        QStringList messages{noAnswer};
        if (c.note)
            messages << u"Not sent to the TRX:\n"_qs + QLatin1String(c.note) + u"; nothing was changed."_qs;
        EXPECT_EQ(fakeUi.messages, messages) << c.button;
        EXPECT_TRUE(bar().isHidden()) << c.button;
    }
    EXPECT_EQ(grid(), (QList<int>{1, 4, 6, 1, 4, 6, 3, 8, 13, 8, 10, 12}));
    EXPECT_EQ(fakeUi.beeps, 0);
}

TEST_F(AgcPage, NoPortNoFrameNoBarNoBeep)
{
    line->openError = SerialPort::PortNotFound;
    const int designMaximum = bar().maximum();
    for (const char* button : {"PushRead2", "PushWrite2", "PushRead3", "PushWrite3"}) {
        fakeUi.messages.clear();
        press(button);
        EXPECT_TRUE(line->written.isEmpty()) << button;
        EXPECT_TRUE(bar().isHidden()) << button;
        EXPECT_EQ(bar().maximum(), designMaximum) << button;
        EXPECT_EQ(fakeUi.beeps, 0) << button;
        EXPECT_EQ(fakeUi.messages.size(), 1) << button << ": only the port's own message";
    }
}

// Closing the window during a wait ends the sweep there: no prompt comes up
// over a window that is gone, and a sweep that had changed the radio puts it
// back first (its closing frames); one still asking changed nothing.
TEST_F(AgcPage, ClosingTheWindowEndsASweepAndPutsTheRadioBack)
{
    int closeAt = 0;
    clock.onPump = [&] {
        if (clock.pumps == closeAt)
            window->quitting = true;
    };
    attachRadio();
    knowEveryCell();
    fakeUi.onMessageBox = [this](const QString&) { sim.pressFilter(); };
    const struct {
        const char* button;
        int closeAt;  // pump
        int frames;
    } cases[] = {
        {"PushRead2", 20, 4},            // in the opening's questions
        {"PushWrite2", 20, 4},
        {"PushRead3", 20, 4 + 2},        // after the first row's mode: mode and AGC back
        {"PushWrite3", 20, 4 + 2},
        {"PushRead2", 30 * 6 - 2, 30 + 3},  // in the wait before the first prompt
    };
    for (const auto& c : cases) {
        line->written.clear();
        clock.pumps = 0;
        closeAt = c.closeAt;
        window->quitting = false;
        sim.mode = 0x00, sim.filter = 0x03, sim.agc = 0x01, sim.rttyFilter = 0x01;
        press(c.button);
        EXPECT_EQ(line->written.size(), c.frames) << c.button;
        EXPECT_EQ(sim.mode, 0x00) << c.button;
        EXPECT_EQ(sim.filter, 0x03) << c.button;
        EXPECT_EQ(sim.agc, 0x01) << c.button;
        EXPECT_EQ(sim.rttyFilter, 0x01) << c.button;
        EXPECT_TRUE(fakeUi.messages.isEmpty()) << c.button;
        EXPECT_EQ(fakeUi.beeps, 0) << c.button;
    }
    window->quitting = false;
}
