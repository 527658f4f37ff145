// What the Setup and Audio pages know of the radio: a read names the items
// the radio did not answer, a write sends only values that were read,
// loaded, reset or edited, and lists what it leaves out.
#include "PageFixture.h"

#include "civ/PortPreferences.h"

#include <QFile>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

// The set frames (item and value) among the bodies the radio heard.
QStringList setFramesIn(const QStringList& heard)
{
    QStringList frames;
    for (const QString& body : heard)
        if (body.startsWith(u"1A 05 "_s) && body.size() > 8)
            frames << body;
    return frames;
}

bool mentions(const QStringList& frames, int item)
{
    const QString start = u"1A 05 %1 "_s.arg(item, 2, 10, QLatin1Char('0'));
    return std::any_of(frames.begin(), frames.end(), [&](const QString& f) { return f.startsWith(start); });
}

}  // namespace

class KnownItems : public PageFixture {
protected:
    ~KnownItems() override
    {
        window.reset();
        QFile::remove(PreferencesFile());
    }

    // The radio's answers to the requests for these items never arrive; the
    // echoes of the requests do.
    void loseAnswersTo(const QList<int>& items)
    {
        QStringList requests;
        for (int item : items)
            requests << u"1A 05 %1"_s.arg(item, 2, 10, QLatin1Char('0'));
        loseAnswers(sim, requests);
    }
    // The page's stored defaults as the preferences file holds them: only
    // these entries (lines of XML).
    static void storeDefaults(const QByteArray& entries)
    {
        QFile f(PreferencesFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                "<plist version=\"1.0\">\n<dict>\n" +
                entries + "</dict>\n</plist>\n");
    }
    // The user picks a row of the popup.
    void choose(PopupMenu& p, int row)
    {
        p.setListIndex(row);
        emit p.activated(row);
    }
    // The user types a text into the field.
    void type(EditField& field, const QString& text)
    {
        field.setText(text);
        emit field.textEdited(text);
    }
};

// A read that misses answers (lost on the line, or so damaged that they
// hold no value the page can show) names exactly those items; the write
// after it leaves them on the radio as they were and says why.
struct LossCase {
    const char* name;
    const char* read;
    const char* write;
    QList<int> lost;                   // answers that never come
    QMap<int, QByteArray> radioHolds;  // value bytes no control can take
    int items;                         // of the page
    const char* missed;                // the read's message
    const char* note;                  // the write's
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class ReadWithLostAnswers : public KnownItems, public ::testing::WithParamInterface<LossCase> {};

TEST_P(ReadWithLostAnswers, NamesTheMissedItemsAndTheWriteLeavesThemAlone)
{
    const LossCase& c = GetParam();
    attachRadio();
    for (auto it = c.radioHolds.begin(); it != c.radioHolds.end(); ++it)
        sim.items[it.key()] = it.value();
    const auto radioBefore = sim.items;
    loseAnswersTo(c.lost);

    press(c.read);
    if (c.missed)
        EXPECT_EQ(fakeUi.messages, QStringList{QString::fromLatin1(c.missed)});
    else
        EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
    EXPECT_EQ(fakeUi.beeps, 1);

    fakeUi.messages.clear();
    fakeUi.beeps = 0;
    keepAnswers(sim);
    sim.heard.clear();
    const int pumps = clock.pumps;
    press(c.write);
    const QStringList sent = setFramesIn(sim.heardHex());

    QList<int> missed = c.lost;
    missed += c.radioHolds.keys();
    for (int item : missed) {
        EXPECT_FALSE(mentions(sent, item)) << item;
        EXPECT_EQ(sim.items[item], radioBefore[item]) << item;
    }
    EXPECT_EQ(sent.size(), c.items - missed.size());
    if (c.note)
        EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\n"_s + QString::fromLatin1(c.note)});
    else
        EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
    // Every frame sent waits as before; only the limiter's goes without.
    const bool limiterSent = mentions(sent, 55);
    EXPECT_EQ(clock.pumps - pumps, 6 * (int(sent.size()) - (limiterSent ? 1 : 0)));
    EXPECT_EQ(fakeUi.beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(Patterns, ReadWithLostAnswers,
    ::testing::Values(
        LossCase{"SetupThree", "PushRead6", "PushWrite6", {2, 6, 11}, {}, 36,
            "No answer for: Setup items 02, 06, 11. Read again to complete the page.",
            "Setup: 3 items never read, loaded or edited"},
        LossCase{"SetupFirstLastAndDamaged", "PushRead6", "PushWrite6", {1, 12, 37},
            {{14, bytesOf("4A 23 01")}, {8, bytesOf("05")}, {22, bytesOf("0F")}, {3, bytesOf("02 56")},
                {16, bytesOf("00 00 10")}},
            36, "No answer for: Setup items 01, 03, 08, 12, 14, 16, 22, 37. Read again to complete the page.",
            "Setup: 8 items never read, loaded or edited"},
        LossCase{"AudioWithTheLimiter", "PushRead7", "PushWrite7", {38, 55},
            {{39, bytesOf("11")}, {77, bytesOf("02 56")}, {73, bytesOf("01 2A")}, {75, bytesOf("21")}}, 19,
            "No answer for: Audio Compressor, SSB TX Bass, TX Monitor, VOX Gain, VOX Delay, Limiter. Read again to "
            "complete the page.",
            "Audio: 6 items never read, loaded or edited"},
        LossCase{"AudioMiddle", "PushRead7", "PushWrite7", {44, 50}, {}, 19,
            "No answer for: Audio AM TX Trebble, FM RX Trebble. Read again to complete the page.",
            "Audio: 2 items never read, loaded or edited"},
        // Replies a byte longer or shorter than the item's form.
        LossCase{"SetupOtherLengths", "PushRead6", "PushWrite6", {},
            {{2, bytesOf("01")}, {4, bytesOf("01 00")}, {12, bytesOf("00 50 00 01 00")}, {15, bytesOf("00 50")}},
            36, "No answer for: Setup items 02, 04, 12, 15. Read again to complete the page.",
            "Setup: 4 items never read, loaded or edited"},
        LossCase{"AudioOtherLengths", "PushRead7", "PushWrite7", {},
            {{38, bytesOf("05 00")}, {73, bytesOf("01")}, {55, bytesOf("01 01")}}, 19,
            "No answer for: Audio Compressor, VOX Gain, Limiter. Read again to complete the page.",
            "Audio: 3 items never read, loaded or edited"},
        LossCase{"SetupComplete", "PushRead6", "PushWrite6", {}, {}, 36, nullptr, nullptr},
        LossCase{"AudioComplete", "PushRead7", "PushWrite7", {}, {}, 19, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A read the radio does not answer at all says so in the old words, and
// lists nothing.
TEST_F(KnownItems, AReadWithoutAnyAnswerSaysSoOnce)
{
    attachRadio();
    loseEveryAnswer(sim);
    for (const char* read : {"PushRead6", "PushRead7"}) {
        fakeUi.messages.clear();
        press(read);
        ASSERT_EQ(fakeUi.messages.size(), 1) << read;
        EXPECT_TRUE(fakeUi.messages[0].startsWith(u"No answer from the transceiver."_s)) << read;
    }
}

// Right after start nothing is known: a write sends nothing and says so
// once, without a bar or a beep.
TEST_F(KnownItems, AFreshWriteSendsNothingAndSaysSoOnce)
{
    attachRadio();
    const struct {
        const char* write;
        const char* note;
    } cases[] = {
        {"PushWrite6", "Setup: 36 items never read, loaded or edited"},
        {"PushWrite7", "Audio: 19 items never read, loaded or edited"},
    };
    for (const auto& c : cases) {
        fakeUi.messages.clear();
        press(c.write);
        EXPECT_TRUE(line->written.isEmpty()) << c.write;
        EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\n"_s + QString::fromLatin1(c.note)});
        EXPECT_TRUE(bar().isHidden());
    }
    EXPECT_EQ(fakeUi.beeps, 0);
    EXPECT_EQ(clock.pumps, 0);
}

// What the user edits is known, and only that goes out.
TEST_F(KnownItems, AWriteSendsWhatTheUserEdited)
{
    struct Case {
        const char* what;
        std::function<void()> edit;
        const char* write;
        QStringList frames;  // the set frames, in order
        const char* note;
    };
    const Case cases[] = {
        {"a Setup slider", [&] {
             slider("SliderMenu", 2).setValue(29);
             slider("SliderMenu", 2).triggerAction(QAbstractSlider::SliderSingleStepAdd);
         },
            "PushWrite6", {"1A 05 02 00 77"}, "Setup: 35 items never read, loaded or edited"},
        {"two Setup popups", [&] {
             choose(popup("PopMenu", 9), 0);
             choose(popup("PopMenu", 36), 0);
         },
            "PushWrite6", {"1A 05 09 00", "1A 05 36 00"}, "Setup: 34 items never read, loaded or edited"},
        {"an offset", [&] { type(edit(15), u"1,5"_s); }, "PushWrite6", {"1A 05 15 00 50 01"},
            "Setup: 35 items never read, loaded or edited"},
        // Item 12 is its text and its sign: the sign alone is half a value.
        {"item 12's sign alone", [&] { choose(popup("PopSign"), 1); }, "PushWrite6", {},
            "Setup: 36 items never read, loaded or edited"},
        {"item 12's sign and text", [&] {
             choose(popup("PopSign"), 1);
             type(edit(12), u"0.5"_s);
         },
            "PushWrite6", {"1A 05 12 00 50 00 01"}, "Setup: 35 items never read, loaded or edited"},
        // A minus in the text is the sign: the popup plays no part.
        {"item 12's text with its minus", [&] { type(edit(12), u"-0.5"_s); }, "PushWrite6",
            {"1A 05 12 00 50 00 01"}, "Setup: 35 items never read, loaded or edited"},
        {"item 12's text without a sign", [&] { type(edit(12), u"0.5"_s); }, "PushWrite6", {},
            "Setup: 36 items never read, loaded or edited"},
        // Sent alone, the limiter's frame waits for the radio's answer.
        {"the limiter", [&] { choose(popup("PopLimiter"), 0); }, "PushWrite7", {"1A 05 55 00"},
            "Audio: 18 items never read, loaded or edited"},
        {"an Audio slider", [&] {
             slider("SliderAudio", 4).setValue(2);
             slider("SliderAudio", 4).triggerAction(QAbstractSlider::SliderSingleStepSub);
         },
            "PushWrite7", {"1A 05 42 06"}, "Audio: 18 items never read, loaded or edited"},
    };
    for (const Case& c : cases) {
        restart();
        c.edit();
        const int pumps = clock.pumps;
        press(c.write);
        EXPECT_EQ(setFramesIn(sim.heardHex()), c.frames) << c.what;
        EXPECT_EQ(clock.pumps - pumps, 6 * int(c.frames.size())) << c.what;
        EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\n"_s + QString::fromLatin1(c.note)}) << c.what;
        sim.heard.clear();
    }
}

// A Reset, and a load of the page's defaults, make every item known: the
// load's keys are the ones the write asks for.
TEST_F(KnownItems, ResetAndLoadMakeEveryItemKnown)
{
    const struct {
        const char *reset, *save, *load, *write;
        int items;
    } pages[] = {
        {"PushDefault", "PushSave6", "PushLoad6", "PushWrite6", 36},
        {"PushDefault7", "PushSave7", "PushLoad7", "PushWrite7", 19},
    };
    attachRadio();
    for (const auto& p : pages) {
        restart();
        press(p.reset);
        press(p.write);
        EXPECT_EQ(setFramesIn(sim.heardHex()).size(), p.items) << p.reset;
        const QStringList afterReset = setFramesIn(sim.heardHex());
        press(p.save);

        restart();
        sim.heard.clear();
        press(p.load);
        press(p.write);
        EXPECT_EQ(setFramesIn(sim.heardHex()), afterReset) << p.load;
        EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        sim.heard.clear();
    }
}

// Popups that hold no selection (a file can leave them so) are listed, not
// left out without a word.
TEST_F(KnownItems, PopupsWithoutASelectionAreListed)
{
    attachRadio();
    knowPages();
    popup("PopMenu", 9).setListIndex(-1);
    popup("PopMenu", 10).setListIndex(-1);
    popup("PopSign").setListIndex(-1);
    edit(12).setText(u"0.500"_s);
    popup("PopLimiter").setListIndex(-1);

    press("PushWrite6");
    QStringList sent = setFramesIn(sim.heardHex());
    EXPECT_EQ(sent.size(), 33);
    for (int item : {9, 10, 12})
        EXPECT_FALSE(mentions(sent, item)) << item;
    EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\n"
                                           "Setup item 09: \"\" has no selection\n"
                                           "Setup item 10: \"\" has no selection\n"
                                           "Setup item 12 sign: \"\" has no selection"_s});

    // A minus in item 12's text is its sign: then the popup is not asked.
    fakeUi.messages.clear();
    sim.heard.clear();
    edit(12).setText(u"-0.5"_s);
    popup("PopMenu", 9).setListIndex(0);
    popup("PopMenu", 10).setListIndex(0);
    press("PushWrite6");
    EXPECT_TRUE(setFramesIn(sim.heardHex()).contains(u"1A 05 12 00 50 00 01"_s));
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();

    // The limiter's frame is the Audio page's last: the frame before it has
    // had its wait, as every frame but the limiter's has.
    fakeUi.messages.clear();
    sim.heard.clear();
    const int pumps = clock.pumps;
    press("PushWrite7");
    sent = setFramesIn(sim.heardHex());
    EXPECT_EQ(sent.size(), 18);
    EXPECT_FALSE(mentions(sent, 55));
    EXPECT_EQ(clock.pumps - pumps, 18 * 6);
    EXPECT_EQ(bar().value(), 18);
    EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\nAudio Limiter: \"\" has no selection"_s});
}

// Offsets are checked by the text the page shows, before the write's focus
// moves could normalise it, and as a load left it even where the field's
// length limit would have cut it. A text the item refuses stays shown as
// it is; one it takes goes out and is normalised.
struct OffsetCase {
    const char* name;
    int field;
    QByteArray entries;  // what the stored defaults hold
    const char* listed;  // the line of the end message, or nullptr
    const char* frame;   // the set frame, or nullptr
    const char* shown;   // the field after the write and its echo
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class OffsetCheck : public KnownItems, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetCheck, ByTheTextAsShownOrLoaded)
{
    const OffsetCase& c = GetParam();
    attachRadio();
    storeDefaults(c.entries);
    press("PushLoad6");  // only the entries the file holds are known
    press("PushWrite6");
    settle();

    const QStringList sent = setFramesIn(sim.heardHex());
    QString message = u"Not sent to the TRX:\n"_s;
    if (c.listed)
        message += QString::fromLatin1(c.listed) + u'\n';
    message += u"Setup: 35 items never read, loaded or edited"_s;
    EXPECT_EQ(fakeUi.messages, QStringList{message});
    EXPECT_EQ(sent, c.frame ? QStringList{QString::fromLatin1(c.frame)} : QStringList{});
    EXPECT_EQ(edit(c.field).text(), QString::fromLatin1(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Texts, OffsetCheck,
    ::testing::Values(
        OffsetCase{"Letters", 14, "<key>MenuEdit.14</key><string>abc</string>\n",
            "Setup item 14: \"abc\" is no offset", nullptr, "abc"},
        OffsetCase{"NumberThenLetters", 15, "<key>MenuEdit.15</key><string>1abc</string>\n",
            "Setup item 15: \"1abc\" is no offset", nullptr, "1abc"},
        OffsetCase{"LongerThanTheField", 16, "<key>MenuEdit.16</key><string>-0.001</string>\n",
            "Setup item 16: \"-0.001\" is negative; the item has no sign", nullptr, "-0.001"},
        OffsetCase{"TooLarge", 15, "<key>MenuEdit.15</key><string>12.5</string>\n",
            "Setup item 15: \"12.5\" is outside 0.000-9.999 MHz", nullptr, "12.5"},
        OffsetCase{"SignedAndLong", 12,
            "<key>Sign</key><integer>0</integer>\n<key>MenuEdit.12</key><string>-1.23456</string>\n", nullptr,
            "1A 05 12 50 23 01 01", "-1.23456"},
        OffsetCase{"Comma", 14, "<key>MenuEdit.14</key><string>0,6</string>\n", nullptr, "1A 05 14 00 60 00",
            "0.600"},
        OffsetCase{"Empty", 14, "<key>MenuEdit.14</key><string></string>\n", nullptr, "1A 05 14 00 00 00",
            "0.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving an offset field puts only a known offset the item takes into its
// written form.
TEST_F(KnownItems, LeavingAnOffsetFieldNormalisesOnlyKnownOffsetsTheItemTakes)
{
    const struct {
        int field;
        bool known;
        const char* text;
        const char* after;
    } cases[] = {
        {14, false, "", ""},  // as the program starts
        {14, false, "1,25", "1,25"},
        {14, true, "1,25", "1.250"},
        {15, true, "", "0.000"},
        {16, true, "abc", "abc"},
        {14, true, "-0.5", "-0.5"},  // no sign to hold the minus
        {12, true, "-0.5", "-0.500"},
        {12, true, "-1.23456", "-1.235"},  // longer than typing may make it
    };
    for (const auto& c : cases) {
        w().known = KnownValues();
        if (c.known)
            w().known.learn({u"EditMenue"_s, c.field});
        edit(c.field).setWholeText(QString::fromLatin1(c.text));
        w().EditMenue_LostFocus(c.field);
        EXPECT_EQ(edit(c.field).text(), QString::fromLatin1(c.after)) << c.field << " " << c.text;
    }
}

// Only the radio's own answers make a value known; the echo of our own
// frame sets the control as it always did but tells nothing of the radio,
// and an answer the control cannot show is no answer.
TEST_F(KnownItems, AnswersMakeValuesKnownEchoesDoNot)
{
    struct Case {
        const char* body;
        bool fromRadio;
        QList<ValueKey> keys;
        bool known;
    };
    const Case cases[] = {
        {"1A 05 02 01 28", false, {{u"SliderMenu"_s, 2}}, false},
        {"1A 05 02 01 28", true, {{u"SliderMenu"_s, 2}}, true},
        {"1A 05 12 00 50 00 01", false, {{u"EditMenue"_s, 12}, {u"PopSign"_s}}, false},
        {"1A 05 12 00 50 00 01", true, {{u"EditMenue"_s, 12}, {u"PopSign"_s}}, true},
        {"1A 05 12 00 50 00 02", true, {{u"EditMenue"_s, 12}, {u"PopSign"_s}}, false},
        {"1A 05 36 01", false, {{u"PopMenu"_s, 36}}, false},  // a filter sweep's own frame
        {"1A 05 36 01", true, {{u"PopMenu"_s, 36}}, true},
        {"1A 05 36", true, {{u"PopMenu"_s, 36}}, false},
        {"1A 05 08 05", true, {{u"PopMenu"_s, 8}}, false},
        {"1A 05 14 4A 23 01", true, {{u"EditMenue"_s, 14}}, false},
        {"1A 05 55 01", false, {{u"PopLimiter"_s}}, false},
        {"1A 05 55 01", true, {{u"PopLimiter"_s}}, true},
        {"1A 05 39 11", true, {{u"SliderAudio"_s, 1}}, false},
        {"1A 05 73 01 2A", true, {{u"SliderAudio"_s, 13}}, false},
        {"1A 05 73 01 28", true, {{u"SliderAudio"_s, 13}}, true},
    };
    line->open();
    for (const Case& c : cases) {
        w().known = KnownValues();
        const QByteArray body = bytesOf(c.body);
        whileAsked({c.keys.first()}, [&] {
            line->feed((c.fromRadio ? bytesOf("FE FE 00 66") : bytesOf("FE FE 66 00")) + body + bytesOf("FD"));
        });
        for (const ValueKey& key : c.keys)
            EXPECT_EQ(w().known.known(key), c.known) << c.body << (c.fromRadio ? " answer " : " echo ")
                                                      << key.control.toStdString();
    }
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

// The radio answers each request once, but the line may bring an answer
// twice. The same answer again counts as one. A different one, also one
// the line damaged (a byte more, which no decoder takes), leaves the item
// as it was before the read and unknown, the read names it, and the write
// after the read sends nothing for it.
TEST_F(KnownItems, AnItemWithTwoDifferentAnswersCountsAsUnanswered)
{
    const struct {
        int item;
        bool differs;       // the second answer's last bit changed
        QStringList shown;  // the item's entries in pageState()
        const char* named;
        bool damaged = false;  // the second answer has a byte more instead
    } cases[] = {
        {1, false, {u"M1="_s}, ""},
        {1, true, {u"M1="_s}, "Setup items 01"},
        {12, true, {u"E12="_s, u"sign="_s}, "Setup items 12"},
        {36, true, {u"P36="_s}, "Setup items 36"},
        {73, false, {u"A13="_s}, ""},
        {73, true, {u"A13="_s}, "Audio VOX Gain"},
        {55, true, {u"limiter="_s}, "Audio Limiter"},
        {12, true, {u"E12="_s, u"sign="_s}, "Setup items 12", true},
        {73, true, {u"A13="_s}, "Audio VOX Gain", true},
        {55, true, {u"limiter="_s}, "Audio Limiter", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item
                                        << (c.damaged ? ", a damaged one" : c.differs ? ", another answer" : ", the same again"));
        ASSERT_TRUE(sim.loadFixture(RadioSim::standardFixture()));
        const RadioSim stored = sim;
        const QString request = u"1A 05 %1"_s.arg(c.item, 2, 10, QLatin1Char('0'));
        answerTwice(sim, request, [&](QByteArray answer) {
            if (c.damaged)
                answer += '\x00';
            else if (c.differs)
                answer.back() = char(answer.back() ^ 1);
            return answer;
        });
        restart();
        const SetModeRow* row = setupItem(c.item) ? setupItem(c.item) : audioItem(c.item);
        ASSERT_NE(row, nullptr);
        auto entries = [&] {
            QStringList out;
            for (const QString& entry : pageState())
                if (std::any_of(c.shown.begin(), c.shown.end(), [&](const QString& s) { return entry.startsWith(s); }))
                    out << entry;
            return out;
        };
        const QStringList before = entries();

        press(setupItem(c.item) ? "PushRead6" : "PushRead7");

        if (c.differs) {
            EXPECT_EQ(fakeUi.messages,
                      QStringList{u"No answer for: %1. Read again to complete the page."_s.arg(QLatin1String(c.named))});
            EXPECT_EQ(entries(), before);
        } else {
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        }
        EXPECT_EQ(rowKnown(w(), *row), !c.differs);

        keepAnswers(sim);
        sim.heard.clear();
        fakeUi.messages.clear();
        press(setupItem(c.item) ? "PushWrite6" : "PushWrite7");
        EXPECT_EQ(mentions(setFramesIn(sim.heardHex()), c.item), !c.differs);
        EXPECT_EQ(sim.items, stored.items) << "the radio's items are as they were";
    }
}

// Item 12 is one value in two controls, its offset and its sign. Two
// different answers leave both unknown, so what the user edits afterwards
// goes out only once the user has given the whole value: an edited offset
// is not sent with the sign of the answer that did not count, nor with the
// sign the popup showed before the read.
TEST_F(KnownItems, ItemTwelveAnsweredTwiceDifferentlyLeavesItsSignUnknownToo)
{
    const struct {
        const char* what;
        bool offset, sign;    // what the user edits after the read
        const char* frame;    // item 12's frame in the write, if any
    } cases[] = {
        {"the offset", true, false, nullptr},
        {"the sign", false, true, nullptr},
        {"both", true, true, "1A 05 12 00 70 00 01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(sim.loadFixture(RadioSim::standardFixture()));
        const RadioSim stored = sim;
        ASSERT_EQ(sim.items[12], bytesOf("00 60 00 01"));
        // The answer again, its sign changed.
        answerTwice(sim, u"1A 05 12"_s, [](QByteArray answer) {
            answer.back() = char(answer.back() ^ 1);
            return answer;
        });
        restart();

        press("PushRead6");
        ASSERT_EQ(fakeUi.messages, QStringList{u"No answer for: Setup items 12. Read again to complete the page."_s});
        EXPECT_FALSE(w().known.known({u"EditMenue"_s, 12}));
        EXPECT_FALSE(w().known.known({u"PopSign"_s}));

        if (c.offset)
            type(edit(12), u"0.7"_s);
        if (c.sign)
            choose(popup("PopSign"), 1);
        keepAnswers(sim);
        sim.heard.clear();
        fakeUi.messages.clear();
        press("PushWrite6");

        const QStringList sent = setFramesIn(sim.heardHex());
        EXPECT_EQ(sent.size(), 35 + (c.frame ? 1 : 0));
        if (c.frame) {
            EXPECT_TRUE(sent.contains(QString::fromLatin1(c.frame))) << sent.join(u'|').toStdString();
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        } else {
            EXPECT_FALSE(mentions(sent, 12)) << sent.join(u'|').toStdString();
            EXPECT_EQ(sim.items, stored.items) << "the radio's items are as they were";
            EXPECT_EQ(fakeUi.messages,
                      QStringList{u"Not sent to the TRX:\nSetup: 1 item never read, loaded or edited"_s});
        }
    }
}
