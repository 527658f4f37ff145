// The register frame, the live register's frames and the band check, as
// plain functions over cell texts and hexText.
#include "FakeUi.h"
#include "civ/Codecs.h"
#include "pages/memory/MemoryFrame.h"
#include "pages/vfo/LiveVfo.h"
#include "pages/vfo/RegisterCheck.h"
#include "pages/vfo/RegisterFrame.h"

#include <gtest/gtest.h>

namespace {

QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

// A row from the texts of cells 1 to 8 (label and mark empty).
QStringList row(std::initializer_list<const char*> cells18)
{
    QStringList r{QStringLiteral("20m/2")};
    for (const char* c : cells18)
        r << QString::fromUtf8(c);
    r << QString();
    return r;
}

// Takes the fields in the order of cells 1 to 8, receive tone before transmit tone, so a decoded
// half can be compared with a row's texts or written back once a label is put in front.
QStringList cells18(const RegisterHalf& h) { return {h.qrg, h.mode, h.filter, h.rxSub, h.txSub, h.dtcs, h.code, h.dup}; }

// GoogleTest builds a new fixture for each test, so messages and beeps start fresh. The fake is a
// member: it exists before the constructor body hands out its address and outlives the destructor
// body, which takes it out again.
struct Quiet : ::testing::Test {
    Quiet() { setUi(&fakeUi); }
    ~Quiet() override { setUi(nullptr); }
    FakeUi fakeUi;
};

}  // namespace

using RegisterEncoding = Quiet;

// The first case, traced: band 05, register 02, then 14250.000 kHz = 14,250,000 Hz as ten BCD
// digits, lowest pair first (00 00 25 14 00), USB 01, filter 02, data flag 01, duplex and tone 00,
// transmit tone 00 08 85, receive tone 00 08 85, polarity 00, code 00 23: 20 bytes.
TEST_F(RegisterEncoding, RowsBecomeTheTwentyBytesOfTheSetFrame)
{
    // The byte after the data flag holds two digits. The left one is the duplex: 1 for DUP-, 2 for
    // DUP+. The right one is 1 for a transmit tone alone, 2 with a receive tone, 3 for DTCS; DUP+
    // with 100.0 in both tone cells gives 22. A tone that is off goes out as 88.5 (08 85), not as
    // zero.
    struct Case {
        int band, reg;
        QStringList row;
        const char* bytes;
    } cases[] = {
        {5, 2, row({"14250.000", "USB-D", "2", "-", "-", "-", "-", ""}),
            "05 02 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23"},
        {11, 1, row({"145000.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-"}),
            "11 01 00 00 00 45 01 05 01 00 11 00 08 85 00 08 85 00 00 23"},
        {11, 2, row({"145000.000", "FM", "1", "100.0", "100.0", "Off", "-", "DUP+"}),
            "11 02 00 00 00 45 01 05 01 00 22 00 10 00 00 10 00 00 00 23"},
        {11, 3, row({"145000.000", "FM", "1", "Off", "Off", "RN", "754", ""}),
            "11 03 00 00 00 45 01 05 01 00 03 00 08 85 00 08 85 10 07 54"},
        // Nothing filled in: DTCS counts as on, tones and code take defaults.
        {1, 1, row({"", "", "", "", "", "", "", ""}),
            "01 01 00 00 00 00 00 00 00 00 03 00 08 85 00 08 85 00 00 23"},
        // Band as BCD, register plain; frequencies, separators, modes.
        {10, 2, row({"50100.000", "fm-d", "3", "-", "-", "-", "-", ""}),
            "10 02 00 00 10 50 00 05 03 01 00 00 08 85 00 08 85 00 00 23"},
        {12, 3, row({"1800,000", "CW-R", "1", "-", "-", "-", "-", ""}),
            "12 03 00 00 80 01 00 07 01 00 00 00 08 85 00 08 85 00 00 23"},
        {1, 2, row({"14250", "usb", "2", "-", "-", "nr", "023", "dup-"}),
            "01 02 00 00 25 14 00 01 02 00 13 00 08 85 00 08 85 01 00 23"},
        {6, 1, row({"144000.000", "Nonsense", "", "88,5", "Off", "Off", "-", ""}),
            "06 01 00 00 00 44 01 00 00 00 02 00 08 85 00 08 85 00 00 23"},
        // Numbers read as in the memory table: leading blanks are skipped.
        {11, 2, row({"145000.000", "FM", " 2", " 100.0", "Off", "Off", " 754", ""}),
            "11 02 00 00 00 45 01 05 02 00 02 00 08 85 00 10 00 00 07 54"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(BandStackRegister(c.band, c.reg, c.row)), QString::fromLatin1(c.bytes))
            << c.row.join(u'|').toStdString();
    }
    // An unknown mode, an empty filter and a fully empty row are accepted: they encode as zeros or
    // defaults without a message.
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

// A two-byte BCD field holds at most 9999, a one-byte field 99. A tone goes out in tenths of a
// hertz, so 1000.0 becomes 10000 and no longer fits. The word in the frequency cell is refused,
// while an empty cell is taken as 0.
TEST_F(RegisterEncoding, AValueBeyondItsFieldRefusesTheFrameWithTheCodecsMessage)
{
    struct Case {
        QStringList row;
        const char* message;
    } cases[] = {
        {row({"14250.000", "FM", "1", "Off", "1000.0", "Off", "-", ""}), "Number to high in 'Make2BCD'"},
        {row({"14250.000", "FM", "1", "1000.0", "1000.0", "Off", "-", ""}), "Number to high in 'Make2BCD'"},
        {row({"14250.000", "FM", "1", "Off", "Off", "NN", "10000", ""}), "Number to high in 'Make2BCD'"},
        // A filter past 99 could put a frame byte (FD) into the frame.
        {row({"14250.000", "USB", "253", "-", "-", "-", "-", ""}), "Number to high in 'Make1BCD'"},
        {row({"14250.000", "USB", "100", "-", "-", "-", "-", ""}), "Number to high in 'Make1BCD'"},
        {row({"14250.000", "FM", "1", "Off", "Off", "NN", "-23", ""}), "Number to high in 'Make2BCD'"},
        {row({"fourteen", "USB", "1", "-", "-", "-", "-", ""}), "Number to high in 'Make2BCD'"},
        {row({"14250.000", "FM", "1", "99999999999999999999", "Off", "Off", "-", ""}),
            "Number to high in 'Make2BCD'"},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so without this reset the exact comparison below would also
        // see the messages and beeps of earlier cases.
        fakeUi.messages.clear();
        fakeUi.beeps = 0;
        EXPECT_TRUE(BandStackRegister(5, 1, c.row).isEmpty()) << c.row.join(u'|').toStdString();
        EXPECT_EQ(fakeUi.messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(fakeUi.beeps, 1);
    }
    // The same empty row encodes for band 1, register 1, so only the numbers can be the reason
    // here: 100 does not fit one BCD byte, and a band has registers 1 to 3.
    EXPECT_TRUE(BandStackRegister(100, 1, row({"", "", "", "", "", "", "", ""})).isEmpty());
    EXPECT_TRUE(BandStackRegister(5, 4, row({"", "", "", "", "", "", "", ""})).isEmpty());
}

// The row follows from band and register: 05 02 is (5 - 1) * 3 + 2 - 1 = 13. The cells show only
// what is in use. In plain FM, a duplex and tone byte of 21 shows the transmit tone and hides the
// receive tone 12 30. In FM-D the tone and DTCS cells are dashes, while the duplex still shows.
TEST(RegisterDecoding, ReportsFillTheRowTheyName)
{
    struct Case {
        const char* hexText;
        int row;
        QStringList cells;
    } cases[] = {
        {"1A 01 05 02 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23", 13,
            {"14250.000", "USB-D", "2", "-", "-", "-", "-", ""}},
        {"1A 01 11 01 00 00 00 45 01 05 01 00 12 00 08 85 00 08 85 00 00 23", 30,
            {"145000.000", "FM", "1", "88.5", "88.5", "Off", "-", "DUP-"}},
        {"1A 01 11 02 00 00 00 45 01 05 01 00 21 00 10 00 00 12 30 00 00 23", 31,
            {"145000.000", "FM", "1", "Off", "100.0", "Off", "-", "DUP+"}},
        {"1A 01 11 03 00 00 00 45 01 05 03 00 03 00 08 85 00 08 85 10 07 54", 32,
            {"145000.000", "FM", "3", "Off", "Off", "RN", "754", ""}},
        {"1A 01 12 03 00 00 00 05 00 05 01 01 12 00 08 85 00 08 85 01 01 25", 35,
            {"5000.000", "FM-D", "1", "-", "-", "-", "-", "DUP-"}},
        // The data flag shows only with LSB, USB, AM and FM.
        {"1A 01 01 01 00 00 80 01 00 03 01 01 00 00 08 85 00 08 85 00 00 23", 0,
            {"1800.000", "CW", "1", "-", "-", "-", "-", ""}},
        {"1A 01 04 03 00 25 14 10 00 02 01 01 00 00 08 85 00 08 85 00 00 23", 11,
            {"10142.500", "AM-D", "1", "-", "-", "-", "-", ""}},
        {"1A 01 04 01 00 00 10 10 00 01 01 00 00 00 08 85 00 08 85 00 00 23", 9,
            {"10100.000", "USB", "1", "-", "-", "-", "-", ""}},
    };
    for (const Case& c : cases) {
        const std::optional<RegisterReport> report = decodeRegisterReport(QString::fromLatin1(c.hexText));
        ASSERT_TRUE(report) << c.hexText;
        EXPECT_EQ(report->row, c.row) << c.hexText;
        EXPECT_EQ(cells18(report->half), c.cells) << c.hexText;
    }
}

// A full report has 22 fields: command 1A 01, band, register and the 18 bytes of the half.
// Counting them is not enough, since the line with the lone 2 also has 22; a field must be two hex
// digits.
TEST(RegisterDecoding, EchoesShortFramesAndForeignRegistersAreDropped)
{
    // After 05 02 this half decodes into row 13, so with 05 00 and 05 0A in front only the
    // register can cause the refusal.
    const char* tail = " 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23";
    const QString dropped[] = {
        QStringLiteral("1A 01 05 02"),                                          // a request's echo
        QStringLiteral("1A 01 05 02 00"),                                       // cut short
        QStringLiteral("1A 01 05 02 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00"),
        // A field more than the register holds: a byte too many, anywhere.
        QStringLiteral("1A 01 04 01 00 00 10 10 00 01 01 00 00 00 08 85 00 08 85 00 00 23 FF"),
        QStringLiteral("1A 01 04 01 00 00 00 10 10 00 01 01 00 00 00 08 85 00 08 85 00 00 23"),
        QStringLiteral("1A 01 00 01") + QLatin1StringView(tail),                // band 0
        QStringLiteral("1A 01 13 01") + QLatin1StringView(tail),                // band 13
        QStringLiteral("1A 01 99 03") + QLatin1StringView(tail),
        QStringLiteral("1A 01 05 00") + QLatin1StringView(tail),                // register 0
        QStringLiteral("1A 01 12 04") + QLatin1StringView(tail),                // register 4
        QStringLiteral("1A 01 1A 01") + QLatin1StringView(tail),                // band not BCD
        QStringLiteral("1A 01 05 0A") + QLatin1StringView(tail),
        QStringLiteral("1A 01 05 02 00 00 25 14 00 01 2 01 00 00 08 85 00 08 85 00 00 23"),  // not a byte
        QStringLiteral("1A 01 05 02 00 00 25 14 00 01 0G 01 00 00 08 85 00 08 85 00 00 23 00"),
        QStringLiteral("1A 01"),
        QString(),
    };
    for (const QString& h : dropped)
        EXPECT_FALSE(decodeRegisterReport(h)) << h.toStdString();
}

// A report that holds no register of the radio is no answer: it fills no
// row, so the row keeps what it held.
TEST(RegisterDecoding, ReportsThatDoNotDecodeIntoTheListsAreRefused)
{
    // Frequencies read from the last pair back: 50 42 01 00 00 is 14,250 Hz, and 00 10 35 14 00 is
    // 14,351,000 Hz, above the 20m edge at 14,350 kHz. Hidden values count too: the tone with 0B
    // is refused although the tone digit is 0 and the row would not show it.
    const char* refused[] = {
        "1A 01 05 01 00 00 2A 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23",  // frequency digit
        "1A 01 05 01 00 00 00 00 00 01 02 00 00 00 08 85 00 08 85 00 00 23",  // 0 Hz
        "1A 01 04 03 50 42 01 00 00 02 01 01 00 00 08 85 00 08 85 00 00 23",  // 14.250 kHz
        "1A 01 05 01 00 00 25 14 00 06 02 00 00 00 08 85 00 08 85 00 00 23",  // mode 06 has no name
        "1A 01 05 01 00 00 25 14 00 0A 02 00 00 00 08 85 00 08 85 00 00 23",  // mode not BCD
        "1A 01 05 01 00 00 25 14 00 01 00 00 00 00 08 85 00 08 85 00 00 23",  // filter 0
        "1A 01 05 01 00 00 25 14 00 01 13 00 00 00 08 85 00 08 85 00 00 23",  // filter 13
        "1A 01 05 01 00 00 25 14 00 01 02 02 00 00 08 85 00 08 85 00 00 23",  // data 02
        "1A 01 05 01 00 00 25 14 00 01 02 00 30 00 08 85 00 08 85 00 00 23",  // duplex digit 3
        "1A 01 05 01 00 00 25 14 00 01 02 00 04 00 08 85 00 08 85 00 00 23",  // tone mode 4
        "1A 01 05 01 00 00 25 14 00 05 01 00 01 00 08 86 00 08 85 00 00 23",  // 88.6 Hz is no tone
        "1A 01 05 01 00 00 25 14 00 05 01 00 02 00 08 85 00 00 00 00 00 23",  // squelch tone 0
        "1A 01 05 01 00 00 25 14 00 05 01 00 03 00 08 85 00 08 85 00 00 24",  // 024 is no code
        "1A 01 05 01 00 00 25 14 00 05 01 00 03 00 08 85 00 08 85 02 00 23",  // polarity 02
        "1A 01 05 01 00 00 25 14 00 05 01 00 03 00 08 85 00 08 85 00 0A 23",  // code not BCD
        "1A 01 05 01 00 00 25 14 00 01 02 00 00 00 0B 85 00 08 85 00 00 23",  // hidden tone not BCD
        // A frequency the radio has, but outside the register's band.
        "1A 01 05 01 00 00 05 07 00 01 02 00 00 00 08 85 00 08 85 00 00 23",  // 20m/1 on 7.050 MHz
        "1A 01 05 01 00 10 35 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23",  // 20m/1 just past 14.350
        "1A 01 11 02 00 00 60 46 01 05 01 00 00 00 08 85 00 08 85 00 00 23",  // 2m/2 on 146.600 MHz
        "1A 01 12 01 00 00 25 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23",  // Gene/1 on 20m
        "1A 01 12 02 00 00 00 45 01 05 01 00 00 00 08 85 00 08 85 00 00 23",  // Gene/2 on 145 MHz
        "1A 01 12 03 00 00 00 18 01 02 01 00 00 00 08 85 00 08 85 00 00 23",  // Gene/3 on 118 MHz
    };
    for (const char* r : refused)
        EXPECT_FALSE(decodeRegisterReport(QString::fromLatin1(r))) << r;
}

// The bytes of a half that hold codes take only the codes the radio sends,
// and one check decides it for a register's half and for both halves of a
// memory channel (the split half when split is on). The DTCS code is one of
// the radio's 104 also where DTCS is off: the radio keeps one in every half.
TEST(MemoryHalfBytes, OnlyTheRadiosCodesInEveryHalf)
{
    // 145.500 MHz FM, filter 1, DUP- with DTCS RN 754.
    const QByteArray good = QByteArray::fromHex("000050450105010013000885000885100754");
    ASSERT_EQ(good.size(), MemoryHalfSize);
    // 145.500 MHz FM, filter 1, no tone, no DTCS: code 023.
    const QByteArray noDtcs = QByteArray::fromHex("000050450105010000000885000885000023");
    ASSERT_EQ(noDtcs.size(), MemoryHalfSize);
    // Bytes of the half by k: 1 to 5 frequency, 6 mode, 7 filter, 8 data flag, 9 duplex and tone,
    // 10 to 12 transmit tone, 13 to 15 receive tone, 16 polarity, 17 and 18 the DTCS code. Code
    // 754 with 0x17 at k = 17 becomes 17 54: the leading digit must be 0.
    const struct {
        const char* what;
        int k;  // half byte, from 1
        quint8 value;
        bool valid;
        // Selects which half is changed. In the one without DTCS the tone digit is 0, yet the code
        // still decides: 025 passes and 099 fails.
        bool dtcsOff = false;  // changed in the half without DTCS
    } cases[] = {
        {"filter 1", 7, 0x01, true},
        {"filter 3", 7, 0x03, true},
        {"filter 0", 7, 0x00, false},
        {"filter 4", 7, 0x04, false},
        {"filter 13", 7, 0x13, false},
        {"data 01", 8, 0x01, true},
        {"data 02", 8, 0x02, false},
        {"data 10", 8, 0x10, false},
        {"data 11", 8, 0x11, false},
        {"DUP+ with DTCS", 9, 0x23, true},
        {"no duplex, no tone", 9, 0x00, true},
        {"duplex digit 3", 9, 0x33, false},
        {"duplex 3 with a repeater tone", 9, 0x31, false},
        {"tone-mode digit 4", 9, 0x14, false},
        {"tone-mode digit 5", 9, 0x15, false},
        {"polarity NN", 16, 0x00, true},
        {"polarity RR", 16, 0x11, true},
        {"polarity 12", 16, 0x12, false},
        {"polarity 20", 16, 0x20, false},
        {"polarity 02", 16, 0x02, false},
        {"polarity 1A", 16, 0x1A, false},
        {"mode not BCD", 6, 0x0A, false},
        {"repeater tone not BCD", 11, 0x0B, false},
        {"code not BCD", 18, 0x5F, false},
        {"code 054", 17, 0x00, true},
        {"code 754, first digit 1", 17, 0x17, false},
        {"code 754, first digit 2", 17, 0x27, false},
        {"code 754, first digit 9", 17, 0x97, false},
        {"code 755 is none of the radio's", 18, 0x55, false},
        {"code 799 is none of the radio's", 18, 0x99, false},
        {"DTCS off, code 025", 18, 0x25, true, true},
        {"DTCS off, code 099 is none of the radio's", 18, 0x99, false, true},
        {"DTCS off, code 023, first digit 1", 17, 0x10, false, true},
        {"DTCS off, code 000", 18, 0x00, false, true},
    };
    const QByteArray channel = QByteArray::fromHex("0021");
    const QByteArray name("DTCS SPLT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray half = c.dtcsOff ? noDtcs : good;
        half[c.k - 1] = char(c.value);
        EXPECT_EQ(memoryHalfBytesValid(half), c.valid);
        // A register of the 2m band.
        EXPECT_EQ(bool(decodeRegisterReport(QStringLiteral("1A 01 11 01 ") + hex(half))), c.valid);
        const MemoryReply::Kind decoded = c.valid ? MemoryReply::Full : MemoryReply::Garbled;
        // Split off, with the changed half in both places. The zero is added as a char: as a C
        // string it would be empty and the frame one byte short.
        EXPECT_EQ(decodeMemoryFrame(channel + '\x00' + half + half + name).kind, decoded) << "receive half";
        // Split on with an intact receive half, so a refusal can come only from the split half.
        EXPECT_EQ(decodeMemoryFrame(channel + '\x10' + good + half + name).kind, decoded) << "split half";
    }
    EXPECT_FALSE(memoryHalfBytesValid(good.left(MemoryHalfSize - 1)));
    EXPECT_FALSE(memoryHalfBytesValid(good + '\x00'));
}

TEST_F(RegisterEncoding, ReadingAndWritingBackSendsTheRadiosBytesAgain)
{
    // What the cells do not show cannot survive the trip, so hidden fields here hold the defaults
    // the encoder fills in: 88.5 for unused tones, NN and 023 for unused DTCS. A hidden 123.0
    // would come back as 88.5 and break the comparison.
    const char* reports[] = {
        "05 02 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23",
        "11 01 00 00 00 45 01 05 01 00 12 00 08 85 00 08 85 00 00 23",
        "11 03 00 00 00 45 01 05 03 00 23 00 08 85 00 08 85 11 07 54",
        "11 02 00 00 60 45 01 05 02 00 01 00 14 13 00 08 85 00 00 23",
        "09 01 00 00 00 28 00 03 01 00 00 00 08 85 00 08 85 00 00 23",
    };
    for (const char* r : reports) {
        const QString data = QString::fromLatin1(r);
        const std::optional<RegisterReport> report = decodeRegisterReport(QStringLiteral("1A 01 ") + data);
        ASSERT_TRUE(report) << r;
        QStringList cells = cells18(report->half);
        // The encoder counts the label as cell 0; without this empty one it would take the mode
        // for the frequency.
        cells.prepend(QString());
        EXPECT_EQ(hex(BandStackRegister(rowBand(report->row), rowRegister(report->row), cells)), data);
    }
}

// leadingValue takes the number at the very start of the text and stops at the first character
// that does not belong to it: 88,5 gives 88. Without a number there the result is 0, also after a
// leading blank, which the register frame does skip.
TEST(RegisterNumbers, LeadingValuesAndFixedDecimals)
{
    struct Value {
        const char* text;
        double value;
    } values[] = {{"88.5", 88.5}, {"88,5", 88}, {"Off", 0}, {"-", 0}, {"", 0}, {"X", 0}, {"14250.000", 14250},
        {"7050.5kHz", 7050.5}, {".500", 0.5}, {"5.", 5}, {" 5", 0}, {"023", 23}};
    for (const Value& v : values)
        EXPECT_DOUBLE_EQ(leadingValue(QString::fromLatin1(v.text)), v.value) << v.text;
    // Stays at the largest 32-bit signed value instead of wrapping, which could turn a huge input
    // into a small number that fits its field.
    EXPECT_EQ(leadingWhole(u"99999999999999999999"), 2147483647);
    EXPECT_EQ(formatFixed(14250, 3), u"14250.000");
    EXPECT_EQ(formatFixed(7050.5, 3), u"7050.500");
    // Below 1 there is no zero before the point; leadingValue reads .500 back as 0.5.
    EXPECT_EQ(formatFixed(0, 3), u".000");
    EXPECT_EQ(formatFixed(0.5, 3), u".500");
    EXPECT_EQ(formatFixed(88.5, 1), u"88.5");
    EXPECT_TRUE(isEditMark(QStringLiteral("x")));
    EXPECT_TRUE(isEditMark(QStringLiteral("X")));
    EXPECT_FALSE(isEditMark(QStringLiteral("")));
    EXPECT_FALSE(isEditMark(QStringLiteral("XX")));
}

// Three rows a band, counted from 0: row = (band - 1) * 3 + register - 1, so 12/3 is 33 + 2 = 35.
// Back, 35 / 3 + 1 is 12 and 35 % 3 + 1 is 3.
TEST(RegisterRows, RowArithmetic)
{
    EXPECT_EQ(registerRow(1, 1), 0);
    EXPECT_EQ(registerRow(5, 2), 13);
    EXPECT_EQ(registerRow(12, 3), 35);
    EXPECT_EQ(rowBand(35), 12);
    EXPECT_EQ(rowRegister(35), 3);
    // There is no clamping: a row past the last band gives band 13, so range checks are left to
    // others, such as checkRegisterQRG, which refuses row 36.
    EXPECT_EQ(rowBand(36), 13);
}

// A band's edges belong to it; 1 Hz beyond (14350.001 kHz) does not. For the Gene rows 33 to 35,
// lying in another band outweighs the range: 145000 is above the upper end of 60000, yet the
// answer is NotForBand and not OutOfRange.
TEST(RegisterUse, BandCheck)
{
    struct Case {
        int row;
        double kHz;
        RegisterQRG result;
    } cases[] = {
        {13, 14350, RegisterQRG::Fits},            // 20m, upper edge
        {13, 14000, RegisterQRG::Fits},
        {13, 14350.001, RegisterQRG::NotForBand},
        {13, 0, RegisterQRG::NotForBand},
        {6, 7300, RegisterQRG::Fits},
        {0, 1800, RegisterQRG::Fits},
        {32, 146000, RegisterQRG::Fits},           // 2m/3
        {33, 30, RegisterQRG::Fits},               // Gene
        {35, 60000, RegisterQRG::Fits},
        {34, 5000, RegisterQRG::Fits},
        {33, 25, RegisterQRG::OutOfRange},
        {33, 60000.001, RegisterQRG::OutOfRange},
        {33, 0, RegisterQRG::OutOfRange},
        {33, 14200, RegisterQRG::NotForBand},
        {33, 145000, RegisterQRG::NotForBand},
        {-1, 14200, RegisterQRG::NotForBand},      // no row selected
        {-1, 5000, RegisterQRG::NotForBand},
        {36, 5000, RegisterQRG::NotForBand},       // a row past the table's bands
        {36, 14200, RegisterQRG::NotForBand},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkRegisterQRG(c.row, c.kHz), c.result) << c.row << " " << c.kHz;
    EXPECT_EQ(registerQRGMessage(RegisterQRG::NotForBand), u"QRG is not for this band !");
    EXPECT_EQ(registerQRGMessage(RegisterQRG::OutOfRange), u"QRG is out of range !");
}

using LiveRegister = Quiet;

// The frames come in the order of LiveSteps: frequency, mode with filter, data, duplex, the
// switches for transmit tone, receive tone and DTCS, then the DTCS code. An empty DTCS cell counts
// as off here (16 4B 00), unlike in the register frame, where it counts as on.
TEST_F(LiveRegister, FramesFollowTheRowsCells)
{
    // The three switches are independent: with nn and 100.0 in both tone cells all of them are 01,
    // whereas the register frame has a single tone digit.
    struct Case {
        QStringList row;
        QStringList frames;
    } cases[] = {
        {row({"14250.000", "USB-D", "2", "-", "-", "-", "-", ""}),
            {"00 00 00 25 14 00", "01 01 02", "1A 06 01", "0F 10", "16 42 00", "16 43 00", "16 4B 00"}},
        // The tone value goes out nowhere: only the switches.
        {row({"145000.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-"}),
            {"00 00 00 00 45 01", "01 05 01", "0F 11", "16 42 01", "16 43 00", "16 4B 00"}},
        {row({"145000.000", "FM-D", "1", "-", "-", "-", "-", ""}),
            {"00 00 00 00 45 01", "01 05 01", "1A 06 01", "0F 10", "16 42 00", "16 43 00", "16 4B 00"}},
        {row({"145000.000", "FM", "1", "Off", "Off", "RN", "754", "DUP+"}),
            {"00 00 00 00 45 01", "01 05 01", "0F 12", "16 42 00", "16 43 00", "16 4B 01", "1B 02 10 07 54"}},
        {row({"145000.000", "FM", "1", "100.0", "100.0", "nn", "023", "dup-"}),
            {"00 00 00 00 45 01", "01 05 01", "0F 11", "16 42 01", "16 43 01", "16 4B 01", "1B 02 00 00 23"}},
        // No code is 023, as in the register frame.
        {row({"145000.000", "FM", "2", "Off", "Off", "nr", "", ""}),
            {"00 00 00 00 45 01", "01 05 02", "0F 10", "16 42 00", "16 43 00", "16 4B 01", "1B 02 01 00 23"}},
        {row({"145000.000", "FM", "2", "Off", "Off", "rr", "0", ""}),
            {"00 00 00 00 45 01", "01 05 02", "0F 10", "16 42 00", "16 43 00", "16 4B 01", "1B 02 11 00 23"}},
        {row({"", "", "", "", "", "", "", ""}),
            {"00 00 00 00 00 00", "01 00 00", "0F 10", "16 42 00", "16 43 00", "16 4B 00"}},
        {row({"", "LSB-D", "3", "", "", "", "", ""}),
            {"00 00 00 00 00 00", "01 00 03", "1A 06 01", "0F 10", "16 42 00", "16 43 00", "16 4B 00"}},
    };
    for (const Case& c : cases) {
        // Carries state such as dtcsOn from one step to a later one. It must be new for each row,
        // or the previous row's state would carry over.
        LiveWrite write;
        QStringList frames;
        for (LiveStep step : LiveSteps) {
            // A step with nothing to send gives no frame: the data step without -D in the mode,
            // the code step with DTCS off.
            if (const std::optional<CIVFrame> frame = liveVfoFrame(step, c.row, write)) {
                const QByteArray bytes = frame->bytes();
                ASSERT_EQ(hex(bytes.left(4)), u"FE FE 66 00");
                // Where char is signed, FD would read as -3 and not equal 0xFD without the cast.
                ASSERT_EQ(quint8(bytes.back()), 0xFD);
                frames << hex(bytes.mid(4, bytes.size() - 5));
            }
        }
        EXPECT_EQ(frames, c.frames) << c.row.join(u'|').toStdString();
    }
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(LiveRegister, AFieldBeyondItsBytesRefusesOnlyItsFrame)
{
    LiveWrite write;
    const QStringList code = row({"145000.000", "FM", "1", "Off", "Off", "NN", "10000", ""});
    write.dtcsOn = true;
    const std::optional<CIVFrame> frame = liveVfoFrame(LiveStep::DtcsCode, code, write);
    // Two outcomes to keep apart: an empty optional means there is nothing to send, a frame with
    // refused() means a value did not fit.
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->refused());
    EXPECT_EQ(fakeUi.messages, QStringList{QStringLiteral("Number to high in 'Make2BCD'")});

    const QStringList filter = row({"145000.000", "FM", "300", "Off", "Off", "Off", "-", ""});
    // 300 exceeds the 99 of a one-byte BCD field. The duplex frame built from the same row stays
    // good, as it does not use the filter.
    EXPECT_TRUE(liveVfoFrame(LiveStep::ModeFilter, filter, write)->refused());
    EXPECT_FALSE(liveVfoFrame(LiveStep::Duplex, filter, write)->refused());
}
