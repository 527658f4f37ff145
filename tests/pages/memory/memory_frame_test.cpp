// The memory frame layout: rows to bytes, bytes to cells.
#include "FakeUi.h"
#include "pages/memory/MemoryFrame.h"
#include "pages/memory/MemoryRow.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }
QString hexOf(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

// A row from its 20 cells, given left to right.
QStringList row(std::initializer_list<const char*> cells)
{
    QStringList r;
    for (const char* c : cells)
        r << QString::fromUtf8(c);
    while (r.size() < MemCell::Count)
        r << QString();
    return r;
}

// The data of a frame after 1A 00.
QByteArray dataOf(const CIVFrame& f) { return f.bytes().mid(6, f.bytes().size() - 7); }

struct MemoryFrameTest : ::testing::Test {
    MemoryFrameTest() { setUi(&fakeUi); }
    ~MemoryFrameTest() override { setUi(nullptr); }
    FakeUi fakeUi;
};

}  // namespace

TEST_F(MemoryFrameTest, FullFramesByteForByte)
{
    struct Case {
        const char* what;
        QStringList row;
        const char* bytes;
    };
    const Case cases[] = {
        {"USB channel, no split",
         row({"1", "DX", "14250.000", "USB", "2", "-", "-", "-", "-", "", "Off", "Off"}),
         "FE FE 66 00 1A 00 00 01 00"
         " 00 00 25 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23"
         " 00 00 25 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23"
         " 44 58 20 20 20 20 20 20 20 FD"},
        {"FM repeater with shift, scan on",
         row({"7", "RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On", "Off"}),
         "FE FE 66 00 1A 00 00 07 01"
         " 00 00 60 45 01 05 01 00 11 00 08 85 00 08 85 00 00 23"
         " 00 00 60 45 01 05 01 00 11 00 08 85 00 08 85 00 00 23"
         " 52 50 54 20 20 20 20 20 20 FD"},
        {"tone squelch as well",
         row({"7", "RPT", "145600.000", "FM", "1", "100.0", "88.5", "Off", "-", "DUP-", "On", "Off"}),
         "FE FE 66 00 1A 00 00 07 01"
         " 00 00 60 45 01 05 01 00 12 00 08 85 00 10 00 00 00 23"
         " 00 00 60 45 01 05 01 00 12 00 08 85 00 10 00 00 00 23"
         " 52 50 54 20 20 20 20 20 20 FD"},
        {"DTCS RN 754, tones off",
         row({"P1", "DCS", "145500.000", "FM", "1", "Off", "Off", "RN", "754", "", "Off", "Off"}),
         "FE FE 66 00 1A 00 01 00 00"
         " 00 00 50 45 01 05 01 00 03 00 08 85 00 08 85 10 07 54"
         " 00 00 50 45 01 05 01 00 03 00 08 85 00 08 85 10 07 54"
         " 44 43 53 20 20 20 20 20 20 FD"},
        {"split: receive USB-D, split half USB; cells 12-18 of its own",
         row({"C", "SPLITNAME", "14070.000", "usb-d", "1", "-", "-", "-", "-", "DUP+", "On", "On",
              "14225.000", "USB", "2", "-", "-", "-", "-"}),
         "FE FE 66 00 1A 00 01 02 11"
         " 00 00 07 14 00 01 01 01 20 00 08 85 00 08 85 00 00 23"
         " 00 50 22 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23"
         " 53 50 4C 49 54 4E 41 4D 45 FD"},
        {"tone squelch row with DUP+; name cut to 9",
         row({"99", "A LONG NAME", "145100.000", "FM", "3", "100.0", "100.0", "Off", "-", "Dup+", "Off",
              "off", "1.000", "LSB", "3", "x", "x", "x", "x"}),
         "FE FE 66 00 1A 00 00 99 00"
         " 00 00 10 45 01 05 03 00 22 00 10 00 00 10 00 00 00 23"
         " 00 00 10 45 01 05 03 00 22 00 10 00 00 10 00 00 00 23"
         " 41 20 4C 4F 4E 47 20 4E 41 FD"},
        {"empty name and empty cells: 9 blanks, 0 Hz, DTCS counts as set",
         row({"2", "", "", "", "", "", "", "", "", "", "", ""}),
         "FE FE 66 00 1A 00 00 02 00"
         " 00 00 00 00 00 00 00 00 03 00 08 85 00 08 85 00 00 23"
         " 00 00 00 00 00 00 00 00 03 00 08 85 00 08 85 00 00 23"
         " 20 20 20 20 20 20 20 20 20 FD"},
    };
    for (const Case& c : cases) {
        const CIVFrame frame = memoryWriteFrame(c.row);
        EXPECT_FALSE(frame.refused()) << c.what;
        EXPECT_EQ(hexOf(frame.bytes()), QString::fromLatin1(c.bytes)) << c.what;
        EXPECT_EQ(frame.bytes().size(), 55) << c.what;
    }
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(MemoryFrameTest, EmptyChannelAndRequestFrames)
{
    EXPECT_EQ(hexOf(memoryWriteFrame(row({"12", "bLaNk", "14250.000", "USB"})).bytes()),
              "FE FE 66 00 1A 00 00 12 FF FD");
    EXPECT_EQ(hexOf(memoryWriteFrame(row({"p2", "Blank"})).bytes()), "FE FE 66 00 1A 00 01 01 FF FD");
    EXPECT_EQ(hexOf(memoryRequest(102).bytes()), "FE FE 66 00 1A 00 01 02 FD");
    EXPECT_EQ(hexOf(memoryRequest(0).bytes()), "FE FE 66 00 1A 00 00 00 FD");
    EXPECT_EQ(hexOf(memoryRequest(57).bytes()), "FE FE 66 00 1A 00 00 57 FD");
}

TEST_F(MemoryFrameTest, NameCharactersOutsideAsciiKeepTheFieldNineBytes)
{
    QStringList r = row({"3", "", "7050.000", "CW", "1"});
    r[MemCell::Name] = QStringLiteral(u"Z\u00FCrich\u00A0ABC");
    const QByteArray data = dataOf(memoryWriteFrame(r));
    ASSERT_EQ(data.size(), MemoryFrameSize);
    EXPECT_EQ(data.mid(39), QByteArray("Z?rich?AB"));
}

TEST_F(MemoryFrameTest, ANumberTooLargeRefusesTheWholeFrame)
{
    // A field left out would shift every later byte into the wrong place.
    const CIVFrame tone = memoryWriteFrame(row({"4", "X", "145000.000", "FM", "1", "Off", "1000.0", "Off", "-"}));
    EXPECT_TRUE(tone.refused());
    EXPECT_TRUE(tone.bytes().isEmpty());
    EXPECT_EQ(fakeUi.messages, QStringList{"Number to high in 'Make2BCD'"});
    EXPECT_TRUE(memoryWriteFrame(row({"10000", "X", "14000.000", "USB", "1"})).refused());
}

TEST_F(MemoryFrameTest, TheFilterGoesAsAPlainByteThatCanNeverBeAFrameByte)
{
    struct Case {
        const char* filter;
        int byte;  // -1: the frame is refused with the one-byte codec's message
    };
    const Case cases[] = {
        {"1", 0x01}, {"3", 0x03}, {"", 0x00}, {"Off", 0x00}, {"-2", 0x00}, {"99", 0x63},
        {"100", -1}, {"253", -1}, {"254", -1}, {"99999999999", -1},
    };
    for (const Case& c : cases) {
        fakeUi.messages.clear();
        fakeUi.beeps = 0;
        const CIVFrame frame = memoryWriteFrame(row({"6", "F", "14250.000", "USB", c.filter, "-", "-", "-", "-", "",
                                                     "Off", "On", "7050.000", "LSB", c.filter, "-", "-", "-", "-"}));
        if (c.byte < 0) {
            EXPECT_TRUE(frame.refused()) << c.filter;
            EXPECT_TRUE(frame.bytes().isEmpty()) << c.filter;
            EXPECT_EQ(fakeUi.messages, QStringList{"Number to high in 'Make1BCD'"}) << c.filter;
            EXPECT_EQ(fakeUi.beeps, 1) << c.filter;
        } else {
            const QByteArray data = dataOf(frame);
            ASSERT_EQ(data.size(), MemoryFrameSize) << c.filter;
            EXPECT_EQ(quint8(data[3 + 6]), c.byte) << c.filter;
            EXPECT_EQ(quint8(data[21 + 6]), c.byte) << c.filter;
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << c.filter;
        }
    }
}

TEST_F(MemoryFrameTest, ARefusedFrameShowsOnlyTheFirstMessage)
{
    // Both tones and both halves are beyond their fields: one refusal, one message.
    const CIVFrame frame = memoryWriteFrame(row({"4", "X", "145000.000", "FM", "1", "1000.0", "1000.0", "Off", "-",
                                                 "", "Off", "On", "145000.000", "FM", "1", "1000.0", "1000.0", "Off",
                                                 "-"}));
    EXPECT_TRUE(frame.refused());
    EXPECT_EQ(fakeUi.messages, QStringList{"Number to high in 'Make2BCD'"});
    EXPECT_EQ(fakeUi.beeps, 1);
}

TEST_F(MemoryFrameTest, ASplitOffRowCopiesTheReceiveHalf)
{
    const QByteArray data = dataOf(memoryWriteFrame(
        row({"5", "N", "7050.000", "LSB", "3", "-", "-", "-", "-", "DUP-", "Off", "Off", "14000.000", "FM", "1",
             "88.5", "88.5", "NN", "023"})));
    EXPECT_EQ(data.mid(3, 18), data.mid(21, 18));
    EXPECT_EQ(quint8(data[3 + 8]), 0x10) << "the copy keeps the duplex digit";
}

TEST_F(MemoryFrameTest, DecodesReplies)
{
    struct Case {
        const char* what;
        const char* data;  // after 1A 00
        QStringList cells; // 1-19
    };
    auto cells = [](std::initializer_list<const char*> c) { return row(c).mid(1, 19); };
    const Case cases[] = {
        {"FM repeater, tone mode 1",
         "00 07 01 00 00 60 45 01 05 01 00 11 00 08 85 00 10 00 00 00 23 "
         "00 00 60 45 01 05 01 00 11 00 08 85 00 10 00 00 00 23 52 50 54 20 20 20 20 20 20",
         cells({"", "RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On", "Off"})},
        {"tone mode 2: both tones",
         "00 07 00 00 00 60 45 01 05 01 00 02 00 08 85 00 10 00 00 00 23 "
         "00 00 60 45 01 05 01 00 02 00 08 85 00 10 00 00 00 23 20 20 41 20 20 20 20 20 20",
         cells({"", "A", "145600.000", "FM", "1", "100.0", "88.5", "Off", "-", "", "Off", "Off"})},
        {"tone mode 3: DTCS",
         "00 07 00 00 00 60 45 01 05 02 00 03 00 08 85 00 10 00 10 07 54 "
         "00 00 60 45 01 05 01 00 02 00 08 85 00 10 00 00 00 23 20 20 20 20 20 20 20 20 20",
         cells({"", "", "145600.000", "FM", "2", "Off", "Off", "RN", "754", "", "Off", "Off"})},
        {"tone mode 0",
         "00 07 00 00 00 60 45 01 05 01 00 00 00 08 85 00 10 00 01 00 23 "
         "00 00 60 45 01 05 01 00 00 00 08 85 00 10 00 00 00 23 20 20 20 20 20 20 20 20 20",
         cells({"", "", "145600.000", "FM", "1", "Off", "Off", "Off", "-", "", "Off", "Off"})},
        {"FM-D receive half: no tones, whatever the digit",
         "00 07 00 00 00 60 45 01 05 01 01 12 00 08 85 00 10 00 00 00 23 "
         "00 00 60 45 01 05 01 00 02 00 08 85 00 10 00 00 00 23 20 20 20 20 20 20 20 20 20",
         cells({"", "", "145600.000", "FM-D", "1", "-", "-", "-", "-", "DUP-", "Off", "Off"})},
        {"USB with DUP+",
         "00 01 00 00 00 25 14 00 01 02 00 20 00 08 85 00 08 85 00 00 23 "
         "00 00 25 14 00 01 02 00 20 00 08 85 00 08 85 00 00 23 44 58 20 20 20 20 20 20 20",
         cells({"", "DX", "14250.000", "USB", "2", "-", "-", "-", "-", "DUP+", "Off", "Off"})},
        {"split on, scan off; split FM with data byte stays FM, its tones decoded",
         "01 02 10 00 00 07 14 00 01 01 01 00 00 08 85 00 08 85 00 00 23 "
         "00 00 60 45 01 05 01 01 22 00 08 85 00 10 00 00 00 23 53 50 20 20 20 20 20 20 20",
         cells({"", "SP", "14070.000", "USB-D", "1", "-", "-", "-", "-", "", "Off", "On", "145600.000", "FM",
                "1", "100.0", "88.5", "Off", "-"})},
        {"split and scan on; split USB with data byte is USB-D",
         "00 09 11 00 00 00 07 00 03 01 00 00 00 08 85 00 08 85 00 00 23 "
         "00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23 20 20 20 20 20 20 20 20 20",
         cells({"", "", "7000.000", "CW", "1", "-", "-", "-", "-", "", "On", "On", "14250.000", "USB-D", "2",
                "-", "-", "-", "-"})},
    };
    for (const Case& c : cases) {
        const MemoryReply reply = decodeMemoryFrame(hex(c.data));
        EXPECT_EQ(reply.kind, MemoryReply::Full) << c.what;
        EXPECT_EQ(reply.cells, c.cells) << c.what;
    }
}

TEST_F(MemoryFrameTest, AGarbledReplyIsNoAnswer)
{
    // A good FM channel with one byte spoilt at a time: digits that are no
    // BCD, or values no channel holds, come from a bad line.
    const QString good = "00 07 01 00 00 60 45 01 05 01 00 11 00 08 85 00 10 00 00 00 23 "
                         "00 00 60 45 01 05 01 00 11 00 08 85 00 10 00 00 00 23 52 50 54 20 20 20 20 20 20";
    ASSERT_EQ(decodeMemoryFrame(hex(good.toLatin1().constData())).kind, MemoryReply::Full);
    const struct {
        const char* what;
        int byte;  // position after 1A 00
        const char* value;
        bool split = false;
    } cases[] = {
        {"channel", 1, "0A"},
        {"frequency digit", 5, "4A"},
        {"frequency between the radio's ranges", 6, "00"},
        {"mode code 06", 8, "06"},
        {"mode code past the table", 8, "09"},
        {"filter 0", 9, "00"},
        {"repeater tone digit", 14, "8F"},
        {"tone outside the list", 14, "86"},
        {"DTCS code digit", 20, "2B"},
        {"split half's frequency digit", 23, "6A", true},
        // A name is printable ASCII padded with blanks.
        {"name byte A0", 40, "A0"},
        {"name byte 01", 41, "01"},
        {"name byte 7F", 39, "7F"},
        {"name byte E9", 47, "E9"},
    };
    for (const auto& c : cases) {
        QStringList bytes = good.split(' ');
        bytes[c.byte] = c.value;
        if (c.split)
            bytes[2] = "11";
        const MemoryReply reply = decodeMemoryFrame(hex(bytes.join(' ').toLatin1().constData()));
        EXPECT_EQ(reply.kind, MemoryReply::Garbled) << c.what;
        EXPECT_TRUE(reply.cells.isEmpty()) << c.what;
    }
}

// The radio answers in one of two forms: channel and FF, or the full 48
// bytes. A reply garbled at a field boundary is neither, whatever its third
// byte says: it erases nothing and fills nothing.
TEST_F(MemoryFrameTest, OnlyTheRadiosTwoFormsAreAnAnswer)
{
    const QByteArray full = hex("00 15 00 00 00 60 28 00 05 01 00 11 00 08 85 00 08 85 00 00 23 "
                                "00 00 60 28 00 05 01 00 11 00 08 85 00 08 85 00 00 23 "
                                "31 30 4D 20 52 50 54 20 20");
    ASSERT_EQ(full.size(), MemoryFrameSize);
    ASSERT_EQ(decodeMemoryFrame(full).kind, MemoryReply::Full);
    ASSERT_EQ(decodeMemoryFrame(full).cells[MemCell::Name - 1], "10M RPT");
    ASSERT_EQ(decodeMemoryFrame(hex("00 15 FF")).kind, MemoryReply::Empty);

    auto withFF = [&](int at) {
        QByteArray d = full;
        d[at] = '\xFF';
        return d;
    };
    auto inserted = [&](int at, char b) { return full.left(at) + b + full.mid(at); };
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"FF after the channel number in a full reply", withFF(2)},
        {"FF after the channel number, then one byte", hex("00 15 FF 41")},
        {"FF after the channel number, a byte short of full", withFF(2).left(47)},
        {"channel and another byte", hex("00 15 00")},
        {"one byte more: before the split half", inserted(21, '#')},
        {"one byte more: before the name", inserted(39, ' ')},
        {"one byte more at the end", full + ' '},
        {"one byte fewer: the name's last", full.left(47)},
        {"one byte fewer: inside the receive half", full.left(10) + full.mid(11)},
        {"a split/scan byte no channel has", [&] { QByteArray d = full; d[2] = '\x02'; return d; }()},
        {"a split/scan byte 20", [&] { QByteArray d = full; d[2] = '\x20'; return d; }()},
    };
    for (const auto& c : cases) {
        const MemoryReply reply = decodeMemoryFrame(c.data);
        EXPECT_EQ(reply.kind, MemoryReply::Garbled) << c.what;
        EXPECT_TRUE(reply.cells.isEmpty()) << c.what;
    }
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(MemoryFrameTest, DecodesEmptyShortAndOddFrames)
{
    const MemoryReply empty = decodeMemoryFrame(hex("00 05 FF"));
    EXPECT_EQ(empty.kind, MemoryReply::Empty);
    EXPECT_EQ(empty.channel, 5);
    QStringList blank(19);
    blank[0] = "Blank";
    EXPECT_EQ(empty.cells, blank);
    EXPECT_EQ(decodeMemoryFrame(hex("01 01 FF")).channel, 101);

    // The echo of a request never reaches the decoder: from the radio, the
    // channel number alone is a cut reply, which still names its channel.
    const MemoryReply numberAlone = decodeMemoryFrame(hex("00 05"));
    EXPECT_EQ(numberAlone.kind, MemoryReply::Garbled);
    EXPECT_EQ(numberAlone.channel, 5);
    EXPECT_EQ(decodeMemoryFrame(hex("0A 05 FF")).channel, -1) << "a number that is no BCD names no channel";
    EXPECT_EQ(decodeMemoryFrame(hex("00")).kind, MemoryReply::Ignored);
    EXPECT_EQ(decodeMemoryFrame(QByteArray()).kind, MemoryReply::Ignored);
    EXPECT_EQ(decodeMemoryFrame(hex("00 00 FF")).kind, MemoryReply::ChannelBelowOne);
    EXPECT_EQ(decodeMemoryFrame(hex("00 00") + QByteArray(46, '\0')).kind, MemoryReply::ChannelBelowOne);
    EXPECT_EQ(decodeMemoryFrame(hex("00 00 00 00 00 25 14 00")).kind, MemoryReply::Garbled)
        << "neither of the radio's forms";
    const MemoryReply cut = decodeMemoryFrame(hex("00 07 01 00 00 60 45 01 05 01 00 11"));
    EXPECT_EQ(cut.kind, MemoryReply::Garbled);
    EXPECT_TRUE(cut.cells.isEmpty());
    EXPECT_EQ(decodeMemoryFrame(hex("02 50 FF")).channel, 250) << "the caller checks the row";
}

TEST_F(MemoryFrameTest, WrittenRowsReadBackAsTheyWereStored)
{
    const QStringList rows[] = {
        row({"7", "RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On", "Off"}),
        row({"8", "TSQ", "145600.000", "FM", "3", "254.1", "67.0", "Off", "-", "DUP+", "Off", "Off"}),
        row({"9", "DCS", "145600.000", "FM", "2", "Off", "Off", "NR", "023", "", "Off", "Off"}),
        row({"10", "RR", "29600.000", "FM", "1", "Off", "Off", "RR", "754", "", "Off", "Off"}),
        row({"P1", "DIGI", "14070.000", "USB-D", "1", "-", "-", "-", "-", "", "On", "On", "144800.000", "FM",
             "2", "Off", "123.0", "Off", "-"}),
        row({"11", "NAME  ", "1830.000", "AM", "1", "-", "-", "-", "-", "", "Off", "Off"}),
    };
    for (const QStringList& r : rows) {
        const MemoryReply back = decodeMemoryFrame(dataOf(memoryWriteFrame(r)));
        QStringList expected = r.mid(1, 19);
        expected[0] = expected[0].trimmed();
        EXPECT_EQ(back.kind, MemoryReply::Full);
        EXPECT_EQ(back.cells, expected) << r.join('|').toStdString();
    }
}

// ---- What the radio takes ---------------------------------------------------

namespace {

MemoryHalfCells half(const char* qrg, const char* mode, const char* filter, const char* rxSub, const char* txSub,
                     const char* dtcs, const char* code, const char* dup)
{
    return {qrg, mode, filter, rxSub, txSub, dtcs, code, dup};
}

}  // namespace

// The one table of DTCS polarities, shared by the memory and register halves
// and the live VFO's 1B 02 frame.
TEST(MemoryHalfDtcs, PolarityBytes)
{
    const struct {
        const char* text;
        std::optional<quint8> byte;
    } cases[] = {
        {"NN", 0x00}, {"NR", 0x01}, {"RN", 0x10}, {"RR", 0x11}, {"rn", 0x10},
        {"Off", std::nullopt}, {"-", std::nullopt}, {"", std::nullopt}, {"NRR", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dtcsPolarityByte(QString::fromLatin1(c.text)), c.byte) << c.text;
}

TEST(MemoryHalfCheck, EveryTextTheProgramWritesPasses)
{
    const MemoryHalfCells good[] = {
        half("145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-"),
        half("145600.000", "fm", "3", "254.1", "67.0", "Off", "-", "dup+"),
        half("29600.000", "FM", "2", "Off", "Off", "NR", "131", ""),
        half("145000.000", "FM", "2", "Off", "Off", "nn", "", "Off"),
        half("7050.000", "LSB", "1", "-", "-", "-", "-", ""),
        half("30.000", "CW-R", "1", "-", "-", "-", "-", ""),
        half("60000.000", "USB-D", "2", "-", "-", "-", "-", ""),
        half("108000.000", "AM", "1", "-", "-", "-", "-", ""),
        half("174000.000", "FM-D", "1", "-", "-", "-", "-", ""),
        // Tones and codes by value; "," as the decimal point; blanks around.
        half("145000.000", "FM", " 2", "88.50", "100", "Off", " 754", ""),
        half("145000.000", "FM", "1", "88,5", "100.00", "Off", "23", ""),
        half("145000.000", "FM", "1", "Off", "Off", "RR", "23", ""),
    };
    for (const MemoryHalfCells& c : good) {
        const auto fault = checkMemoryHalf(c);
        EXPECT_FALSE(fault) << c.qrg.toStdString() << " " << (fault ? fault->name.toStdString() : "");
    }
}

TEST(MemoryHalfCheck, AValueTheRadioWouldRefuseOrMisreadNamesItsCell)
{
    const MemoryHalfCells base = half("145000.000", "FM", "1", "Off", "88.5", "Off", "-", "");
    struct Case {
        QString MemoryHalfCells::*cell;
        const char* text;
        const char* name;
    } cases[] = {
        {&MemoryHalfCells::qrg, "", "QRG"},
        {&MemoryHalfCells::qrg, ".000", "QRG"},
        {&MemoryHalfCells::qrg, "29.999", "QRG"},
        {&MemoryHalfCells::qrg, "60000.001", "QRG"},
        {&MemoryHalfCells::qrg, "107999.999", "QRG"},
        {&MemoryHalfCells::qrg, "174000.001", "QRG"},
        {&MemoryHalfCells::qrg, "fourteen", "QRG"},
        {&MemoryHalfCells::mode, "", "Mode"},
        {&MemoryHalfCells::mode, "Nonsense", "Mode"},
        {&MemoryHalfCells::mode, "CW-D", "Mode"},
        {&MemoryHalfCells::filter, "", "Filter"},
        {&MemoryHalfCells::filter, "0", "Filter"},
        {&MemoryHalfCells::filter, "4", "Filter"},
        {&MemoryHalfCells::filter, "1.5", "Filter"},
        {&MemoryHalfCells::filter, "A", "Filter"},
        {&MemoryHalfCells::dup, "Dup", "Dup"},
        {&MemoryHalfCells::txSub, "", "TX Sub"},
        {&MemoryHalfCells::txSub, "999.9", "TX Sub"},
        {&MemoryHalfCells::txSub, "88.55", "TX Sub"},
        {&MemoryHalfCells::txSub, "429496796.6", "TX Sub"},  // 67.0 Hz plus 2^32 tenths
        {&MemoryHalfCells::txSub, "0", "TX Sub"},
        {&MemoryHalfCells::txSub, "2024-01-01", "TX Sub"},
        {&MemoryHalfCells::rxSub, "1000.0", "RX Sub"},
        {&MemoryHalfCells::rxSub, "99999999999999999999", "RX Sub"},
        {&MemoryHalfCells::dtcs, "", "DTCS"},
        {&MemoryHalfCells::dtcs, "NX", "DTCS"},
        {&MemoryHalfCells::code, "024", "Code"},
        {&MemoryHalfCells::code, "10000", "Code"},
        {&MemoryHalfCells::code, "-23", "Code"},
        {&MemoryHalfCells::code, "abc", "Code"},
    };
    for (const Case& c : cases) {
        MemoryHalfCells cells = base;
        cells.*c.cell = QString::fromLatin1(c.text);
        const auto fault = checkMemoryHalf(cells);
        ASSERT_TRUE(fault) << c.name << " " << c.text;
        EXPECT_EQ(fault->name, QString::fromLatin1(c.name)) << c.text;
        EXPECT_EQ(fault->value, QString::fromLatin1(c.text));
        EXPECT_FALSE(fault->why.isEmpty());
    }
}

// A tone with DTCS would go out as tone-mode byte 04 or 05, which the radio
// refuses; whatever else the cells hold, they show one tone mode or none.
TEST(MemoryHalfCheck, OneToneModePerHalf)
{
    struct Case {
        MemoryHalfCells cells;
        bool refused;
    } cases[] = {
        {half("145000.000", "FM", "1", "Off", "88.5", "NN", "023", ""), true},    // 04
        {half("145000.000", "FM", "1", "88.5", "88.5", "rr", "754", "DUP-"), true},  // 05
        {half("145000.000", "FM", "1", "100.0", "Off", "NR", "", ""), true},     // squelch alone counts too
        {half("14250.000", "USB", "1", "88.5", "Off", "RN", "-", ""), true},      // a loaded row, mode aside
        {half("145000.000", "FM", "1", "88.5", "88.5", "Off", "-", ""), false},
        {half("145000.000", "FM", "1", "Off", "Off", "NN", "023", ""), false},
        {half("145000.000", "FM", "1", "Off", "Off", "Off", "-", ""), false},
        {half("14250.000", "USB", "1", "-", "-", "-", "-", ""), false},
    };
    for (const Case& c : cases) {
        const auto fault = checkMemoryHalf(c.cells);
        EXPECT_EQ(fault.has_value(), c.refused) << c.cells.rxSub.toStdString() << "|" << c.cells.txSub.toStdString()
                                                << "|" << c.cells.dtcs.toStdString();
        EXPECT_EQ(checkToneMode(c.cells).has_value(), c.refused);
        if (fault && c.refused) {
            EXPECT_EQ(fault->name, u"DTCS");
            EXPECT_EQ(fault->value, c.cells.dtcs);
        }
    }

    // The memory write checks both halves; the split half is named so.
    const QStringList receiveHalf =
        row({"5", "RPT", "145600.000", "FM", "1", "Off", "88.5", "NN", "023", "DUP-", "Off", "Off"});
    ASSERT_TRUE(checkMemoryRow(receiveHalf));
    EXPECT_EQ(checkMemoryRow(receiveHalf)->name, u"DTCS");
    const QStringList splitHalf = row({"6", "SPLIT", "145600.000", "FM", "1", "Off", "Off", "Off", "-", "", "Off",
        "On", "144800.000", "FM", "2", "123.0", "123.0", "RR", "754"});
    ASSERT_TRUE(checkMemoryRow(splitHalf));
    EXPECT_EQ(checkMemoryRow(splitHalf)->name, u"Split DTCS");
}

TEST_F(MemoryFrameTest, TonesGoOutByValueAndNoCodeAs023)
{
    struct Case {
        const char* tone;
        const char* code;
        const char* bytes;  // the repeater tone field, then the code
    } cases[] = {
        {"88.5", "", "00 08 85 00 23"},   {"88.50", "0", "00 08 85 00 23"}, {"88,5", "-", "00 08 85 00 23"},
        {"100", "754", "00 10 00 07 54"}, {"100.0", "023", "00 10 00 00 23"}, {"67.0", "23", "00 06 70 00 23"},
        {"Off", "", "00 08 85 00 23"},
    };
    for (const Case& c : cases) {
        const QByteArray h = encodeMemoryHalf(half("145000.000", "FM", "1", "Off", c.tone, "NN", c.code, ""));
        ASSERT_EQ(h.size(), MemoryHalfSize) << c.tone;
        EXPECT_EQ(hexOf(h.mid(9, 3) + h.right(2)), c.bytes) << c.tone << " " << c.code;
    }
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

// Every printable ASCII byte (20-7E) is a name character, "?" among them;
// every other byte makes the reply garbled.
TEST(MemoryNames, OnlyPrintableAsciiIsAName)
{
    const QByteArray data = hex("00 07 00 00 00 60 45 01 05 01 00 11 00 08 85 00 08 85 00 00 23 "
                                "00 00 60 45 01 05 01 00 11 00 08 85 00 08 85 00 00 23");
    for (int b = 0; b <= 0xFF; ++b) {
        const MemoryReply reply = decodeMemoryFrame(data + "R" + char(b) + "P?T~   ");
        if (b >= 0x20 && b <= 0x7E) {
            ASSERT_EQ(reply.kind, MemoryReply::Full) << b;
            EXPECT_EQ(reply.cells[MemCell::Name - 1], QString::fromLatin1(QByteArray("R") + char(b) + "P?T~")) << b;
        } else {
            EXPECT_EQ(reply.kind, MemoryReply::Garbled) << b;
            EXPECT_TRUE(reply.cells.isEmpty()) << b;
        }
    }
}
