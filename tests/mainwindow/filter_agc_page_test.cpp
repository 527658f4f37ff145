/*
 * Checks the filter and AGC pages as they stand right after creation: list contents, captions,
 * positions, hidden and enabled states, and page numbers. Each test builds its own ControlHost and
 * looks controls up by name, with an element number for the popups and boxes that form arrays.
 * Both grids count their elements from 1 along a row, three to a row, so 3 * row + column leads
 * from a place in the grid to its element.
 */
#include "PageProbe.h"


#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(FilterPage, WidthListsEndAt3600ExceptRttyAt2700)
{
    ControlHost host;
    for (int cell = 1; cell <= 12; ++cell) {
        const QStringList items = itemsOf(host.get<PopupMenu>("PopWidth", cell));
        // Cells 4 to 6 are the second row of three, RTTY. Their list begins like the others but
        // stops nine items sooner, 32 against 41.
        const bool rtty = cell >= 4 && cell <= 6;
        // Asserted rather than expected, because the fixed indexes 9 and 10 below need a list of
        // at least eleven items.
        ASSERT_EQ(items.size(), rtty ? 32 : 41) << cell;
        EXPECT_EQ(items.first(), "50") << cell;
        EXPECT_EQ(items.last(), rtty ? "2700" : "3600") << cell;
        // The steps change from 50 to 100 Hz after "500".
        EXPECT_EQ(items[9], "500") << cell;
        EXPECT_EQ(items[10], "600") << cell;
        // Index 9 gives 50 * 10 = 500 and index 10 gives 100 * 6 = 600. The last index is 31 for
        // RTTY, 100 * 27 = 2700, and 40 elsewhere, 100 * 36 = 3600.
        for (int i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].toInt(), i < 10 ? 50 * (i + 1) : 100 * (i - 4)) << cell << " item " << i;
        EXPECT_EQ(host.get<PopupMenu>("PopWidth", cell)->listIndex(), 0) << cell;
    }
}

TEST(FilterPage, SharpBoxesStartClearedWithSsbAndDataHidden)
{
    ControlHost host;
    for (int cell = 1; cell <= 12; ++cell) {
        auto* box = host.get<QCheckBox>("CheckSharp", cell);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), cell == 3 ? "Sharp " : "Sharp") << cell;
        EXPECT_FALSE(box->isChecked()) << cell;
        // Cells 7 to 12 are the SSB and Data rows. isHidden() reads the box's own flag and works
        // without showing the window, where isVisible() would be false for all twelve.
        EXPECT_EQ(box->isHidden(), cell >= 7) << cell;
        EXPECT_TRUE(box->isEnabled()) << cell;
    }
}

// A cell's popup and box share the row of its label and the column of its
// heading.
TEST(FilterPage, GridCellsStandByFilterAndRow)
{
    ControlHost host;
    const char* headings[] = {"StaticText1", "StaticText2", "StaticText3"};
    const char* rows[] = {"StaticText4", "StaticText5", "StaticText6", "StaticText7"};
    const char* headingTexts[] = {"Filter 1", "Filter 2", "Filter 3"};
    const char* rowTexts[] = {"CW", "RTTY", "SSB", "Data"};
    for (int f = 1; f <= 3; ++f) {
        auto* heading = host.get<QLabel>(headings[f - 1]);
        EXPECT_EQ(heading->text(), headingTexts[f - 1]);
        EXPECT_EQ(heading->font().pixelSize(), 14);
        for (int r = 0; r < 4; ++r) {
            auto* label = host.get<QLabel>(rows[r]);
            EXPECT_EQ(label->text(), rowTexts[r]);
            EXPECT_EQ(label->font().pixelSize(), 14);
            // Filter 2 in the SSB row is f = 2, r = 2, so cell 8, with its popup at 170 + 160 =
            // 330 across and 132 + 60 = 192 down.
            const int cell = f + 3 * r;
            const QRect pop = windowRect(host, host.get<PopupMenu>("PopWidth", cell));
            const QRect box = windowRect(host, host.get<QCheckBox>("CheckSharp", cell));
            EXPECT_EQ(pop, QRect(170 + 160 * (f - 1), 132 + 30 * r, 70, 20)) << cell;
            EXPECT_EQ(box, QRect(250 + 160 * (f - 1), 132 + 30 * r, 60, 20)) << cell;
            EXPECT_EQ(pop.top(), windowRect(host, label).top()) << cell;
            EXPECT_EQ(qobject_cast<QGroupBox*>(host.get<QCheckBox>("CheckSharp", cell)->parentWidget()),
                host.get<QGroupBox>("GroupBox6"));
        }
    }
}

TEST(AgcPage, TwoTimeListsAllStartingOff)
{
    ControlHost host;
    const QStringList cwRttySsb = QString(".1 .2 .3 .5 .8 1.2 1.6 2 2.5 3 4 5 6").split(' ');
    // The AM list drops .1 and .2 and adds 7 and 8, so both lists have thirteen times. With "Off"
    // in front, index 13 is the last item of either.
    const QStringList am = QString(".3 .5 .8 1.2 1.6 2 2.5 3 4 5 6 7 8").split(' ');
    for (int element = 1; element <= 12; ++element) {
        auto* popup = host.get<PopupMenu>("PopAGC", element);
        ASSERT_TRUE(popup) << element;
        EXPECT_EQ(itemsOf(popup), QStringList{"Off"} + (element >= 10 ? am : cwRttySsb)) << element;
        EXPECT_EQ(popup->text(), "Off") << element;
    }
    EXPECT_EQ(host.get<PopupMenu>("PopAGC", 1)->list(13), "6");
    EXPECT_EQ(host.get<PopupMenu>("PopAGC", 10)->list(13), "8");
}

TEST(AgcPage, GridElementIsThreeTimesRowPlusColumn)
{
    ControlHost host;
    const char* columns[] = {"StaticText8", "StaticText9", "StaticText10"};
    const char* rows[] = {"StaticText11", "StaticText12", "StaticText13", "StaticText14"};
    const char* columnTexts[] = {"Fast", "Mid", "Slow"};
    const char* rowTexts[] = {"CW", "RTTY", "SSB", "AM"};
    for (int r = 0; r < 4; ++r) {
        auto* label = host.get<QLabel>(rows[r]);
        EXPECT_EQ(label->text(), rowTexts[r]);
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(host.get<QLabel>(columns[c - 1])->text(), columnTexts[c - 1]);
            // Row 2, column 3 is element 9, at 263 + 200 = 463 across and 137 + 60 = 197 down.
            const QRect pop = windowRect(host, host.get<PopupMenu>("PopAGC", 3 * r + c));
            EXPECT_EQ(pop, QRect(263 + 100 * (c - 1), 137 + 30 * r, 60, 20)) << 3 * r + c;
            EXPECT_EQ(pop.top(), windowRect(host, label).top());
        }
    }
    // Elements run from 1 to 12, so the numbers just outside find nothing.
    EXPECT_EQ(host.controls.find(u"PopAGC", 0), nullptr);
    EXPECT_EQ(host.controls.find(u"PopAGC", 13), nullptr);
}

TEST(FilterAgcPages, ButtonsAndTheirNames)
{
    ControlHost host;
    struct Case {
        const char* name;
        const char* caption;
        int page;
    };
    const Case buttons[] = {
        {"PushRead2", "Read from TRX", 2}, {"PushWrite2", "Write to TRX", 2}, {"PushLoad2", "Load Default", 2},
        {"PushSave2", "Save Default", 2}, {"PushDefault2", "Reset", 2},
        {"PushRead3", "Read from TRX", 3}, {"PushWrite3", "Write to TRX", 3}, {"PushLoad3", "Load Default", 3},
        {"Pushsave3", "Save Default", 3}, {"PushDefault3", "Reset", 3},
    };
    for (const Case& b : buttons) {
        auto* button = host.get<QPushButton>(b.name);
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), b.caption) << b.name;
        EXPECT_EQ(host.controls.designOf(button)->page, b.page) << b.name;
    }
    // The AGC page's save button has a lower-case s, and only that name.
    EXPECT_EQ(host.controls.find(u"PushSave3"), nullptr);
}
