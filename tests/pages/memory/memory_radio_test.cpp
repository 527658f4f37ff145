// Reading and writing the memory channels against the radio simulator.
#include "MemoryWindow.h"
#include "pages/memory/MemoryFrame.h"
#include "pages/memory/MemoryTable.h"
#include "plist/ControlFakes.h"
#include "plist/plistDocument.h"

#include <QLabel>
#include <QTemporaryDir>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }
QString hexOf(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

// The radio's store for channel 7 (after the channel bytes): FM repeater.
const char* Channel7 = "01 00 00 60 45 01 05 01 00 11 00 08 85 00 08 85 00 00 23 "
                       "00 00 60 45 01 05 01 00 11 00 08 85 00 08 85 00 00 23 52 50 54 20 20 20 20 20 20";

const QStringList Row7 = rowCells({"RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On", "Off"});

}  // namespace

using MemoryRead = MemoryWindow;
using MemoryWrite = MemoryWindow;

namespace {

// A memory bank of 20 USB channels labelled 11 to 30 and named after their
// labels ("L11" ... "L30"), loaded with "Load Memory from...".
class ShortBank : public MemoryWindow {
protected:
    void loadBank()
    {
        const QString path = dir.filePath(QStringLiteral("bank.plist"));
        plist doc(path);
        doc.root->SetString(QStringLiteral("Application"), QStringLiteral("QUEndix746-MemBank"));
        FakeListbox bank{QStringLiteral("ListMem"), NoControlIndex, MemCell::Count};
        for (int i = 0; i < 20; ++i) {
            const QString label = QString::number(11 + i);
            bank.addRow(label);
            const QStringList row =
                rowCells({"", "14250.000", "USB", "2", "-", "-", "-", "-", "", "Off", "Off"});
            for (int c = 1; c < MemCell::Count; ++c)
                bank.setCell(i, c, row[c - 1]);
            bank.setCell(i, MemCell::Name, u'L' + label);
        }
        doc.root->SetListbox(bank);
        doc.Save();
        fakeUi.openAnswers << path;
        w().MemoryLoadmemoryfrom_Action();
        ASSERT_TRUE(fakeUi.messages.isEmpty());
        ASSERT_EQ(list().rowCount(), MemoryRows);
    }
    QTemporaryDir dir;
};

// The channel bytes of a memory frame's body ("1A 00 00 11 ..." -> "00 11").
QString channelOf(const QString& body) { return body.mid(6, 5); }

}  // namespace

// The bank's labels move no row: its rows become channels 1-20, the write
// sends each row to its own position's channel, and the echoes land back in
// the rows they came from. The rows after them were never known: not sent.
TEST_F(ShortBank, WriteAllSendsEveryRowToItsOwnChannelOnce)
{
    loadBank();
    sim.memories[21] = "kept";
    attachRadioAsIs();
    check("CheckWriteAll").setChecked(true);
    w().PushWrite1_Action();

    QStringList channels;
    for (const QString& body : sim.heardHex())
        channels << channelOf(body);
    // The bank's rows are known; the table's own rows after them never were.
    QStringList expected;
    for (int ch = 1; ch <= 20; ++ch)
        expected << QStringLiteral("%1 %2").arg(ch / 100, 2, 10, QChar(u'0')).arg(ch % 100, 2, 10, QChar(u'0'));
    EXPECT_EQ(channels, expected);
    EXPECT_EQ(sim.memories[1].right(9), "L11      ");
    EXPECT_EQ(sim.memories[20].right(9), "L30      ");
    EXPECT_EQ(sim.memories[21], QByteArray("kept")) << "channel 21 is left as the radio has it";
    EXPECT_EQ(fakeUi.messages.last(), "Not sent to the TRX:\nMemory: 82 channels never read, loaded or edited");
    for (int r = 0; r < 20; ++r) {
        EXPECT_EQ(cells(r)[MemCell::Ch], QString::number(r + 1));
        EXPECT_EQ(cells(r)[MemCell::Name], u'L' + QString::number(11 + r));
    }
    EXPECT_EQ(cells(20)[MemCell::Name], "Blank");
}

TEST_F(ShortBank, ReadFromTRXFillsEveryRowAfterIt)
{
    loadBank();
    for (int ch = 1; ch <= 102; ++ch)
        sim.memories[ch] = hex(Channel7);
    attachRadioAsIs();
    w().PushRead1_Action();
    for (int r = 0; r < MemoryRows; ++r) {
        EXPECT_EQ(cells(r)[MemCell::Ch], channelLabel(r)) << r;
        EXPECT_EQ(cells(r).mid(1), Row7) << r;
    }
}

TEST_F(MemoryRead, AsksEveryChannelAndFillsTheRowsFromTheReplies)
{
    sim.memories[7] = hex(Channel7);
    sim.memories[101] = hex("10 00 00 07 14 00 01 01 01 00 00 08 85 00 08 85 00 00 23 "
                            "00 50 22 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23 44 49 47 49 20 20 20 20 20");
    sim.memories.remove(50);  // refused: its row keeps what it held, and is named
    setRow(49, rowCells({"KEEP", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "Off"}));
    list().setCell(49, MemCell::Flag, EditFlag);
    setRow(4, rowCells({"OLD", "7000.000", "CW"}));
    list().setCell(4, MemCell::Flag, EditFlag);
    bar().setValue(60);  // as another page left it
    QList<int> values;
    QObject::connect(&bar(), &QProgressBar::valueChanged, [&](int v) { values << v; });
    bool barShown = true;
    clock.onPump = [&] { barShown = barShown && !bar().isHidden(); };
    attachRadioAsIs();

    w().PushRead1_Action();

    ASSERT_EQ(sim.heard.size(), 103);
    EXPECT_EQ(sim.heardHex().first(), "1A 00 00 00");
    EXPECT_EQ(sim.heardHex()[99], "1A 00 00 99");
    EXPECT_EQ(sim.heardHex().mid(100), (QStringList{"1A 00 01 00", "1A 00 01 01", "1A 00 01 02"}));
    // One more wait at the end for the answer still missing: it may be late.
    EXPECT_EQ(clock.pumps, 103 * 6 + 6);
    EXPECT_EQ(clock.allowances.count(-1), 103 * 6 + 6);

    EXPECT_EQ(cells(6).mid(1), Row7);
    EXPECT_EQ(cells(100).mid(1), rowCells({"DIGI", "14070.000", "USB-D", "1", "-", "-", "-", "-", "", "Off", "On",
                                           "14225.000", "USB", "2", "-", "-", "-", "-"}));
    EXPECT_EQ(cells(4), QStringList({"5", "Blank"}) + QStringList(18)) << "an empty channel, flag cleared";
    EXPECT_EQ(cells(49)[MemCell::Name], "KEEP");
    EXPECT_EQ(flaggedRows(), QList<int>{49});
    EXPECT_EQ(cells(101)[0], "C");

    QList<int> expected;
    for (int v = 0; v <= 99; ++v)
        expected << v;
    EXPECT_EQ(values, expected);
    EXPECT_EQ(bar().maximum(), 102);
    EXPECT_TRUE(barShown);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_EQ(fakeUi.messages, QStringList{"No answer for: Memory channels 50. Read again to complete the page."})
        << "the radio refuses channel 00 by design: not named";
}

TEST_F(MemoryRead, ReadsTheWaitSettingAtEveryTest)
{
    clock.onPump = [&] {
        if (clock.pumps == 3)
            w().tacks = 2;
    };
    w().PushRead1_Action();
    EXPECT_EQ(line->written.size(), 103);
    EXPECT_EQ(clock.pumps, 3 + 102 * 2);
    EXPECT_EQ(fakeUi.beeps, 1);
}

TEST_F(MemoryRead, WithoutARadioTheTableStaysAsItWas)
{
    setRow(0, rowCells({"ONE", "1800.000", "LSB"}));
    QList<QStringList> before;
    for (int r = 0; r < list().rowCount(); ++r)
        before << cells(r);
    w().PushRead1_Action();
    EXPECT_EQ(line->written.size(), 103);
    EXPECT_EQ(hexOf(line->written.last()), "FE FE 66 00 1A 00 01 02 FD");
    for (int r = 0; r < list().rowCount(); ++r)
        EXPECT_EQ(cells(r), before[r]);
    EXPECT_EQ(fakeUi.beeps, 1);
}

TEST_F(MemoryRead, NothingHappensWhenThePortWillNotOpen)
{
    line->openError = SerialPort::PortNotFound;
    w().PushRead1_Action();
    w().PushWrite1_Action();
    EXPECT_TRUE(line->written.isEmpty());
    EXPECT_EQ(clock.pumps, 0);
    EXPECT_TRUE(bar().isHidden());
}

TEST_F(MemoryRead, DecoderIgnoresEchoesStrangersAndBrokenFrames)
{
    attachRadioAsIs();
    list().setCell(4, MemCell::Flag, EditFlag);
    QList<QStringList> before;
    for (int r = 0; r < list().rowCount(); ++r)
        before << cells(r);
    const char* ignored[] = {
        "FE FE 00 66 1A 00 00 05 FD",            // the echo of a request
        "FE FE 00 66 1A 00 01 03 FF FD",          // channel 103: no such row
        "FE FE 00 66 1A 00 99 99 FF FD",          // nor 9999
        "FE FE 00 66 1A 00 00 05 01 00 00 FD",    // a full form cut short
    };
    // Delivered while channels 00 to 103 and 9999 are asked: even then
    // nothing is written outside the table.
    QList<ValueKey> asked;
    for (int channel : {0, 5, 100, 101, 103, 9999})
        asked << memoryChannelKey(channel);
    auto feedAsked = [&](const char* frame) { whileAsked(asked, [&] { line->feed(hex(frame)); }); };
    for (const char* frame : ignored)
        feedAsked(frame);
    for (int r = 0; r < list().rowCount(); ++r)
        EXPECT_EQ(cells(r), before[r]) << r;
    EXPECT_EQ(list().rowCount(), 102);
    EXPECT_TRUE(fakeUi.messages.isEmpty());

    feedAsked("FE FE 00 66 1A 00 00 00 FF FD");
    EXPECT_EQ(fakeUi.messages, QStringList{"Memory <1 "});
    EXPECT_EQ(fakeUi.beeps, 1);

    feedAsked("FE FE 00 66 1A 00 01 01 FF FD");
    EXPECT_EQ(cells(100), QStringList({"P2", "Blank"}) + QStringList(18));
}

TEST_F(MemoryWrite, SendsFlaggedRowsWithTheirOwnWaits)
{
    attachRadioAsIs();
    w().tacks = 1;  // not used by this write
    setRow(0, rowCells({"DX", "14250.000", "USB", "2", "-", "-", "-", "-", "", "Off", "Off"}));
    list().setCell(0, MemCell::Flag, EditFlag);
    setRow(6, Row7);
    list().setCell(6, MemCell::Flag, EditFlag);
    list().setCell(11, MemCell::Name, "bLANK");
    list().setCell(11, MemCell::Flag, EditFlag);
    list().setRowKnown(11, true);
    list().setCell(100, MemCell::Flag, EditFlag);
    list().setRowKnown(100, true);
    setRow(30, Row7);  // not flagged: not sent
    list().setCell(40, MemCell::Flag, EditFlag);  // never known: not sent

    w().PushWrite1_Action();

    EXPECT_EQ(sim.heardHex(),
              (QStringList{
                  "1A 00 00 01 00 00 00 25 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23 00 00 25 14 00 01 02 00 00 "
                  "00 08 85 00 08 85 00 00 23 44 58 20 20 20 20 20 20 20",
                  "1A 00 00 07 " + QString::fromLatin1(Channel7), "1A 00 00 12 FF", "1A 00 01 01 FF"}));
    EXPECT_EQ(sim.memories[1].size(), 46);
    EXPECT_EQ(sim.memories[12], hex("FF"));
    // Two fixed waits of 6 ticks, then each empty channel: sent, one pump.
    EXPECT_EQ(clock.allowances, (QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 60, 60}));
    // The bus echo of our own frames changes no row: they keep what the user
    // set, as typed.
    EXPECT_EQ(cells(6).mid(1), Row7);
    EXPECT_EQ(cells(11)[MemCell::Name], "bLANK");
    EXPECT_EQ(flaggedRows(), QList<int>{40});
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_EQ(fakeUi.messages, QStringList{"Not sent to the TRX:\nMemory: 1 channel never read, loaded or edited"});
}

TEST_F(MemoryWrite, WriteAllSendsEveryKnownRowAndLeavesTheBoxTicked)
{
    attachRadioAsIs();
    check("CheckWriteAll").setChecked(true);
    for (int r = 0; r < MemoryRows; ++r)
        list().setRowKnown(r, r != 5 && r != 100);
    setRow(2, Row7);
    list().setCell(5, MemCell::Flag, EditFlag);
    w().PushWrite1_Action();
    ASSERT_EQ(sim.heard.size(), 100);
    EXPECT_EQ(sim.heardHex()[1], "1A 00 00 02 FF");
    EXPECT_EQ(sim.heardHex()[2].size(), QString("1A 00 00 03").size() + 46 * 3);
    EXPECT_EQ(sim.heardHex()[5], "1A 00 00 07 FF") << "channel 6 left out";
    EXPECT_EQ(sim.heardHex().mid(98), (QStringList{"1A 00 01 00 FF", "1A 00 01 02 FF"})) << "P2 left out";
    EXPECT_EQ(flaggedRows(), QList<int>{5});
    EXPECT_TRUE(check("CheckWriteAll").isChecked());
    EXPECT_EQ(clock.pumps, 99 + 6);
    EXPECT_EQ(fakeUi.messages, QStringList{"Not sent to the TRX:\nMemory: 2 channels never read, loaded or edited"});
}

// Right after start nothing is known: a write, even of every row, sends
// nothing, says why once, and ends quietly (no beep), as on every page.
TEST_F(MemoryWrite, AFreshTableSendsNothing)
{
    attachRadioAsIs();
    check("CheckWriteAll").setChecked(true);
    w().PushWrite1_Action();
    EXPECT_TRUE(sim.heard.isEmpty());
    EXPECT_EQ(fakeUi.messages,
              QStringList{"Not sent to the TRX:\nMemory: 102 channels never read, loaded or edited"});
    EXPECT_EQ(fakeUi.beeps, 0);
}

// Three or more channels in a row without an answer are named as one
// range; P1, P2 and C by their names.
TEST_F(MemoryRead, ChannelsInARowWithoutAnAnswerAreNamedAsARange)
{
    QStringList lost;
    for (int channel = 1; channel <= 101; ++channel)
        if (channel != 8)
            lost << QString("1A 00 %1 %2").arg(channel / 100, 2, 10, QChar('0')).arg(channel % 100, 2, 10, QChar('0'));
    loseAnswers(sim, lost);
    attachRadioAsIs();

    w().PushRead1_Action();

    EXPECT_EQ(fakeUi.messages,
              QStringList{"No answer for: Memory channels 1-7, 9-99, P1, P2. Read again to complete the page."});
}

// Replies lost on the line or garbled: those rows keep what they held (known
// or not), are named once at the end, and a following write of every row
// leaves the radio's channels behind them as they were.
TEST_F(MemoryRead, MissedAndGarbledRepliesAreNamedAndNotWrittenBack)
{
    sim.memories[3] = hex(Channel7);
    sim.memories[7] = hex(Channel7);
    sim.memories[19] = hex(Channel7);
    sim.memories[19][3] = '\x4A';  // a frequency digit that is no BCD
    sim.memories[101] = hex(Channel7);
    const QMap<int, QByteArray> before = sim.memories;
    setRow(6, rowCells({"MINE", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "Off"}));
    loseAnswers(sim, {"1A 00 00 03", "1A 00 00 07", "1A 00 01 01"});
    attachRadioAsIs();

    w().PushRead1_Action();

    EXPECT_EQ(fakeUi.messages,
              QStringList{"No answer for: Memory channels 3, 7, 19, P2. Read again to complete the page."});
    EXPECT_EQ(cells(2)[MemCell::Name], "Blank");
    EXPECT_FALSE(list().rowKnown(2));
    EXPECT_EQ(cells(6)[MemCell::Name], "MINE") << "a row known before keeps its contents";
    EXPECT_EQ(cells(18)[MemCell::Name], "Blank");
    EXPECT_FALSE(list().rowKnown(18));
    EXPECT_TRUE(list().rowKnown(0));

    keepAnswers(sim);
    fakeUi.messages.clear();
    check("CheckWriteAll").setChecked(true);
    sim.heard.clear();
    w().PushWrite1_Action();
    EXPECT_EQ(sim.heard.size(), 99);
    EXPECT_EQ(sim.memories[3], before[3]);
    EXPECT_EQ(sim.memories[19], before[19]);
    EXPECT_EQ(sim.memories[101], before[101]);
    EXPECT_EQ(sim.memories[7].right(9), QByteArray("MINE     ")) << "the user's row went out";
    EXPECT_EQ(fakeUi.messages, QStringList{"Not sent to the TRX:\nMemory: 3 channels never read, loaded or edited"});
}

// Answers that come later than the wait behind their request still count,
// also the last one: the read waits on for it before it ends.
TEST_F(MemoryRead, LateAnswersStillCount)
{
    sim.memories[102] = hex(Channel7);
    sim.faults.delay = 8;  // ticks; the wait is 6
    attachRadioAsIs();
    w().PushRead1_Action();
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join('|').toStdString();
    EXPECT_EQ(cells(101).mid(1), Row7);
    for (int r = 0; r < MemoryRows; ++r)
        EXPECT_TRUE(list().rowKnown(r)) << r;
}

// On a slow line (an adapter that brings 3 bytes a tick) everything the
// radio says from the request for P1 on, our echoes included, queues up
// behind the asks: each of the last replies takes about three waits to come
// whole. The read waits on while their bytes come, and names nothing. A
// reply that stops halfway is silence: the read ends one wait after its last
// byte, as after its last whole reply, and names that channel.
TEST_F(MemoryRead, RepliesStillArrivingInPiecesAreWaitedFor)
{
    for (int channel : {100, 101, 102})
        sim.memories[channel] = hex(Channel7);
    attachRadioAsIs();
    const QByteArray requestP1 = hex("FE FE 66 00 1A 00 01 00 FD"), replyC = hex("FE FE 00 66 1A 00 01 02");
    bool slow = false, stalls = false;
    QByteArray onTheLine;  // what the line has still to bring
    qint64 lastByte = 0;
    sim.setOutput([&](const QByteArray& bytes, int) {
        onTheLine += stalls && bytes.startsWith(replyC) ? bytes.left(bytes.size() / 2) : bytes;
    });
    const auto radioSide = line->onWrite;
    line->onWrite = [&](const QByteArray& bytes) {
        slow = slow || bytes == requestP1;
        radioSide(bytes);
    };
    const auto previousPump = clock.onPump;
    clock.onPump = [&] {
        if (previousPump)
            previousPump();
        if (onTheLine.isEmpty())
            return;
        const qsizetype n = slow ? 3 : onTheLine.size();
        const QByteArray piece = onTheLine.left(n);
        onTheLine.remove(0, n);
        line->feed(piece);
        lastByte = clock.now;
    };
    const struct {
        const char* name;
        bool stalls;  // C's reply stops halfway
        QStringList messages;
    } cases[] = {
        {"every reply whole in the end", false, {}},
        {"C's reply stops halfway", true, {"No answer for: Memory channels C. Read again to complete the page."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakeUi.messages.clear();
        slow = false;
        stalls = c.stalls;
        w().PushRead1_Action();
        EXPECT_EQ(fakeUi.messages, c.messages);
        EXPECT_TRUE(onTheLine.isEmpty()) << "every byte came during the read";
        EXPECT_LE(clock.now - lastByte, 2 * w().tacks) << "no wait after the first silent one";
        EXPECT_EQ(cells(101).mid(1), Row7);
    }
    clock.onPump = previousPump;
    line->onWrite = radioSide;
}

// Only the radio's answer makes a row known: the echo of our own frame
// shows on the page but does not.
// A reply counts only while a read asked for its channel: our own frame's
// echo, or the radio's reply with no action running, changes nothing and
// makes nothing known.
TEST_F(MemoryRead, OnlyTheRadiosAnswerToARequestMakesARowKnown)
{
    list().setCell(4, MemCell::Name, "Old");
    whileAsked({memoryChannelKey(5)}, [&] { line->feed(hex("FE FE 66 00 1A 00 00 05 FF FD")); });
    line->feed(hex("FE FE 00 66 1A 00 00 05 FF FD"));
    EXPECT_EQ(cells(4)[MemCell::Name], "Old");
    EXPECT_FALSE(list().rowKnown(4));
    whileAsked({memoryChannelKey(5)}, [&] { line->feed(hex("FE FE 00 66 1A 00 00 05 FF FD")); });
    EXPECT_EQ(cells(4)[MemCell::Name], "Blank");
    EXPECT_TRUE(list().rowKnown(4));
}

TEST_F(MemoryWrite, WithNothingFlaggedTheBarStillRunsThroughTheTable)
{
    bar().setValue(60);
    QList<int> values;
    QObject::connect(&bar(), &QProgressBar::valueChanged, [&](int v) { values << v; });
    w().PushWrite1_Action();
    EXPECT_TRUE(line->written.isEmpty());
    ASSERT_EQ(values.size(), 102);
    EXPECT_EQ(values.last(), 101);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 1);
}

TEST_F(MemoryWrite, ARowACodecRefusesIsNotSentAndKeepsItsFlag)
{
    attachRadioAsIs();
    setRow(3, rowCells({"BAD", "145000.000", "FM", "1", "Off", "1000.0", "Off", "-", "", "Off", "Off"}));
    list().setCell(3, MemCell::Flag, EditFlag);
    list().setCell(4, MemCell::Flag, EditFlag);
    list().setRowKnown(4, true);
    w().PushWrite1_Action();
    ASSERT_EQ(line->written.size(), 1);
    EXPECT_EQ(hexOf(line->written[0]), "FE FE 66 00 1A 00 00 05 FF FD");
    EXPECT_EQ(flaggedRows(), QList<int>{3});
    EXPECT_EQ(fakeUi.messages, QStringList{"Number to high in 'Make2BCD'"}) << "the codec's own box, nothing more";
}

TEST_F(MemoryWrite, WrittenChannelsReadBackUnchanged)
{
    attachRadioAsIs();
    const QList<QStringList> rows{
        Row7,
        rowCells({"TSQ", "145600.000", "FM", "3", "254.1", "67.0", "Off", "-", "DUP+", "Off", "Off"}),
        rowCells({"DCS", "29600.000", "FM", "2", "Off", "Off", "NR", "131", "", "On", "Off"}),
        rowCells({"SPLIT", "7050.000", "LSB", "1", "-", "-", "-", "-", "", "Off", "On", "7150.000", "FM", "2",
                  "Off", "100.0", "Off", "-"}),
    };
    setMarkedRows(20, rows);
    w().PushWrite1_Action();
    for (int i = 0; i < rows.size(); ++i)
        setRow(20 + i, rowCells({"Blank"}));
    w().PushRead1_Action();
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(cells(20 + i).mid(1), rows[i]) << i;
}

// The port failing mid-write: the frames before went out and those rows lose
// their marks; the failing row and every row after keep theirs, nothing more
// is written, and one box says why. A port that goes away during a row's
// wait leaves that row marked too: its frame may have been lost.
TEST_F(MemoryWrite, APortFailureKeepsTheMarksOfEveryRowNotWritten)
{
    for (const bool underneath : {false, true}) {
        SCOPED_TRACE(underneath ? "port went away during a wait" : "port refused a write");
        radio.reset();
        setMarkedRows(0, QList<QStringList>(20, Row7));
        line->written.clear();
        fakeUi.messages.clear();
        if (underneath) {
            clock.onPump = [&] {
                if (line->written.size() == 5 && line->isOpen())
                    emit line->failed();
            };
            attachRadioAsIs();
        } else {
            line->writesLeft = 4;
            attachRadioAsIs();
        }

        w().PushWrite1_Action();

        const int writtenRows = 4;
        EXPECT_EQ(line->written.size(), underneath ? 5 : 4);
        QList<int> marked;
        for (int r = writtenRows; r < 20; ++r)
            marked << r;
        EXPECT_EQ(flaggedRows(), marked);
        ASSERT_EQ(fakeUi.messages.size(), 1);
        EXPECT_TRUE(fakeUi.messages[0].startsWith("The COM Port failed")) << fakeUi.messages[0].toStdString();
        EXPECT_TRUE(bar().isHidden());
        EXPECT_EQ(control<QLabel>("StaticStatus").text(), "Can't open COM Port");
        EXPECT_FALSE(w().PortIsOpen);

        // The rows still marked go out with the next write.
        radio.reset();
        clock.onPump = {};
        line->writesLeft = -1;
        attachRadioAsIs();
        line->written.clear();
        w().PushWrite1_Action();
        EXPECT_EQ(line->written.size(), 16);
        EXPECT_TRUE(flaggedRows().isEmpty());
    }
}

// A held line (XOFF from the far end, or a CTS never asserted): the first
// frame that does not leave the port within 2 s stops the write with the
// port's message. Rows whose frames left lose their marks; that row and
// every one after keep theirs. What the port still held is dropped, so
// nothing reaches the radio when the line is let go.
TEST_F(MemoryWrite, AHeldLineStopsAtTheFirstFrameThatDoesNotLeaveAndKeepsTheMarksOfRowsNotSent)
{
    setMarkedRows(0, QList<QStringList>(5, Row7));
    attachRadioAsIs();
    const auto radioHears = line->onWrite;
    line->onWrite = [&, radioHears](const QByteArray& bytes) {
        radioHears(bytes);
        if (sim.heard.size() == 2)
            line->held = true;  // the radio holds the line after two rows
    };

    w().PushWrite1_Action();

    EXPECT_EQ(sim.heard.size(), 2);
    EXPECT_EQ(line->written.size(), 3) << "nothing is written after the frame that stuck";
    EXPECT_EQ(flaggedRows(), (QList<int>{2, 3, 4}));
    ASSERT_EQ(fakeUi.messages.size(), 1);
    EXPECT_TRUE(fakeUi.messages[0].endsWith("The COM Port stopped taking frames.")) << fakeUi.messages[0].toStdString();
    EXPECT_FALSE(w().PortIsOpen);
    EXPECT_EQ(control<QLabel>("StaticStatus").text(), "Can't open COM Port");
    EXPECT_TRUE(bar().isHidden());

    line->release();
    settle();
    EXPECT_EQ(sim.heard.size(), 2) << "the dropped frame never reaches the radio";
}

// Values from a file or a garbled reply that the radio would refuse or
// misread: no frame for their rows, which keep their flags, and one message
// at the end naming each; the good rows around them still go.
TEST_F(MemoryWrite, RowsWithValuesTheRadioRefusesStayUnsentAndAreListedOnce)
{
    attachRadioAsIs();
    const QList<QStringList> bad{
        rowCells({"NOQRG", "", "USB", "1", "-", "-", "-", "-", "", "Off", "Off"}),
        rowCells({"LOW", "29.000", "USB", "1", "-", "-", "-", "-", "", "Off", "Off"}),
        rowCells({"NOFIL", "14200.000", "USB", "", "-", "-", "-", "-", "", "Off", "Off"}),
        rowCells({"TONE", "145000.000", "FM", "1", "Off", "999.9", "Off", "-", "", "Off", "Off"}),
        rowCells({"CODE", "145000.000", "FM", "1", "Off", "Off", "NN", "024", "", "Off", "Off"}),
        rowCells({"MODE", "14200.000", "2024-05-01", "1", "-", "-", "-", "-", "", "Off", "Off"}),
        rowCells({"SPLIT", "7050.000", "LSB", "1", "-", "-", "-", "-", "", "Off", "On", "7150.000", "LSB", "9",
                  "-", "-", "-", "-"}),
    };
    setMarkedRows(10, bad);
    setMarkedRows(30, {rowCells({"GOOD", "14200.000", "USB", "2", "-", "-", "-", "-", "", "Off", "Off"})});

    w().PushWrite1_Action();

    EXPECT_EQ(sim.heardHex().size(), 1);
    EXPECT_TRUE(sim.heardHex().value(0).startsWith("1A 00 00 31 00 00 00 20 14 00 01 02"));
    EXPECT_EQ(flaggedRows(), (QList<int>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(fakeUi.messages,
              QStringList{"Not sent to the TRX:\n"
                          "Channel 11 QRG: \"\" is outside 0.03-60 MHz and 108-174 MHz\n"
                          "Channel 12 QRG: \"29.000\" is outside 0.03-60 MHz and 108-174 MHz\n"
                          "Channel 13 Filter: \"\" is no filter 1-3\n"
                          "Channel 14 TX Sub: \"999.9\" is no CTCSS tone\n"
                          "Channel 15 Code: \"024\" is no DTCS code\n"
                          "Channel 16 Mode: \"2024-05-01\" is no mode of the radio\n"
                          "Channel 17 Split Filter: \"9\" is no filter 1-3"});
    EXPECT_EQ(fakeUi.beeps, 1);
}

// A name byte no channel name holds (anything but printable ASCII) comes
// from a bad line: the reply is no answer. The read names the channel, the
// row keeps what it held, and a write of every row leaves the radio's
// channel as it was. A name of printable bytes, "?" among them, is an answer
// and goes back as it came.
TEST_F(MemoryRead, ANameByteNoNameHoldsIsNoAnswer)
{
    const QByteArray channel = hex(Channel7).left(37);  // without its name
    const QStringList mine = rowCells({"MINE", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "Off"});
    const struct {
        const char* what;
        QByteArray name;  // nine bytes
    } cases[] = {
        {"A0", QByteArray("10M RPT\xA0 ", 9)},
        {"01", QByteArray("\x01" "10M RPT ", 9)},
        {"7F", QByteArray("10M\x7FRPT ", 9)},
        {"E9", QByteArray("10M RPT\xE9 ", 9)},
        {"printable", QByteArray("1?M~RPT  ", 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool good = c.name == QByteArray("1?M~RPT  ");
        for (int r = 0; r < MemoryRows; ++r) {
            list().setRowKnown(r, false);
            list().setCell(r, MemCell::Name, BlankName);
        }
        setRow(7, mine);  // channel 8, known before the read
        sim = RadioSim();
        sim.memories[7] = channel + c.name;
        sim.memories[8] = channel + c.name;
        const QMap<int, QByteArray> before = sim.memories;
        attachRadioAsIs();
        fakeUi.messages.clear();

        w().PushRead1_Action();

        if (good) {
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join('|').toStdString();
            EXPECT_EQ(cells(6)[MemCell::Name], "1?M~RPT");
            EXPECT_EQ(cells(7)[MemCell::Name], "1?M~RPT");
        } else {
            EXPECT_EQ(fakeUi.messages,
                      QStringList{"No answer for: Memory channels 7, 8. Read again to complete the page."});
            EXPECT_EQ(cells(6)[MemCell::Name], "Blank");
            EXPECT_FALSE(list().rowKnown(6));
            EXPECT_EQ(cells(7).mid(1, MemCell::Count - 2), mine.mid(0, MemCell::Count - 2));
        }

        fakeUi.messages.clear();
        check("CheckWriteAll").setChecked(true);
        sim.heard.clear();
        w().PushWrite1_Action();
        check("CheckWriteAll").setChecked(false);
        EXPECT_EQ(sim.heard.size(), good ? 102 : 101);
        for (const QString& body : sim.heardHex())
            EXPECT_TRUE(good || channelOf(body) != "00 07") << body.toStdString();
        EXPECT_EQ(sim.memories[7], before[7]);
        // Channel 8 gets what its row holds: the radio's name, or the user's row.
        EXPECT_EQ(sim.memories[8].right(9), good ? c.name : QByteArray("MINE     "));
    }
}

namespace {

// The radio's store for channel 15 (after the channel bytes): "10M RPT" on
// 29.600 MHz FM, DUP- with a repeater tone, split off.
const char* Channel15 = "00 00 00 60 29 00 05 01 00 11 00 08 85 00 08 85 00 00 23 "
                        "00 00 60 29 00 05 01 00 11 00 08 85 00 08 85 00 00 23 31 30 4D 20 52 50 54 20 20";
// Channel 21: "DTCS SPLT", split on. Receive 145.500 MHz FM, DUP- with DTCS
// RN 754; split 145.100 MHz FM filter 2 with DTCS RN 754.
const char* Channel21 = "10 00 00 50 45 01 05 01 00 13 00 08 85 00 08 85 10 07 54 "
                        "00 00 10 45 01 05 02 00 03 00 08 85 00 08 85 10 07 54 44 54 43 53 20 53 50 4C 54";

}  // namespace

// A reply garbled on the line at a field boundary is neither of the radio's
// two forms: the row keeps what it held, the read names the channel, and a
// later write (Write All ticked) leaves the radio's channel alone.
TEST_F(MemoryRead, AReplyGarbledAtAFieldBoundaryErasesAndFillsNothing)
{
    const QByteArray channel15 = hex(Channel15);
    ASSERT_EQ(channel15.size(), MemoryFrameSize - 2) << "the radio's whole store of a channel in use";
    const QByteArray head = hex("1A 00 00 15");
    const struct {
        const char* what;
        std::function<QByteArray(QByteArray)> damage;  // of the answer's body
    } cases[] = {
        {"FF after the channel number", [](QByteArray a) { a[4] = '\xFF'; return a; }},
        {"the channel number, FF and one byte", [&](QByteArray) { return head + hex("FF 41"); }},
        {"one byte more at the split half", [](QByteArray a) { return a.insert(4 + 1 + 18, '#'); }},
        {"one byte fewer", [](QByteArray a) { return a.left(a.size() - 1); }},
        {"one byte more at the end", [](QByteArray a) { return a + ' '; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim = RadioSim();
        sim.memories[15] = channel15;
        damageAnswers(sim, "1A 00 00 15", c.damage);
        restart();
        const QStringList before = cells(14);

        w().PushRead1_Action();

        EXPECT_EQ(fakeUi.messages,
                  QStringList{"No answer for: Memory channels 15. Read again to complete the page."});
        EXPECT_EQ(cells(14), before);
        EXPECT_FALSE(list().rowKnown(14));
        EXPECT_TRUE(list().rowKnown(13));

        keepAnswers(sim);
        fakeUi.messages.clear();
        sim.heard.clear();
        check("CheckWriteAll").setChecked(true);
        w().PushWrite1_Action();
        EXPECT_EQ(sim.heard.size(), 101);
        for (const QString& body : sim.heardHex())
            EXPECT_NE(channelOf(body), "00 15") << body.toStdString();
        EXPECT_EQ(sim.memories[15], channel15) << "the radio's channel is as it was";
        EXPECT_EQ(fakeUi.messages, QStringList{"Not sent to the TRX:\nMemory: 1 channel never read, loaded or edited"});
    }
}

// A reply with a byte the radio never sends for its field (a filter,
// data, duplex, tone-mode or DTCS polarity code out of its range, a DTCS
// code none of the radio's, in the receive half or, with split on, the
// split half) is garbled: the row keeps what it held, the read names the
// channel, and Write All leaves the radio's channel alone.
TEST_F(MemoryRead, AReplyWithAByteOutOfItsFieldsRangeFillsNothing)
{
    const QByteArray channel15 = hex(Channel15), channel21 = hex(Channel21);
    ASSERT_EQ(channel15.size(), MemoryFrameSize - 2);
    ASSERT_EQ(channel21.size(), MemoryFrameSize - 2);
    sim = RadioSim();
    sim.memories[15] = channel15;
    sim.memories[21] = channel21;
    restart();
    w().PushRead1_Action();
    ASSERT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join('|').toStdString();
    ASSERT_EQ(cells(14)[MemCell::Name], "10M RPT");
    ASSERT_EQ(cells(20).mid(1), rowCells({"DTCS SPLT", "145500.000", "FM", "1", "Off", "Off", "RN", "754",
                                                      "DUP-", "Off", "On", "145100.000", "FM", "2", "Off", "Off",
                                                      "RN", "754"}));

    constexpr int Rx = 4, Split = 4 + 18;  // half byte k is answer byte k + these
    const struct {
        const char* what;
        int channel;
        int at;  // in the answer, counted from the command
        char into;
    } cases[] = {
        {"filter 01 -> 13", 15, Rx + 7, '\x13'},
        {"data 00 -> 11", 15, Rx + 8, '\x11'},
        {"duplex and tone 11 -> 31", 15, Rx + 9, '\x31'},
        {"duplex and tone 11 -> 15", 15, Rx + 9, '\x15'},
        {"DTCS polarity 10 -> 12", 21, Rx + 16, '\x12'},
        {"DTCS code 07 54 -> 17 54", 21, Rx + 17, '\x17'},
        {"DTCS off, code 00 23 -> 00 99", 15, Rx + 18, '\x99'},
        {"split half: filter 02 -> 13", 21, Split + 7, '\x13'},
        {"split half: data 00 -> 11", 21, Split + 8, '\x11'},
        {"split half: duplex and tone 03 -> 33", 21, Split + 9, '\x33'},
        {"split half: duplex and tone 03 -> 05", 21, Split + 9, '\x05'},
        {"split half: DTCS polarity 10 -> 12", 21, Split + 16, '\x12'},
        {"split half: DTCS code 07 54 -> 27 54", 21, Split + 17, '\x27'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim = RadioSim();
        sim.memories[15] = channel15;
        sim.memories[21] = channel21;
        const QByteArray radios = sim.memories[c.channel];
        const QString request = QStringLiteral("1A 00 00 %1").arg(c.channel);
        changeAnswerByte(sim, request, c.at, c.into);
        restart();
        const QStringList before = cells(c.channel - 1);

        w().PushRead1_Action();

        EXPECT_EQ(fakeUi.messages,
                  QStringList{QStringLiteral("No answer for: Memory channels %1. Read again to complete the page.")
                                  .arg(c.channel)});
        EXPECT_EQ(cells(c.channel - 1), before);
        EXPECT_FALSE(list().rowKnown(c.channel - 1));
        EXPECT_TRUE(list().rowKnown(c.channel == 15 ? 20 : 14));

        keepAnswers(sim);
        fakeUi.messages.clear();
        sim.heard.clear();
        check("CheckWriteAll").setChecked(true);
        w().PushWrite1_Action();
        EXPECT_EQ(sim.heard.size(), 101);
        for (const QString& body : sim.heardHex())
            EXPECT_FALSE(body.startsWith(request + u' ')) << body.toStdString();
        EXPECT_EQ(sim.memories[c.channel], radios) << "the radio's channel is as it was";
    }
}

// What the radio says to another controller on the bus (a logger at E0) is
// not ours: its replies fill no row, and a read whose own answer went to
// that address names the channel.
TEST_F(MemoryRead, RepliesToAnotherControllerFillNothing)
{
    sim.memories[15] = hex(Channel7);
    // While we ask for channel 3, the logger hears channel 15 and an FB; our
    // own answer for channel 15 carries the logger's address.
    talkToOtherController(sim, [](const QByteArray& heard) {
        return heard == hex("1A 00 00 03") ? QStringList{QStringLiteral("1A 00 00 15 ") + Channel7, "FB"}
                                           : QStringList{};
    });
    misaddressAnswers(sim, "1A 00 00 15");
    attachRadioAsIs();

    w().PushRead1_Action();

    EXPECT_EQ(fakeUi.messages, QStringList{"No answer for: Memory channels 15. Read again to complete the page."});
    EXPECT_EQ(cells(14)[MemCell::Name], "Blank");
    EXPECT_FALSE(list().rowKnown(14));
    EXPECT_TRUE(list().rowKnown(2));
}

// Another radio on the bus (64h) that answers our request for channel 15
// while our radio's answer is lost is not our radio: its reply fills no row
// and the read names the channel.
TEST_F(MemoryRead, AnotherRadiosReplyToUsFillsNothing)
{
    sim.memories[15] = hex(Channel7);
    loseAnswers(sim, {"1A 00 00 15"});
    const QByteArray otherRadios = hex("FE FE 00 64 1A 00 00 15") + hex(Channel7) + hex("FD");
    bool said = false;
    clock.onPump = [&] {
        if (!said && !sim.heard.isEmpty() && sim.heard.last() == hex("1A 00 00 15")) {
            said = true;
            line->feed(otherRadios);
        }
    };
    attachRadioAsIs();

    w().PushRead1_Action();

    EXPECT_TRUE(said);
    EXPECT_EQ(fakeUi.messages, QStringList{"No answer for: Memory channels 15. Read again to complete the page."});
    EXPECT_EQ(cells(14)[MemCell::Name], "Blank");
    EXPECT_FALSE(list().rowKnown(14));
    EXPECT_TRUE(list().rowKnown(13));
}

// A radio that answers only another controller has not answered us.
TEST_F(MemoryRead, ARadioThatAnswersOnlyAnotherControllerIsNoAnswer)
{
    sim.faults.damageAnswer = [](const QByteArray&, QByteArray&, quint8& to) { to = RadioSim::OtherController; };
    attachRadioAsIs();
    w().PushRead1_Action();
    EXPECT_EQ(fakeUi.messages,
              QStringList{"No answer from the transceiver. Check that it is on, its CI-V address is 66h and its "
                          "CI-V baud rate matches Preferences."});
    for (int r = 0; r < MemoryRows; ++r)
        EXPECT_FALSE(list().rowKnown(r)) << r;
}

namespace {

// A full channel of the radio's (after the channel number): channel 7's
// repeater, with its own name.
QByteArray namedChannel(const char* name)
{
    return hex(Channel7).left(37) + QByteArray(name).leftJustified(9, ' ');
}

}  // namespace

// A reply whose channel number the line changed into another valid channel
// fills and marks no row: a channel already answered then has two different
// answers, so it goes back as it was and is named too; a channel asked
// before the last one answered, or whose own answer is then lost, stays as
// it was. A channel's own reply the line damaged with its number whole (a
// byte cut out or added, a code byte out of range, everything after the
// number cut) fills nothing, yet it is the channel's answer: the changed
// reply, before or after it, is a second one. The read names the channel the
// reply was for, and a later Write All leaves every channel of the radio as
// it was.
TEST_F(MemoryRead, AReplyWhoseChannelNumberTheLineChangedFillsNoRow)
{
    RadioSim radio;
    radio.memories[14] = namedChannel("CH 14");
    radio.memories[15] = namedChannel("CH 15");
    radio.memories[16] = namedChannel("CH 16");
    radio.memories[102] = namedChannel("CALL");
    // What a clean read gives.
    sim = radio;
    restart();
    w().PushRead1_Action();
    ASSERT_TRUE(fakeUi.messages.isEmpty());
    QList<QStringList> clean;
    for (int r = 0; r < MemoryRows; ++r)
        clean << cells(r);
    ASSERT_EQ(clean[14][MemCell::Name], "CH 15");

    using Damage = std::function<QByteArray(QByteArray)>;
    const Damage cut = [](QByteArray a) { return a.left(a.size() - 1); };
    const char* Both = "No answer for: Memory channels 14, 15. Read again to complete the page.";
    const struct {
        const char* what;
        const char* changed;  // the request whose reply arrives with another channel number
        char into;            // its second channel byte
        const char* own;      // a request whose own answer is lost or damaged, or ""
        Damage damage;        // what the line makes of that answer; none: it is lost
        QList<int> named;     // rows the read names
        const char* message;
        int delay = 0;  // of every reply, in ticks; the read waits 6 after a request
    } cases[] = {
        {"into a channel already answered", "1A 00 00 15", '\x14', "", {}, {13, 14}, Both},
        {"into the next channel, whose own answer is lost", "1A 00 00 15", '\x16', "1A 00 00 16", {}, {14, 15},
         "No answer for: Memory channels 15, 16. Read again to complete the page."},
        {"into a channel asked before the last one answered, whose own answer was lost", "1A 00 00 15", '\x13',
         "1A 00 00 13", {}, {12, 14}, "No answer for: Memory channels 13, 15. Read again to complete the page."},
        {"into a channel whose own reply lost a byte", "1A 00 00 15", '\x14', "1A 00 00 14", cut, {13, 14}, Both},
        {"into a channel whose own reply has a byte more", "1A 00 00 15", '\x14', "1A 00 00 14",
         [](QByteArray a) { return a.insert(20, '\x00'); }, {13, 14}, Both},
        {"into a channel whose own reply has a filter byte out of range", "1A 00 00 15", '\x14', "1A 00 00 14",
         [](QByteArray a) { a[4 + 7] = '\x13'; return a; }, {13, 14}, Both},
        {"into a channel whose own reply is its number alone", "1A 00 00 15", '\x14', "1A 00 00 14",
         [](QByteArray a) { return a.left(4); }, {13, 14}, Both},
        {"late, into the next channel, whose own reply then lost a byte", "1A 00 00 14", '\x15', "1A 00 00 15",
         cut, {13, 14}, Both, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim = radio;
        sim.faults.delay = c.delay;
        damageAnswersWhere(sim, [&c](const QByteArray& heard, QByteArray answer) {
            if (heard == hex(c.changed))
                answer[3] = c.into;
            else if (c.damage && heard == hex(c.own))
                answer = c.damage(answer);
            return answer;
        });
        if (c.own[0] && !c.damage)
            loseAnswers(sim, {QString::fromLatin1(c.own)});
        restart();
        QList<QStringList> before;
        for (int r = 0; r < MemoryRows; ++r)
            before << cells(r);

        w().PushRead1_Action();
        settle();

        EXPECT_EQ(fakeUi.messages, QStringList{QString::fromLatin1(c.message)});
        for (int r = 0; r < MemoryRows; ++r) {
            const bool named = c.named.contains(r);
            EXPECT_EQ(cells(r), named ? before[r] : clean[r]) << r;
            EXPECT_EQ(list().rowKnown(r), !named) << r;
        }

        sim.faults = RadioSim::Faults{};
        fakeUi.messages.clear();
        sim.heard.clear();
        check("CheckWriteAll").setChecked(true);
        w().PushWrite1_Action();
        check("CheckWriteAll").setChecked(false);
        EXPECT_EQ(sim.heard.size(), MemoryRows - c.named.size());
        EXPECT_EQ(sim.memories, radio.memories) << "the radio's channels are as they were";
    }
}

// On a slow line the read ends before the last replies come; those that
// come after its end message change no row and mark none read, also one
// whose number the line turned into a channel the read got right, and the
// next Write All leaves the radio as it was.
TEST_F(MemoryRead, RepliesAfterTheEndMessageChangeNothing)
{
    RadioSim stored;
    stored.memories[13] = namedChannel("15M SSB");
    stored.memories[95] = namedChannel("LATE");
    stored.memories[99] = namedChannel("AM 6M");
    sim = stored;
    sim.faults.delay = 150;  // 2.5 s; the wait is 6 ticks
    changeAnswerByte(sim, "1A 00 00 99", 3, '\x13');
    restart();

    w().PushRead1_Action();

    ASSERT_EQ(fakeUi.messages.size(), 1);
    EXPECT_TRUE(fakeUi.messages[0].contains(QStringLiteral("99, P1, P2, C."))) << fakeUi.messages[0].toStdString();
    ASSERT_EQ(cells(12)[MemCell::Name], "15M SSB");
    ASSERT_TRUE(list().rowKnown(12));
    ASSERT_FALSE(list().rowKnown(94));
    ASSERT_GT(radio->pending(), 0);
    QList<QStringList> atTheEnd;
    QList<bool> knownAtTheEnd;
    for (int r = 0; r < MemoryRows; ++r) {
        atTheEnd << cells(r);
        knownAtTheEnd << list().rowKnown(r);
    }
    const QStringList messages = fakeUi.messages;

    settle();  // the late replies, with no action running

    EXPECT_EQ(radio->pending(), 0);
    for (int r = 0; r < MemoryRows; ++r) {
        EXPECT_EQ(cells(r), atTheEnd[r]) << r;
        EXPECT_EQ(list().rowKnown(r), knownAtTheEnd[r]) << r;
    }
    EXPECT_EQ(fakeUi.messages, messages);

    sim.faults.delay = 0;
    keepAnswers(sim);
    check("CheckWriteAll").setChecked(true);
    w().PushWrite1_Action();
    EXPECT_EQ(sim.memories, stored.memories) << "the radio's channels are as they were";
}

// During a write the program asks for no channel: a memory reply that
// arrives then (the line made one of an answer) changes and marks no row.
TEST_F(MemoryWrite, AMemoryReplyDuringTheWriteChangesNothing)
{
    sim.memories[20] = namedChannel("RADIO 20");
    // The radio's answer to the write of channel 1 arrives as a reply for
    // channel 20, and the one to channel 2 as a reply for channel 1.
    damageAnswersWhere(sim, [](const QByteArray& heard, QByteArray answer) {
        if (heard.startsWith(hex("1A 00 00 01")))
            return hex("1A 00 00 20") + namedChannel("NOT 20");
        if (heard.startsWith(hex("1A 00 00 02")))
            return hex("1A 00 00 01") + namedChannel("NOT 1");
        if (heard.startsWith(hex("1A 00 00 03")))
            return hex("1A 00 00 00 FF");  // nor is a "Memory <1 " box shown
        return answer;
    });
    attachRadioAsIs();
    setMarkedRows(0, {rowCells({"ONE", "14250.000", "USB", "2", "-", "-", "-", "-", "", "Off", "Off"}),
                      rowCells({"TWO", "14260.000", "USB", "2", "-", "-", "-", "-", "", "Off", "Off"}),
                      rowCells({"THREE", "14270.000", "USB", "2", "-", "-", "-", "-", "", "Off", "Off"})});
    const QStringList row1 = cells(0);
    const QStringList row20 = cells(19);

    w().PushWrite1_Action();

    EXPECT_EQ(sim.heard.size(), 3);
    EXPECT_EQ(fakeUi.beeps, 1);  // the end of the write
    EXPECT_EQ(cells(0).mid(1, MemCell::Count - 2), row1.mid(1, MemCell::Count - 2));
    EXPECT_EQ(cells(19), row20);
    EXPECT_FALSE(list().rowKnown(19));
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join('|').toStdString();
}

// The read asks for channel 00 first: a radio that answers it gets the
// "Memory <1 " box, once; a later reply the line turned into channel 00
// shows nothing more, and its own channel is named.
TEST_F(MemoryRead, ChannelZerosBoxComesOnlyForTheReadsOwnRequest)
{
    sim.memories[0] = QByteArray(1, '\xFF');
    changeAnswerByte(sim, "1A 00 00 15", 3, '\x00');
    attachRadioAsIs();

    w().PushRead1_Action();

    EXPECT_EQ(fakeUi.messages, QStringList({"Memory <1 ",
                                            "No answer for: Memory channels 15. Read again to complete the page."}));
    EXPECT_EQ(fakeUi.beeps, 2);  // the box's and the end of the read
    EXPECT_FALSE(list().rowKnown(14));
}
