// The page's item table, its value codings both ways, the QSO number and the
// keyer-memory texts.
#include "CwPageFixture.h"

#include "civ/DispatchTable.h"
#include "pages/cw_rtty/CwItems.h"

#include <gtest/gtest.h>

namespace {

QString hexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }
QString hexOf(const CIVFrame& frame) { return hexOf(frame.bytes()); }
// The frame's body: command onwards, without preamble, addresses and FD.
QByteArray bodyOf(const CIVFrame& frame) { return frame.bytes().mid(4).chopped(1); }

struct SilentUi : ::testing::Test {
    SilentUi() { setUi(&desktop); }
    ~SilentUi() override { setUi(nullptr); }
    FakeUi desktop;
};

}  // namespace

using CwTable = CwPage;
using CwCodings = SilentUi;

TEST_F(CwTable, NamesThePageControlsWithTheirRowsAndMatchesTheRouting)
{
    for (const CwItem& item : CWItemTable()) {
        const QString name = QString::fromLatin1(item.control);
        if (item.isText()) {
            EXPECT_NE(window->controls().get<EditField>(name), nullptr) << item.control;
            continue;
        }
        auto* popup = window->controls().get<PopupMenu>(name);
        ASSERT_NE(popup, nullptr) << item.control;
        EXPECT_EQ(popup->listCount(), item.rows) << item.control;
    }
    // The receive handler hands the page exactly the items it holds.
    for (int number = 0; number <= 99; ++number) {
        const QString hexText = QStringLiteral("1A 05 %1 00").arg(number, 2, 10, QLatin1Char('0'));
        const bool routed = routeFrame(hexText) == Decoder::GetCW;
        EXPECT_EQ(routed, cwItem(number) != nullptr) << number;
    }
    EXPECT_EQ(cwItem(54), nullptr);
    EXPECT_EQ(cwItem(70), nullptr);
}

TEST_F(CwTable, ResetValuesNameExistingControlsAndRows)
{
    for (const CwResetValue& v : cwResetValues()) {
        const QString name = QString::fromLatin1(v.control);
        if (v.text) {
            EXPECT_NE(window->controls().get<EditField>(name, v.index), nullptr) << v.control;
        } else {
            auto* popup = window->controls().get<PopupMenu>(name, v.index);
            ASSERT_NE(popup, nullptr) << v.control;
            EXPECT_LT(v.row, popup->listCount()) << v.control;
        }
    }
}

TEST(CwOrders, ReadRequestsKeyerMemoriesItemsAndTheFilterSwitch)
{
    QStringList frames;
    for (const CIVFrame& f : cwReadRequests())
        frames << hexOf(f);
    QStringList expected;
    for (const char* body : {"1A 02 01", "1A 02 02", "1A 02 03", "1A 02 04", "1A 05 51", "1A 05 52", "1A 05 53",
             "1A 05 56", "1A 05 57", "1A 05 58", "1A 05 59", "1A 05 60", "1A 05 61", "1A 05 76", "1A 05 62",
             "1A 05 63", "1A 05 64", "1A 05 65", "1A 05 66", "1A 05 67", "1A 05 68", "1A 05 69", "16 49"})
        expected << QStringLiteral("FE FE 66 00 %1 FD").arg(QLatin1StringView(body));
    EXPECT_EQ(frames, expected);
    // Both sequences cover every set-mode item of the table once.
    QList<int> read = cwReadOrder(), written = cwWriteOrder();
    std::sort(read.begin(), read.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.size() + 1, qsizetype(CWItemTable().size()));
}

TEST_F(CwCodings, SetFramesCarryEachCodingAtItsEdges)
{
    const struct {
        int item;
        int row;
        const char* frame;
    } cases[] = {
        {51, 2, "FE FE 66 00 1A 05 51 02 FD"},
        {52, 0, "FE FE 66 00 1A 05 52 01 FD"},     // row + 1
        {52, 3, "FE FE 66 00 1A 05 52 04 FD"},
        {56, 0, "FE FE 66 00 1A 05 56 01 FD"},     // BCD of row + 1
        {56, 59, "FE FE 66 00 1A 05 56 60 FD"},
        {57, 0, "FE FE 66 00 1A 05 57 28 FD"},     // BCD of row + 28
        {57, 17, "FE FE 66 00 1A 05 57 45 FD"},
        {76, 0, "FE FE 66 00 1A 05 76 00 20 FD"},  // two BCD bytes of row + 20
        {76, 55, "FE FE 66 00 1A 05 76 00 75 FD"},
        {76, 110, "FE FE 66 00 1A 05 76 01 30 FD"},
        {62, 4, "FE FE 66 00 1A 05 62 04 FD"},
        {RttyFilterSwitch, 1, "FE FE 66 00 16 49 01 FD"},
        {RttyFilterSwitch, 0, "FE FE 66 00 16 49 00 FD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexOf(cwSetFrame(*cwItem(c.item), c.row)), c.frame) << c.item << " row " << c.row;
    EXPECT_EQ(hexOf(qsoNumberFrame(1)), "FE FE 66 00 1A 05 53 00 01 FD");
    EXPECT_EQ(hexOf(qsoNumberFrame(123)), "FE FE 66 00 1A 05 53 01 23 FD");
    EXPECT_EQ(hexOf(qsoNumberFrame(9999)), "FE FE 66 00 1A 05 53 99 99 FD");
    EXPECT_TRUE(desktop.messages.isEmpty());
}

TEST_F(CwCodings, EveryRowReadsBackFromItsOwnSetFrame)
{
    for (const CwItem& item : CWItemTable()) {
        const int rows = item.isText() ? CwItem::QsoNumbers : item.rows;
        for (int row = 0; row < rows; ++row) {
            const CIVFrame frame = item.isText() ? qsoNumberFrame(row) : cwSetFrame(item, row);
            const std::optional<CwUpdate> u = decodeCwFrame(bodyOf(frame));
            ASSERT_TRUE(u) << item.control << " row " << row;
            EXPECT_EQ(u->key, ValueKey{QString::fromLatin1(item.control)}) << item.control;
            if (item.isText())
                EXPECT_EQ(u->text, qsoNumberText(row));
            else
                EXPECT_EQ(u->row, row) << item.control;
        }
    }
}

TEST_F(CwCodings, RowsOutsideThePopupMakeNoFrameAndNoMessage)
{
    for (const CwItem& item : CWItemTable()) {
        if (item.isText())
            continue;
        EXPECT_TRUE(cwSetFrame(item, -1).refused()) << item.control;
        EXPECT_TRUE(cwSetFrame(item, item.rows).refused()) << item.control;
    }
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(desktop.beeps, 0);
}

TEST_F(CwCodings, QsoNumberOutsideFourDigitsIsRefusedByTheEncoder)
{
    EXPECT_TRUE(qsoNumberFrame(10000).refused());
    EXPECT_TRUE(qsoNumberFrame(-5).refused());
    EXPECT_EQ(desktop.messages, QStringList(2, QStringLiteral("Number to high in 'Make2BCD'")));
    EXPECT_EQ(desktop.beeps, 2);
}

TEST(CwQsoNumber, ValueOfATextIsItsLeadingNumber)
{
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {
        {"", 0}, {"0", 0}, {"0000", 0}, {"abc", 0}, {"x12", 0}, {"5", 5}, {"007", 7}, {"123", 123},
        {"9999", 9999}, {"12ab", 12}, {"  42", 42}, {"12.7", 12}, {"-3", -3}, {"+8", 8}, {"-", 0},
        {"99999999999999999999", 1'000'000'000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qsoNumberValue(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(qsoNumberText(0), "000");
    EXPECT_EQ(qsoNumberText(1), "001");
    EXPECT_EQ(qsoNumberText(42), "042");
    EXPECT_EQ(qsoNumberText(1234), "1234");
}

TEST(CwKeyerText, FrameTextIsTrimmedNeverEmptyAndPrintableAscii)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"", " "},
        {"    ", " "},
        {"  CQ TEST  ", "CQ TEST"},
        {"UR 5NN* BK", "UR 5NN* BK"},
        {"\tQRZ?\t", "QRZ?"},
        {QString::fromUtf8("73 \xC3\x84 DE"), "73 ? DE"},
        {QString(50, u'A'), QByteArray(50, 'A')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyerFrameText(c.text), c.bytes) << qPrintable(c.text);
    EXPECT_EQ(hexOf(keyerSetFrame(4, "")), "FE FE 66 00 1A 02 04 20 FD");
    EXPECT_EQ(keyerSetFrame(1, QString(50, u'A')).bytes().size(), 58);
}

TEST(CwKeyerText, ReplyTextIsTrimmedAndOddBytesMakeItNoText)
{
    const struct {
        QByteArray bytes;
        std::optional<QString> text;
    } cases[] = {
        {"  CQ TEST  ", "CQ TEST"},
        {"   ", ""},
        {"", ""},
        {"QRZ?", "QRZ?"},
        {"cq de x1abc", "cq de x1abc"},
        {"\r\nQRZ?\t", std::nullopt},
        {QByteArray("A\0B", 3), std::nullopt},
        {"A\x80\xFF\x7F" "B", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyerTextFromFrame(c.bytes), c.text) << c.bytes.toHex().constData();
}
