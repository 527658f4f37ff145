// Set-mode item frames: the request, the set frame, and reading a received
// one's item and value fields.
#include "FakeUi.h"
#include "civ/SetModeItem.h"

#include <gtest/gtest.h>

namespace {

QString hexOf(const CIVFrame& frame) { return QString::fromLatin1(frame.bytes().toHex(' ').toUpper()); }

struct SetModeFrames : ::testing::Test {
    SetModeFrames() { setUi(&fakeUi); }
    ~SetModeFrames() override { setUi(nullptr); }
    FakeUi fakeUi;
};

}  // namespace

TEST_F(SetModeFrames, RequestsAndSetFramesCarryTheItemAsOneBcdByte)
{
    EXPECT_EQ(hexOf(setModeRequest(1)), "FE FE 66 00 1A 05 01 FD");
    EXPECT_EQ(hexOf(setModeRequest(38)), "FE FE 66 00 1A 05 38 FD");
    EXPECT_EQ(hexOf(setModeRequest(76)), "FE FE 66 00 1A 05 76 FD");
    EXPECT_EQ(hexOf(setModeFrame(2, QByteArray::fromHex("0128"))), "FE FE 66 00 1A 05 02 01 28 FD");
    EXPECT_EQ(hexOf(setModeFrame(12, QByteArray::fromHex("00500001"))), "FE FE 66 00 1A 05 12 00 50 00 01 FD");
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(SetModeFrames, NoValueBytesOrAnItemPast99RefusesTheFrame)
{
    const CIVFrame empty = setModeFrame(36, QByteArray());
    EXPECT_TRUE(empty.refused());
    EXPECT_TRUE(empty.bytes().isEmpty());
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << "the value's own codec has spoken";

    EXPECT_TRUE(setModeRequest(100).refused());
    EXPECT_EQ(fakeUi.messages, QStringList{"Number to high in 'Make1BCD'"});
}

TEST(BcdFields, TwoDecimalDigitsOrNothing)
{
    struct Case {
        const char* field;
        int value;  // -1: refused
    };
    const Case cases[] = {
        {"05", 5}, {"09", 9}, {"10", 10}, {"38", 38}, {"99", 99},
        {"3A", -1}, {"A3", -1}, {"5", -1}, {"123", -1}, {"", -1}, {"-1", -1},
    };
    for (const Case& c : cases) {
        const auto v = readBcdField(QString::fromLatin1(c.field));
        EXPECT_EQ(v.value_or(-1), c.value) << c.field;
    }
    EXPECT_EQ(readBcdFields(u"00", u"99").value_or(-1), 99);
    EXPECT_EQ(readBcdFields(u"01", u"00").value_or(-1), 100);
    EXPECT_EQ(readBcdFields(u"02", u"55").value_or(-1), 255);
    EXPECT_FALSE(readBcdFields(u"01", u"2F"));
}

TEST(BcdFields, SetModeFrameNeedsCommandSubCommandAndABcdItem)
{
    const auto reply = readSetModeFrame(u"1A 05 12 00 50 00 01");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->item, 12);
    EXPECT_EQ(reply->values, (QStringList{"00", "50", "00", "01"}));
    const auto echo = readSetModeFrame(u"1a 05 38");
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->item, 38);
    EXPECT_TRUE(echo->values.isEmpty());
    for (const char* bad : {"1A 05", "1A 06 01 01", "1A 05 1F 01", "1A 05 0A 01", "16 05 01 01", ""})
        EXPECT_FALSE(readSetModeFrame(QString::fromLatin1(bad))) << bad;
}

