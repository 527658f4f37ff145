// "Read from TRX", "Write to TRX" and "Reset" of the CW/RTTY page against the
// radio simulator on the fake port and the fake clock.
#include "CwPageFixture.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// What the bar showed when each frame was written.
struct BarAtWrite {
    int value;
    int maximum;
    bool visible;
    bool operator==(const BarAtWrite&) const = default;
};

QString hexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

}  // namespace

class CwActions : public CwPage {
protected:
    // Records the bar at every write, before the radio hears the frame.
    void recordBar()
    {
        auto radioHears = line->onWrite;
        line->onWrite = [this, radioHears](const QByteArray& bytes) {
            bars.push_back({bar().value(), bar().maximum(), !bar().isHidden()});
            if (radioHears)
                radioHears(bytes);
        };
    }
    // Puts every popup on a row other than `avoid` gives for it.
    void moveEveryPopupAwayFrom(const QMap<QString, int>& avoid)
    {
        for (const CwItem& item : CWItemTable())
            if (!item.isText()) {
                auto& p = popup(item.control);
                p.setListIndex((avoid.value(QString::fromLatin1(item.control)) + 1) % p.listCount());
            }
    }
    // The page shows these values: keyer texts, QSO text and popup rows.
    void expectPage(const QStringList& keyers, const QString& qso, const QMap<QString, int>& rows)
    {
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(edit("EditCW", n).text(), keyers[n - 1]) << n;
        EXPECT_EQ(edit("EditQSO").text(), qso);
        for (auto it = rows.begin(); it != rows.end(); ++it)
            EXPECT_EQ(popup(it.key().toLatin1().constData()).listIndex(), it.value()) << qPrintable(it.key());
    }

    QList<BarAtWrite> bars;
};

namespace {

// The radio's CW/RTTY state after the standard fixture and ReadScript, as
// the page's rows.
const char* const ReadScript = R"(
1A 02 02 "  UR 5NN  "
1A 05 52 04
1A 05 53 12 34
1A 05 56 60
1A 05 57 45
1A 05 58 03
1A 05 59 01
1A 05 61 01
1A 05 62 04
1A 05 63 01
1A 05 64 01
1A 05 65 02
1A 05 66 01
1A 05 67 01
1A 05 68 01
1A 05 69 01
1A 05 76 01 30
16 49 01
)";

const QMap<QString, int> RadioRows{
    {"PopCWAbv", 2}, {"PopInc", 3}, {"PopRepeat", 59}, {"PopRatio", 17}, {"PopRise", 3},
    {"PopPolartity", 1}, {"PopKeyerType", 2}, {"PopUpDown", 1}, {"PopRYFilterWidth", 4}, {"PopTwin", 1},
    {"PopMark", 1}, {"PopShift", 2}, {"PopRTTYKey", 1}, {"PopUSOS", 1}, {"PopNewLine", 1}, {"PopScreen", 1},
    {"PopBKDelay", 110}, {"PopRYFilter", 1},
};
const QStringList RadioKeyers{"CQ TEST CQ TEST DE ICOM ICOM", "UR 5NN", "CFM TU", "QRZ?"};

const QStringList ReadRequests{
    "1A 02 01", "1A 02 02", "1A 02 03", "1A 02 04", "1A 05 51", "1A 05 52", "1A 05 53", "1A 05 56",
    "1A 05 57", "1A 05 58", "1A 05 59", "1A 05 60", "1A 05 61", "1A 05 76", "1A 05 62", "1A 05 63",
    "1A 05 64", "1A 05 65", "1A 05 66", "1A 05 67", "1A 05 68", "1A 05 69", "16 49",
};

// The bar before each of the 23 frames: k after the k-th frame's wait.
QList<BarAtWrite> steppingBar()
{
    QList<BarAtWrite> bars;
    for (int k = 0; k < 23; ++k)
        bars.push_back({k, 23, true});
    return bars;
}

}  // namespace

TEST_F(CwActions, ReadAsksInItsOrderAndFillsThePage)
{
    attachRadio();
    QString error;
    ASSERT_TRUE(sim.applyScript(QString::fromLatin1(ReadScript), &error)) << error.toStdString();
    moveEveryPopupAwayFrom(RadioRows);
    edit("EditQSO").setText("77");
    recordBar();

    press("PushRead4");

    EXPECT_EQ(sim.heardHex(), ReadRequests);
    expectPage(RadioKeyers, "1234", RadioRows);
    EXPECT_EQ(bars, steppingBar());
    EXPECT_EQ(bar().value(), 23);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    // tacks ticks after every frame, on the toolkit's allowance.
    EXPECT_EQ(clock.pumps, 23 * 6);
    EXPECT_EQ(clock.allowances, QList<int>(23 * 6, -1));
    EXPECT_TRUE(window->PortIsOpen);
}

TEST_F(CwActions, ReadWhenThePortCannotOpenSendsNothing)
{
    line->openError = SerialPort::PortNotFound;
    recordBar();
    press("PushRead4");
    press("PushWrite4");
    EXPECT_TRUE(line->written.isEmpty());
    EXPECT_TRUE(bars.isEmpty());
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 0);
    EXPECT_EQ(fakeUi.messages.size(), 2) << "OpenPort reports each failure itself";
    EXPECT_EQ(clock.pumps, 0);
}

TEST_F(CwActions, RepliesThatNeverComeOrComeLateLeaveOrSetTheirControls)
{
    attachRadio();
    press("PushDefault4");
    const QStringList reset = pageState(*window);

    loseEveryAnswer(sim);  // the radio stays silent; only the bus echoes
    press("PushRead4");
    EXPECT_EQ(pageState(*window), reset);
    EXPECT_EQ(line->written.size(), 23);

    // Replies nine ticks late land in later waits; the last request has no
    // later frame, and its reply still sets its control when it comes.
    keepAnswers(sim);
    sim.faults.delay = 9;
    ASSERT_TRUE(sim.applyScript("16 49 00\n1A 05 51 04"));
    press("PushRead4");
    EXPECT_EQ(popup("PopCWAbv").listIndex(), 4);
    radio->deliverAll();
    EXPECT_EQ(popup("PopRYFilter").listIndex(), 0);
}

TEST_F(CwActions, WriteSendsEveryValueInItsOrderAndTheEchoesLeaveThePageAsItWas)
{
    attachRadio();
    knowPage(*window);
    recordBar();
    edit("EditCW", 1).setText("  CQ TEST  ");
    edit("EditCW", 2).setText("");
    edit("EditCW", 3).setText("   ");
    edit("EditCW", 4).setText("QRZ?");
    edit("EditQSO").setText("");
    const QMap<QString, int> rows{
        {"PopCWAbv", 4}, {"PopInc", 3}, {"PopRepeat", 59}, {"PopKeyerType", 1}, {"PopRatio", 17},
        {"PopUpDown", 1}, {"PopPolartity", 1}, {"PopBKDelay", 110}, {"PopRise", 2}, {"PopMark", 0},
        {"PopShift", 2}, {"PopRTTYKey", 1}, {"PopUSOS", 0}, {"PopNewLine", 1}, {"PopScreen", 1},
        {"PopRYFilterWidth", 3}, {"PopTwin", 0}, {"PopRYFilter", 1},
    };
    for (auto it = rows.begin(); it != rows.end(); ++it)
        popup(it.key().toLatin1().constData()).setListIndex(it.value());

    press("PushWrite4");

    EXPECT_EQ(sim.heardHex(), (QStringList{
                                  "1A 02 01 43 51 20 54 45 53 54", "1A 02 02 20", "1A 02 03 20",
                                  "1A 02 04 51 52 5A 3F", "1A 05 51 04", "1A 05 52 04", "1A 05 53 00 01",
                                  "1A 05 56 60", "1A 05 60 01", "1A 05 57 45", "1A 05 61 01", "1A 05 59 01",
                                  "1A 05 76 01 30", "1A 05 58 02", "1A 05 64 00", "1A 05 65 02", "1A 05 66 01",
                                  "1A 05 67 00", "1A 05 68 01", "1A 05 69 01", "1A 05 62 03", "1A 05 63 00",
                                  "16 49 01",
                              }));
    // The radio took them.
    EXPECT_EQ(sim.keyer[1], "CQ TEST");
    EXPECT_EQ(sim.keyer[2], " ");
    EXPECT_EQ(hexOf(sim.items[53]), "00 01");
    EXPECT_EQ(hexOf(sim.items[76]), "01 30");
    EXPECT_EQ(sim.rttyFilter, 0x01);
    // The echoes of our own frames change nothing: the page shows what it
    // sent from.
    expectPage({"  CQ TEST  ", "", "   ", "QRZ?"}, "1", rows);
    EXPECT_EQ(bars, steppingBar());
    EXPECT_EQ(bar().value(), 23);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_EQ(clock.pumps, 23 * 6);
}

TEST_F(CwActions, QsoNumberZeroOrNoNumberGoesOutAsOne)
{
    attachRadio();
    knowPage(*window);
    const struct {
        const char* text;
        const char* frame;
        const char* after;  // the field after the write; the echo changes nothing
    } cases[] = {
        {"", "1A 05 53 00 01", "1"},
        {"0000", "1A 05 53 00 01", "1"},
        {"abc", "1A 05 53 00 01", "1"},  // only a loaded file can hold such a text
        {"12ab", "1A 05 53 00 12", "12ab"},
        {"5", "1A 05 53 00 05", "5"},
        {"123", "1A 05 53 01 23", "123"},
        {"9999", "1A 05 53 99 99", "9999"},
    };
    for (const auto& c : cases) {
        edit("EditQSO").setText(QString::fromLatin1(c.text));
        sim.heard.clear();
        press("PushWrite4");
        ASSERT_EQ(sim.heard.size(), 23) << c.text;
        EXPECT_EQ(sim.heardHex()[6], c.frame) << c.text;
        EXPECT_EQ(edit("EditQSO").text(), QString::fromLatin1(c.after)) << c.text;
    }
}

TEST_F(CwActions, ResetThenWriteThenReadBringsTheResetValuesBack)
{
    attachRadio();
    press("PushDefault4");
    const QStringList reset = pageState(*window);
    press("PushWrite4");
    EXPECT_EQ(pageState(*window), reset);

    for (int n = 1; n <= 4; ++n)
        edit("EditCW", n).setText("X");
    edit("EditQSO").setText("42");
    moveEveryPopupAwayFrom({});
    press("PushRead4");
    EXPECT_EQ(pageState(*window), reset);
}

TEST_F(CwActions, ResetSetsTheFixedValuesAndSendsNothing)
{
    press("PushDefault4");
    expectPage({"CQ TEST CQ TEST DE ICOM ICOM", "UR 5NN* BK", "CFM TU", "QRZ?"}, "001",
        {{"PopKeyerType", 2}, {"PopUpDown", 0}, {"PopBKDelay", 55}, {"PopRatio", 2}, {"PopPolartity", 0},
            {"PopRise", 1}, {"PopInc", 1}, {"PopCWAbv", 0}, {"PopRepeat", 2}, {"PopMark", 2}, {"PopShift", 0},
            {"PopRTTYKey", 0}, {"PopUSOS", 1}, {"PopScreen", 0}, {"PopNewLine", 0}, {"PopRYFilterWidth", 0},
            {"PopRYFilter", 1}, {"PopTwin", 1}});
    EXPECT_EQ(popup("PopBKDelay").text(), "7.5");
    EXPECT_EQ(popup("PopRepeat").text(), "3");
    EXPECT_EQ(popup("PopRatio").text(), "1:3.0");
    EXPECT_EQ(popup("PopInc").text(), "M2");
    EXPECT_TRUE(line->written.isEmpty());
    EXPECT_FALSE(line->calls.contains("open"));
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 0);
}

TEST_F(CwActions, ClosingTheWindowDuringAWriteStopsIt)
{
    attachRadio();
    knowPage(*window);
    auto radioHears = line->onWrite;
    line->onWrite = [&](const QByteArray& bytes) {
        radioHears(bytes);
        if (line->written.size() == 5)
            window->quitting = true;
    };
    press("PushWrite4");
    EXPECT_EQ(line->written.size(), 5);
    EXPECT_EQ(fakeUi.beeps, 0);
}
