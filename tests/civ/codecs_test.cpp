/*
 * Pins the conversions between numbers and BCD fields in both directions, the mode codes and the
 * band lookup. The encoders report a refusal by an empty result, one beep and one message, so the
 * fixture installs a fake UI and its helpers check result and report together. The readers take
 * hex text instead and answer unusable input with 0, the digits read so far, or nullopt.
 */
#include "civ/Codecs.h"

#include "FakeUi.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<unsigned char> values)
{
    QByteArray b;
    for (unsigned char v : values)
        b.append(char(v));
    return b;
}

class Codecs : public ::testing::Test {
protected:
    void SetUp() override { setUi(&fake); }
    // The UI pointer refers to a member of the fixture, so it has to be cleared before the fixture
    // is destroyed.
    void TearDown() override { setUi(nullptr); }

    // The result, with the refusal it reported (empty text when none).
    void expectAccepted(const QByteArray& got, const QByteArray& expected)
    {
        EXPECT_EQ(got.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
        // The fake is not reset between accepted cases, so a beep in one case also fails the later
        // ones of that loop.
        EXPECT_EQ(fake.beeps, 0);
        EXPECT_TRUE(fake.messages.isEmpty()) << fake.messages.join(u'|').toStdString();
    }
    void expectRefused(const QByteArray& got, const QString& message)
    {
        EXPECT_TRUE(got.isEmpty()) << got.toHex(' ').toStdString();
        EXPECT_EQ(fake.beeps, 1);
        EXPECT_EQ(fake.messages, QStringList{message});
    }

    FakeUi fake;
};

const QString tooHigh1 = QStringLiteral("Number to high in 'Make1BCD'");
const QString tooHigh2 = QStringLiteral("Number to high in 'Make2BCD'");

}  // namespace

// Each decimal digit fills one half of the byte: 36 becomes 0x36, which is 54 as a plain number.
TEST_F(Codecs, Make1BCD)
{
    const struct {
        qint32 n;
        QByteArray expected;
    } cases[] = {
        {0, bytes({0x00})}, {5, bytes({0x05})}, {9, bytes({0x09})},
        {36, bytes({0x36})}, {99, bytes({0x99})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        expectAccepted(Make1BCD(c.n), c.expected);
    }
}

TEST_F(Codecs, Make1BCDRefusesOutOfRange)
{
    // The smallest qint32 has no positive counterpart, so a range check that negates its argument
    // would overflow on it.
    for (qint32 n : {100, 255, -1, -99, std::numeric_limits<qint32>::min()}) {
        SCOPED_TRACE(n);
        // Assigns into the same object, so the pointer given to setUi stays valid while the beep
        // count and messages start afresh.
        fake = FakeUi();
        expectRefused(Make1BCD(n), tooHigh1);
    }
}

// The high pair of digits comes first: 536 is padded to 0536 and gives 05 36. The frequency field
// further down has the opposite order.
TEST_F(Codecs, Make2BCD)
{
    const struct {
        qint32 n;
        QByteArray expected;
    } cases[] = {
        {0, bytes({0x00, 0x00})},   {23, bytes({0x00, 0x23})},  {536, bytes({0x05, 0x36})},
        {577, bytes({0x05, 0x77})}, {885, bytes({0x08, 0x85})}, {1234, bytes({0x12, 0x34})},
        {9999, bytes({0x99, 0x99})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        expectAccepted(Make2BCD(c.n), c.expected);
    }
    // The one-byte use: the BCD byte of the last two digits.
    EXPECT_EQ(Make2BCD(40).right(1), bytes({0x40}));
    EXPECT_EQ(Make2BCD(577).right(1), bytes({0x77}));
}

TEST_F(Codecs, Make2BCDRefusesOutOfRange)
{
    for (qint32 n : {10000, 65535, -1, std::numeric_limits<qint32>::min()}) {
        SCOPED_TRACE(n);
        fake = FakeUi();
        expectRefused(Make2BCD(n), tooHigh2);
    }
}

// The field holds ten digits of Hz, lowest pair first: 14250.000 kHz is 0014250000 Hz, in pairs 00
// 14 25 00 00, sent as 00 00 25 14 00. The last dot or comma is the decimal separator and earlier
// ones only group digits, so "144,390.000" and "144.390,000" give the same bytes.
TEST_F(Codecs, MakeQRGField)
{
    const struct {
        const char* kHz;
        QByteArray expected;
    } cases[] = {
        {"14250.000", bytes({0x00, 0x00, 0x25, 0x14, 0x00})},
        {"14250", bytes({0x00, 0x00, 0x25, 0x14, 0x00})},
        {"7050.000", bytes({0x00, 0x00, 0x05, 0x07, 0x00})},
        {"7050.5", bytes({0x00, 0x05, 0x05, 0x07, 0x00})},
        {"7050,5", bytes({0x00, 0x05, 0x05, 0x07, 0x00})},
        {"144,390.000", bytes({0x00, 0x00, 0x39, 0x44, 0x01})},
        {"144.390,000", bytes({0x00, 0x00, 0x39, 0x44, 0x01})},
        {"1.296.000,000", bytes({0x00, 0x00, 0x00, 0x96, 0x12})},
        {"1830.12", bytes({0x20, 0x01, 0x83, 0x01, 0x00})},
        {"3500.001", bytes({0x01, 0x00, 0x50, 0x03, 0x00})},
        {"3500.0014", bytes({0x01, 0x00, 0x50, 0x03, 0x00})},  // rounded down
        {"3500.0015", bytes({0x02, 0x00, 0x50, 0x03, 0x00})},  // rounded up
        {"99.9995", bytes({0x00, 0x00, 0x10, 0x00, 0x00})},    // carry through every digit
        {"0.000", bytes({0x00, 0x00, 0x00, 0x00, 0x00})},
        {"", bytes({0x00, 0x00, 0x00, 0x00, 0x00})},
        {"0009999999.999", bytes({0x99, 0x99, 0x99, 0x99, 0x99})},  // the largest field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kHz);
        expectAccepted(MakeQRGField(QString::fromLatin1(c.kHz)), c.expected);
    }
}

TEST_F(Codecs, MakeQRGFieldRefusesWhatTenDigitsCannotHold)
{
    // 9999999.9995 looks small enough, but rounding to whole Hz carries it to 10000000000, an
    // eleventh digit. The refusal uses the same message as Make2BCD.
    for (const char* kHz : {"10000000.000", "9999999.9995", "123456789012345678901234", "-7050.000",
                            "7050 .000", "7O50.000", "1e3", "+7050"}) {
        SCOPED_TRACE(kHz);
        fake = FakeUi();
        expectRefused(MakeQRGField(QString::fromLatin1(kHz)), tooHigh2);
    }
}

// Reading stops at the first character that is no decimal digit and keeps the value so far: "3A"
// gives 3, "A3" gives 0. Across two fields, "05" and "3F" give 53, not 530.
TEST_F(Codecs, ReadBCD)
{
    const struct {
        const char* field;
        qint32 expected;
    } one[] = {
        {"36", 36}, {"03", 3}, {"00", 0}, {"99", 99},
        {"3A", 3}, {"A3", 0}, {"FF", 0}, {"", 0},
    };
    for (const auto& c : one) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(ReadBCD(QString::fromLatin1(c.field)), c.expected);
    }

    const struct {
        const char* high;
        const char* low;
        qint32 expected;
    } two[] = {
        {"08", "85", 885}, {"00", "23", 23}, {"99", "99", 9999},
        {"05", "3F", 53}, {"0A", "85", 0}, {"FF", "FF", 0},
    };
    for (const auto& c : two) {
        SCOPED_TRACE(std::string(c.high) + " " + c.low);
        EXPECT_EQ(ReadBCD(QString::fromLatin1(c.high), QString::fromLatin1(c.low)), c.expected);
    }
}

TEST_F(Codecs, ReadQRGField)
{
    const struct {
        const char* hexText;
        // Empty rather than 0 for an unusable field, since 0 is a frequency the field can hold.
        // The result is a qint32, so the ceiling lies at 2147483647 Hz, well below what ten digits
        // can express.
        std::optional<qint32> expected;
    } cases[] = {
        {"00 00 25 14 00", 14250000},
        {"00 00 39 44 01", 144390000},
        {"00 05 05 07 00", 7050500},
        {"00 00 25 14 00 03 01", 14250000},   // fields after the frequency
        {"47 36 48 47 21", 2147483647},       // the largest that fits
        {"48 36 48 47 21", std::nullopt},     // one more
        {"99 99 99 99 99", std::nullopt},
        {"00 00 25 1A 00", std::nullopt},     // a digit that is no BCD: a garbled frame
        {"0B 00 13 10 00", std::nullopt},
        {"00 00 25 14", std::nullopt},        // a field short
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hexText);
        EXPECT_EQ(ReadQRGField(QString::fromLatin1(c.hexText)), c.expected);
    }
}

TEST_F(Codecs, QRGFieldRoundTrip)
{
    for (const char* kHz : {"1830.000", "14250.000", "29700.000", "146000.000", "1999999.999"}) {
        SCOPED_TRACE(kHz);
        const QByteArray field = MakeQRGField(QString::fromLatin1(kHz));
        const QString hexText = QString::fromLatin1(field.toHex(' ').toUpper());
        const std::optional<qint32> hz = ReadQRGField(hexText);
        // Stops here on an empty result, because the next line dereferences it.
        ASSERT_TRUE(hz);
        EXPECT_EQ(QString::number(*hz / 1000.0, 'f', 3), QString::fromLatin1(kHz));
    }
}

TEST(ModeCodes, XtoMode)
{
    const struct {
        qint32 code;
        const char* name;
    } cases[] = {
        {0, "LSB"}, {1, "USB"}, {2, "AM"}, {3, "CW"}, {4, "RTTY"}, {5, "FM"}, {6, ""},
        {7, "CW-R"}, {8, "RTTY-R"}, {9, ""}, {10, ""}, {11, ""}, {15, ""}, {-1, ""}, {255, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(XtoMode(c.code), QString::fromLatin1(c.name));
    }
}

// The data variants lie 10 above their base mode: LSB 0 and LSB-D 10, FM 5 and FM-D 15. Case is
// ignored but blanks are not, and an unknown name gives 0, which a caller cannot tell from LSB.
TEST(ModeCodes, MakeICOMxMode)
{
    const struct {
        const char* name;
        qint32 code;
    } cases[] = {
        {"LSB", 0}, {"USB", 1}, {"AM", 2}, {"CW", 3}, {"RTTY", 4}, {"FM", 5},
        {"CW-R", 7}, {"RTTY-R", 8}, {"LSB-D", 10}, {"USB-D", 11}, {"AM-D", 12}, {"FM-D", 15},
        {"fm-d", 15}, {"Rtty-r", 8}, {"", 0}, {"-", 0}, {"WFM", 0}, {"CW-D", 0}, {" USB", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeICOMxMode(QString::fromLatin1(c.name)), c.code);
    }
}

TEST(ModeCodes, NamesRoundTrip)
{
    // Code 6 is left out because it has no name: the empty text would come back as 0.
    for (qint32 code : {0, 1, 2, 3, 4, 5, 7, 8})
        EXPECT_EQ(MakeICOMxMode(XtoMode(code)), code);
}

// Both edges belong to the band: 7300 is still band 3, 7300.5 is in none. NaN compares false with
// everything, so it must end up at -1 too.
TEST(Bands, QRGtoxBand)
{
    const struct {
        double kHz;
        qint32 band;
    } cases[] = {
        {1800, 1}, {2000, 1}, {1799.999, -1}, {2000.001, -1},
        {3500, 2}, {4000, 2}, {7000, 3}, {7300, 3}, {7300.5, -1},
        {10100, 4}, {10150, 4}, {14000, 5}, {14350, 5}, {18068, 6}, {18168, 6},
        {21000, 7}, {21450, 7}, {24890, 8}, {24990, 8}, {28000, 9}, {29700.0, 9}, {29700.001, -1},
        {50000, 10}, {54000, 10}, {144000, 11}, {146000, 11}, {146000.001, -1},
        {0, -1}, {5000, -1}, {-1800, -1}, {1e12, -1},
        {std::numeric_limits<double>::quiet_NaN(), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kHz);
        EXPECT_EQ(QRGtoxBand(c.kHz), c.band);
    }
}
