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
#include "pages/filter_agc/WindowFilterGrid.h"

#include <QLabel>
#include <QRegularExpression>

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

    // A read of the Filter page whose prompts `operatorAtPrompts` answers,
    // with the Data cells set to index 1 first. Every width a Data cell
    // shows on the way that is not the radio's (`radioWidth`, Data 1-3)
    // fails; then only the cell of `onFilter` keeps index 1, unknown, and
    // is the one named.
    void readTakesOnlyTheRadiosDataWidths(const int (&radioWidth)[3], int onFilter,
                                          const std::function<void()>& operatorAtPrompts)
    {
        for (int cell = 10; cell <= 12; ++cell)
            width(cell).setListIndex(1);
        window->known = KnownValues();
        fakeUi.messages.clear();
        QList<QMetaObject::Connection> watches;
        QStringList foreign;
        for (int cell = 10; cell <= 12; ++cell)
            watches << QObject::connect(&width(cell), &PopupMenu::change, [&, cell] {
                if (width(cell).listIndex() != radioWidth[cell - 10])
                    foreign << QStringLiteral("cell %1 showed %2").arg(cell).arg(width(cell).listIndex());
            });
        operatorAtPrompts();
        press("PushRead2");
        for (const auto& watch : std::as_const(watches))
            QObject::disconnect(watch);
        EXPECT_TRUE(foreign.isEmpty()) << foreign.join(u", ").toStdString();
        for (int filter = 1; filter <= 3; ++filter) {
            const int cell = FilterRowData + filter;
            EXPECT_EQ(width(cell).listIndex(), filter == onFilter ? 1 : radioWidth[filter - 1]) << "cell " << cell;
            EXPECT_EQ(window->known.known(widthKey(cell)), filter != onFilter) << "cell " << cell;
        }
        EXPECT_EQ(noAnswerMessages(), QStringList{u"No answer for: Filter widths Data "_qs + QString::number(onFilter)
                                                  + u". Read again to complete the page."_qs});
    }

    // The radio's FB to the first frame whose body starts with `lateHex`
    // comes late: right after the first frame `lostHex` is written, and that
    // frame never reaches the radio (the change it makes is lost).
    void lateAcceptanceThenLostChange(const QString& lateHex, const QString& lostHex)
    {
        auto late = std::make_shared<bool>(false);
        loseAnswersWhere(sim, [late, lateHex](const QByteArray& body) {
            if (*late || !QString::fromLatin1(body.toHex(' ').toUpper()).startsWith(lateHex))
                return false;
            *late = true;
            return true;
        });
        auto lost = std::make_shared<bool>(false);
        line->onWrite = [this, lost, lostHex, radio = line->onWrite](const QByteArray& bytes) {
            if (!*lost && writtenBodies().constLast() == lostHex) {
                *lost = true;
                receive(u"FB"_qs);
                return;
            }
            radio(bytes);
        };
    }
    // Runs one sweep with a late FB and a lost change (above), then lets
    // the radio hear every frame again.
    void pressWithLateAcceptance(const char* button, const char* lateHex, const char* lostHex)
    {
        const auto radio = line->onWrite;
        lateAcceptanceThenLostChange(QString::fromLatin1(lateHex), QString::fromLatin1(lostHex));
        press(button);
        line->onWrite = radio;
        keepAnswers(sim);
    }

    int prompt = 0;
};

const QString SilentRadio = QStringLiteral(
    "No answer from the transceiver. Check that it is on, its CI-V address is 66h and its CI-V baud rate "
    "matches Preferences.");

}  // namespace

// The operator's Filter key reported: each Data cell gets its own filter's
// width. The report lost: the radio's answer to 04 alone is no second
// witness, and with those answers lost too there is none at all; either
// way the prompt's cell keeps what it held and is named, and no other cell
// changes.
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

            const int missing = cellOfPrompt[lostAt - 1];
            const int expected[] = {0x16, 0x07, 0x04, 0x31, 0x09, 0x04, 0x34, 0x05, 0x22, 20, 9, 40};
            for (int cell = 1; cell <= 12; ++cell) {
                const int bcd = expected[cell - 1];
                const int want = cell == missing ? 1 : (cell > 9 ? bcd : (bcd >> 4) * 10 + (bcd & 0x0F));
                EXPECT_EQ(width(cell).listIndex(), want) << "cell " << cell;
                EXPECT_EQ(window->known.known(widthKey(cell)), cell != missing) << "cell " << cell;
            }
            // The cell held a narrow width, so it shows no shape to ask for.
            EXPECT_EQ(noAnswerMessages(), QStringList{u"No answer for: Filter widths "_qs + filterCellName(missing) +
                                                      u". Read again to complete the page."_qs});
        }
}

// At one prompt the radio's report of the key arrives changed by the line
// into another filter of the same mode (on Data 1, it reads 01 01 02): the
// radio's answer to the sweep's 04 names the filter it is on, so the prompt
// takes no cell. The read never shows a Data cell another filter's width and
// names the cell of the filter the radio was on; the write sends that cell
// nothing and lists it, and no filter of the radio gets another cell's value.
TEST_F(AnswerMatching, AFilterReportGarbledIntoAnotherFilterTakesNoCell)
{
    const int radioWidth[] = {20, 9, 40};  // Data 1-3 as the radio holds them
    const quint8 newWidth[] = {0x30, 0x05, 0x35};
    for (int garbledAt = 1; garbledAt <= 3; ++garbledAt) {
        // The key steps the radio 1 -> 2 -> 3 -> 1; the report names the
        // filter after the one the radio is on.
        const int onFilter = garbledAt % 3 + 1, reported = onFilter % 3 + 1;
        SCOPED_TRACE(testing::Message() << "prompt " << garbledAt << ": on " << onFilter << ", reported " << reported);
        const QString missedCell = u"Data "_qs + QString::number(onFilter);
        const auto garbledKey = [&] {
            operatorPresses();
            fakeUi.onMessageBox = [&, previous = fakeUi.onMessageBox](const QString& text) {
                if (!text.contains(u"'Filter' on TRX") || prompt + 1 != garbledAt)
                    return previous(text);
                ++prompt;
                sim.filter = quint8(onFilter);
                line->feed(fromRadio(QStringLiteral("01 01 0%1").arg(reported)));
            };
        };

        // The read, every width a Data cell shows on the way recorded.
        seedDistinctWidths();
        line->written.clear();
        readTakesOnlyTheRadiosDataWidths(radioWidth, onFilter, garbledKey);
        const QStringList frames = writtenBodies();
        EXPECT_EQ(frames.mid(frames.indexOf(u"1A 06 01"_qs)).count(u"04"_qs), 3) << "one question per prompt";

        // The write of new widths, after a clean read.
        operatorPresses();
        press("PushRead2");
        for (int filter = 1; filter <= 3; ++filter)
            choose(width(FilterRowData + filter), newWidth[filter - 1] / 16 * 10 + newWidth[filter - 1] % 16);
        fakeUi.messages.clear();
        garbledKey();
        press("PushWrite2");
        for (quint8 filter = 1; filter <= 3; ++filter) {
            const quint8 before = quint8(radioWidth[filter - 1] / 10 * 16 + radioWidth[filter - 1] % 10);
            EXPECT_EQ(simWidth(1, 1, filter), filter == onFilter ? before : newWidth[filter - 1])
                << "Data " << int(filter);
        }
        EXPECT_EQ(notSent(),
                  u"Not sent to the TRX:\nFilter Witdth: The TRX did not confirm its mode and filter for "_qs +
                      missedCell + u"; their values were not sent."_qs);
    }
}

// At one prompt the operator presses MODE after the Filter key, and the
// radio goes to LSB (its data filter): the key's report, the radio's last,
// and its answer to the sweep's 04 name LSB, not the sweep's USB, so the
// prompt takes no cell. At the next prompt the operator goes back to USB.
// The read never shows a Data cell LSB's width and names the cell of the
// filter the radio was on; the write sends that cell nothing and lists it;
// no LSB filter changes, and the radio ends in its mode and filter as before.
TEST_F(AnswerMatching, AModeChangedAtAPromptTakesNoCell)
{
    const int radioWidth[] = {20, 9, 40};  // USB-D filters 1-3 as the radio holds them
    const quint8 lsbWidth[] = {0x12, 0x03, 0x25};
    const quint8 newWidth[] = {0x30, 0x05, 0x35};
    auto lsbValues = [this] {
        QMap<int, quint8> lsb;
        for (auto it = sim.widths.cbegin(); it != sim.widths.cend(); ++it)
            if (it.key() / 100 == 0)
                lsb.insert(it.key(), it.value());
        for (auto it = sim.shapes.cbegin(); it != sim.shapes.cend(); ++it)
            if (it.key() / 100 == 0)
                lsb.insert(1000 + it.key(), it.value());
        return lsb;
    };
    for (int modeAt = 1; modeAt <= 3; ++modeAt) {
        // The key steps the radio 1 -> 2 -> 3 -> 1.
        const int onFilter = modeAt % 3 + 1;
        SCOPED_TRACE(testing::Message() << "MODE at prompt " << modeAt << ", on filter " << onFilter);
        const QString missedCell = u"Data "_qs + QString::number(onFilter);
        const quint8 modeBefore = sim.mode, filterBefore = sim.filter;
        const auto modeKey = [&] {
            prompt = 0;
            fakeUi.onMessageBox = [this, modeAt](const QString& text) {
                if (!text.contains(u"'Filter' on TRX"))
                    return;
                ++prompt;
                if (prompt == modeAt + 1)
                    sim.selectMode(0x01);
                sim.pressFilter();
                if (prompt == modeAt)
                    sim.selectMode(0x00);
            };
        };
        seedDistinctWidths();
        for (quint8 f = 1; f <= 3; ++f)
            simWidth(0, 1, f) = lsbWidth[f - 1];
        const QMap<int, quint8> lsbBefore = lsbValues();

        // The read, every width a Data cell shows on the way recorded.
        readTakesOnlyTheRadiosDataWidths(radioWidth, onFilter, modeKey);
        EXPECT_EQ(sim.mode, modeBefore);
        EXPECT_EQ(sim.filter, filterBefore);

        // The write of new widths, after a clean read.
        operatorPresses();
        press("PushRead2");
        for (int filter = 1; filter <= 3; ++filter)
            choose(width(FilterRowData + filter), newWidth[filter - 1] / 16 * 10 + newWidth[filter - 1] % 16);
        fakeUi.messages.clear();
        modeKey();
        press("PushWrite2");
        for (quint8 filter = 1; filter <= 3; ++filter) {
            const quint8 before = quint8(radioWidth[filter - 1] / 10 * 16 + radioWidth[filter - 1] % 10);
            EXPECT_EQ(simWidth(1, 1, filter), filter == onFilter ? before : newWidth[filter - 1])
                << "Data " << int(filter);
        }
        EXPECT_EQ(lsbValues(), lsbBefore) << "no LSB filter changed";
        EXPECT_EQ(notSent(),
                  u"Not sent to the TRX:\nFilter Witdth: The TRX did not confirm its mode and filter for "_qs +
                      missedCell + u"; their values were not sent."_qs);
        EXPECT_EQ(sim.mode, modeBefore);
        EXPECT_EQ(sim.filter, filterBefore);
        operatorPresses();
    }
}

// The second key's report and the radio's answers to the question after it
// come late, while the third prompt is up; the third key's report is lost.
// Together they name filter 3, where the radio was, not filter 1, where it
// is: the answer came before the sweep asked, so it settles no key. Neither
// Data 3 nor Data 1 takes a width, both are named, and a write after the
// read leaves the radio's Data filters as they were.
TEST_F(AnswerMatching, AnEarlierQuestionsLateAnswerSettlesNoFilterKey)
{
    const QMap<int, quint8> widths = sim.widths, shapes = sim.shapes;
    auto secondPrompt = std::make_shared<bool>(false);
    loseAnswersWhere(sim, [secondPrompt](const QByteArray& body) { return *secondPrompt && body == "\x04"; });
    operatorPresses([this, secondPrompt](int prompt) {
        *secondPrompt = prompt == 2;
        if (prompt == 3) {
            line->feed(fromRadio(u"01 01 03"_qs));
            line->feed(fromRadio(u"04 01 03"_qs));
        }
        if (prompt >= 2)
            sim.faults.drop = 1;  // the key's report
    });

    press("PushRead2");

    EXPECT_TRUE(window->known.known(widthKey(11)));
    EXPECT_FALSE(window->known.known(widthKey(12)));
    EXPECT_FALSE(window->known.known(widthKey(10)));
    EXPECT_EQ(noAnswerMessages(),
              QStringList{u"No answer for: Filter widths Data 1, Data 3. Read again to complete the page."_qs});

    keepAnswers(sim);
    operatorPresses();
    fakeUi.messages.clear();
    press("PushWrite2");
    EXPECT_EQ(sim.widths, widths);
    EXPECT_EQ(sim.shapes, shapes);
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
// silent: the page's cells are named with the read's other missing answers,
// and nothing is listed as not sent (a read sends no values).
TEST_F(AnswerMatching, AReadAllWithOneSilentPageShowsNoSilentRadioBox)
{
    QLabel& barText = window->control<QLabel>(u"StaticBarText");
    loseAnswersWhile(sim, [&barText] { return barText.text() == u"Reading AGC ..."; });
    window->TRCVRReadallfromTRX_Action();
    EXPECT_EQ(fakeUi.messages.filter(u"'Filter' on TRX"_qs).size(), 3);
    EXPECT_EQ(fakeUi.messages.filter(QRegularExpression(u"^(?!Press)"_qs)),
              QStringList{u"No answer for: AGC times CW Fast, CW Mid, CW Slow, RTTY Fast, RTTY Mid, RTTY Slow, SSB Fast, "
                          "SSB Mid, SSB Slow, AM Fast, AM Mid, AM Slow. Read again to complete the page."_qs});
    EXPECT_TRUE(bar().isHidden());

    // A command that heard nothing at all says so, and lists nothing else.
    fakeUi.messages.clear();
    loseEveryAnswer(sim);
    press("PushRead7");
    EXPECT_EQ(fakeUi.messages, QStringList{SilentRadio});
}

// A read whose sweep stops at its opening (the radio's answer to its first
// question lost twice) changes nothing on the radio, and its page's cells
// are named in the read's one "No answer for:" message, after the missing
// answers of the pages before it; nothing is listed as not sent.
TEST_F(AnswerMatching, AReadStoppedAtItsOpeningNamesItsCellsWithTheOtherMissingAnswers)
{
    press("PushDefault2");
    press("PushDefault3");
    const QMap<int, quint8> widths = sim.widths, shapes = sim.shapes, times = sim.agcTimes;
    QLabel& barText = window->control<QLabel>(u"StaticBarText");
    const struct {
        const char* what;
        const char* reading;   // the page's status text
        const char* question;  // its opening's first
        const char* named;
    } cases[] = {
        {"Filter", "Reading Filters ...", "1A 05 36",
         "Filter widths CW 1, CW 2, CW 3, RTTY 1, RTTY 2, RTTY 3, SSB 1, SSB 2, SSB 3, Data 1, Data 2, Data 3; "
         "Filter shapes CW 1, CW 2, CW 3, RTTY, SSB, Data 1"},
        {"AGC", "Reading AGC ...", "04",
         "AGC times CW Fast, CW Mid, CW Slow, RTTY Fast, RTTY Mid, RTTY Slow, SSB Fast, SSB Mid, SSB Slow, AM Fast, "
         "AM Mid, AM Slow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keepAnswers(sim);
        const QByteArray channel = QByteArray::fromHex("1A000015"), question = QByteArray::fromHex(c.question);
        loseAnswersWhere(sim, [&](const QByteArray& body) {
            return body == channel || (body == question && barText.text() == QLatin1String(c.reading));
        });
        fakeUi.messages.clear();
        line->written.clear();

        window->TRCVRReadallfromTRX_Action();

        const QStringList messages = fakeUi.messages.filter(QRegularExpression(u"^(?!Press)"_qs));
        EXPECT_EQ(messages, QStringList{u"No answer for: Memory channels 15; "_qs + QLatin1String(c.named) +
                                        u". Read again to complete the pages."_qs});
        EXPECT_EQ(sim.widths, widths);
        EXPECT_EQ(sim.shapes, shapes);
        EXPECT_EQ(sim.agcTimes, times);
        EXPECT_TRUE(bar().isHidden());
    }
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

namespace {

struct LateCase {
    const char* button;
    const char* lateHex;  // the frame whose FB comes late
    const char* lostHex;  // the change that never reaches the radio
};

}  // namespace

// An FB names no frame. When the FB to an earlier frame comes only after
// the next change was sent and that change was lost, the late FB confirms
// nothing: the sweep asks the radio, which is still where it was, so a
// read names the cell and fills nothing, and a write sends nothing of it.
// The lost change is always the second CW cell's (CW Mid, CW 2), or CW 1's
// when the late FB is the filter read's opening's.
class LateAcceptance : public AnswerMatching {
protected:
    void checkLateAcceptance(const LateCase& c)
    {
        SCOPED_TRACE(testing::Message() << c.button << ": FB of " << c.lateHex << " late, " << c.lostHex << " lost");
        fakeUi.messages.clear();
        window->known = KnownValues();
        const QString button = QString::fromLatin1(c.button);
        if (button == u"PushRead3") {
            for (int cell = 1; cell <= 12; ++cell)
                agc(cell).setListIndex(0);
            pressWithLateAcceptance(c.button, c.lateHex, c.lostHex);
            for (int cell = 1; cell <= 12; ++cell)
                EXPECT_EQ(agc(cell).listIndex(), cell == 2 ? 0 : cell) << "cell " << cell;
            EXPECT_FALSE(window->known.known(agcKey(2)));
            EXPECT_EQ(noAnswerMessages(),
                      QStringList{"No answer for: AGC times CW Mid. Read again to complete the page."});
        } else if (button == u"PushWrite3") {
            press("PushDefault3");
            choose(agc(1), 10);
            choose(agc(2), 11);
            simTime(3, 1) = 0x01, simTime(3, 2) = 0x02;
            pressWithLateAcceptance(c.button, c.lateHex, c.lostHex);
            EXPECT_EQ(simTime(3, 1), 0x10) << "CW Fast gets its own time, not CW Mid's";
            EXPECT_EQ(simTime(3, 2), 0x02) << "CW Mid's never left";
            EXPECT_EQ(notSent(), "Not sent to the TRX:\nAGC Time: The TRX did not confirm its mode and AGC setting "
                                 "for CW Mid; their values were not sent.");
        } else if (button == u"PushRead2") {
            const int cell = QString::fromLatin1(c.lostHex).endsWith(u"01") ? 1 : 2;
            for (int i = 1; i <= 12; ++i)
                width(i).setListIndex(1);
            pressWithLateAcceptance(c.button, c.lateHex, c.lostHex);
            const int expected[] = {16, 7, 4, 31, 9, 4, 34, 5, 22, 20, 9, 40};
            for (int i = 1; i <= 12; ++i)
                EXPECT_EQ(width(i).listIndex(), i == cell ? 1 : expected[i - 1]) << "cell " << i;
            EXPECT_FALSE(window->known.known(widthKey(cell)));
            EXPECT_FALSE(WindowFilterGrid(*window).known({cell, true})) << "no rule completes a shape it never heard";
            const QString name = u"CW "_qs + QString::number(cell);
            EXPECT_EQ(noAnswerMessages(), QStringList{u"No answer for: Filter widths "_qs + name + u"; Filter shapes "_qs +
                                                      name + u". Read again to complete the page."_qs});
        } else {
            press("PushRead2");
            choose(width(1), 30);
            choose(width(2), 5);
            fakeUi.messages.clear();
            pressWithLateAcceptance(c.button, c.lateHex, c.lostHex);
            EXPECT_EQ(simWidth(3, 0, 1), 0x30) << "CW 1 gets its own width, not CW 2's";
            EXPECT_EQ(simWidth(3, 0, 2), 0x07) << "CW 2's never left";
            EXPECT_EQ(notSent(), "Not sent to the TRX:\nFilter Witdth: The TRX did not confirm its mode and filter "
                                 "for CW 2; their values were not sent.");
        }
    }
};

TEST_F(LateAcceptance, ALateAcceptanceOfAnEarlierChangeConfirmsNoLostChange)
{
    const LateCase cases[] = {
        {"PushRead3", "16 12 01", "16 12 02"},
        {"PushWrite3", "16 12 01", "16 12 02"},
        {"PushRead2", "06 03 01", "06 03 02"},
        {"PushWrite2", "01 03 01", "01 03 02"},
    };
    for (const LateCase& c : cases)
        checkLateAcceptance(c);
}

// The frames that set a value (a width, a shape, a time, the opening's
// settings) owe an FB as a change does; a sweep that did not count them
// would take their late FB for the next change's.
TEST_F(LateAcceptance, ASweepCountsItsValueFramesSoTheirLateAcceptanceConfirmsNoChange)
{
    const LateCase cases[] = {
        {"PushRead2", "16 49 00", "06 03 01"},
        {"PushWrite3", "1A 04 ", "16 12 02"},
        {"PushWrite2", "1A 08 ", "01 03 02"},
    };
    for (const LateCase& c : cases)
        checkLateAcceptance(c);
}

// The operator presses Filter twice at a prompt: the radio reports both
// filters, and the last one decides which Data cell the replies fill and
// which gets the write's values. A cell the presses skipped is named by the
// read and listed by the write; no cell gets another filter's value.
TEST_F(AnswerMatching, ADoublePressAtAPromptFillsOrWritesTheCellOfTheLastReportedFilter)
{
    const QList<int> patterns[] = {{2, 2, 2}, {1, 2, 1}, {2, 2, 1}, {1, 1, 2}};  // presses at each prompt
    const int radioWidth[] = {20, 9, 40};  // Data 1-3 as the radio holds them
    press("PushRead2");
    for (const QList<int>& presses : patterns) {
        SCOPED_TRACE(testing::Message() << "presses " << presses[0] << presses[1] << presses[2]);
        // The sweep puts the radio on filter 1; each press steps it on.
        QSet<int> reached;
        for (int filter = 1, p = 0; p < 3; ++p)
            reached.insert(filter = (filter - 1 + presses[p]) % 3 + 1);
        QStringList skipped;
        for (int filter = 1; filter <= 3; ++filter)
            if (!reached.contains(filter))
                skipped << u"Data "_qs + QString::number(filter);
        const auto pressAsPlanned = [&](int p) {
            for (int extra = 1; extra < presses[p - 1]; ++extra)
                sim.pressFilter();
        };

        // The read.
        operatorPresses(pressAsPlanned);
        for (int cell = 10; cell <= 12; ++cell)
            width(cell).setListIndex(1);
        window->known = KnownValues();
        fakeUi.messages.clear();
        press("PushRead2");
        for (int filter = 1; filter <= 3; ++filter) {
            const int cell = FilterRowData + filter;
            EXPECT_EQ(width(cell).listIndex(), reached.contains(filter) ? radioWidth[filter - 1] : 1) << "cell " << cell;
            EXPECT_EQ(window->known.known(widthKey(cell)), reached.contains(filter)) << "cell " << cell;
        }
        EXPECT_EQ(noAnswerMessages(),
                  skipped.isEmpty() ? QStringList()
                                    : QStringList{u"No answer for: Filter widths "_qs + skipped.join(u", ") +
                                                  u". Read again to complete the page."_qs});

        // The write of new widths.
        simWidth(1, 1, 1) = 0x20, simWidth(1, 1, 2) = 0x09, simWidth(1, 1, 3) = 0x40;
        choose(width(10), 30);
        choose(width(11), 5);
        choose(width(12), 35);
        fakeUi.messages.clear();
        operatorPresses(pressAsPlanned);
        press("PushWrite2");
        EXPECT_EQ(simWidth(1, 1, 1), reached.contains(1) ? 0x30 : 0x20);
        EXPECT_EQ(simWidth(1, 1, 2), reached.contains(2) ? 0x05 : 0x09);
        EXPECT_EQ(simWidth(1, 1, 3), reached.contains(3) ? 0x35 : 0x40);
        EXPECT_EQ(notSent(), skipped.isEmpty()
                                 ? QString()
                                 : u"Not sent to the TRX:\nFilter Witdth: The TRX did not confirm its mode and filter "
                                   u"for "_qs + skipped.join(u", ") + u"; their values were not sent."_qs);
        simWidth(1, 1, 1) = 0x20, simWidth(1, 1, 2) = 0x09, simWidth(1, 1, 3) = 0x40;
    }
}

// A close puts the radio back within about 2 s also on a line that still
// takes frames, only slowly: each frame leaves a while after the one before
// it, well inside the port's own 2 s bound, so only the close's deadline
// ends the putting back.
TEST_F(AnswerMatching, PuttingTheRadioBackOnASlowLineEndsAboutTwoSecondsAfterTheClose)
{
    constexpr int TicksPerFrame = 45;
    int closedAt = -1, writtenAtClose = 0, sinceLastLeft = 0;
    clock.pumps = 0;
    auto radioPump = clock.onPump;
    clock.onPump = [&, radioPump] {
        radioPump();
        if (closedAt < 0 && writtenBodies().contains(u"06 03 02"_qs)) {
            closedAt = clock.pumps;
            writtenAtClose = int(line->written.size());
            line->held = true;
            window->quitting = true;
        }
        // The slow line: one frame leaves every TicksPerFrame ticks.
        if (closedAt >= 0 && !line->queued.isEmpty() && ++sinceLastLeft >= TicksPerFrame) {
            sinceLastLeft = 0;
            const QByteArray bytes = line->queued.takeFirst();
            if (line->onWrite)
                line->onWrite(bytes);
        }
    };
    press("PushRead2");
    ASSERT_GT(closedAt, 0);
    EXPECT_GE(line->written.size() - writtenAtClose, 2) << "the putting back began";
    EXPECT_LE(clock.pumps - closedAt, 2 * 60 + 2);
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << "no port failure: " << fakeUi.messages.join(u" | ").toStdString();
    clock.onPump = radioPump;
    line->release();
    window->quitting = false;
}
