/*
 * Checks how CIVFrame assembles a frame and how frameText turns text into its bytes. A frame opens
 * with FE FE 66 00, followed by the constructor's command bytes and what byte, field and text
 * append, and bytes returns it closed with FD. An empty field refuses the frame as a whole, so a
 * value an encoder turned down cannot leave a shortened command behind.
 */
#include "LinkHarness.h"
#include "civ/CIVFrame.h"

#include <gtest/gtest.h>

TEST(CIVFrame, BuildsTheWrittenFrames)
{
    const struct {
        CIVFrame frame;
        const char* bytes;
    } cases[] = {
        {CIVFrame(0x04), "FE FE 66 00 04 FD"},
        {CIVFrame(0x1A, 0x05).byte(0x36), "FE FE 66 00 1A 05 36 FD"},
        {CIVFrame(0x1A, 0x05).byte(0x36).byte(0x01), "FE FE 66 00 1A 05 36 01 FD"},
        {CIVFrame(0x1A, 0x00).byte(0x01).byte(0x01).byte(0xFF), "FE FE 66 00 1A 00 01 01 FF FD"},
        {CIVFrame(0x1A, 0x03).field(QByteArray("\x99", 1)), "FE FE 66 00 1A 03 99 FD"},
        {CIVFrame(0x1A).field(hexBytes("05 38")), "FE FE 66 00 1A 05 38 FD"},
        {CIVFrame(0x06).byte(0x03).byte(0x02), "FE FE 66 00 06 03 02 FD"},
        {CIVFrame(0x1A, 0x02).byte(0x01).text(" CQ~"), "FE FE 66 00 1A 02 01 20 43 51 7E FD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.frame.bytes().toHex(' ').toUpper(), QByteArray(c.bytes)) << c.bytes;
}

TEST(CIVFrame, HighBytesStayOneByteEach)
{
    const QByteArray f = CIVFrame(0x1A, 0x00).byte(0x00).byte(0x99).byte(0xFF).bytes();
    // Four opening bytes, two command bytes, three data bytes and the closing FD. Checked first
    // because the lines below index up to 9.
    ASSERT_EQ(f.size(), 10);
    EXPECT_EQ(static_cast<quint8>(f[0]), 0xFE);
    EXPECT_EQ(static_cast<quint8>(f[7]), 0x99);
    EXPECT_EQ(static_cast<quint8>(f[8]), 0xFF);
    EXPECT_EQ(static_cast<quint8>(f[9]), 0xFD);
}

TEST(CIVFrame, ARefusedFieldRefusesTheWholeFrame)
{
    CIVFrame f(0x1A, 0x05);
    // The byte added after the empty field must not lift the refusal.
    f.byte(0x53).field({}).byte(0x01);
    EXPECT_TRUE(f.refused());
    EXPECT_TRUE(f.bytes().isEmpty());
}

TEST(FrameText, PrintableAsciiOneBytePerCharacter)
{
    // A width of -1 keeps the text's own length; otherwise it is padded or cut to the width,
    // counted in characters: ten ä at width 9 give nine question marks, though they take twenty
    // bytes in UTF-8.
    const struct {
        QString text;
        int width;
        QByteArray bytes;
    } cases[] = {
        {"CQ TEST", -1, "CQ TEST"},
        {"RPT", 9, "RPT      "},
        {"ABCDEFGHIJKL", 9, "ABCDEFGHI"},
        {"", 9, "         "},
        {"", -1, ""},
        {" ~", -1, " ~"},
        {QString("A\tB\x7F" "C"), -1, "A?B?C"},
        {QString::fromUtf8("M\xC3\xBCller"), -1, "M?ller"},        // ü: one "?"
        {QString::fromUtf8("\xC3\xBD\xC3\xBE\xC3\xBC"), -1, "???"},  // ý þ ü look like FD FE FC in Latin-1
        {QString::fromUtf8("x\xF0\x9F\x93\xBBy"), -1, "x?y"},     // outside the basic plane: one "?"
        {QString::fromUtf8("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"), 9,
         "?????????"},
    };
    for (const auto& c : cases) {
        const QByteArray got = frameText(c.text, c.width);
        EXPECT_EQ(got, c.bytes) << c.text.toStdString();
        // A byte such as 0xFD fails whether char is signed, where it is negative, or unsigned,
        // where it exceeds 0x7E.
        for (char b : got)
            EXPECT_TRUE(b >= 0x20 && b <= 0x7E);
    }
}
