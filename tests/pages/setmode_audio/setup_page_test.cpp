// The Setup page against the radio simulator: reading, writing, the echoes
// and the decoder on the window.
#include "PageFixture.h"

#include "mainwindow/TabPanel.h"

#include <QApplication>
#include <QTest>

namespace {

QString request(int item) { return QStringLiteral("FE FE 66 00 1A 05 %1 FD").arg(item, 2, 10, QLatin1Char('0')); }
QByteArray frameBytes(const char* hexText) { return QByteArray::fromHex(QByteArray(hexText).replace(' ', "")); }

QList<int> setupItems()
{
    QList<int> items;
    for (int item = 1; item <= 37; ++item)
        if (item != 18)
            items << item;
    return items;
}

}  // namespace

using SetupPage = PageFixture;

TEST_F(SetupPage, ReadRequestsEveryItemAndFillsThePage)
{
    QList<int> barValues;
    clock.onPump = [&] {
        barValues << bar().value();
        EXPECT_FALSE(bar().isHidden());
        EXPECT_EQ(bar().maximum(), 36);
    };
    attachRadio();
    press("PushRead6");

    QStringList expected;
    for (int item : setupItems())
        expected << request(item);
    EXPECT_EQ(written(), expected);  // 01 first, 37 last, no 18
    EXPECT_EQ(clock.pumps, 36 * 6);
    QList<int> steps;
    for (int k = 0; k < 36; ++k)
        steps << k << k << k << k << k << k;
    EXPECT_EQ(barValues, steps);
    EXPECT_EQ(bar().value(), 36);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_TRUE(fakeUi.messages.isEmpty());

    // The radio as the fixture seeds it.
    EXPECT_EQ(slider("SliderMenu", 1).value(), 50);
    EXPECT_EQ(caption("StaticMenu", 1), "50%");
    EXPECT_EQ(slider("SliderMenu", 2).value(), 0);
    EXPECT_EQ(popup("PopMenu", 8).text(), "RF+SQL");
    EXPECT_EQ(popup("PopSign").text(), "_");
    EXPECT_EQ(edit(12).text(), "0.600");
    EXPECT_EQ(edit(14).text(), "1.234");
    EXPECT_EQ(edit(15).text(), "0.000");
    EXPECT_EQ(popup("PopMenu", 26).text(), "10");
    EXPECT_EQ(popup("PopMenu", 36).text(), "On");
    EXPECT_EQ(popup("PopMenu", 37).text(), "Off");
}

TEST_F(SetupPage, WriteSendsEachItemFromItsControl)
{
    attachRadio();
    knowPages();
    slider("SliderMenu", 1).setValue(20);
    slider("SliderMenu", 2).setValue(50);
    popup("PopMenu", 8).setListIndex(2);
    popup("PopMenu", 26).setListIndex(1);
    popup("PopMenu", 37).setListIndex(1);
    popup("PopSign").setListIndex(1);
    edit(12).setText("0.600");
    edit(14).setText("1.234");
    edit(16).setText("9.999");
    // 15 stays empty.
    QList<int> barValues;
    clock.onPump = [&] { barValues << bar().value(); };
    press("PushWrite6");

    const QStringList frames = written();
    ASSERT_EQ(frames.size(), 36);
    const QList<int> items = setupItems();
    for (int k = 0; k < 36; ++k)
        EXPECT_TRUE(frames[k].startsWith(request(items[k]).chopped(3))) << frames[k].toStdString();
    EXPECT_EQ(frames[0], "FE FE 66 00 1A 05 01 00 51 FD");
    EXPECT_EQ(frames[1], "FE FE 66 00 1A 05 02 01 28 FD");
    EXPECT_EQ(frames[2], "FE FE 66 00 1A 05 03 00 00 FD");
    EXPECT_EQ(frames[7], "FE FE 66 00 1A 05 08 02 FD");
    EXPECT_EQ(frames[11], "FE FE 66 00 1A 05 12 00 60 00 01 FD");
    EXPECT_EQ(frames[13], "FE FE 66 00 1A 05 14 40 23 01 FD");
    EXPECT_EQ(frames[14], "FE FE 66 00 1A 05 15 00 00 00 FD");
    EXPECT_EQ(frames[15], "FE FE 66 00 1A 05 16 90 99 09 FD");
    EXPECT_EQ(frames[16], "FE FE 66 00 1A 05 17 00 FD");
    EXPECT_EQ(frames[24], "FE FE 66 00 1A 05 26 01 FD");
    EXPECT_EQ(frames[35], "FE FE 66 00 1A 05 37 01 FD");

    EXPECT_EQ(clock.pumps, 36 * 6);
    EXPECT_EQ(barValues.first(), 0);
    EXPECT_EQ(barValues.last(), 35);
    EXPECT_EQ(bar().value(), 36);
    EXPECT_EQ(bar().maximum(), 36);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 1);

    // The radio took every frame; the echo of our own frame leaves the empty
    // field empty.
    EXPECT_EQ(sim.items[12], frameBytes("00 60 00 01"));
    EXPECT_EQ(sim.items[16], frameBytes("90 99 09"));
    EXPECT_EQ(sim.items[2], frameBytes("01 28"));
    EXPECT_EQ(edit(15).text(), "");
    EXPECT_EQ(slider("SliderMenu", 1).value(), 20);
}

TEST_F(SetupPage, TwoWritesSendTheSameFramesAndTheEchoesChangeNothing)
{
    attachRadio();
    press("PushDefault");
    slider("SliderMenu", 3).setValue(99);
    popup("PopMenu", 22).setListIndex(1);
    popup("PopSign").setListIndex(1);
    edit(12).setText("2.345");
    const QStringList before = pageState();

    press("PushWrite6");
    settle();
    const QStringList first = written();
    EXPECT_EQ(pageState(), before);
    press("PushWrite6");
    settle();
    EXPECT_EQ(written().mid(36), first);
    EXPECT_EQ(pageState(), before);
}

TEST_F(SetupPage, WriteNormalisesTheOffsetFieldBeingEdited)
{
    w().show();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    w().control<TabPanel>(u"TabMain").setValue(6);
    attachRadio();
    knowPages();

    edit(12).setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &edit(12));
    edit(12).setText("1,5");
    edit(14).setText("0.6");  // set from code, never edited
    press("PushWrite6");
    EXPECT_EQ(written()[11], "FE FE 66 00 1A 05 12 00 50 01 00 FD");
    EXPECT_EQ(written()[13], "FE FE 66 00 1A 05 14 00 60 00 FD");
    EXPECT_EQ(edit(12).text(), "1.500");
    EXPECT_EQ(edit(14).text(), "0.600");
    EXPECT_EQ(QApplication::focusWidget(), &edit(15));

    // Typing in the field that keeps the focus: it leaves and comes back.
    edit(15).setText("2");
    press("PushWrite6");
    EXPECT_EQ(written()[36 + 14], "FE FE 66 00 1A 05 15 00 00 02 FD");
    EXPECT_EQ(edit(15).text(), "2.000");
    EXPECT_EQ(QApplication::focusWidget(), &edit(15));
}

TEST_F(SetupPage, WriteWithoutTheFocusOnThePageStillNormalises)
{
    // "Write all" from another page; the window is not in front.
    attachRadio();
    knowPages();
    edit(14).setText(",25");
    press("PushWrite6");
    EXPECT_EQ(written()[13], "FE FE 66 00 1A 05 14 00 25 00 FD");
    EXPECT_EQ(edit(14).text(), "0.250");
}

TEST_F(SetupPage, FramesOnTheLineReachTheDecoder)
{
    line->open();
    // Another page's set frame: its echo changes nothing, the radio's
    // answer does.
    popup("PopMenu", 36).setListIndex(0);
    whileAsked({rowKey(*setupItem(36))}, [&] {
        line->feed(frameBytes("FE FE 66 00 1A 05 36 01 FD"));
        EXPECT_EQ(popup("PopMenu", 36).listIndex(), 0);
        line->feed(frameBytes("FE FE 00 66 1A 05 36 01 FD"));
    });
    EXPECT_EQ(popup("PopMenu", 36).text(), "On");
    whileAsked(itemKeys(SetupItemTable()), [&] {
        line->feed(frameBytes("FE FE 00 66 1A 05 01 01 28 FD FE FE 00 66 1A 05 12 00 50 00 01 FD"));
    });
    EXPECT_EQ(slider("SliderMenu", 1).value(), 50);
    EXPECT_EQ(caption("StaticMenu", 1), "50%");
    EXPECT_EQ(popup("PopSign").text(), "_");
    EXPECT_EQ(edit(12).text(), "0.500");

    // Echoes of requests, short, damaged and out-of-range frames.
    const QStringList before = pageState();
    whileAsked(itemKeys(SetupItemTable()), [&] {
        line->feed(frameBytes("FE FE 66 00 1A 05 01 FD FE FE 00 66 1A 05 01 01 FD FE FE 00 66 1A 05 1F 02 FD"
                              "FE FE 00 66 1A 05 08 07 FD FE FE 00 66 1A 05 12 00 50 00 05 FD"
                              "FE FE 00 66 1A 05 14 00 00 12 FD FE FE 00 66 1A 05 03 09 99 FD"
                              "FE FE 00 66 1A 05 18 01 FD FE FE 00 66 1A 05 04 FF FD"));
    });
    EXPECT_EQ(pageState(), before);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(SetupPage, AValueThatCannotBeSentLeavesOnlyItsFrameOut)
{
    attachRadio();
    knowPages();
    popup("PopMenu", 4).setListIndex(-1);  // as a load may leave it
    edit(16).setText("-2");                // a file's text, never edited
    press("PushWrite6");

    const QStringList frames = written();
    EXPECT_EQ(frames.size(), 34);
    for (const QString& f : frames) {
        EXPECT_FALSE(f.startsWith("FE FE 66 00 1A 05 04")) << f.toStdString();
        EXPECT_FALSE(f.startsWith("FE FE 66 00 1A 05 16")) << f.toStdString();
    }
    // Both are listed, the popup without a selection too.
    EXPECT_EQ(fakeUi.messages, QStringList{"Not sent to the TRX:\n"
                                           "Setup item 04: \"\" has no selection\n"
                                           "Setup item 16: \"-2\" is negative; the item has no sign"});
    EXPECT_EQ(sim.items[16], frameBytes("00 00 00"));
    EXPECT_EQ(bar().value(), 36);
    EXPECT_EQ(fakeUi.beeps, 1);
}

// Offsets loaded from a file: a minus goes out as item 12's sign, and the
// offsets the radio cannot hold stay unsent and are listed once, as the
// page shows them.
TEST_F(SetupPage, OffsetsKeepTheirSignAndStayInsideTheItems)
{
    attachRadio();
    knowPages();
    popup("PopSign").setListIndex(0);  // "+"
    edit(12).setText("-0.5");
    edit(14).setText("-0.5");
    edit(15).setText("12.5");
    edit(16).setText("9.999");
    const QByteArray item14 = sim.items[14], item15 = sim.items[15];
    press("PushWrite6");

    EXPECT_EQ(sim.items[12], frameBytes("00 50 00 01"));
    EXPECT_EQ(sim.items[14], item14);
    EXPECT_EQ(sim.items[15], item15);
    EXPECT_EQ(sim.items[16], frameBytes("90 99 09"));
    EXPECT_EQ(fakeUi.messages, QStringList{"Not sent to the TRX:\n"
                                           "Setup item 14: \"-0.5\" is negative; the item has no sign\n"
                                           "Setup item 15: \"12.5\" is outside 0.000-9.999 MHz"});
    EXPECT_EQ(written().size(), 34);
    EXPECT_EQ(bar().value(), 36);
}

// A Setup reply whose item number the line changed into another item of
// the page answers no item the read asked at that moment: it changes no
// control and makes none known (neither an item already answered, nor one
// asked before the last one answered, nor one whose own answer is then
// lost). An item's own reply the line damaged with its item number whole (a
// byte more, a value out of range, the value cut) changes no control, yet
// it is the item's answer: the changed reply, before or after it, is a
// second one. The read names the item the reply was for, and a following
// write leaves every item of the radio as it was.
TEST_F(SetupPage, AReplyWhoseItemTheLineChangedFillsNoOtherItem)
{
    RadioSim radio;
    radio.items[5] = QByteArray(1, '\x00');
    radio.items[6] = QByteArray(1, '\x01');
    radio.items[7] = QByteArray(1, '\x01');
    radio.items[8] = QByteArray(1, '\x00');
    sim = radio;
    restart();
    press("PushRead6");
    ASSERT_TRUE(fakeUi.messages.isEmpty());
    const QStringList clean = pageState();

    using Damage = std::function<QByteArray(QByteArray)>;
    const Damage oneMore = [](QByteArray a) { return a + '\x00'; };
    const char* Both = "No answer for: Setup items 07, 08. Read again to complete the page.";
    const struct {
        const char* what;
        const char* changed;  // the request whose reply arrives with another item number
        char into;
        const char* own;      // a request whose own answer is lost or damaged, or ""
        Damage damage;        // what the line makes of that answer; none: it is lost
        QList<int> named;
        const char* message;
        int delay = 0;  // of every reply, in ticks; the read waits 6 after a request
    } cases[] = {
        // Which of the item's two answers is the radio's cannot be told.
        {"into an item already answered", "1A 05 07", '\x05', "", {}, {5, 7},
         "No answer for: Setup items 05, 07. Read again to complete the page."},
        {"into the next item, whose own answer is lost", "1A 05 05", '\x06', "1A 05 06", {}, {5, 6},
         "No answer for: Setup items 05, 06. Read again to complete the page."},
        {"into an item asked before the last one answered, whose own answer was lost", "1A 05 07", '\x05',
         "1A 05 05", {}, {5, 7}, "No answer for: Setup items 05, 07. Read again to complete the page."},
        {"into an item whose own reply has a byte more", "1A 05 08", '\x07', "1A 05 07", oneMore, {7, 8}, Both},
        {"into an item whose own reply has a value out of range", "1A 05 08", '\x07', "1A 05 07",
         [](QByteArray a) { a[3] = '\x99'; return a; }, {7, 8}, Both},
        {"into an item whose own reply lost its value", "1A 05 08", '\x07', "1A 05 07",
         [](QByteArray a) { return a.left(3); }, {7, 8}, Both},
        {"late, into the next item, whose own reply then has a byte more", "1A 05 07", '\x08', "1A 05 08", oneMore,
         {7, 8}, Both, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim = radio;
        sim.faults.delay = c.delay;
        damageAnswersWhere(sim, [&c](const QByteArray& heard, QByteArray answer) {
            if (heard == frameBytes(c.changed))
                answer[2] = c.into;
            else if (c.damage && heard == frameBytes(c.own))
                answer = c.damage(answer);
            return answer;
        });
        if (c.own[0] && !c.damage)
            loseAnswers(sim, {QString::fromLatin1(c.own)});
        restart();
        const QStringList before = pageState();

        press("PushRead6");
        settle();

        EXPECT_EQ(fakeUi.messages, QStringList{QString::fromLatin1(c.message)});
        QStringList expected = clean;
        for (int item : c.named) {
            const QString entry = QStringLiteral("P%1=").arg(item);
            for (qsizetype i = 0; i < expected.size(); ++i)
                if (expected[i].startsWith(entry))
                    expected[i] = before[i];
        }
        EXPECT_EQ(pageState(), expected);
        for (const SetModeRow& row : SetupItemTable())
            EXPECT_EQ(w().known.known(rowKey(row)), !c.named.contains(row.item)) << row.item;

        sim.faults = RadioSim::Faults{};
        sim.heard.clear();
        fakeUi.messages.clear();
        press("PushWrite6");
        EXPECT_EQ(sim.heard.size(), 36 - c.named.size());
        EXPECT_EQ(sim.items, radio.items) << "the radio's items are as they were";
    }
}

// On a slow line whose answers come three requests late, in order, two
// answers whose item the line changed into items asked since fill those
// items first; the items' own answers, coming after them, make both
// unanswered, the first even though it comes out of turn. Nothing is
// written for them.
TEST_F(SetupPage, AnItemsOwnAnswerAfterAChangedOneMakesItUnansweredEvenOutOfTurn)
{
    RadioSim radio;
    radio.items[6] = QByteArray(1, '\x01');
    radio.items[7] = QByteArray(1, '\x01');
    sim = radio;
    sim.faults.delay = 3 * 6 + 1;  // three waits and a tick
    restart();
    damageAnswersWhere(sim, [](const QByteArray& heard, QByteArray answer) {
        if (heard == frameBytes("1A 05 06"))
            answer[2] = '\x09';
        if (heard == frameBytes("1A 05 07"))
            answer[2] = '\x10';
        return answer;
    });

    press("PushRead6");

    EXPECT_EQ(fakeUi.messages,
              QStringList{QStringLiteral("No answer for: Setup items 06, 07, 08, 09, 10. Read again to complete the page.")});
    for (int item : {9, 10})
        EXPECT_FALSE(w().known.known(rowKey(*setupItem(item)))) << item;

    sim.faults = RadioSim::Faults{};
    sim.heard.clear();
    fakeUi.messages.clear();
    press("PushWrite6");
    EXPECT_EQ(sim.items, radio.items) << "the radio's items are as they were";
}

// During a write the program asks for no item: a Setup or Audio reply that
// arrives then (the line made one of an answer) changes no control and
// makes none known.
TEST_F(SetupPage, AnItemReplyDuringTheWriteChangesNothing)
{
    attachRadio();
    knowPages();
    w().known.forget(rowKey(*setupItem(5)));
    w().known.forget(rowKey(*audioItem(55)));
    popup("PopMenu", 5).setListIndex(0);
    popup("PopLimiter").setListIndex(0);
    damageAnswersWhere(sim, [](const QByteArray& heard, QByteArray answer) {
        if (heard.startsWith(frameBytes("1A 05 04")))
            return frameBytes("1A 05 05 01");
        if (heard.startsWith(frameBytes("1A 05 06")))
            return frameBytes("1A 05 55 01");
        return answer;
    });

    press("PushWrite6");

    EXPECT_EQ(sim.heard.size(), 35);  // item 05 is not known
    EXPECT_EQ(popup("PopMenu", 5).listIndex(), 0);
    EXPECT_EQ(popup("PopLimiter").listIndex(), 0);
    EXPECT_FALSE(w().known.known(rowKey(*setupItem(5))));
    EXPECT_FALSE(w().known.known(rowKey(*audioItem(55))));
}
