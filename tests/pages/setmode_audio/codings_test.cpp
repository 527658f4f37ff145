// Levels, offset fields and slider captions.
#include "FakeUi.h"
#include "civ/Codecs.h"
#include "civ/SetModeItem.h"
#include "pages/setmode_audio/SetModeCodings.h"

#include <gtest/gtest.h>

namespace {

QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

struct WithFakeUi : ::testing::Test {
    WithFakeUi() { setUi(&fakeUi); }
    ~WithFakeUi() override { setUi(nullptr); }
    FakeUi fakeUi;
};

}  // namespace

TEST(Levels, PercentToLevelIsTheSmallestLevelNotBelowTheShare)
{
    struct Case {
        int percent, level;
        const char* bytes;
    };
    const Case cases[] = {
        {0, 0, "00 00"}, {1, 3, "00 03"}, {20, 51, "00 51"}, {50, 128, "01 28"}, {99, 253, "02 53"}, {100, 255, "02 55"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentToLevel(c.percent), c.level) << c.percent;
        EXPECT_EQ(hex(Make2BCD(PercentToLevel(c.percent))), c.bytes) << c.percent;
    }
}

TEST(Levels, LevelToPercentDropsTheFraction)
{
    const int cases[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {51, 20}, {128, 50}, {253, 99}, {254, 99}, {255, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelToPercent(c[0]), c[1]) << c[0];
    // The division first, then the hundredfold, the fraction dropped.
    for (int level = 0; level <= 255; ++level)
        EXPECT_EQ(LevelToPercent(level), static_cast<int>(level / 255.0 * 100.0)) << level;
}

TEST(Levels, EveryPercentageComesBackThroughItsBytes)
{
    for (int p = 0; p <= 100; ++p) {
        const QByteArray bytes = Make2BCD(PercentToLevel(p));
        const QStringList fields = hex(bytes).split(' ');
        ASSERT_EQ(fields.size(), 2) << p;
        const auto level = readBcdFields(fields[0], fields[1]);
        ASSERT_TRUE(level) << p;
        EXPECT_EQ(LevelToPercent(*level), p) << p;
    }
}

TEST(OffsetTexts, NormalisedToThreeDecimals)
{
    struct Case {
        const char* text;
        const char* normal;
    };
    const Case cases[] = {
        {"0.6", "0.600"}, {"1,5", "1.500"}, {".5", "0.500"}, {"", "0.000"}, {"abc", "0.000"},
        {"1,25", "1.250"}, {"9.9", "9.900"}, {"0.600", "0.600"}, {"9.999", "9.999"},
        {"1,2,3", "1.200"},   // only the first comma is a point
        {"2.5.1", "2.500"},   // reading stops where the number cannot go on
        {"7kHz", "7.000"}, {"1.", "1.000"}, {"0.0004", "0.000"}, {"0.0006", "0.001"},
    };
    for (const Case& c : cases) {
        const QString once = normalizedOffset(QString::fromLatin1(c.text));
        EXPECT_EQ(once, c.normal) << c.text;
        EXPECT_EQ(normalizedOffset(once), once) << c.text;
    }
}

TEST_F(WithFakeUi, OffsetFieldBytes)
{
    struct Case {
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {
        {"0.600", "00 60 00"}, {"1.234", "40 23 01"}, {"9.999", "90 99 09"}, {"0.500", "00 50 00"},
        {"", "00 00 00"},      // a field nobody filled
        {"0,600", "00 60 00"}, // either separator
        {"0.6", "00 60 00"},   // read as it shows, not digit by digit
        {"1,5", "00 50 01"}, {"xyz", "00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex(OffsetField(QString::fromLatin1(c.text))), c.bytes) << c.text;
    EXPECT_TRUE(fakeUi.messages.isEmpty());

    // What the MHz digit cannot hold is refused as the BCD encoder refuses:
    // a sign ("-0.5" too) and 10 MHz or more.
    for (const char* text : {"-1", "-0.5", "10", "12.345", "100", "123456789012345678901234"}) {
        fakeUi.messages.clear();
        EXPECT_TRUE(OffsetField(QString::fromLatin1(text)).isEmpty()) << text;
        EXPECT_EQ(fakeUi.messages, QStringList{"Number to high in 'Make1BCD'"}) << text;
    }
}

TEST(OffsetTexts, ReceivedFieldsShowThreeDecimals)
{
    struct Case {
        const char* low;
        const char* mid;
        const char* high;
        const char* text;  // nullptr: not shown
    };
    const Case cases[] = {
        {"00", "60", "00", "0.600"}, {"40", "23", "01", "1.234"}, {"00", "50", "00", "0.500"},
        {"90", "99", "09", "9.999"}, {"00", "00", "00", "0.000"},
        {"05", "00", "00", "0.001"}, {"04", "00", "00", "0.000"},  // the 100 Hz digit rounds away
        {"00", "00", "10", nullptr}, {"95", "99", "09", nullptr},  // 10 MHz and more
        {"0A", "00", "00", nullptr}, {"00", "00", "", nullptr},
    };
    for (const Case& c : cases) {
        const auto text = offsetText(QString::fromLatin1(c.low), QString::fromLatin1(c.mid), QString::fromLatin1(c.high));
        if (c.text)
            EXPECT_EQ(text.value_or("none"), c.text) << c.low << c.mid << c.high;
        else
            EXPECT_FALSE(text) << c.low << c.mid << c.high;
    }
}

TEST_F(WithFakeUi, EveryOffsetTextComesBackThroughItsBytes)
{
    for (int k = 0; k <= 9999; ++k) {
        const QString text = offsetFromThousandths(k);
        const QStringList f = hex(OffsetField(text)).split(' ');
        ASSERT_EQ(f.size(), 3) << k;
        ASSERT_EQ(offsetText(f[0], f[1], f[2]).value_or("none"), text) << k;
    }
}

TEST(Captions, AudioAndSetupSliders)
{
    struct Case {
        int index, value;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "0"}, {0, 5, "5"}, {0, 10, "10"},
        {1, -5, "-5"}, {4, -1, "-1"}, {7, 0, "+0"}, {12, 4, "+4"}, {9, 5, "+5"},
        {13, 0, "0%"}, {14, 50, "50%"}, {16, 100, "100%"}, {17, 7, "7%"},
        {15, 0, "0.0s"}, {15, 2, "0.2s"}, {15, 7, "0.7s"}, {15, 20, "2.0s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(audioCaption(c.index, c.value).value_or("none"), c.text) << c.index << " " << c.value;
    EXPECT_FALSE(audioCaption(18, 1));
    EXPECT_FALSE(audioCaption(-1, 1));
    EXPECT_EQ(menuCaption(0), "0%");
    EXPECT_EQ(menuCaption(100), "100%");
}

// Offsets hold 0.000-9.999 MHz; a minus is kept as the text shows it: item
// 12 sends it as its sign, the other offsets have none to send.
TEST_F(WithFakeUi, OffsetTextsTheItemsTakeAndTheSignTheyKeep)
{
    struct Case {
        const char* text;
        bool unsigned_, signed_;  // taken by items 14-16, by item 12
    } cases[] = {
        {"0.600", true, true}, {"9.999", true, true}, {"", true, true}, {"0,5", true, true},
        {"-0.000", true, true}, {"-0.5", false, true}, {"-1.5", false, true}, {"-9.999", false, true},
        {"10", false, false},   {"12.5", false, false}, {"9.9996", false, false}, {"-10", false, false},
        {"xyz", false, false},  {"2024-05-01T10:00:00Z", false, false},
        // The whole text is the offset, not only its leading number.
        {"1abc", false, false}, {"0.5 MHz", false, false}, {",", false, false}, {" 1.5 ", true, true},
        {"1.", true, true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(!checkOffset(text, false), c.unsigned_) << c.text;
        EXPECT_EQ(!checkOffset(text, true), c.signed_) << c.text;
    }

    struct Bytes {
        const char* text;
        int sign;
        const char* bytes;
    } bytes[] = {
        {"0.500", 0, "00 50 00 00"}, {"0.500", 1, "00 50 00 01"}, {"-0.5", 0, "00 50 00 01"},
        {"-1,5", 0, "00 50 01 01"},  {"-0.000", 0, "00 00 00 00"}, {"-2", -1, "00 00 02 01"},
    };
    for (const Bytes& b : bytes)
        EXPECT_EQ(hex(signedOffsetField(QString::fromLatin1(b.text), b.sign)), b.bytes) << b.text << " " << b.sign;
    EXPECT_TRUE(signedOffsetField(QStringLiteral("0.5"), -1).isEmpty()) << "no sign selected, none in the text";
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}
