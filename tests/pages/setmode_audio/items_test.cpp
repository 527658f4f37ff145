// The item tables of the Setup and Audio pages, the routing of their frames,
// their value bytes and the decoding of replies and echoes.
#include "civ/DispatchTable.h"
#include "pages/setmode_audio/SetModeItems.h"
#include "plist/ListboxAccess.h"

#include <gtest/gtest.h>

#include <set>

namespace {

QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }
QString itemField(int item) { return QStringLiteral("%1").arg(item, 2, 10, QLatin1Char('0')); }

using C = SetModeCoding;

}  // namespace

TEST(SetupItems, EveryItemOneToThirtySevenOnceButEighteen)
{
    std::vector<int> items;
    for (const SetModeRow& row : SetupItemTable())
        items.push_back(row.item);
    std::vector<int> expected;
    for (int item = 1; item <= 37; ++item)
        if (item != 18)
            expected.push_back(item);
    EXPECT_EQ(items, expected);  // item order, each once
    for (int item : {0, 18, 38, 77})
        EXPECT_EQ(setupItem(item), nullptr) << item;
}

TEST(SetupItems, ControlAndCodingFollowTheItemNumber)
{
    for (const SetModeRow& row : SetupItemTable()) {
        EXPECT_EQ(setupItem(row.item), &row);
        EXPECT_EQ(row.index, row.item) << "the element's index is the item";
        if (row.item <= 3) {
            EXPECT_STREQ(row.control, "SliderMenu");
            EXPECT_EQ(row.coding, C::Level);
        } else if (row.item == 12) {
            EXPECT_STREQ(row.control, "EditMenue");
            EXPECT_EQ(row.coding, C::SignedOffset);
        } else if (row.item >= 14 && row.item <= 16) {
            EXPECT_STREQ(row.control, "EditMenue");
            EXPECT_EQ(row.coding, C::Offset) << row.item;
        } else {
            EXPECT_STREQ(row.control, "PopMenu");
            EXPECT_EQ(row.coding, C::IndexByte) << row.item;
        }
    }
}

TEST(AudioItems, WireOrderAndTheIndexRules)
{
    const int order[] = {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 77, 73, 74, 75, 54, 55};
    const auto table = AudioItemTable();
    ASSERT_EQ(table.size(), std::size(order));
    std::set<int> sliders;
    for (size_t i = 0; i < table.size(); ++i) {
        const SetModeRow& row = table[i];
        EXPECT_EQ(row.item, order[i]) << i;
        EXPECT_EQ(audioItem(row.item), &row);
        int index = -1;
        if (row.item <= 50)
            index = row.item - 38;
        else if (row.item >= 73 && row.item <= 75)
            index = row.item - 60;
        else if (row.item == 77)
            index = 16;
        else if (row.item == 54)
            index = 17;
        if (row.item == 55) {
            EXPECT_STREQ(row.control, "PopLimiter");
            EXPECT_EQ(row.coding, C::IndexByte);
            continue;
        }
        EXPECT_STREQ(row.control, "SliderAudio");
        EXPECT_EQ(row.index, index) << row.item;
        sliders.insert(row.index);
        const C coding = row.index == 0 || row.index == 15 ? C::Bcd : (row.index <= 12 ? C::Tone : C::Level);
        EXPECT_EQ(row.coding, coding) << row.item;
    }
    EXPECT_EQ(sliders.size(), 18u) << "every slider once";
    for (int item : {37, 51, 53, 56, 72, 76, 78})
        EXPECT_EQ(audioItem(item), nullptr) << item;
}

TEST(SetModeRouting, EveryItemReachesItsPageDecoder)
{
    struct Page {
        std::span<const SetModeRow> table;
        Decoder decoder;
    };
    for (const Page& page : {Page{SetupItemTable(), Decoder::GetSetup}, Page{AudioItemTable(), Decoder::GetAudio}})
        for (const SetModeRow& row : page.table) {
            EXPECT_EQ(routeFrame("1A 05 " + itemField(row.item)), page.decoder) << row.item;
            EXPECT_EQ(routeFrame("1A 05 " + itemField(row.item) + " 01 28"), page.decoder) << row.item;
        }
}

TEST(SetModeValues, BytesOfEachCoding)
{
    struct Case {
        const SetModeRow* row;
        int value;
        const char* bytes;  // "" for nothing to send
    };
    const Case cases[] = {
        {setupItem(1), 50, "01 28"}, {setupItem(2), 20, "00 51"}, {setupItem(3), 0, "00 00"}, {setupItem(3), 100, "02 55"},
        {setupItem(8), 2, "02"}, {setupItem(26), 1, "01"}, {setupItem(17), 0, "00"},
        {setupItem(4), -1, ""},  // a popup without a selection
        {audioItem(38), 10, "10"}, {audioItem(38), 5, "05"},
        {audioItem(39), -5, "00"}, {audioItem(39), 0, "05"}, {audioItem(39), 3, "08"}, {audioItem(50), 5, "10"},
        {audioItem(75), 20, "20"}, {audioItem(75), 12, "12"},
        {audioItem(77), 50, "01 28"}, {audioItem(54), 1, "00 03"},
        {audioItem(55), 1, "01"}, {audioItem(55), 0, "00"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.row, nullptr);
        EXPECT_EQ(hex(valueBytes(*c.row, c.value)), c.bytes) << c.row->item << " " << c.value;
    }
}

TEST(SetupDecoding, RepliesEchoesAndFramesToLeaveAlone)
{
    struct Case {
        const char* hexText;
        int item;  // 0: nothing changes
        int value;
        const char* text;
    };
    const Case cases[] = {
        {"1A 05 01 01 28", 1, 50, ""},
        {"1A 05 03 02 55", 3, 100, ""},
        {"1A 05 02 00 02", 2, 0, ""},
        {"1A 05 08 02", 8, 2, ""},
        {"1A 05 26 01", 26, 1, ""},
        {"1A 05 36 01", 36, 1, ""},
        {"1A 05 12 00 50 00 01", 12, 1, "0.500"},
        {"1A 05 12 00 60 00 00", 12, 0, "0.600"},
        {"1A 05 14 40 23 01", 14, 0, "1.234"},
        {"1A 05 16 00 00 00", 16, 0, "0.000"},
        // Echoes of requests, items the page lacks, short, long and damaged
        // frames.
        {"1A 05 36 01 00", 0, 0, ""},
        {"1A 05 01 01 28 00", 0, 0, ""},
        {"1A 05 12 00 50 00 01 00", 0, 0, ""},
        {"1A 05 14 40 23 01 00", 0, 0, ""},
        {"1A 05 01", 0, 0, ""},
        {"1A 05 37", 0, 0, ""},
        {"1A 05 18 01", 0, 0, ""},
        {"1A 05 00 01", 0, 0, ""},
        {"1A 05 1F 01", 0, 0, ""},  // routed here by its text, but no item
        {"1A 05 01 01", 0, 0, ""},
        {"1A 05 14 40 23", 0, 0, ""},
        {"1A 05 12 00 50 00", 0, 0, ""},
        {"1A 05 04 0A", 0, 0, ""},
        // Values the controls cannot hold.
        {"1A 05 01 02 56", 0, 0, ""},
        {"1A 05 08 03", 0, 0, ""},
        {"1A 05 26 02", 0, 0, ""},
        {"1A 05 04 99", 0, 0, ""},
        {"1A 05 12 00 50 00 02", 0, 0, ""},
        {"1A 05 15 00 00 10", 0, 0, ""},
    };
    for (const Case& c : cases) {
        const auto u = decodeSetup(QString::fromLatin1(c.hexText));
        if (c.item == 0) {
            EXPECT_FALSE(u) << c.hexText;
            continue;
        }
        ASSERT_TRUE(u) << c.hexText;
        EXPECT_EQ(u->row->item, c.item) << c.hexText;
        EXPECT_EQ(u->value, c.value) << c.hexText;
        EXPECT_EQ(u->text, c.text) << c.hexText;
    }
}

TEST(AudioDecoding, FourFieldsForOneByteFiveForALevel)
{
    struct Case {
        const char* hexText;
        int item;  // 0: nothing changes
        int value;
    };
    const Case cases[] = {
        {"1A 05 73 01 28", 73, 50}, {"1A 05 77 02 55", 77, 100}, {"1A 05 54 00 03", 54, 1}, {"1A 05 74 00 02", 74, 0},
        {"1A 05 38 10", 38, 10}, {"1A 05 39 10", 39, 5}, {"1A 05 46 00", 46, -5}, {"1A 05 50 05", 50, 0},
        {"1A 05 75 12", 75, 12}, {"1A 05 75 20", 75, 20}, {"1A 05 55 01", 55, 1},
        {"1A 05 38", 0, 0},           // a request's echo
        {"1A 05 73 01", 0, 0},        // a level in four fields
        {"1A 05 38 00 05", 0, 0},     // a one-byte item in five fields
        {"1A 05 73 01 28 00", 0, 0},  // six fields
        {"1A 05 51 01", 0, 0},        // not this page's
        {"1A 05 3F 01", 0, 0},
        {"1A 05 39 1A", 0, 0},
        // Beyond the controls' ranges.
        {"1A 05 38 11", 0, 0}, {"1A 05 39 11", 0, 0}, {"1A 05 75 21", 0, 0},
        {"1A 05 55 02", 0, 0}, {"1A 05 54 02 56", 0, 0},
    };
    for (const Case& c : cases) {
        const auto u = decodeAudio(QString::fromLatin1(c.hexText));
        if (c.item == 0) {
            EXPECT_FALSE(u) << c.hexText;
            continue;
        }
        ASSERT_TRUE(u) << c.hexText;
        EXPECT_EQ(u->row->item, c.item) << c.hexText;
        EXPECT_EQ(u->value, c.value) << c.hexText;
    }
}
