/*
 * Checks FillRight, UnLeft and UnRight on byte strings and on texts. A table names the function of
 * a case through an enum, and two apply overloads, picked by the argument's type, turn the enum
 * into the call, so one expected value serves both versions. Two further tests cover all 256 byte
 * values and characters that take more than one byte in UTF-8.
 */
#include "app/Stringfunktionen.h"

#include <gtest/gtest.h>

namespace {

enum class Fn { FillRight, UnLeft, UnRight };

struct Case {
    const char* what;
    Fn fn;
    QByteArray s;
    qint32 n;
    QByteArray expected;
};

// Appends byte by byte, so a 0x00 counts like any other value; a QByteArray made from a plain
// literal would end there.
QByteArray bytes(std::initializer_list<unsigned char> values)
{
    QByteArray b;
    for (unsigned char v : values)
        b.append(char(v));
    return b;
}

QByteArray apply(Fn fn, const QByteArray& s, qint32 n)
{
    switch (fn) {
    case Fn::FillRight: return FillRight(s, n);
    case Fn::UnLeft: return UnLeft(s, n);
    case Fn::UnRight: return UnRight(s, n);
    }
    return {};
}

QString apply(Fn fn, const QString& s, qint32 n)
{
    switch (fn) {
    case Fn::FillRight: return FillRight(s, n);
    case Fn::UnLeft: return UnLeft(s, n);
    case Fn::UnRight: return UnRight(s, n);
    }
    return {};
}

// Must stand above the table: objects at namespace scope are initialised in the order of their
// definition, and two cases call mid and left on this one.
const QByteArray frame = bytes({0xFE, 0xFE, 0x00, 0x66, 0x1A, 0x00, 0x80, 0xFF, 0x99, 0xFD});

const Case cases[] = {
    {"fill empty to 3", Fn::FillRight, "", 3, "   "},
    {"fill exact length", Fn::FillRight, "CQ DX", 5, "CQ DX"},
    {"fill short name to 9", Fn::FillRight, "Home", 9, "Home     "},
    {"cut 11 to 9", Fn::FillRight, "Repeater 12", 9, "Repeater "},
    {"fill with 0", Fn::FillRight, "Home", 0, ""},
    {"fill negative", Fn::FillRight, "Home", -1, ""},
    {"fill keeps high bytes", Fn::FillRight, bytes({0xFE, 0x80}), 4, bytes({0xFE, 0x80, ' ', ' '})},

    {"unleft 3-byte hexText by 6", Fn::UnLeft, "1A 03 12", 6, "12"},
    {"unleft setup reply by 9", Fn::UnLeft, "1A 05 36 01", 9, "01"},
    {"unleft equal length", Fn::UnLeft, "1A 03", 5, ""},
    {"unleft more than length", Fn::UnLeft, "1A", 6, ""},
    {"unleft empty by 0", Fn::UnLeft, "", 0, ""},
    {"unleft by 0", Fn::UnLeft, "1A 03", 0, "1A 03"},
    {"unleft negative", Fn::UnLeft, "1A 03", -2, "1A 03"},
    {"unleft preamble of a frame", Fn::UnLeft, frame, 4, frame.mid(4)},
    {"unleft leading FC", Fn::UnLeft, bytes({0xFC, 0xFE, 0xFE}), 1, bytes({0xFE, 0xFE})},

    {"unright one of one", Fn::UnRight, "x", 1, ""},
    {"unright by 0", Fn::UnRight, "1A 03", 0, "1A 03"},
    {"unright more than length", Fn::UnRight, "1A", 3, ""},
    {"unright negative", Fn::UnRight, "1A", -1, "1A"},
    {"unright closing FD", Fn::UnRight, frame, 1, frame.left(9)},
};

}  // namespace

// Every case holds for byte strings and, read one character per byte, for texts.
TEST(Stringfunktionen, Table)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept to show that the call leaves its argument unchanged.
        const QByteArray in = c.s;
        EXPECT_EQ(apply(c.fn, c.s, c.n), c.expected);
        EXPECT_EQ(c.s, in);
        EXPECT_EQ(apply(c.fn, QString::fromLatin1(c.s), c.n), QString::fromLatin1(c.expected));
    }
}

// A byte string keeps every byte value in place, the ones that are not valid
// text on their own included.
TEST(Stringfunktionen, ByteStringsStayByteForByte)
{
    QByteArray all;
    for (int v = 0; v < 256; ++v)
        all.append(char(v));
    // 256 - 4 - 1 leaves 251 bytes, so index i holds the value i + 4, from 4 up to 254.
    const QByteArray stripped = UnRight(UnLeft(all, 4), 1);
    ASSERT_EQ(stripped.size(), 251);
    for (int i = 0; i < stripped.size(); ++i)
        ASSERT_EQ(quint8(stripped[i]), i + 4);
    EXPECT_EQ(FillRight(all, 256), all);
}

// Texts count characters, not bytes of an encoding.
TEST(Stringfunktionen, TextCountsCharacters)
{
    // Three characters need two blanks to reach 5. In UTF-8 the name has four bytes, and counting
    // those would add only one.
    EXPECT_EQ(FillRight(QStringLiteral("Bär"), 5), QStringLiteral("Bär  "));
    EXPECT_EQ(UnLeft(QStringLiteral("ÄÖÜ"), 1), QStringLiteral("ÖÜ"));
    EXPECT_EQ(UnRight(QStringLiteral("ÄÖÜ"), 2), QStringLiteral("Ä"));
}
