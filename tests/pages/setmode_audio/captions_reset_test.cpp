// Slider captions, the offset fields' written form and the Reset buttons of
// the Setup and Audio pages.
#include "PageFixture.h"

#include "mainwindow/TabPanel.h"
#include "pages/setmode_audio/SetModeItems.h"

#include <QApplication>
#include <QTest>

#include <functional>

using PageLooks = PageFixture;

TEST_F(PageLooks, ItemTablesMatchThePageControls)
{
    for (auto table : {SetupItemTable(), AudioItemTable()})
        for (const SetModeRow& row : table) {
            QObject* control = w().controls().find(QString::fromLatin1(row.control), row.index);
            ASSERT_NE(control, nullptr) << row.item;
            if (auto* s = qobject_cast<QSlider*>(control)) {
                EXPECT_EQ(s->minimum(), row.minimum) << row.item;
                EXPECT_EQ(s->maximum(), row.maximum) << row.item;
            } else if (auto* p = qobject_cast<PopupMenu*>(control)) {
                EXPECT_EQ(row.minimum, 0) << row.item;
                EXPECT_EQ(p->listCount(), row.maximum + 1) << row.item;
            } else {
                EXPECT_NE(qobject_cast<EditField*>(control), nullptr) << row.item;
            }
        }
    EXPECT_EQ(popup(SetupSignControl).listCount(), 2);
}

TEST_F(PageLooks, EveryAudioSliderCaptionFollowsItsValue)
{
    struct Case {
        int index;
        const char* atMinimum;
        const char* atMaximum;
    };
    const Case cases[] = {
        {0, "0", "10"},
        {1, "-5", "+5"}, {2, "-5", "+5"}, {3, "-5", "+5"}, {4, "-5", "+5"}, {5, "-5", "+5"}, {6, "-5", "+5"},
        {7, "-5", "+5"}, {8, "-5", "+5"}, {9, "-5", "+5"}, {10, "-5", "+5"}, {11, "-5", "+5"}, {12, "-5", "+5"},
        {13, "0%", "100%"}, {14, "0%", "100%"}, {15, "0.0s", "2.0s"}, {16, "0%", "100%"}, {17, "0%", "100%"},
    };
    for (const Case& c : cases) {
        QSlider& s = slider("SliderAudio", c.index);
        s.setValue(s.maximum());
        EXPECT_EQ(caption("StaticAudio", c.index), c.atMaximum) << c.index;
        s.setValue(s.minimum());
        EXPECT_EQ(caption("StaticAudio", c.index), c.atMinimum) << c.index;
    }
    slider("SliderAudio", 7).setValue(0);
    EXPECT_EQ(caption("StaticAudio", 7), "+0");
    slider("SliderAudio", 15).setValue(7);
    EXPECT_EQ(caption("StaticAudio", 15), "0.7s");
    // Each caption belongs to its own slider.
    EXPECT_EQ(caption("StaticAudio", 6), "-5");
}

TEST_F(PageLooks, SetupSliderCaptionsShowPercent)
{
    for (int i : {1, 2, 3}) {
        slider("SliderMenu", i).setValue(100);
        EXPECT_EQ(caption("StaticMenu", i), "100%") << i;
        slider("SliderMenu", i).setValue(i);
        EXPECT_EQ(caption("StaticMenu", i), QString::number(i) + "%") << i;
    }
}

TEST_F(PageLooks, OffsetFieldIsNormalisedWhenItLosesTheFocus)
{
    w().show();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    w().control<TabPanel>(u"TabMain").setValue(6);
    knowPages();  // as a load leaves them
    for (int i : {12, 14, 15, 16}) {
        edit(i).setText("1,25");
        EXPECT_EQ(edit(i).text(), "1,25") << "set from code, left as set";
        edit(i).setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &edit(i));
        slider("SliderMenu", 1).setFocus();
        EXPECT_EQ(edit(i).text(), "1.250") << i;
    }
}

TEST_F(PageLooks, AudioResetSetsFixedValuesAndSendsNothing)
{
    for (int i = 1; i <= 12; ++i)
        slider("SliderAudio", i).setValue(i % 2 ? 4 : -4);
    press("PushDefault7");
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(slider("SliderAudio", i).value(), 0) << i;
        EXPECT_EQ(caption("StaticAudio", i), "+0") << i;
    }
    const int values[] = {5, 50, 50, 2, 50, 50};
    const char* captions[] = {"5", "50%", "50%", "0.2s", "50%", "50%"};
    const int indexes[] = {0, 13, 14, 15, 16, 17};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(slider("SliderAudio", indexes[k]).value(), values[k]) << indexes[k];
        EXPECT_EQ(caption("StaticAudio", indexes[k]), captions[k]) << indexes[k];
    }
    EXPECT_EQ(popup("PopLimiter").text(), "On");
    EXPECT_TRUE(line->written.isEmpty());
    EXPECT_TRUE(line->calls.filter("open").isEmpty());
}

// The tone captions show "+0" from the start, and a value that a reset, a
// read or a load sets shows as "+0" even when it was 0 already.
TEST_F(PageLooks, CaptionsAreRewrittenAlsoWhenTheValueStays)
{
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"reset", [&] { press("PushDefault7"); }},
        {"read", [&] {
             line->open();
             for (int item = 39; item <= 50; ++item)
                 receive(QStringLiteral("1A 05 %1 05").arg(item));
         }},
        {"load", [&] { press("PushLoad7"); }},
    };
    for (const Case& c : cases) {
        window.reset();
        window = std::make_unique<WinMain>();
        ASSERT_EQ(caption("StaticAudio", 1), "+0") << c.what;
        c.set();
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(slider("SliderAudio", i).value(), 0) << c.what << " " << i;
            EXPECT_EQ(caption("StaticAudio", i), "+0") << c.what << " " << i;
        }
    }
}

TEST_F(PageLooks, SetupResetSetsFixedValuesAndSendsNothing)
{
    popup("PopSign").setListIndex(1);
    for (int i : {12, 14, 15, 16})
        edit(i).setText("7.777");
    press("PushDefault");
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(slider("SliderMenu", i).value(), 50) << i;
        EXPECT_EQ(caption("StaticMenu", i), "50%") << i;
    }
    struct Shown {
        int item;
        const char* text;
    };
    const Shown popups[] = {
        {4, "On"}, {5, "Off"}, {6, "On"}, {7, "On"}, {8, "RF+SQL"}, {9, "On"}, {10, "Off"}, {11, "On"},
        {13, "Off"}, {17, "DUP-"}, {19, "Off"}, {20, "Off"}, {21, "Off"}, {22, "Auto"}, {23, "English"},
        {24, "High"}, {25, "On"}, {26, "5"}, {27, "Low"}, {28, "High"}, {29, "Off"}, {30, "On"}, {31, "On"},
        {32, "Off"}, {33, "LSB"}, {34, "Keyer Root"}, {35, "Off"}, {36, "On"}, {37, "Off"},
    };
    for (const Shown& s : popups)
        EXPECT_EQ(popup("PopMenu", s.item).text(), s.text) << s.item;
    EXPECT_EQ(popup("PopSign").text(), "+");
    EXPECT_EQ(edit(12).text(), "0.000");
    EXPECT_EQ(edit(14).text(), "0.100");
    EXPECT_EQ(edit(15).text(), "0.500");
    EXPECT_EQ(edit(16).text(), "0.600");
    EXPECT_TRUE(line->written.isEmpty());
    EXPECT_TRUE(line->calls.filter("open").isEmpty());
}
