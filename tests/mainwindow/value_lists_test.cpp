#include "mainwindow/ControlDesign.h"
#include "mainwindow/ValueLists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ListCase {
    const char* name;
    ItemList list;
    int length;
    // Items that the pages and the codecs rely on: {index, text}.
    std::vector<std::pair<int, const char*>> items;
};

const ListCase Cases[] = {
    {"ModeList", ModeList, 12,
        {{0, "CW"}, {1, "LSB"}, {2, "USB"}, {3, "RTTY"}, {4, "FM"}, {5, "AM"}, {6, "CW-R"}, {7, "RTTY-R"},
            {8, "LSB-D"}, {9, "USB-D"}, {10, "FM-D"}, {11, "AM-D"}}},
    {"FilterList", FilterList, 3, {{0, "1"}, {1, "2"}, {2, "3"}}},
    {"ToneList", ToneList, 51, {{0, "Off"}, {1, "67.0"}, {9, "88.5"}, {13, "100.0"}, {44, "218.1"}, {50, "254.1"}}},
    {"DTCSPolarityList", DTCSPolarityList, 5, {{0, "Off"}, {1, "NN"}, {2, "NR"}, {3, "RN"}, {4, "RR"}}},
    {"DTCSCodeList", DTCSCodeList, 104, {{0, "023"}, {16, "114"}, {33, "205"}, {79, "503"}, {103, "754"}}},
    {"DuplexList", DuplexList, 3, {{0, "Off"}, {1, "DUP-"}, {2, "DUP+"}}},
};

} // namespace

TEST(ValueLists, LengthsAndTheItemsThatMatter)
{
    for (const ListCase& c : Cases) {
        const QStringList& items = c.list();
        EXPECT_EQ(items.size(), c.length) << c.name;
        for (const auto& [index, text] : c.items)
            EXPECT_EQ(items.value(index), QString::fromLatin1(text)) << c.name << " item " << index;
        // Built once: every call hands out the same list.
        EXPECT_EQ(&c.list(), &items) << c.name;
    }
}

TEST(ValueLists, TonesAscendWithOneDecimalAndCodesAscendWithThreeDigits)
{
    const QStringList& tones = ToneList();
    for (int i = 2; i < tones.size(); ++i) {
        EXPECT_LT(tones[i - 1].toDouble(), tones[i].toDouble()) << i;
        EXPECT_EQ(tones[i].section('.', 1).size(), 1) << qPrintable(tones[i]);
    }
    const QStringList& codes = DTCSCodeList();
    for (int i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].size(), 3) << i;
        if (i > 0) {
            EXPECT_LT(codes[i - 1].toInt(), codes[i].toInt()) << i;
        }
        // Octal digits only.
        EXPECT_FALSE(codes[i].contains('8') || codes[i].contains('9')) << qPrintable(codes[i]);
    }
}
