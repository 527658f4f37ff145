// What the filter and AGC sweeps know: a sweep changes the radio only once
// it has heard what to put back, a read lists the cells the radio did not
// answer, and a write sends only cells read, loaded, reset or edited.
#include "PageFixture.h"

#include <span>

namespace {

class SweepAnswers : public PageFixture {
protected:
    void SetUp() override
    {
        attachRadio();
        fakeUi.onMessageBox = [this](const QString& text) {
            if (text.contains(u"'Filter' on TRX"))
                sim.pressFilter();
        };
    }
    QStringList prompts() const { return fakeUi.messages.filter(u"'Filter' on TRX"_qs); }
};

struct RadioSettings {
    quint8 mode, filter, data, agc, rttyFilter;
    bool transceive;
    friend bool operator==(const RadioSettings&, const RadioSettings&) = default;
};
RadioSettings stateOf(const RadioSim& sim)
{
    return {sim.mode, sim.filter, sim.data, sim.agc, sim.rttyFilter, sim.transceive()};
}
std::ostream& operator<<(std::ostream& os, const RadioSettings& s)
{
    return os << "mode " << int(s.mode) << " filter " << int(s.filter) << " data " << int(s.data) << " agc "
              << int(s.agc) << " rtty filter " << int(s.rttyFilter) << " transceive " << s.transceive;
}

struct Question {
    const char* body;  // hex
    const char* what;  // as the note names it
};
const Question filterQuestions[] = {
    {"1A 05 36", "CI-V Transceive setting"}, {"16 49", "RTTY filter setting"}, {"04", "mode"}, {"1A 06", "data mode"}};
const Question agcQuestions[] = {{"04", "mode"}, {"16 12", "AGC setting"}, {"1A 06", "data mode"}};

// Every cell of a page, as a read names the cells it has no answer for
// (the filter grid as Reset leaves it: Data 2 and 3 narrow, without a shape).
const char* const FilterCells =
    "Filter widths CW 1, CW 2, CW 3, RTTY 1, RTTY 2, RTTY 3, SSB 1, SSB 2, SSB 3, Data 1, Data 2, Data 3; "
    "Filter shapes CW 1, CW 2, CW 3, RTTY, SSB, Data 1";
const char* const AgcCells = "AGC times CW Fast, CW Mid, CW Slow, RTTY Fast, RTTY Mid, RTTY Slow, SSB Fast, SSB Mid, "
                             "SSB Slow, AM Fast, AM Mid, AM Slow";

const QString NoAnswer = QStringLiteral(
    "No answer from the transceiver. Check that it is on, its CI-V address is 66h and its CI-V baud rate "
    "matches Preferences.");

}  // namespace

// Each question of each opening, its answer lost once: asked again, and the
// sweep runs and puts the radio back. Lost twice: the sweep stops before its
// first changing frame, the radio is as it was, and a write says why while
// a read names every cell of its page. The window's own idea of the radio
// (stale from earlier frames) plays no part.
TEST_F(SweepAnswers, OpeningAnswersLostOnceAreAskedAgainAndTwiceStopTheSweepUnchanged)
{
    struct SweepCase {
        const char* button;
        const char* page;
        std::span<const Question> questions;
        const char* cells;  // a read's: named when it stops
    };
    const SweepCase sweeps[] = {
        {"PushRead2", "Filter Witdth", filterQuestions, FilterCells},
        {"PushWrite2", "Filter Witdth", filterQuestions, nullptr},
        {"PushRead3", "AGC Time", agcQuestions, AgcCells},
        {"PushWrite3", "AGC Time", agcQuestions, nullptr},
    };
    press("PushDefault2");
    press("PushDefault3");
    // LSB-D filter 3, AGC fast, transceive off, RTTY filter on.
    sim.mode = 0x00, sim.filter = 0x03, sim.data = 0x01, sim.agc = 0x01, sim.rttyFilter = 0x01;
    sim.items[36] = QByteArray(1, '\x00');
    const RadioSettings before = stateOf(sim);
    PopupMenu& transceive = popup("PopMenu", 36);
    PopupMenu& rttyFilter = popup("PopRYFilter");

    for (const SweepCase& sweep : sweeps)
        for (size_t q = 0; q < sweep.questions.size(); ++q)
            for (int lost : {1, 2}) {
                const Question& question = sweep.questions[q];
                SCOPED_TRACE(testing::Message() << sweep.button << " lost " << lost << "x: " << question.body);
                line->written.clear();
                fakeUi.messages.clear();
                window->modex = 3, window->filterx = 1, window->Datamode = false, window->AGCx = 3;
                choose(transceive, 1);
                rttyFilter.setListIndex(0);
                window->known.forget(rttyFilterKey());
                loseAnswers(sim, {question.body}, lost);

                press(sweep.button);
                settle();

                QStringList asked;
                for (size_t i = 0; i <= q; ++i)
                    asked << sweep.questions[i].body;
                asked << question.body;
                const QStringList frames = writtenBodies();
                EXPECT_EQ(stateOf(sim), before);
                EXPECT_EQ(transceive.listIndex(), 1);
                EXPECT_EQ(rttyFilter.listIndex(), 0);
                EXPECT_TRUE(window->known.known(transceiveKey()));
                EXPECT_FALSE(window->known.known(rttyFilterKey()));
                if (lost == 2) {
                    EXPECT_EQ(frames, asked) << "nothing but the questions";
                    // The radio said nothing at all when its first answer was lost.
                    QStringList messages = q == 0 ? QStringList{NoAnswer} : QStringList();
                    if (!sweep.cells)
                        messages << QStringLiteral("Not sent to the TRX:\n%1: The TRX did not report its %2; nothing "
                                                   "was changed.")
                                        .arg(QLatin1String(sweep.page), QLatin1String(question.what));
                    else if (q > 0)
                        messages << QStringLiteral("No answer for: %1. Read again to complete the page.")
                                        .arg(QLatin1String(sweep.cells));
                    EXPECT_EQ(fakeUi.messages, messages);
                    EXPECT_TRUE(bar().isHidden());
                } else {
                    EXPECT_EQ(frames.mid(0, asked.size()), asked);
                    EXPECT_GT(frames.size(), 30);
                    EXPECT_EQ(fakeUi.messages, prompts()) << "no other message";
                }
            }
}

// An opening's setting answered twice, differently (a repeat the line
// changed, arriving during the next question), has no answer: the sweep
// stops before its first changing frame, and the control showing that
// setting keeps what it showed. The write says why; the read names its
// cells.
TEST_F(SweepAnswers, ASettingAnsweredTwiceDifferentlyStopsTheSweepUnchanged)
{
    const struct {
        const char* button;
        const char* repeat;  // what arrives after the answer
        const char* during;  // the question in whose wait it arrives
        const char* message;  // a write's; a read names its cells
    } cases[] = {
        {"PushRead2", "1A 05 36 01", "16 49", nullptr},
        {"PushWrite2", "16 49 00", "1A 06",
         "Not sent to the TRX:\nFilter Witdth: The TRX did not report its RTTY filter setting; nothing was changed."},
    };
    press("PushDefault2");
    sim.items[36] = QByteArray(1, '\x00');
    sim.rttyFilter = 0x01;
    const RadioSettings before = stateOf(sim);
    PopupMenu& transceive = popup("PopMenu", 36);
    PopupMenu& rttyFilter = popup("PopRYFilter");
    choose(transceive, 1);
    rttyFilter.setListIndex(-1);
    const auto radio = line->onWrite;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        line->written.clear();
        fakeUi.messages.clear();
        line->onWrite = [&](const QByteArray& bytes) {
            radio(bytes);
            if (writtenBodies().constLast() == QLatin1String(c.during))
                line->feed(fromRadio(QString::fromLatin1(c.repeat)));
        };
        press(c.button);
        line->onWrite = radio;

        EXPECT_EQ(writtenBodies(), (QStringList{"1A 05 36", "16 49", "04", "1A 06"})) << "nothing but the questions";
        EXPECT_EQ(stateOf(sim), before);
        EXPECT_EQ(fakeUi.messages,
                  QStringList{c.message ? QString::fromLatin1(c.message)
                                        : QStringLiteral("No answer for: %1. Read again to complete the page.")
                                              .arg(QLatin1String(FilterCells))});
        EXPECT_EQ(transceive.listIndex(), 1);
        EXPECT_EQ(rttyFilter.listIndex(), -1);
    }
}

// The settings a sweep puts back at its end (CI-V Transceive, the RTTY
// filter, the AGC selection, the mode and filter, data mode) are put back
// only as the radio said them. A reply to the sweep's question that the line
// damaged, its command intact, is that question's answer: alone, or beside
// a whole reply with another value (before it, after it, or in the next
// question's wait: another request's, its number changed), the setting has
// no answer. The sweep stops before
// its first changing frame, the radio stays as it was, the popups showing
// those settings keep what they showed, and a write says which setting the
// radio did not report while a read names its cells.
TEST_F(SweepAnswers, ADamagedReplyToASettingToPutBackLeavesItWithoutAnAnswer)
{
    struct Setting {
        const char* body;     // the question
        const char* other;    // a whole reply with another value than the radio's
        const char* next;     // the question after it, if any
        const char* what;     // as a write's note names it
        bool filters;
    };
    const Setting settings[] = {
        {"1A 05 36", "1A 05 36 00", "16 49", "CI-V Transceive setting", true},
        {"16 49", "16 49 00", "04", "RTTY filter setting", true},
        {"16 12", "16 12 03", "1A 06", "AGC setting", false},
        {"04", "04 03 02", "1A 06", "mode", true},
        {"04", "04 03 02", "16 12", "mode", false},
        {"1A 06", "1A 06 01", nullptr, "data mode", true},
        {"1A 06", "1A 06 01", nullptr, "data mode", false},
    };
    enum class Other { None, Before, After, InTheNextWait };
    press("PushDefault2");
    press("PushDefault3");
    // Transceive on, RTTY filter on, AGC mid; USB filter 2, data mode off.
    sim.items[36] = QByteArray(1, '\x01');
    sim.rttyFilter = 0x01;
    sim.agc = 0x02;
    sim.mode = 0x01, sim.filter = 0x02, sim.data = 0x00;
    const RadioSettings before = stateOf(sim);
    PopupMenu& transceive = popup("PopMenu", 36);
    PopupMenu& rttyFilter = popup("PopRYFilter");
    choose(transceive, 0);
    rttyFilter.setListIndex(-1);
    const auto radio = line->onWrite;
    // A byte more: the value the radio said can no longer be told.
    const auto damaged = [](QByteArray answer) { return answer + answer.back(); };

    for (const Setting& s : settings)
        for (const bool read : {true, false})
            for (const Other other : {Other::None, Other::Before, Other::After, Other::InTheNextWait}) {
                if (other == Other::InTheNextWait && !s.next)
                    continue;
                const char* button = s.filters ? (read ? "PushRead2" : "PushWrite2") : (read ? "PushRead3" : "PushWrite3");
                SCOPED_TRACE(testing::Message() << button << " " << s.body << " other " << int(other));
                line->written.clear();
                fakeUi.messages.clear();
                const QString body = QString::fromLatin1(s.body);
                const QByteArray otherReply = QByteArray::fromHex(QByteArray(s.other).replace(' ', ""));
                if (other == Other::Before) {
                    // The other reply in the answer's place, the damaged answer after it.
                    damageAnswers(sim, body, [&](QByteArray) { return otherReply; }, 1);
                    answerTwice(sim, body, [&](QByteArray) { return damaged(sim.answer(QByteArray::fromHex(s.body))); }, 1);
                } else {
                    damageAnswers(sim, body, damaged, 1);
                    if (other == Other::After)
                        answerTwice(sim, body, [&](QByteArray) { return otherReply; }, 1);
                }
                line->onWrite = [&](const QByteArray& bytes) {
                    radio(bytes);
                    if (other == Other::InTheNextWait && s.next && writtenBodies().constLast() == QLatin1String(s.next))
                        line->feed(fromRadio(QString::fromLatin1(s.other)));
                };
                press(button);
                line->onWrite = radio;
                keepAnswers(sim);
                settle();

                const QStringList questions = s.filters ? QStringList{"1A 05 36", "16 49", "04", "1A 06"}
                                                        : QStringList{"04", "16 12", "1A 06"};
                EXPECT_EQ(writtenBodies(), questions) << "nothing but the questions, each once";
                EXPECT_EQ(stateOf(sim), before);
                const QString page = QLatin1String(s.filters ? "Filter Witdth" : "AGC Time");
                EXPECT_EQ(fakeUi.messages,
                          QStringList{read ? QStringLiteral("No answer for: %1. Read again to complete the page.")
                                                 .arg(QLatin1String(s.filters ? FilterCells : AgcCells))
                                           : QStringLiteral("Not sent to the TRX:\n%1: The TRX did not report its %2; "
                                                            "nothing was changed.")
                                                 .arg(page, QLatin1String(s.what))});
                EXPECT_EQ(transceive.listIndex(), 0);
                EXPECT_EQ(rttyFilter.listIndex(), -1);
            }
}

// A write on a fresh page has nothing it knows to send: no frame, no prompt,
// one line in the end message.
TEST_F(SweepAnswers, FreshWritesSendNothing)
{
    const struct {
        const char* button;
        const char* message;  // a write's; a read names its cells
    } cases[] = {
        {"PushWrite2", "Not sent to the TRX:\nFilter Witdth: 16 values never read, loaded or edited"},
        {"PushWrite3", "Not sent to the TRX:\nAGC Time: 12 values never read, loaded or edited"},
    };
    for (const auto& c : cases) {
        fakeUi.messages.clear();
        press(c.button);
        EXPECT_TRUE(line->written.isEmpty()) << c.button;
        EXPECT_EQ(fakeUi.messages, QStringList{c.message}) << c.button;
        EXPECT_TRUE(bar().isHidden()) << c.button;
        EXPECT_EQ(fakeUi.beeps, 0) << c.button;
    }
}

// A read lists exactly the cells whose answer was lost; they keep what they
// held. A lost Data shape counts only for a cell that has one (wide).
TEST_F(SweepAnswers, ReadsListTheCellsWithoutAnAnswer)
{
    const struct {
        const char* button;
        std::function<bool(const RadioSim&, const QByteArray&)> lose;
        const char* message;
        QList<ValueKey> unanswered;
    } cases[] = {
        {"PushRead2",
            [](const RadioSim& s, const QByteArray& body) {
                return body == QByteArray::fromHex("1A03") && s.data == 0 &&
                       ((s.mode == 3 && s.filter == 2) || (s.mode == 1 && s.filter == 3));
            },
            "No answer for: Filter widths CW 2, SSB 3. Read again to complete the page.",
            {widthKey(2), widthKey(9)}},
        {"PushRead2",
            [](const RadioSim& s, const QByteArray& body) {
                return body == QByteArray::fromHex("1A08") &&
                       ((s.mode == 4 && s.data == 0) || (s.data == 1 && s.filter != 3));
            },
            "No answer for: Filter shapes RTTY, Data 1. Read again to complete the page.",
            {shapeKey(6), shapeKey(10)}},
        {"PushRead3",
            [](const RadioSim& s, const QByteArray& body) {
                return body == QByteArray::fromHex("1A04") &&
                       ((s.mode == 3 && s.agc == 1) || (s.mode == 2 && s.agc == 3));
            },
            "No answer for: AGC times CW Fast, AM Slow. Read again to complete the page.",
            {agcKey(1), agcKey(12)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        fakeUi.messages.clear();
        for (int cell = 1; cell <= 12; ++cell) {
            width(cell).setListIndex(33);
            sharp(cell).setChecked(false);
            agc(cell).setListIndex(11);
        }
        window->known = KnownValues();
        loseAnswersWhere(sim, [this, &c](const QByteArray& body) { return c.lose(sim, body); });

        press(c.button);

        EXPECT_EQ(fakeUi.messages.mid(prompts().size()), QStringList{c.message});
        for (const ValueKey& key : c.unanswered) {
            SCOPED_TRACE(testing::Message() << key.control.toStdString() << " " << key.index);
            EXPECT_FALSE(window->known.known(key));
            if (key.control == u"PopWidth")
                EXPECT_EQ(width(key.index).listIndex(), 33) << "kept";
            else if (key.control == u"CheckSharp")
                EXPECT_FALSE(sharp(key.index).isChecked()) << "kept";
            else
                EXPECT_EQ(agc(key.index).listIndex(), 11) << "kept";
        }
    }
}

// After a read that lost a width and an AGC time, the writes leave exactly
// those out: the radio keeps its own values there, and the end message
// counts them.
TEST_F(SweepAnswers, AWriteAfterAPartialReadSendsOnlyWhatWasRead)
{
    loseAnswersWhere(sim, [this](const QByteArray& body) {
        return (body == QByteArray::fromHex("1A03") && sim.mode == 3 && sim.filter == 2) ||
               (body == QByteArray::fromHex("1A04") && sim.mode == 4 && sim.agc == 2);
    });
    press("PushRead2");
    press("PushRead3");
    keepAnswers(sim);
    ASSERT_EQ(fakeUi.messages.mid(prompts().size()),
              (QStringList{"No answer for: Filter widths CW 2. Read again to complete the page.",
                           "No answer for: AGC times RTTY Mid. Read again to complete the page."}));
    simWidth(3, 0, 2) = 0x25;
    simTime(4, 2) = 0x07;
    fakeUi.messages.clear();
    line->written.clear();

    press("PushWrite2");
    const QStringList filterFrames = writtenBodies();
    line->written.clear();
    press("PushWrite3");
    const QStringList agcFrames = writtenBodies();

    const qsizetype cw2 = filterFrames.indexOf("01 03 02");
    ASSERT_GT(cw2, 0);
    EXPECT_EQ(filterFrames.value(cw2 + 1).left(6), "1A 08 ") << "CW 2's shape, but no width";
    EXPECT_EQ(filterFrames.value(cw2 + 2), "01 03 03");
    EXPECT_EQ(filterFrames.filter(u"1A 03 "_qs).size(), 11) << "the other eight widths and the three Data cells";
    EXPECT_EQ(simWidth(3, 0, 2), 0x25);
    const qsizetype rtty = agcFrames.indexOf("01 04 02");
    ASSERT_GT(rtty, 0);
    EXPECT_EQ(agcFrames.mid(rtty, 6), (QStringList{"01 04 02", "16 12 01", "1A 04 01", "16 12 02", "16 12 03",
                                          "1A 04 06"}));
    EXPECT_EQ(simTime(4, 2), 0x07);
    EXPECT_EQ(fakeUi.messages.mid(prompts().size()),
              (QStringList{"Not sent to the TRX:\nFilter Witdth: 1 value never read, loaded or edited",
                           "Not sent to the TRX:\nAGC Time: 1 value never read, loaded or edited"}));
}

// On a fresh page what the user edits is sent, with what the grid rules
// made of it: a click on one RTTY box sets the row's one shape. A box the
// user's wide width shows keeps a shape nobody set, which stays. A Data row
// with nothing known asks the operator for nothing.
TEST_F(SweepAnswers, TheUsersEditsAndWhatTheRulesMakeOfThemAreSent)
{
    sharp(5).click();
    choose(width(1), 20);
    choose(width(8), 10);
    ASSERT_TRUE(sharp(4).isChecked());
    ASSERT_FALSE(sharp(8).isHidden());
    sim.shapes[RadioSim::widthKey(4, 0, 3)] = 0x01;

    press("PushWrite2");

    const QStringList frames = writtenBodies();
    ASSERT_EQ(frames.size(), 7 + 12 + 3);
    EXPECT_EQ(frames.mid(7, 12), (QStringList{"01 03 01", "1A 03 20", "01 03 02", "01 03 03", "01 04 01", "01 04 02",
                                     "01 04 03", "1A 08 00", "01 01 01", "01 01 02", "1A 03 10", "01 01 03"}));
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(fakeUi.messages, QStringList{"Not sent to the TRX:\nFilter Witdth: 14 values never read, loaded or "
                                           "edited"});
    EXPECT_EQ(simWidth(3, 0, 1), 0x20);
    EXPECT_EQ(sim.shapes[RadioSim::widthKey(4, 0, 3)], 0x00);
}

// The echo of our own frame changes nothing, even while a sweep asks about
// the cell and the radio confirmed its selection: only the radio's answer
// fills the cell and makes it known.
TEST_F(SweepAnswers, AnEchoNeverFillsACellTheRadiosAnswerDoes)
{
    const struct {
        const char* body;
        RadioSelection::Reply kind;
        ValueKey key;
    } cases[] = {
        {"1A 03 15", RadioSelection::Reply::Width, widthKey(2)},
        {"1A 08 00", RadioSelection::Reply::Shape, shapeKey(2)},
        {"1A 04 07", RadioSelection::Reply::Time, agcKey(2)},
    };
    for (bool fromRadio : {false, true})
        for (const auto& c : cases) {
            window->known = KnownValues();
            RadioSelection& s = window->radioSelection;
            s.begin();
            s.change(RadioSelection::Setting::Mode, RadioSelection::modeValue(3, 2));
            s.acknowledged(true);
            s.ask(c.kind, 2);
            const int widthBefore = width(2).listIndex(), agcBefore = agc(2).listIndex();
            const bool sharpBefore = sharp(2).isChecked();
            const QByteArray body = QByteArray::fromHex(QByteArray(c.body));
            line->feed((fromRadio ? QByteArray::fromHex("FEFE0066") : QByteArray::fromHex("FEFE6600")) + body +
                       QByteArray::fromHex("FD"));
            EXPECT_EQ(window->known.known(c.key), fromRadio) << c.body;
            if (!fromRadio) {
                EXPECT_EQ(width(2).listIndex(), widthBefore) << c.body;
                EXPECT_EQ(sharp(2).isChecked(), sharpBefore) << c.body;
                EXPECT_EQ(agc(2).listIndex(), agcBefore) << c.body;
            }
            s.end();
        }
    EXPECT_EQ(width(2).listIndex(), 15);
    EXPECT_TRUE(sharp(2).isChecked());
    EXPECT_EQ(agc(2).listIndex(), 7);
}

// A sweep puts back only the radio's own report of a mode and filter it
// has, and the VFO write goes only by a frequency it reported. A reply with
// its command whole answers the question (OwnAnswers) with its value only in
// the radio's form; garbled (a mode code or filter the radio lacks, non-BCD
// digits, a byte more or less) it is the question's answer without a value,
// and the window's state is not heard. The radio's mode report (01) is no
// answer to the question, garbled or not; whole, the window hears it.
TEST_F(SweepAnswers, OnlyAReplyInTheRadiosFormAnswersWithAValue)
{
    const struct {
        const char* body;
        ValueKey key;
        bool replied;
        std::optional<int> value;
        bool whole = value.has_value();  // in the radio's form: the window's state heard
    } cases[] = {
        {"04 03 02", RadioState::Mode, true, 32},
        {"04 08 01", RadioState::Mode, true, 81},
        {"04 06 01", RadioState::Mode, true, {}},
        {"04 09 01", RadioState::Mode, true, {}},
        {"04 03 04", RadioState::Mode, true, {}},
        {"04 03 00", RadioState::Mode, true, {}},
        {"04 0A 02", RadioState::Mode, true, {}},
        {"04 03", RadioState::Mode, true, {}},
        {"04", RadioState::Mode, true, {}},
        {"01 03 02", RadioState::Mode, false, {}, true},
        {"01 03 04", RadioState::Mode, false, {}},
        {"03 00 50 25 14 00", RadioState::Frequency, true, 14255000},
        {"03 00 50 25 14", RadioState::Frequency, true, {}},
        {"03 00 5A 25 14 00", RadioState::Frequency, true, {}},
        {"1A 06 01", RadioState::DataMode, true, 1},
        {"1A 06 00", RadioState::DataMode, true, 0},
        {"1A 06 02", RadioState::DataMode, true, {}},
        {"1A 06 00 00", RadioState::DataMode, true, {}},
        {"1A 06", RadioState::DataMode, true, {}},
    };
    for (const auto& c : cases) {
        window->ownAnswers.ask(c.key);
        const quint64 mark = window->known.now();
        line->feed(fromRadio(QString::fromLatin1(c.body)));
        EXPECT_EQ(window->ownAnswers.replied(c.key), c.replied) << c.body;
        EXPECT_EQ(window->ownAnswers.answer(c.key), c.value) << c.body;
        EXPECT_EQ(window->known.heardSince(c.key, mark), c.whole) << c.body;
    }
}

// RTTY and SSB are read for one shape each, on filter 3; every box of the
// row that shows a shape then holds the radio's and is written, also when
// SSB filter 3 is narrow and its own box hidden.
TEST_F(SweepAnswers, ARowsShapeReadOnceIsWrittenFromEveryBoxShowingIt)
{
    simWidth(1, 0, 3) = 0x05;
    sim.shapes[RadioSim::widthKey(1, 0, 3)] = 0x01;
    sim.shapes[RadioSim::widthKey(4, 0, 3)] = 0x01;
    press("PushRead2");
    ASSERT_TRUE(sharp(9).isHidden());
    ASSERT_FALSE(sharp(7).isChecked());
    line->written.clear();
    fakeUi.messages.clear();

    press("PushWrite2");

    const QStringList frames = writtenBodies();
    const qsizetype rtty = frames.indexOf("01 04 03");
    ASSERT_GT(rtty, 0);
    EXPECT_EQ(frames.mid(rtty, 12), (QStringList{"01 04 03", "1A 03 04", "1A 08 01", "01 01 01", "1A 03 34",
                                        "1A 08 01", "01 01 02", "1A 03 28", "1A 08 01", "01 01 03", "1A 03 05",
                                        "01 01 01"}));
    EXPECT_EQ(fakeUi.messages, prompts()) << "everything the write sends was read";
}

// A CW shape the rules complete from the shapes of its width class counts
// only where the widths that make the class are known. CW 1 is wide and
// soft on the radio; its mode is never confirmed (the FB and both 04
// answers lost), so neither its width nor its shape comes, while the page
// still shows its start width, narrow like CW 2 and 3; the rules tie no
// cell through that width. The read names CW 1's width and shape, and the
// clean write after it leaves both alone: the radio's CW 1 stays wide and
// soft. Where the widths are known the rules complete a lost shape: CW 2's
// answer lost, CW 3's in the same class heard; it is not named and is sent
// (the radio's CW 2, soft, takes its class's sharp shape).
TEST_F(SweepAnswers, AShapeTheRulesCompleteIsKnownOnlyFromKnownWidths)
{
    const struct {
        const char* what;
        std::function<bool(const RadioSim&, const QByteArray&)> lose;
        quint8 cw2Shape;  // on the radio before
        QStringList readMessages;
        const char* cellSelect;  // the write's mode frame of the cell
        bool shapeSent;
        QStringList writeMessages;
    } cases[] = {
        {"CW 1 never confirmed",
            [](const RadioSim& s, const QByteArray& body) {
                return body == QByteArray::fromHex("060301") ||
                       (s.mode == 3 && s.filter == 1 && s.data == 0 &&
                           (body == QByteArray::fromHex("04") || body == QByteArray::fromHex("1A03") ||
                               body == QByteArray::fromHex("1A08")));
            },
            0x00, {"No answer for: Filter widths CW 1; Filter shapes CW 1. Read again to complete the page."}, "01 03 01",
            false, {"Not sent to the TRX:\nFilter Witdth: 2 values never read, loaded or edited"}},
        {"CW 2's shape lost",
            [](const RadioSim& s, const QByteArray& body) {
                return s.mode == 3 && s.filter == 2 && s.data == 0 && body == QByteArray::fromHex("1A08");
            },
            0x01, {}, "01 03 02", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        fakeUi.messages.clear();
        simWidth(3, 0, 1) = 0x16, simShape(3, 0, 1) = 0x01;  // 1200 Hz, soft
        simWidth(3, 0, 2) = 0x07, simShape(3, 0, 2) = c.cw2Shape;  // narrow
        simWidth(3, 0, 3) = 0x04, simShape(3, 0, 3) = 0x00;  // narrow, sharp
        ASSERT_EQ(width(1).listIndex(), 0) << "the page's start width, 50 Hz";
        loseAnswersWhere(sim, [this, &c](const QByteArray& body) { return c.lose(sim, body); });

        press("PushRead2");
        keepAnswers(sim);

        EXPECT_EQ(fakeUi.messages.mid(prompts().size()), c.readMessages);
        ASSERT_TRUE(sharp(2).isChecked()) << "the rules gave CW 3's shape to its class";
        fakeUi.messages.clear();
        line->written.clear();

        press("PushWrite2");

        const QStringList frames = writtenBodies();
        const qsizetype select = frames.indexOf(QString::fromLatin1(c.cellSelect));
        ASSERT_GT(select, 0);
        qsizetype next = select + 1;
        while (next < frames.size() && !frames[next].startsWith(u"01 "))
            ++next;
        const QStringList cellFrames = frames.mid(select + 1, next - select - 1);
        EXPECT_EQ(cellFrames.filter(u"1A 08 "_qs).size(), c.shapeSent ? 1 : 0) << cellFrames.join(u" | ").toStdString();
        EXPECT_EQ(fakeUi.messages.mid(prompts().size()), c.writeMessages);
        EXPECT_EQ(simWidth(3, 0, 1), 0x16);
        EXPECT_EQ(simShape(3, 0, 1), 0x01) << "CW 1 stays soft";
        EXPECT_EQ(simShape(3, 0, 2), 0x00) << "CW 2 sharp as its class";
    }
}

// No rule overwrites a shape the radio answered in the read, and no rule
// ties cells through a width nobody read: where the radio's shapes do not
// follow the page's sharing (a width lost, so the page still shows CW 1
// narrow; two cells of one class or row with shapes of their own), each
// cell shows the radio's shape, or the one an earlier read got, and a write
// right after the reads leaves every filter of the radio as it was. In the
// second CW case the operator made CW 2 and 3 sharp on the radio between
// two reads.
TEST_F(SweepAnswers, NoRuleOverwritesAShapeTheRadioAnsweredSoAWriteLeavesTheRadioAsItWas)
{
    struct Filter {
        quint8 mode, data, filter, width, shape;  // BCD width; shape 00 sharp, 01 soft
    };
    const struct {
        const char* what;
        QList<Filter> radio;
        QList<Filter> beforeLastRead;  // set on the radio between the reads
        std::function<bool(const RadioSim&, const QByteArray&, int read)> lose;  // reads from 1
        int reads;
        QStringList readMessages;  // of the last read
        QList<std::pair<int, bool>> sharps;  // cell, ticked after the read
        QStringList writeMessages;
    } cases[] = {
        {"CW 1 wide and soft, its width lost",
            {{3, 0, 1, 0x16, 0x01}, {3, 0, 2, 0x07, 0x00}, {3, 0, 3, 0x04, 0x00}}, {},
            [](const RadioSim& s, const QByteArray& body, int) {
                return body == QByteArray::fromHex("1A03") && s.mode == 3 && s.filter == 1 && s.data == 0;
            },
            1, {"No answer for: Filter widths CW 1. Read again to complete the page."},
            {{1, false}, {2, true}, {3, true}},
            {"Not sent to the TRX:\nFilter Witdth: 1 value never read, loaded or edited"}},
        {"CW 1 wide and soft, its width lost twice and its shape the second time",
            {{3, 0, 1, 0x16, 0x01}, {3, 0, 2, 0x07, 0x01}, {3, 0, 3, 0x04, 0x01}},
            {{3, 0, 2, 0x07, 0x00}, {3, 0, 3, 0x04, 0x00}},
            [](const RadioSim& s, const QByteArray& body, int read) {
                return (body == QByteArray::fromHex("1A03") || (body == QByteArray::fromHex("1A08") && read == 2)) &&
                       s.mode == 3 && s.filter == 1 && s.data == 0;
            },
            2, {"No answer for: Filter widths CW 1; Filter shapes CW 1. Read again to complete the page."},
            {{1, false}, {2, true}, {3, true}},
            {"Not sent to the TRX:\nFilter Witdth: 1 value never read, loaded or edited"}},
        {"CW 2 and 3 narrow, 3 soft",
            {{3, 0, 1, 0x16, 0x00}, {3, 0, 2, 0x07, 0x00}, {3, 0, 3, 0x04, 0x01}}, {},
            nullptr, 1, {}, {{1, true}, {2, true}, {3, false}}, {}},
        {"Data 1 and 3 wide, 1 soft",
            {{1, 1, 1, 0x16, 0x01}, {1, 1, 2, 0x09, 0x00}, {1, 1, 3, 0x20, 0x00}}, {},
            nullptr, 1, {}, {{10, false}, {12, true}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        auto set = [this](const QList<Filter>& filters) {
            for (const Filter& f : filters) {
                simWidth(f.mode, f.data, f.filter) = f.width;
                simShape(f.mode, f.data, f.filter) = f.shape;
            }
        };
        set(c.radio);
        for (int read = 1; read <= c.reads; ++read) {
            fakeUi.messages.clear();
            if (read == c.reads)
                set(c.beforeLastRead);
            if (c.lose)
                loseAnswersWhere(sim, [this, &c, read](const QByteArray& body) { return c.lose(sim, body, read); });
            press("PushRead2");
        }
        keepAnswers(sim);

        EXPECT_EQ(fakeUi.messages.mid(prompts().size()), c.readMessages);
        for (const auto& [cell, ticked] : c.sharps)
            EXPECT_EQ(sharp(cell).isChecked(), ticked) << "cell " << cell;
        fakeUi.messages.clear();
        const QMap<int, quint8> widths = sim.widths, shapes = sim.shapes;

        press("PushWrite2");

        EXPECT_EQ(fakeUi.messages.mid(prompts().size()), c.writeMessages);
        EXPECT_EQ(sim.widths.keys(), widths.keys());
        EXPECT_EQ(sim.shapes.keys(), shapes.keys());
        for (auto it = shapes.cbegin(); it != shapes.cend(); ++it) {
            EXPECT_EQ(sim.widths.value(it.key()), widths.value(it.key())) << "width of " << it.key();
            EXPECT_EQ(sim.shapes.value(it.key()), it.value()) << "shape of " << it.key();
        }
    }
}
