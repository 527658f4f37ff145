// Every answer fills only what it answers: a sweep's reply goes to the cell
// the sweep asked about, and only once the radio confirmed that cell's mode
// and filter (or AGC selection); a late or unconfirmed reply fills nothing
// and the cell is named; a write sends a cell's value only where the radio
// confirmed the cell. A page takes no edits while its own sweep runs.
#include "PageFixture.h"

#include "LostAnswers.h"
#include "UserInput.h"
#include "mainwindow/TabPanel.h"
#include "pages/filter_agc/FilterGrid.h"

#include <QLabel>

#include <functional>

namespace {

class AnswerMatching : public PageFixture {
protected:
    void SetUp() override
    {
        attachRadio();
        seedDistinctWidths();
        // Each AGC cell's time constant is its own number, 1-12.
        for (int cell = 1; cell <= 12; ++cell)
            simTime(agcMode(cell), agcSelection(cell)) = quint8(cell < 10 ? cell : 0x10 + cell - 10);
        operatorPresses();
    }
    static quint8 agcMode(int cell) { return quint8(QList<int>{3, 4, 1, 2}[(cell - 1) / 3]); }
    static quint8 agcSelection(int cell) { return quint8((cell - 1) % 3 + 1); }

    // The operator presses the Filter key at every prompt; `atPrompt` runs
    // first, with the prompt's number (1-3).
    void operatorPresses(std::function<void(int)> atPrompt = {})
    {
        prompt = 0;
        fakeUi.onMessageBox = [this, atPrompt](const QString& text) {
            if (!text.contains(u"'Filter' on TRX"))
                return;
            ++prompt;
            if (atPrompt)
                atPrompt(prompt);
            sim.pressFilter();
        };
    }
    // Runs `then` right after the frame with this body is written the
    // `nth` time (1 = first), inside its wait.
    void afterWrite(const char* bodyHex, int nth, std::function<void()> then)
    {
        const QString body = QString::fromLatin1(bodyHex);
        auto seen = std::make_shared<int>(0);
        auto previous = line->onWrite;
        line->onWrite = [=, this](const QByteArray& bytes) {
            if (previous)
                previous(bytes);
            if (writtenBodies().constLast() == body && ++*seen == nth)
                then();
        };
    }
    QStringList noAnswerMessages() const { return fakeUi.messages.filter(u"No answer"_qs); }

    int prompt = 0;
};

const QString SilentRadio = QStringLiteral(
    "No answer from the transceiver. Check that it is on, its CI-V address is 66h and its CI-V baud rate "
    "matches Preferences.");

}  // namespace

// The operator's Filter key reported: each Data cell gets its own filter's
// width. The report lost: the sweep asks the radio for its mode and filter
// and still reads the right cell. Those answers lost too: the prompt's cell
// keeps what it held and is named; no other cell changes.
TEST_F(AnswerMatching, ADataPromptWhoseReportIsLostFillsNoOtherCell)
{
    const int cellOfPrompt[] = {11, 12, 10};  // the key steps filter 1 -> 2 -> 3 -> 1
    for (int lostAt = 1; lostAt <= 3; ++lostAt)
        for (bool answersLost : {false, true}) {
            SCOPED_TRACE(testing::Message() << "prompt " << lostAt << (answersLost ? ", 04 lost" : ""));
            for (int cell = 1; cell <= 12; ++cell)
                width(cell).setListIndex(1);
            window->known = KnownValues();
            fakeUi.messages.clear();
            keepAnswers(sim);
            operatorPresses([&](int p) {
                if (p != lostAt)
                    return;
                loseNextReport(sim);  // the key's
                if (answersLost)
                    loseAnswers(sim, {"04"}, 2);
            });

            press("PushRead2");

            const int missing = answersLost ? cellOfPrompt[lostAt - 1] : 0;
            const int expected[] = {0x16, 0x07, 0x04, 0x31, 0x09, 0x04, 0x34, 0x05, 0x22, 20, 9, 40};
            for (int cell = 1; cell <= 12; ++cell) {
                const int bcd = expected[cell - 1];
                const int want = cell == missing ? 1 : (cell > 9 ? bcd : (bcd >> 4) * 10 + (bcd & 0x0F));
                EXPECT_EQ(width(cell).listIndex(), want) << "cell " << cell;
                EXPECT_EQ(window->known.known(widthKey(cell)), cell != missing) << "cell " << cell;
            }
            if (answersLost) {
                // The cell held a narrow width, so it shows no shape to ask for.
                EXPECT_EQ(noAnswerMessages(), QStringList{u"No answer for: Filter widths "_qs + filterCellName(missing) +
                                                          u". Read again to complete the page."_qs});
            } else {
                EXPECT_TRUE(noAnswerMessages().isEmpty()) << noAnswerMessages().join(u" | ").toStdString();
            }
        }
}

// After a clean read the user sets new Data widths; the write's key report
// and the answers about it are lost at one prompt: that cell is not written
// (and named), every other Data cell gets its own width, none another's.
TEST_F(AnswerMatching, AWriteSendsADataWidthOnlyToTheFilterTheRadioConfirmed)
{
    press("PushRead2");
    const int cellOfPrompt[] = {11, 12, 10};
    for (int lostAt = 1; lostAt <= 3; ++lostAt) {
        SCOPED_TRACE(testing::Message() << "prompt " << lostAt);
        simWidth(1, 1, 1) = 0x20, simWidth(1, 1, 2) = 0x09, simWidth(1, 1, 3) = 0x40;
        choose(width(10), 30);
        choose(width(11), 5);
        choose(width(12), 35);
        fakeUi.messages.clear();
        operatorPresses([&](int p) {
            if (p != lostAt)
                return;
            loseNextReport(sim);
            loseAnswers(sim, {"04"}, 2);
        });

        press("PushWrite2");

        const int missing = cellOfPrompt[lostAt - 1];
        EXPECT_EQ(simWidth(1, 1, 1), missing == 10 ? 0x20 : 0x30);
        EXPECT_EQ(simWidth(1, 1, 2), missing == 11 ? 0x09 : 0x05);
        EXPECT_EQ(simWidth(1, 1, 3), missing == 12 ? 0x40 : 0x35);
        EXPECT_EQ(notSent(), u"Not sent to the TRX:\nFilter Witdth: The TRX did not confirm its mode and filter for "_qs +
                                 filterCellName(missing) + u"; their values were not sent."_qs);
        keepAnswers(sim);
    }
}

// Another sweep's button pressed during a sweep is refused, and the running
// sweep's answers still land where they belong.
TEST_F(AnswerMatching, ASweepRefusedDuringAnotherLeavesItsAnswersAlone)
{
    operatorPresses([this](int p) {
        if (p == 1)
            press("PushRead3");
    });
    press("PushRead2");
    EXPECT_EQ(width(10).listIndex(), 20);
    EXPECT_EQ(width(11).listIndex(), 9);
    EXPECT_EQ(width(12).listIndex(), 40);
    EXPECT_TRUE(noAnswerMessages().isEmpty()) << noAnswerMessages().join(u" | ").toStdString();
    EXPECT_FALSE(writtenBodies().contains(u"16 12"_qs)) << "the AGC sweep did not run";
}

// A mode report the radio cannot have sent (a filter 12) confirms nothing,
// though its digits would read as the mode and filter the sweep set.
TEST_F(AnswerMatching, AGarbledModeReportConfirmsNothing)
{
    RadioSelection& s = window->radioSelection;
    s.begin();
    s.change(RadioSelection::Setting::Mode, RadioSelection::modeValue(2, 2));  // AM filter 2
    s.ask(RadioSelection::Reply::Time, 11);
    receive(u"04 01 12"_qs);
    EXPECT_FALSE(s.confirmed());
    receive(u"04 02 02"_qs);
    EXPECT_TRUE(s.confirmed());
    s.end();
}

// A reply that comes after the sweep has changed the radio again fills
// nothing, though the cell it would name by the new selection is asked about
// next: the late cell is named, the others hold the radio's values.
TEST_F(AnswerMatching, AReplyLateForItsWaitFillsNothingAndIsNamed)
{
    // The AGC read: RTTY Slow's answer comes during the SSB mode frame's wait.
    loseNthAnswers(sim, "1A 04", {6});
    afterWrite("06 01 02", 1, [this] { line->feed(fromRadio(u"1A 04 06"_qs)); });
    press("PushRead3");
    for (int cell = 1; cell <= 12; ++cell) {
        if (cell == 6)
            EXPECT_FALSE(window->known.known(agcKey(cell)));
        else
            EXPECT_EQ(agc(cell).listIndex(), cell) << "cell " << cell;
    }
    EXPECT_NE(agc(7).listIndex(), 6) << "SSB Fast, asked next, holds its own";
    EXPECT_EQ(noAnswerMessages(), QStringList{"No answer for: AGC times RTTY Slow. Read again to complete the page."});

    // The filter read: CW 2's width comes during the CW 3 mode frame's wait.
    fakeUi.messages.clear();
    window->known = KnownValues();
    loseNthAnswers(sim, "1A 03", {2});
    afterWrite("06 03 03", 1, [this] { line->feed(fromRadio(u"1A 03 07"_qs)); });
    press("PushRead2");
    EXPECT_EQ(width(3).listIndex(), 4) << "CW 3 keeps its own width";
    EXPECT_FALSE(window->known.known(widthKey(2)));
    EXPECT_EQ(noAnswerMessages(), QStringList{"No answer for: Filter widths CW 2. Read again to complete the page."});
}

// The late echo of our own time-constant frame, or a stray reply, during the
// next row of the AGC write changes no cell, and the next row goes out with
// the grid's own values.
TEST_F(AnswerMatching, ALateEchoOrReplyDuringAWriteChangesNothing)
{
    press("PushDefault3");
    const QList<int> before = [this] {
        QList<int> v;
        for (int cell = 1; cell <= 12; ++cell)
            v << agc(cell).listIndex();
        return v;
    }();
    afterWrite("01 01 02", 1, [this] {
        line->feed(QByteArray::fromHex("FEFE66001A0406FD"));  // our RTTY Slow frame's echo, late
        line->feed(fromRadio(u"1A 04 02"_qs));
    });
    press("PushWrite3");
    for (int cell = 1; cell <= 12; ++cell)
        EXPECT_EQ(agc(cell).listIndex(), before[cell - 1]) << "cell " << cell;
    EXPECT_EQ(simTime(1, 3), 0x13) << "SSB Slow as the grid holds it";
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u" | ").toStdString();
}

// A second read of a page read before, on a line that loses some answers,
// names exactly the lost ones: a value known from the first read is no
// answer to the second.
TEST_F(AnswerMatching, ASecondReadOnALossyLineNamesExactlyTheLostAnswers)
{
    press("PushRead3");
    ASSERT_TRUE(noAnswerMessages().isEmpty());
    loseNthAnswers(sim, "1A 04", {2, 7, 12});
    press("PushRead3");
    EXPECT_EQ(noAnswerMessages(),
              QStringList{"No answer for: AGC times CW Mid, SSB Fast, AM Slow. Read again to complete the page."});
}

// In a Read all where one page heard nothing, the radio is not called
// silent: the page's stop note says what it missed.
TEST_F(AnswerMatching, AReadAllWithOneSilentPageShowsNoSilentRadioBox)
{
    QLabel& barText = window->control<QLabel>(u"StaticBarText");
    loseAnswersWhile(sim, [&barText] { return barText.text() == u"Reading AGC ..."; });
    window->TRCVRReadallfromTRX_Action();
    EXPECT_FALSE(fakeUi.messages.contains(SilentRadio));
    EXPECT_TRUE(fakeUi.messages.contains(
        u"Not sent to the TRX:\nAGC Time: The TRX did not report its mode; nothing was changed."_qs))
        << fakeUi.messages.join(u" | ").toStdString();

    // A command that heard nothing at all says so, and lists nothing else.
    fakeUi.messages.clear();
    loseEveryAnswer(sim);
    press("PushRead7");
    EXPECT_EQ(fakeUi.messages, QStringList{SilentRadio});
}

// While a page's sweep waits for the operator, the page takes no edits from
// the user's mouse and keys (refused with a beep); another page does.
TEST_F(AnswerMatching, ThePageBeingSweptTakesNoEdits)
{
    window->control<TabPanel>(u"TabMain").setValue(1);
    showActive(*window);
    press("PushDefault2");
    knowEveryCell();
    int widthSeen = -1, agcSeen = -1;
    bool sharpSeen = false, tabMoved = false;
    int beepsBefore = 0;
    operatorPresses([&](int p) {
        if (p != 1)
            return;
        beepsBefore = fakeUi.beeps;
        const bool sharp1 = sharp(1).isChecked();
        const int width1 = width(1).listIndex();
        clickInto(sharp(1));
        width(1).setFocus();
        QTest::keyClick(&width(1), Qt::Key_Down);
        sharpSeen = sharp(1).isChecked() != sharp1;
        widthSeen = width(1).listIndex() - width1;
        QTest::keyClick(&width(1), Qt::Key_Tab);
        tabMoved = !width(1).hasFocus();
        const int agc1 = agc(1).listIndex();
        QTest::keyClick(&agc(1), Qt::Key_Down);
        agcSeen = agc(1).listIndex() - agc1;
    });
    press("PushWrite2");
    EXPECT_FALSE(sharpSeen);
    EXPECT_EQ(widthSeen, 0);
    EXPECT_EQ(agcSeen, 1) << "another page is editable";
    EXPECT_TRUE(tabMoved) << "Tab still moves the focus";
    EXPECT_GE(fakeUi.beeps - beepsBefore, 2);
    EXPECT_EQ(simWidth(3, 0, 1), 0x16) << "CW 1 as the Reset left it";
    // Once the sweep is over the page is the user's again.
    const bool sharp1 = sharp(1).isChecked();
    clickInto(sharp(1));
    EXPECT_NE(sharp(1).isChecked(), sharp1);
}

// A close puts the radio back, but never waits much more than 2 s for it: on
// a line that has stopped taking frames the program still ends.
TEST_F(AnswerMatching, PuttingTheRadioBackAtACloseTakesAtMostAboutTwoSeconds)
{
    int closedAt = -1;
    clock.pumps = 0;
    auto radioPump = clock.onPump;
    clock.onPump = [&, radioPump] {
        radioPump();
        if (clock.pumps == 20 && closedAt < 0) {
            closedAt = clock.pumps;
            line->held = true;
            window->quitting = true;
        }
    };
    press("PushRead3");
    EXPECT_GT(closedAt, 0);
    EXPECT_LE(clock.pumps - closedAt, 2 * 60 + 2);
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u" | ").toStdString();
    window->quitting = false;
    line->held = false;
}
