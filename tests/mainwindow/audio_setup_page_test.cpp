/*
 * Checks the designed controls of the Audio and Setup pages as creation leaves them: ranges,
 * texts, parents and places. Each test builds its own ControlHost, so no state passes from one to
 * the next, and as that host installs no window handlers the texts compared are the designed ones.
 * Tables of expected values drive the loops, which look controls up by array name and element
 * index. The last tests go further, typing into the offset fields and giving popups and sliders
 * values outside their range.
 */
#include "PageProbe.h"

#include "mainwindow/EditField.h"
#include "mainwindow/TabPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

// One element index ties a slider to its value text, SliderAudio(i) to StaticAudio(i). The caption
// labels are no array, so the table has to name each of them.
TEST(AudioPage, SlidersTheirRangesLabelsAndValueTexts)
{
    ControlHost host;
    struct Case {
        int index;
        const char* group;
        const char* label;
        const char* caption;
        int minimum;
        int maximum;
        const char* valueText;
    };
    // The captions are compared letter by letter, so their spelling and double spaces must match
    // the design table. Elements 1 to 12 are the signed tone sliders, whose zero reads "+0"; the
    // others start at the low end of their range.
    const Case cases[] = {
        {0, "GroupBox5", "StaticText29", "Compressor:", 0, 10, "0"},
        {1, "GroupBox1", "StaticText17", "TX  Bass:", -5, 5, "+0"},
        {2, "GroupBox1", "StaticText20", "TX Trebble:", -5, 5, "+0"},
        {3, "GroupBox1", "StaticText19", "RX  Bass:", -5, 5, "+0"},
        {4, "GroupBox1", "StaticText18", "RX Trebble:", -5, 5, "+0"},
        {5, "GroupBox2", "StaticText24", "TX  Bass:", -5, 5, "+0"},
        {6, "GroupBox2", "StaticText23", "TX Trebble:", -5, 5, "+0"},
        {7, "GroupBox2", "StaticText22", "RX  Bass:", -5, 5, "+0"},
        {8, "GroupBox2", "StaticText21", "RX Trebble:", -5, 5, "+0"},
        {9, "GroupBox3", "StaticText28", "TX  Bass:", -5, 5, "+0"},
        {10, "GroupBox3", "StaticText27", "TX Trebble:", -5, 5, "+0"},
        {11, "GroupBox3", "StaticText26", "RX  Bass:", -5, 5, "+0"},
        {12, "GroupBox3", "StaticText25", "RX Trebble:", -5, 5, "+0"},
        {13, "GroupBox5", "StaticText30", "VOX Gain:", 0, 100, "0%"},
        {14, "GroupBox5", "StaticText31", "Anti-VOX:", 0, 100, "0%"},
        {15, "GroupBox5", "StaticText32", "VOX Delay:", 0, 20, "0s"},
        {16, "GroupBox5", "StaticText33", "TX Monitor:", 0, 100, "0%"},
        {17, "GroupBox5", "StaticText34", "CW Sidetone:", 0, 100, "0%"},
    };
    // The sliders are the elements 0-17 and no other.
    QList<int> indexes;
    for (const Case& c : cases)
        indexes << c.index;
    // List equality also covers order and length, so a missing, extra or misplaced element fails
    // here before the loop looks at single sliders.
    EXPECT_EQ(host.controls.indexes(u"SliderAudio"), indexes);
    EXPECT_EQ(host.controls.indexes(u"StaticAudio"), indexes);
    for (const Case& c : cases) {
        auto* slider = host.get<QSlider>("SliderAudio", c.index);
        auto* text = host.get<QLabel>("StaticAudio", c.index);
        auto* label = host.get<QLabel>(c.label);
        // Stops the test at the first missing control, since the lines below dereference all three
        // pointers.
        ASSERT_TRUE(slider && text && label) << c.index;
        auto* group = host.get<QGroupBox>(c.group);
        EXPECT_EQ(slider->parentWidget(), group) << c.index;
        EXPECT_EQ(text->parentWidget(), group) << c.index;
        EXPECT_EQ(label->text(), c.caption) << c.index;
        EXPECT_EQ(slider->minimum(), c.minimum) << c.index;
        EXPECT_EQ(slider->maximum(), c.maximum) << c.index;
        EXPECT_EQ(slider->value(), 0) << c.index;
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(slider->singleStep(), 1);
        EXPECT_EQ(slider->pageStep(), 1);
        EXPECT_TRUE(slider->hasTracking());
        EXPECT_EQ(text->text(), c.valueText) << c.index;
        // The value text stands 19 pixels below the slider, centred under it
        // (the FM group's last one pixel higher).
        const QRect s = windowRect(host, slider);
        // Both rectangles are in coordinates of the content area, so they can be compared whatever
        // group box the controls stand in.
        const QRect t = windowRect(host, text);
        EXPECT_EQ(s.size(), QSize(100, 16)) << c.index;
        EXPECT_EQ(t.top(), s.top() + (c.index == 12 ? 18 : 19)) << c.index;
        // Halving a width drops the odd half pixel, hence the tolerance of one. A text 45 wide has
        // its middle at left + 22, the slider of 100 at left + 50.
        EXPECT_LE(std::abs((t.left() + t.width() / 2) - (s.left() + s.width() / 2)), 1) << c.index;
    }
    EXPECT_EQ(host.get<QGroupBox>("GroupBox1")->title(), "SSB");
    EXPECT_EQ(host.get<QGroupBox>("GroupBox2")->title(), "AM");
    EXPECT_EQ(host.get<QGroupBox>("GroupBox3")->title(), "FM");
    EXPECT_EQ(host.get<QGroupBox>("GroupBox5")->title(), "");
}

TEST(AudioPage, LimiterAndButtons)
{
    ControlHost host;
    auto* limiter = host.get<PopupMenu>("PopLimiter");
    EXPECT_EQ(itemsOf(limiter), (QStringList{"Off", "On"}));
    EXPECT_EQ(limiter->listIndex(), 0);
    EXPECT_EQ(host.get<QLabel>("StaticText35")->text(), "Limiter:");
    const char* buttons[][2] = {{"PushRead7", "Read from TRX"}, {"PushWrite7", "Write to TRX"},
        {"PushLoad7", "Load Default"}, {"PushSave7", "Save Default"}, {"PushDefault7", "Reset"}};
    for (const auto& b : buttons) {
        auto* button = host.get<QPushButton>(b[0]);
        ASSERT_TRUE(button) << b[0];
        EXPECT_EQ(button->text(), b[1]);
        EXPECT_EQ(host.controls.designOf(button)->page, 6) << b[0]; // sixth tab, digit 7
    }
}

namespace {

// The Setup page's items: value control, label and its text, inner page.
struct ItemCase {
    // Serves both as the item's number on the page and as the element index in its control array.
    int item;
    const char* control;
    const char* label;
    const char* caption;
    const char* items; // popups: "|"-separated
};

// Item 18 has no row, which leaves 36 rows for the numbers 1 to 37. The order within a popup's
// text matters, because the position of an entry is its list index: for item 8, "Auto" is 0 and
// "RF+SQL" is 2.
const ItemCase Items[] = {
    {1, "SliderMenu", "StaticText58", "LCD Kontrast", nullptr},
    {2, "SliderMenu", "StaticText59", "LCD Backlight", nullptr},
    {3, "SliderMenu", "StaticText60", "Beep Level", nullptr},
    {4, "PopMenu", "StaticText62", "Beep Level -Lmt", "Off|On"},
    {5, "PopMenu", "StaticText63", "Cal. Marker", "Off|On"},
    {6, "PopMenu", "StaticText64", "Beep", "Off|On"},
    {7, "PopMenu", "StaticText65", "Band Edge Beep", "Off|On"},
    {8, "PopMenu", "StaticText66", "RF/SQL Control", "Auto|SQL|RF+SQL"},
    {9, "PopMenu", "StaticText57", "Meter Peak Hold", "Off|On"},
    {10, "PopMenu", "StaticText61", "Comp Meter", "Off|On"},
    {11, "PopMenu", "StaticText67", "Quick Split", "Off|On"},
    {12, "EditMenue", "StaticText72", "Splitt Offset", nullptr},
    {13, "PopMenu", "StaticText68", "Split Lock", "Off|On"},
    {14, "EditMenue", "StaticText69", "DUP Offset HF", nullptr},
    {15, "EditMenue", "StaticText70", "DUP Offset 50M", nullptr},
    {16, "EditMenue", "StaticText71", "DUP Offset 144M", nullptr},
    {17, "PopMenu", "StaticText73", "One Touch Rptr", "DUP-|DUP+"},
    {19, "PopMenu", "StaticText74", "Auto Tune", "Off|On"},
    {20, "PopMenu", "StaticText75", "PTT Tune", "Off|On"},
    {21, "PopMenu", "StaticText76", "9600bps", "Off|On"},
    {22, "PopMenu", "StaticText77", "(ANT) Switch", "Off|Manual|Auto"},
    {23, "PopMenu", "StaticText78", "Speech Language", "English|Japanese"},
    {24, "PopMenu", "StaticText79", "Speech Speed", "Low|High"},
    {25, "PopMenu", "StaticText80", "Speech S-Level", "Off|On"},
    {26, "PopMenu", "StaticText81", "Memory Pad Ch", "5|10"},
    {27, "PopMenu", "StaticText82", "Dial Auto TS", "Off|Low|High"},
    {28, "PopMenu", "StaticText83", "Mic U/D Speed", "Low|High"},
    {29, "PopMenu", "StaticText84", "Quick RIT Clear", "Off|On"},
    {30, "PopMenu", "StaticText85", "BW Popup (PBT)", "Off|On"},
    {31, "PopMenu", "StaticText86", "BW Popup (FIL)", "Off|On"},
    {32, "PopMenu", "StaticText87", "SSB/CW Sync Tun", "Off|On"},
    {33, "PopMenu", "StaticText88", "CW Normal Side", "LSB|USB"},
    {34, "PopMenu", "StaticText89", "Keyer 1st Menu", "Keyer Root|Keyer Send"},
    {35, "PopMenu", "StaticText90", "External Keypad", "Off|Keyer Send"},
    {36, "PopMenu", "StaticText91", "CI-V Transceive", "Off|On"},
    {37, "PopMenu", "StaticText92", "CI-V 731 Mode", "Off|On"},
};

} // namespace

TEST(SetupPage, EveryItemButEighteenHasExactlyOneValueControl)
{
    ControlHost host;
    // Runs one past each end of the numbering, so a stray element 0 or 38 is noticed too.
    for (int item = 0; item <= 38; ++item) {
        int found = 0;
        // The three arrays share one numbering. Each comparison adds 0 or 1, so an item present in
        // two arrays gives 2 and fails just as a missing one does.
        for (const char16_t* array : {u"SliderMenu", u"PopMenu", u"EditMenue"})
            found += host.controls.find(QStringView(array), item) != nullptr;
        // The conditional binds more loosely than the && chain, so the whole chain picks between 1
        // and 0.
        EXPECT_EQ(found, item >= 1 && item <= 37 && item != 18 ? 1 : 0) << item;
    }
    EXPECT_EQ(host.controls.indexes(u"SliderMenu"), (QList<int>{1, 2, 3}));
    EXPECT_EQ(host.controls.indexes(u"StaticMenu"), (QList<int>{1, 2, 3}));
    EXPECT_EQ(host.controls.indexes(u"EditMenue"), (QList<int>{12, 14, 15, 16}));
    // The gaps at 12 and 14 to 16 are the edit fields. With 19 to 37 added there are 29 popups,
    // which together with 3 sliders and 4 fields make the 36 items.
    QList<int> popups{4, 5, 6, 7, 8, 9, 10, 11, 13, 17};
    for (int item = 19; item <= 37; ++item)
        popups << item;
    EXPECT_EQ(host.controls.indexes(u"PopMenu"), popups);
}

TEST(SetupPage, ItemsStandOnTheirInnerPageBesideTheirLabels)
{
    ControlHost host;
    auto* inner = host.get<TabPanel>("TabPanel2");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->count(), 2);
    EXPECT_EQ(inner->caption(0), "1-19");
    EXPECT_EQ(inner->caption(1), "20-39");
    EXPECT_EQ(inner->value(), 0);
    int perPage[2] = {};
    for (const ItemCase& c : Items) {
        // The value control may be a slider, a popup or an edit field, so it is fetched as a plain
        // widget. A failed lookup stays null through the cast and is caught by the assertion
        // below.
        auto* control = qobject_cast<QWidget*>(host.controls.find(QString::fromLatin1(c.control), c.item));
        auto* label = host.get<QLabel>(c.label);
        ASSERT_TRUE(control && label) << c.item;
        // Item 19 is the last on the first inner page and 20 the first on the second, in line with
        // the tab captions.
        const int page = c.item <= 19 ? 0 : 1;
        ++perPage[page];
        EXPECT_EQ(control->parentWidget(), inner->page(page)) << c.item;
        EXPECT_EQ(label->parentWidget(), inner->page(page)) << c.item;
        EXPECT_EQ(label->text(), c.caption) << c.item;
        // The mapping adds up positions along the parent chain, so it also works for the inner
        // page that is not in front.
        const QRect l = windowRect(host, label);
        const QRect v = windowRect(host, control);
        EXPECT_EQ(l.top(), v.top()) << c.item;
        EXPECT_EQ(l.size(), QSize(100, 20)) << c.item;
        EXPECT_LT(l.left(), v.left()) << c.item;
        // Six rows, 40 apart.
        EXPECT_EQ((v.top() - 110) % 40, 0) << c.item;
    }
    // The first page holds 1 to 17 and 19, the second 20 to 37: 18 each, as 18 itself does not
    // exist.
    EXPECT_EQ(perPage[0], 18);
    EXPECT_EQ(perPage[1], 18);
}

TEST(SetupPage, ValueControlsStartAsDesigned)
{
    ControlHost host;
    for (const ItemCase& c : Items) {
        // Only popup rows carry an entry list; sliders and edit fields are checked after the loop.
        if (!c.items)
            continue;
        auto* popup = host.get<PopupMenu>("PopMenu", c.item);
        ASSERT_TRUE(popup) << c.item;
        // Joining with the table's own separator compares number, order and text of the entries in
        // one go.
        EXPECT_EQ(itemsOf(popup).join('|'), c.items) << c.item;
        EXPECT_EQ(popup->listIndex(), 0) << c.item;
        // The three wider popups are those with the longer entries, such as "Keyer Send" and
        // "Japanese".
        EXPECT_EQ(popup->width(), c.item == 23 || c.item == 34 || c.item == 35 ? 100 : 80) << c.item;
    }
    auto* sign = host.get<PopupMenu>("PopSign");
    // The second entry is an underscore, not a minus sign, so code that compares the popup's text
    // must look for "_".
    EXPECT_EQ(itemsOf(sign), (QStringList{"+", "_"}));
    EXPECT_EQ(sign->text(), "+");
    for (int i = 1; i <= 3; ++i) {
        auto* slider = host.get<QSlider>("SliderMenu", i);
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 100);
        EXPECT_EQ(slider->value(), 0);
        EXPECT_TRUE(slider->hasTracking());
        auto* caption = host.get<QLabel>("StaticMenu", i);
        EXPECT_EQ(caption->text(), "0%");
        EXPECT_EQ(windowRect(host, caption).top(), windowRect(host, slider).top() + 19);
    }
    for (int i : {12, 14, 15, 16})
        EXPECT_TRUE(host.get<EditField>("EditMenue", i)->text().isEmpty()) << i;
    const char* buttons[][2] = {{"PushRead6", "Read from TRX"}, {"PushWrite6", "Write to TRX"},
        {"PushLoad6", "Load Default"}, {"PushSave6", "Save Default"}, {"PushDefault", "Reset"}};
    for (const auto& b : buttons)
        EXPECT_EQ(host.get<QPushButton>(b[0])->text(), b[1]);
    // The Setup page's reset button is named without a digit, unlike those of the other pages. The
    // lookup goes through find because get would report a failure for the null expected here.
    EXPECT_EQ(host.controls.find(u"PushDefault6"), nullptr);
}

TEST(SetupPage, OffsetFieldsTakeOneDigitAndThreeDecimals)
{
    ControlHost host;
    auto* edit = host.get<EditField>("EditMenue", 14);
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Keys arrive one at a time, and a refused key leaves the text as it was while the next is
    // still tried. In "12.5" the 2 is refused and the point and 5 follow, giving "1.5"; in
    // "1.2345" the fourth decimal is refused. A comma is accepted as separator and kept as typed.
    const Case cases[] = {{"0.600", "0.600"}, {"0,6", "0,6"}, {"1.2345", "1.234"}, {"12.5", "1.5"}, {"a.5", ".5"}};
    for (const Case& c : cases) {
        // The same field serves all cases, so the text of the previous one has to go first.
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown) << c.typed;
    }
}

// A text the program sets whole (a load) is not cut to the field's length;
// the user's first edit brings the limit back for typing.
TEST(SetupPage, OffsetFieldsKeepAWholeTextUntilTheUserEdits)
{
    ControlHost host;
    auto* edit = host.get<EditField>("EditMenue", 16);
    // This text has six characters and the field keeps five, so an ordinary setText loses the
    // final 1.
    edit->setText("-0.001");
    EXPECT_EQ(edit->text(), "-0.00") << "cut, as typing would be";
    edit->setWholeText("-0.001");
    EXPECT_EQ(edit->text(), "-0.001");
    edit->setFocus();
    // With everything selected the first key replaces the whole text, so the typing starts from an
    // empty field under the normal limit. Of "12.3456" the 2 and the 6 are refused, which leaves
    // "1.345".
    edit->selectAll();
    QTest::keyClicks(edit, "12.3456");
    EXPECT_EQ(edit->text(), "1.345");
    // A text too long for the field comes first and a short one second, to show that the later one
    // does not inherit the room made for the earlier.
    edit->setWholeText("9.8765");
    edit->setWholeText("0.5");
    // Puts the cursor behind "0.5" without selecting it, so the keys append. The 1 and 2 fill the
    // three decimals; 3 and 4 are refused.
    edit->end(false);
    QTest::keyClicks(edit, "1234");
    EXPECT_EQ(edit->text(), "0.512") << "a whole text that fits leaves the limit as it was";
}

// Values that reach the controls from files or replies may be out of range:
// nothing crashes, sliders keep within their range, and a popup never ends
// without a selection by accident.
TEST(RadioPages, OutOfRangeValuesFromCodeAreHarmless)
{
    ControlHost host;
    struct PopupCase {
        const char* name;
        int index;
    };
    const PopupCase popups[] = {{"PopAGC", 1}, {"PopWidth", 4}, {"PopMenu", 26}, {"PopLimiter", NoControlIndex},
        {"PopSign", NoControlIndex}, {"PopRatio", NoControlIndex}};
    for (const PopupCase& p : popups) {
        auto* popup = host.get<PopupMenu>(p.name, p.index);
        // Starts from 1 rather than 0, so both a fall back to the first entry and a lost selection
        // would show.
        popup->setListIndex(1);
        // listCount() is the first index past the end, 2 for item 26 with its entries 5 and 10.
        // The value -1 is not in the list, so its effect is not tested here.
        for (int bad : {popup->listCount(), 99, -2, -100})
            popup->setListIndex(bad);
        // Checked once after all four values, so the selection has to survive each of them.
        EXPECT_EQ(popup->listIndex(), 1) << p.name;
    }
    struct SliderCase {
        const char* name;
        int index;
        int tooHigh;
        int tooLow;
        int top;
        int bottom;
    };
    // Some values lie just outside the range, such as 6 and -6 for -5 to 5, and others far
    // outside, such as 255 for 0 to 20.
    const SliderCase sliders[] = {{"SliderAudio", 0, 50, -1, 10, 0}, {"SliderAudio", 3, 6, -6, 5, -5},
        {"SliderAudio", 15, 255, -255, 20, 0}, {"SliderMenu", 2, 101, -3, 100, 0}};
    for (const SliderCase& s : sliders) {
        auto* slider = host.get<QSlider>(s.name, s.index);
        // The high value must come first. A slider that starts at 0 with 0 as its lowest value
        // would pass the low check even if the call did nothing; after the high value it has to
        // move, from 10 back to 0 for SliderAudio(0).
        slider->setValue(s.tooHigh);
        EXPECT_EQ(slider->value(), s.top) << s.name << s.index;
        slider->setValue(s.tooLow);
        EXPECT_EQ(slider->value(), s.bottom) << s.name << s.index;
    }
}
