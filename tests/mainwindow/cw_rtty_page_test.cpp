#include "PageProbe.h"
#include "RadioPagesHost.h"

#include "mainwindow/EditField.h"
#include "mainwindow/KeyerRows.h"
#include "mainwindow/WinMain.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each value popup, its items (position order is what the radio gets), its
// caption label below it and that label's text.
struct PopupCase {
    const char* name;
    const char* items; // "|"-separated
    const char* label;
    const char* caption;
};

const PopupCase Popups[] = {
    {"PopCWAbv", "Normal|190->ANO|190->ANT|90 -> NO|90 -> NT", "StaticText41", "Abrevation"},
    {"PopInc", "M1|M2|M3|M4", "StaticText42", "Increment"},
    {"PopKeyerType", "Straight|Bug-Key|Elec-Key", "StaticText48", "Keyer Type"},
    {"PopRatio", "1:2.8|1:2.9|1:3.0|1:3.1|1:3.2|1:3.3|1:3.4|1:3.5|1:3.6|1:3.7|1:3.8|1:3.9|1:4.0|1:4.1|1:4.2|"
                 "1:4.3|1:4.4|1:4.5",
        "StaticText45", "./- Ratio"},
    {"PopUpDown", "Off|On", "StaticText49", "U/D Keyer"},
    {"PopPolartity", "Normal|Reverse", "StaticText47", "Paddle Polarity"},
    {"PopRise", "2 ms|4 ms|6 ms|8 ms", "StaticText46", "Rise Time"},
    {"PopMark", "1275 Hz|1615 Hz|2125 Hz", "StaticText51", "Mark"},
    {"PopShift", "170 Hz|200 Hz|425 Hz", "StaticText52", "Shift"},
    {"PopRTTYKey", "Normal|Reverse", "StaticText53", "Keying"},
    {"PopUSOS", "Off|On", "StaticText54", "USOS"},
    {"PopNewLine", "CR or LF|CR and LF", "StaticText55", "New Line"},
    {"PopScreen", "2 Lines|3 Lines", "StaticText56", "Decode Screen"},
    {"PopRYFilterWidth", "250|300|350|500|1 KHz", "StaticText93", "RTTY Filter Width"},
    {"PopRYFilter", "Off|On", "StaticText94", "RTTY Filter"},
    {"PopTwin", "Off|On", "StaticText95", "Twin Peak"},
};

} // namespace

TEST(CwRttyPage, PopupItemsInTheirBindingOrderAndFirstSelected)
{
    ControlHost host;
    for (const PopupCase& p : Popups) {
        auto* popup = host.get<PopupMenu>(p.name);
        ASSERT_TRUE(popup) << p.name;
        EXPECT_EQ(itemsOf(popup).join('|'), p.items) << p.name;
        EXPECT_EQ(popup->listIndex(), 0) << p.name;
        EXPECT_TRUE(popup->isEnabled()) << p.name;
    }
    // Filled when the window opens, not before.
    EXPECT_EQ(host.get<PopupMenu>("PopRepeat")->listCount(), 0);
    EXPECT_EQ(host.get<PopupMenu>("PopBKDelay")->listCount(), 0);
}

// Every caption stands 18 pixels below its control and centred under it
// (the RTTY filter width label is two pixels off in the design).
TEST(CwRttyPage, CaptionsStandCentredBelowTheirControls)
{
    ControlHost host;
    struct Below {
        const char* control;
        const char* label;
        const char* caption;
    };
    QList<Below> cases;
    for (const PopupCase& p : Popups)
        cases.push_back({p.name, p.label, p.caption});
    cases.push_back({"EditQSO", "StaticText43", "QSO #"});
    cases.push_back({"PopRepeat", "StaticText44", "Repeat"});
    cases.push_back({"PopBKDelay", "StaticText50", "BK Delay"});
    for (const Below& b : cases) {
        auto* control = qobject_cast<QWidget*>(host.controls.find(QString::fromLatin1(b.control)));
        auto* label = host.get<QLabel>(b.label);
        ASSERT_TRUE(control && label) << b.control;
        EXPECT_EQ(label->text(), b.caption) << b.label;
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << b.label;
        const QRect c = windowRect(host, control);
        const QRect l = windowRect(host, label);
        EXPECT_EQ(l.top(), c.top() + 18) << b.label;
        EXPECT_LE(std::abs((l.left() + l.width() / 2) - (c.left() + c.width() / 2)), 2) << b.label;
    }
}

TEST(CwRttyPage, KeyerMemoriesAreElementsOneToFourInTheirGroup)
{
    ControlHost host;
    EXPECT_EQ(host.controls.indexes(u"EditCW"), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(host.controls.find(u"EditCW", 0), nullptr);
    auto* memories = host.get<QGroupBox>("GroupBox7");
    EXPECT_EQ(memories->title(), "CW Memories");
    EXPECT_EQ(host.get<QGroupBox>("GroupBox8")->title(), "CW Keyer");
    EXPECT_EQ(host.get<QGroupBox>("GroupBox9")->title(), "RTTY Settings");
    const char* labels[] = {"StaticText37", "StaticText38", "StaticText39", "StaticText40"};
    for (int n = 1; n <= 4; ++n) {
        auto* edit = host.get<EditField>("EditCW", n);
        EXPECT_EQ(edit->controlIndex(), n);
        EXPECT_EQ(edit->parentWidget(), memories);
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_EQ(host.get<QLabel>(labels[n - 1])->text(), QStringLiteral("M%1:").arg(n));
    }
    // The RTTY filter column stands in GroupBox9's frame but on the page.
    EXPECT_NE(host.get<PopupMenu>("PopTwin")->parentWidget(), host.get<QGroupBox>("GroupBox9"));
}

TEST(CwRttyPage, KeyerMemoryTypesUpperCaseAndTakesFiftyCharacters)
{
    ControlHost host;
    auto* edit = host.get<EditField>("EditCW", 2);
    edit->setFocus();
    QTest::keyClicks(edit, "cq test de x1abc");
    EXPECT_EQ(edit->text(), "CQ TEST DE X1ABC");
    edit->clear();
    QTest::keyClicks(edit, QString(51, 'a'));
    EXPECT_EQ(edit->text(), QString(50, 'A'));
}

TEST(CwRttyPage, ContestNumberTakesUpToFourDigitsOnly)
{
    ControlHost host;
    auto* edit = host.get<EditField>("EditQSO");
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"12345", "1234"}, {"0a7b", "07"}, {"x", ""}, {"-1", "1"}};
    for (const Case& c : cases) {
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown) << c.typed;
    }
    EXPECT_TRUE(edit->alignment() & Qt::AlignHCenter);
}

TEST(KeyerRows, RepeatTimesOneToSixty)
{
    const QStringList& rows = repeatRows();
    ASSERT_EQ(rows.size(), 60);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(rows[i], QString::number(i + 1));
}

TEST(KeyerRows, BreakInDelaysTwoToThirteenInTenthsWithoutTails)
{
    const QStringList& rows = bkDelayRows();
    ASSERT_EQ(rows.size(), 111);
    const struct {
        int position;
        const char* text;
    } cases[] = {{0, "2"}, {1, "2.1"}, {9, "2.9"}, {10, "3"}, {55, "7.5"}, {79, "9.9"}, {80, "10"},
        {109, "12.9"}, {110, "13"}};
    for (const auto& c : cases)
        EXPECT_EQ(rows[c.position], c.text) << c.position;
    static const QRegularExpression form(QStringLiteral("^\\d{1,2}(\\.[1-9])?$"));
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(form.match(rows[i]).hasMatch()) << qPrintable(rows[i]);
        EXPECT_NEAR(rows[i].toDouble(), 2.0 + i / 10.0, 1e-9) << i;
    }
}

TEST(CwRttyPage, OpenEventsFillRepeatAndDelayAndSelectTheFirstRow)
{
    WiredRadioPages pages;
    auto* repeat = pages.get<PopupMenu>("PopRepeat");
    auto* delay = pages.get<PopupMenu>("PopBKDelay");
    EXPECT_EQ(itemsOf(repeat), repeatRows());
    EXPECT_EQ(repeat->text(), "1");
    EXPECT_EQ(itemsOf(delay), bkDelayRows());
    EXPECT_EQ(delay->text(), "2");
    // Raised once only.
    pages.controls.raiseOpenEvents();
    EXPECT_EQ(repeat->listCount(), 60);
    EXPECT_EQ(delay->listCount(), 111);
}

TEST(CwRttyPage, TheWindowOpensWithRepeatAndDelayRows)
{
    setSerialPortMaker([](QObject* parent) { return new FakeSerialPort(parent); });
    WinMain window;
    setSerialPortMaker({});
    auto& repeat = window.control<PopupMenu>(u"PopRepeat");
    auto& delay = window.control<PopupMenu>(u"PopBKDelay");
    EXPECT_EQ(repeat.listCount(), 60);
    EXPECT_EQ(repeat.text(), "1");
    EXPECT_EQ(delay.listCount(), 111);
    EXPECT_EQ(delay.text(), "2");
    EXPECT_EQ(delay.list(110), "13");
}
