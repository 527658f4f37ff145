// What the CW/RTTY page knows of the radio: a read names the values the
// radio did not answer, a write sends only values that were read, loaded,
// reset or edited, and lists what it leaves out.
#include "CwPageFixture.h"

#include "civ/PortPreferences.h"
#include "plist/plistDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }
QString hexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

// The bodies of set frames (with a value) among what the radio heard.
QStringList setFramesIn(const QStringList& heard)
{
    QStringList frames;
    for (const QString& body : heard) {
        const bool request = body.size() == 8 && (body.startsWith(u"1A 02"_s) || body.startsWith(u"1A 05"_s));
        if (!request && body != u"16 49"_s)
            frames << body;
    }
    return frames;
}

}  // namespace

class CwKnown : public CwPage {
protected:
    ~CwKnown() override
    {
        window.reset();
        QFile::remove(PreferencesFile());
    }
};

// A read that misses answers names exactly those values; the write after it
// leaves them on the radio as they were and says why.
TEST_F(CwKnown, AReadNamesTheMissedValuesAndTheWriteLeavesThemAlone)
{
    const struct {
        QStringList lost;                  // requests whose answers never come
        QMap<int, QByteArray> radioHolds;  // item values no popup can show
        const char* missed;
        QStringList untouched;             // set frames the write must not send
        const char* note;
    } cases[] = {
        {{"1A 02 01", "1A 05 53", "16 49"}, {}, "CW/RTTY M1, QSO #, RTTY Filter", {"1A 02 01", "1A 05 53", "16 49"},
            "CW/RTTY: 3 values never read, loaded or edited"},
        {{"1A 02 04", "1A 05 69"}, {{57, bytesOf("4A")}, {76, bytesOf("01 31")}, {52, bytesOf("00")}},
            "CW/RTTY M4, Increment, ./- Ratio, BK Delay, Decode Screen",
            {"1A 02 04", "1A 05 69", "1A 05 57", "1A 05 76", "1A 05 52"},
            "CW/RTTY: 5 values never read, loaded or edited"},
        {{}, {}, nullptr, {}, nullptr},
    };
    for (const auto& c : cases) {
        restart();
        ASSERT_TRUE(sim.loadFixture(RadioSim::standardFixture()));
        for (auto it = c.radioHolds.begin(); it != c.radioHolds.end(); ++it)
            sim.items[it.key()] = it.value();
        const RadioSim before = sim;
        loseAnswers(sim, c.lost);

        press("PushRead4");
        if (c.missed)
            EXPECT_EQ(fakeUi.messages, QStringList{u"No answer for: %1. Read again to complete the page."_s.arg(
                                           QString::fromLatin1(c.missed))});
        else
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();

        fakeUi.messages.clear();
        keepAnswers(sim);
        sim.heard.clear();
        press("PushWrite4");
        const QStringList sent = setFramesIn(sim.heardHex());
        for (const QString& start : c.untouched)
            for (const QString& frame : sent)
                EXPECT_FALSE(frame.startsWith(start)) << frame.toStdString();
        EXPECT_EQ(sent.size(), 23 - c.untouched.size());
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(sim.keyer[n], before.keyer[n]) << n;
        EXPECT_EQ(sim.items, before.items);
        EXPECT_EQ(sim.rttyFilter, before.rttyFilter);
        if (c.note)
            EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\n"_s + QString::fromLatin1(c.note)});
        else
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        sim = RadioSim();
    }
}

// Right after start nothing is known: the write sends nothing and says so
// once; what the user edits then is all that goes out.
TEST_F(CwKnown, AFreshWriteSendsNothingAndThenOnlyWhatTheUserEdited)
{
    attachRadio();
    press("PushWrite4");
    EXPECT_TRUE(line->written.isEmpty());
    EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\nCW/RTTY: 23 values never read, loaded or edited"_s});
    EXPECT_EQ(fakeUi.beeps, 0);
    EXPECT_TRUE(bar().isHidden());

    fakeUi.messages.clear();
    edit("EditCW", 2).setText(u"TEST"_s);
    emit edit("EditCW", 2).textEdited(u"TEST"_s);
    popup("PopRYFilter").setListIndex(1);
    emit popup("PopRYFilter").activated(1);
    press("PushWrite4");
    EXPECT_EQ(sim.heardHex(), (QStringList{"1A 02 02 54 45 53 54", "16 49 01"}));
    EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\nCW/RTTY: 21 values never read, loaded or edited"_s});
    EXPECT_EQ(clock.pumps, 2 * 6);
    EXPECT_EQ(bar().value(), 23);
    EXPECT_EQ(fakeUi.beeps, 1);
}

// A Reset, and a load of the page's defaults, make every value known: the
// load's keys are the ones the write asks for.
TEST_F(CwKnown, ResetAndLoadMakeEveryValueKnown)
{
    attachRadio();
    press("PushDefault4");
    press("PushWrite4");
    const QStringList afterReset = setFramesIn(sim.heardHex());
    EXPECT_EQ(afterReset.size(), 23);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    press("PushSave4");

    restart();
    sim.heard.clear();
    press("PushLoad4");
    press("PushWrite4");
    EXPECT_EQ(setFramesIn(sim.heardHex()), afterReset);
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
}

// Popups that hold no selection are listed, not left out without a word.
TEST_F(CwKnown, PopupsWithoutASelectionAreListed)
{
    attachRadio();
    press("PushDefault4");
    popup("PopMark").setListIndex(-1);
    popup("PopRYFilter").setListIndex(-1);
    press("PushWrite4");
    const QStringList sent = setFramesIn(sim.heardHex());
    EXPECT_EQ(sent.size(), 21);
    for (const QString& frame : sent) {
        EXPECT_FALSE(frame.startsWith(u"1A 05 64"_s));
        EXPECT_FALSE(frame.startsWith(u"16 49"_s));
    }
    EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\n"
                                           "CW/RTTY Mark: \"\" has no selection\n"
                                           "CW/RTTY RTTY Filter: \"\" has no selection"_s});
    EXPECT_EQ(bar().value(), 23);
}

// A QSO number loaded longer than the field takes by typing stays as
// loaded; one the radio cannot hold is refused by the write with the
// codec's message, not cut to four digits, and the rest of the page goes.
TEST_F(CwKnown, ALoadedQsoNumberTheRadioCannotHoldIsRefusedNotCut)
{
    attachRadio();
    press("PushDefault4");
    press("PushSave4");
    {
        plist prefs(PreferencesFile());
        prefs.root->SetString(u"CWNumber"_s, u"12345"_s);
        prefs.Save();
    }
    restart();
    press("PushLoad4");
    EXPECT_EQ(edit("EditQSO").text(), "12345");
    press("PushWrite4");
    const QStringList sent = setFramesIn(sim.heardHex());
    EXPECT_EQ(sent.size(), 22);
    for (const QString& frame : sent)
        EXPECT_FALSE(frame.startsWith(u"1A 05 53"_s)) << frame.toStdString();
    EXPECT_EQ(hexOf(sim.items[53]), "00 01");
    EXPECT_EQ(fakeUi.messages, QStringList{u"Number to high in 'Make2BCD'"_s});
}

// Only the radio's own answers make a value known; the echo of our own
// frame (or another page's, such as a filter sweep's RTTY filter switch)
// sets the control as it always did but tells nothing of the radio.
TEST_F(CwKnown, AnswersMakeValuesKnownEchoesDoNot)
{
    const struct {
        const char* body;
        bool fromRadio;
        ValueKey key;
        bool known;
    } cases[] = {
        {"16 49 01", false, {u"PopRYFilter"_s}, false},
        {"16 49 01", true, {u"PopRYFilter"_s}, true},
        {"16 49 02", true, {u"PopRYFilter"_s}, false},
        {"1A 02 01 43 51", false, {u"EditCW"_s, 1}, false},
        {"1A 02 01 43 51", true, {u"EditCW"_s, 1}, true},
        {"1A 02 01", true, {u"EditCW"_s, 1}, true},  // an empty memory
        {"1A 05 53 00 07", true, {u"EditQSO"_s}, true},
        {"1A 05 53 00 0A", true, {u"EditQSO"_s}, false},
        {"1A 05 76 00 75", false, {u"PopBKDelay"_s}, false},
        {"1A 05 76 00 75", true, {u"PopBKDelay"_s}, true},
        {"1A 05 57 27", true, {u"PopRatio"_s}, false},
    };
    for (const auto& c : cases) {
        window->known = KnownValues();
        whileAsked({c.key}, [&] {
            line->feed((c.fromRadio ? bytesOf("FE FE 00 66") : bytesOf("FE FE 66 00")) + bytesOf(c.body) + bytesOf("FD"));
        });
        EXPECT_EQ(window->known.known(c.key), c.known) << c.body << (c.fromRadio ? " answer" : " echo");
    }
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

// A keyer reply whose memory number the line changed into another memory
// fills no other field and makes none known: a memory already answered then
// has two different answers, so it goes back as it was and is named too; one
// asked before the last one answered, or whose own answer is then lost,
// stays as it was. The read names the memory
// the reply was for, and the write after it leaves the radio's keyer
// memories as they were.
TEST_F(CwKnown, AKeyerReplyWhoseMemoryTheLineChangedFillsNoOtherMemory)
{
    ASSERT_TRUE(sim.loadFixture(RadioSim::standardFixture()));
    const RadioSim radio = sim;
    restart();
    press("PushRead4");
    ASSERT_TRUE(fakeUi.messages.isEmpty());
    const QStringList clean = pageState(*window);

    const struct {
        const char* what;
        const char* damaged;  // the request whose reply arrives with another memory number
        char into;
        const char* lost;     // a request whose own answer is lost, or ""
        QList<int> named;
        const char* message;
    } cases[] = {
        {"into a memory already answered", "1A 02 02", '\x01', "", {1, 2}, "CW/RTTY M1, M2"},
        {"into the next memory, whose own answer is lost", "1A 02 03", '\x04', "1A 02 04", {3, 4},
         "CW/RTTY M3, M4"},
        {"into a memory asked before the last one answered, whose own answer was lost", "1A 02 03", '\x01',
         "1A 02 01", {1, 3}, "CW/RTTY M1, M3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim = radio;
        changeAnswerByte(sim, QString::fromLatin1(c.damaged), 2, c.into);
        if (c.lost[0])
            loseAnswers(sim, {QString::fromLatin1(c.lost)});
        restart();
        const QStringList before = pageState(*window);

        press("PushRead4");

        EXPECT_EQ(fakeUi.messages, QStringList{u"No answer for: %1. Read again to complete the page."_s.arg(
                                       QString::fromLatin1(c.message))});
        QStringList expected = clean;
        for (int n : c.named)
            expected[n - 1] = before[n - 1];  // EditCW(n) comes first, in order
        EXPECT_EQ(pageState(*window), expected);
        for (int n = 1; n <= KeyerMemories; ++n)
            EXPECT_EQ(window->known.known({u"EditCW"_s, n}), !c.named.contains(n)) << n;

        keepAnswers(sim);
        sim.heard.clear();
        fakeUi.messages.clear();
        press("PushWrite4");
        EXPECT_EQ(setFramesIn(sim.heardHex()).size(), 23 - c.named.size());
        for (int n = 1; n <= KeyerMemories; ++n)
            EXPECT_EQ(sim.keyer[n], radio.keyer[n]) << n;
    }
}

// The radio answers each request once, but the line may bring an answer
// twice. The same answer again counts as one. A different one, also one
// the line damaged (a byte more, which no decoder takes), leaves the value
// as it was before the read and unknown, the read names it, and the write
// after the read sends nothing for it.
TEST_F(CwKnown, AValueWithTwoDifferentAnswersCountsAsUnanswered)
{
    const struct {
        const char* request;
        bool differs;  // the second answer's last bit changed
        ValueKey key;
        const char* named;
        bool damaged = false;  // the second answer has a byte more instead
    } cases[] = {
        {"1A 02 02", false, {u"EditCW"_s, 2}, ""},
        {"1A 02 02", true, {u"EditCW"_s, 2}, "CW/RTTY M2"},
        {"1A 05 51", true, {u"PopCWAbv"_s}, "CW/RTTY Abrevation"},
        {"1A 05 53", true, {u"EditQSO"_s}, "CW/RTTY QSO #"},
        {"16 49", true, {u"PopRYFilter"_s}, "CW/RTTY RTTY Filter"},
        {"1A 02 02", true, {u"EditCW"_s, 2}, "CW/RTTY M2", true},
        {"1A 05 53", true, {u"EditQSO"_s}, "CW/RTTY QSO #", true},
        {"16 49", true, {u"PopRYFilter"_s}, "CW/RTTY RTTY Filter", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.request
                                        << (c.damaged ? ", a damaged one" : c.differs ? ", another answer" : ", the same again"));
        ASSERT_TRUE(sim.loadFixture(RadioSim::standardFixture()));
        const RadioSim stored = sim;
        answerTwice(sim, QString::fromLatin1(c.request), [&](QByteArray answer) {
            if (c.damaged)
                answer += '\x00';
            else if (c.differs)
                answer.back() = char(answer.back() ^ 1);
            return answer;
        });
        restart();
        // What the page shows of the value ("EditCW(2)=...", "PopCWAbv=...").
        const QString entry = c.key.control + (c.key.index == NoControlIndex ? u"="_s : u"(%1)="_s.arg(c.key.index));
        auto shown = [&] { return pageState(*window).filter(QRegularExpression(u"^"_s + QRegularExpression::escape(entry))); };
        const QStringList before = shown();
        ASSERT_EQ(before.size(), 1);

        press("PushRead4");

        if (c.differs) {
            EXPECT_EQ(fakeUi.messages,
                      QStringList{u"No answer for: %1. Read again to complete the page."_s.arg(QLatin1String(c.named))});
            EXPECT_EQ(shown(), before);
        } else {
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        }
        EXPECT_EQ(window->known.known(c.key), !c.differs);

        keepAnswers(sim);
        sim.heard.clear();
        fakeUi.messages.clear();
        press("PushWrite4");
        const QStringList sets = setFramesIn(sim.heardHex());
        EXPECT_EQ(std::any_of(sets.begin(), sets.end(),
                              [&](const QString& f) { return f.startsWith(QString::fromLatin1(c.request)); }),
                  !c.differs);
        EXPECT_EQ(sim.keyer[2], stored.keyer[2]);
        EXPECT_EQ(sim.items, stored.items);
        EXPECT_EQ(sim.rttyFilter, stored.rttyFilter);
    }
}
