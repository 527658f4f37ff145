#include "LinkHarness.h"

#include <gtest/gtest.h>

namespace {

const char* nameOf(Decoder d)
{
    switch (d) {
    case Decoder::None: return "dropped";
    case Decoder::GetMemory: return "GetMemory";
    case Decoder::GetQRG: return "GetQRG";
    case Decoder::GetMode: return "GetMode";
    case Decoder::GetVFO: return "GetVFO";
    case Decoder::GetCW: return "GetCW";
    case Decoder::GetAGCx: return "GetAGCx";
    case Decoder::GetDatamode: return "GetDatamode";
    case Decoder::GetFilterWidth: return "GetFilterWidth";
    case Decoder::GetAGCTime: return "GetAGCTime";
    case Decoder::GetSetup: return "GetSetup";
    case Decoder::GetFilterShape: return "GetFilterShape";
    case Decoder::GetAudio: return "GetAudio";
    }
    return "?";
}

// Who owns set-mode item n, as the pages divide them.
const char* ownerOfItem(int n)
{
    if (n >= 1 && n <= 37)
        return "GetSetup";
    if ((n >= 38 && n <= 50) || n == 54 || n == 55 || (n >= 73 && n <= 75) || n == 77)
        return "GetAudio";
    if ((n >= 51 && n <= 53) || (n >= 56 && n <= 69) || n == 76)
        return "GetCW";
    return "dropped";  // 0, 70-72, 78-99
}

}  // namespace

TEST(Dispatch, SetModeItemsGoToTheirPage)
{
    for (int item = 0; item <= 99; ++item) {
        const QString num = QStringLiteral("%1").arg(item, 2, 10, QLatin1Char('0'));
        // The echo of a request and a reply with a value go the same way.
        EXPECT_STREQ(nameOf(routeFrame("1A 05 " + num)), ownerOfItem(item)) << item;
        EXPECT_STREQ(nameOf(routeFrame("1A 05 " + num + " 01")), ownerOfItem(item)) << item;
    }
}

TEST(Dispatch, CommandsGoToTheirDecoder)
{
    const struct {
        const char* hexText;
        const char* decoder;
    } cases[] = {
        {"1A 00 00 05 FF", "GetMemory"},
        {"1A 00 00 05", "GetMemory"},
        {"03 00 00 25 14 00", "GetQRG"},
        {"03", "GetQRG"},
        {"04", "GetMode"},
        {"04 01 02", "GetMode"},
        {"06 03 02", "GetMode"},
        {"01 03 02", "GetMode"},
        {"1A 01 05 02", "GetVFO"},
        {"1A 02 01 43 51", "GetCW"},
        {"16 12", "GetAGCx"},
        {"16 12 02", "GetAGCx"},
        {"16 49", "GetCW"},
        {"16 49 01", "GetCW"},
        {"1A 06 00", "GetDatamode"},
        {"1A 06 01", "GetDatamode"},
        {"1a 06 01", "GetDatamode"},  // case is ignored
        // Damaged, its command whole: the data-mode answer all the same.
        {"1A 06", "GetDatamode"},
        {"1A 06 02", "GetDatamode"},
        {"1A 06 01 00", "GetDatamode"},
        {"1A 03 15", "GetFilterWidth"},
        {"1A 04 13", "GetAGCTime"},
        {"1A 08 00", "GetFilterShape"},
        {"00 00 00 25 14 00", "dropped"},
        {"07", "dropped"},
        {"0F 11", "dropped"},
        {"16 42 01", "dropped"},
        {"16 43 00", "dropped"},
        {"16 4B 01", "dropped"},
        {"1B 02 00 00 23", "dropped"},
        {"FB", "dropped"},
        {"FA", "dropped"},
        {"", "dropped"},
        {"1A", "dropped"},
        {"1A 05", "dropped"},
        {"1A 07", "dropped"},
        {"05 00 00 25 14 00", "dropped"},
        // Items compare as text: a non-BCD item byte sorts where its digits put it.
        {"1A 05 1F 01", "GetSetup"},
        {"1A 05 3A 01", "GetAudio"},  // "3A" sorts between "38" and "50"
    };
    for (const auto& c : cases)
        EXPECT_STREQ(nameOf(routeFrame(c.hexText)), c.decoder) << c.hexText;
}

TEST(Dispatch, OnlyMemoryAndCwGetRaw)
{
    DecoderRecorder rec;
    const QByteArray raw = hexBytes("1A 02 01 41");
    dispatchFrame("1A 02 01 41", raw, rec);
    dispatchFrame("1A 00 00 05 FF", hexBytes("1A 00 00 05 FF"), rec);
    dispatchFrame("16 49 01", hexBytes("16 49 01"), rec);
    EXPECT_EQ(rec.calls, (QStringList{"GetCW 1A 02 01 41", "GetMemory 1A 00 00 05 FF", "GetCW 16 49 01"}));
    EXPECT_EQ(rec.raws, (QList<QByteArray>{raw, hexBytes("1A 00 00 05 FF"), hexBytes("16 49 01")}));
}

TEST(LinkDecoders, ModeAndFrequencyByFieldCount)
{
    qint32 m = 9, f = 9, hz = 9;
    EXPECT_FALSE(decodeMode("04", m, f));
    EXPECT_FALSE(decodeMode("04 01", m, f));
    EXPECT_EQ(m, 9);
    EXPECT_TRUE(decodeMode("01 08 03", m, f));
    EXPECT_EQ(m, 8);
    EXPECT_EQ(f, 3);
    EXPECT_TRUE(decodeMode("04 07 01", m, f));
    EXPECT_EQ(m, 7);
    EXPECT_EQ(f, 1);
    // Only the radio's forms: its answer 04 and its report 01, each with a
    // mode it has and a filter 1-3; anything else changes nothing.
    for (const char* garbled : {"06 03 01", "05 03 01", "04 06 01", "04 10 02", "04 0A 01", "04 03 00",
                                "04 03 04", "01 03 1F", "04 03 01 00", "01 03"}) {
        EXPECT_FALSE(decodeMode(garbled, m, f)) << garbled;
        EXPECT_EQ(m, 7) << garbled;
        EXPECT_EQ(f, 1) << garbled;
    }

    EXPECT_FALSE(decodeQRG("03", hz));
    EXPECT_FALSE(decodeQRG("03 00 00 25 14", hz));
    EXPECT_EQ(hz, 9);
    EXPECT_TRUE(decodeQRG("03 00 00 60 45 01", hz));
    EXPECT_EQ(hz, 145600000);
    EXPECT_TRUE(decodeQRG("03 00 00 00 47 21", hz));
    EXPECT_EQ(hz, 2147000000);
    EXPECT_FALSE(decodeQRG("03 00 00 00 48 21", hz)) << "past the property's range";
    EXPECT_EQ(hz, 2147000000);
}

// Only the radio's frames to us reach a decoder: the echo of ours (from 00),
// what another station says, and what the radio says to another controller
// change nothing; the radio's FB and FA to us say whether it took the last
// frame.
TEST(Dispatch, OnlyTheRadiosFramesToUsAreDecoded)
{
    const struct {
        int sender, destination;
        const char* hexText;
        const char* call;  // nullptr: not decoded
    } cases[] = {
        {0x66, 0x00, "1A 03 15", "GetFilterWidth 1A 03 15"},
        {0x00, 0x66, "1A 03 15", nullptr},
        {0xE0, 0x66, "1A 03 15", nullptr},
        {0xE0, 0x00, "1A 03 15", nullptr},
        {0x66, 0xE0, "1A 03 15", nullptr},
        {0x66, 0x01, "1A 03 15", nullptr},
        {0x00, 0x66, "06 03 01", nullptr},
        {0x66, 0x00, "04 03 01", "GetMode 04 03 01"},
        {0x66, 0xE0, "04 03 01", nullptr},
        {0x66, 0x00, "FB", "FB"},
        {0x66, 0x00, "FA", "FA"},
        {0x66, 0xE0, "FB", nullptr},
        {0x66, 0xE0, "FA", nullptr},
        {0x00, 0x66, "FB", nullptr},
        // Another radio (64h) talking to our address.
        {0x64, 0x00, "04 03 01", nullptr},
        {0x64, 0x00, "FB", nullptr},
        {0x64, 0x00, "1A 06 01", nullptr},
        {0x64, 0x00, "1A 00 00 05 FF", nullptr},
        {-1, -1, "04 03 01", nullptr},
        {0x66, -1, "04 03 01", nullptr},
        {-1, 0x00, "04 03 01", nullptr},
    };
    for (const auto& c : cases) {
        DecoderRecorder rec;
        const bool ours = dispatchReceived(c.sender, c.destination, QString::fromLatin1(c.hexText),
                                           hexBytes(c.hexText), rec);
        EXPECT_EQ(ours, c.sender == 0x66 && c.destination == 0x00) << c.hexText;
        EXPECT_EQ(rec.calls, c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList{})
            << c.sender << " " << c.destination << " " << c.hexText;
    }
}

// The data-mode answer is 1A 06 and its flag, nothing after it.
TEST(LinkDecoders, DataModeOnlyInItsExactForm)
{
    EXPECT_EQ(decodeDataMode("1A 06 00"), false);
    EXPECT_EQ(decodeDataMode("1A 06 01"), true);
    for (const char* garbled : {"1A 06", "1A 06 02", "1A 06 10", "1A 06 00 05", "1A 06 01 01", "1A 06 0", "1A 05 01",
                                "04 03 01", ""})
        EXPECT_EQ(decodeDataMode(QString::fromLatin1(garbled)), std::nullopt) << garbled;
}

// Every data-mode frame reaches its decoder, a damaged one too: it sets
// nothing, but it is the answer to the question asked (OwnAnswers).
TEST(Dispatch, EveryDataModeFrameReachesItsDecoder)
{
    DecoderRecorder rec;
    const QStringList frames{"1A 06 01", "1A 06 00 05", "1A 06 01 01", "1A 06", "1A 06 02"};
    for (const QString& hexText : frames)
        dispatchFrame(hexText, hexBytes(qPrintable(hexText)), rec);
    QStringList calls;
    for (const QString& hexText : frames)
        calls << u"GetDatamode "_qs + hexText;
    EXPECT_EQ(rec.calls, calls);
}
