// Renumbering, replies landing in their rows, and the row clipboard, on an
// in-memory table.
#include "pages/memory/MemoryRow.h"
#include "pages/memory/MemoryTable.h"
#include "plist/ControlFakes.h"

#include <gtest/gtest.h>

namespace {

// 102 rows as the table opens, each channel given a name of its own
// ("N1".."N99", "NP1"...) and a frequency so moves are visible.
struct Table {
    FakeListbox box{"ListMem", NoControlIndex, MemCell::Count};
    Table()
    {
        // Row 9 becomes "N10" with 1009.000, so a cell found in another row after a move still
        // tells which row it came from.
        for (int r = 0; r < MemoryRows; ++r) {
            box.addRow(channelLabel(r));
            box.setCell(r, MemCell::Name, u'N' + channelLabel(r));
            box.setCell(r, MemCell::RxQrg, QString::number(1000 + r) + QStringLiteral(".000"));
            box.setCell(r, MemCell::Split, u"Off"_qs);
        }
    }
    QStringList labels() const
    {
        QStringList out;
        for (int r = 0; r < box.rowCount(); ++r)
            out << box.cell(r, 0);
        return out;
    }
    // Collects in ascending order the rows whose flag cell equals EditFlag, so the result can be
    // compared with range() directly, whatever order the rows were flagged in.
    QList<int> flagged() const
    {
        QList<int> out;
        for (int r = 0; r < box.rowCount(); ++r)
            if (box.cell(r, MemCell::Flag) == EditFlag)
                out << r;
        return out;
    }
    // Takes cells 1 to 18, without the label in cell 0 and the flag in cell 19, because moves
    // rewrite those two. A row number outside the table gives an empty list.
    QStringList cells(int r) const { return box.rows().value(r).mid(1, 18); }
};

QStringList standardLabels()
{
    QStringList out;
    for (int r = 0; r < MemoryRows; ++r)
        out << channelLabel(r);
    return out;
}

// Both ends belong to the range: range(49, 101) holds 53 rows. With from above to it is empty.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int r = from; r <= to; ++r)
        out << r;
    return out;
}

}  // namespace

TEST(MemoryTable, RenumberRewritesLabelsFromTheGivenChannel)
{
    struct Case {
        int from;
        QList<int> touched;
    };
    // The argument is a channel number counted from 1, so 50 starts at row 49. Values below 1
    // start at row 0, and 150 is held to row 99, which leaves the three special rows P1, P2 and C.
    const Case cases[] = {{0, range(0, 101)}, {-3, range(0, 101)}, {1, range(0, 101)},
                          {50, range(49, 101)}, {150, range(99, 101)}};
    for (const Case& c : cases) {
        Table t;
        // With "x" in place of the labels, a row that was skipped differs from one that was given
        // its old label again.
        for (int r = 0; r < MemoryRows; ++r)
            t.box.setCell(r, 0, u"x"_qs);
        renumberMemoryTable(t.box, c.from);
        EXPECT_EQ(t.flagged(), c.touched) << c.from;
        for (int r = 0; r < MemoryRows; ++r)
            EXPECT_EQ(t.box.cell(r, 0), c.touched.contains(r) ? channelLabel(r) : u"x"_qs) << c.from << " " << r;
    }
}

TEST(MemoryTable, RenumberStaysInsideAShortTable)
{
    // Ten rows instead of MemoryRows: the renumbering has to stop at the table's own row count and
    // must not add rows.
    FakeListbox box{"ListMem", NoControlIndex, MemCell::Count};
    for (int r = 0; r < 10; ++r)
        box.addRow(u"x"_qs);
    renumberMemoryTable(box, 0);
    EXPECT_EQ(box.rowCount(), 10);
    EXPECT_EQ(box.cell(9, 0), "10");
}

// The cells of a row as the write sends them: the channel is the row's
// position, whatever its label says.
TEST(MemoryTable, AWriteTakesTheChannelFromTheRowsPosition)
{
    Table t;
    // Both labels are made wrong on purpose. Row 0 says "11" but is sent as "1", and row 99 says
    // "7" but is sent as "P1"; the cells after the channel go out unchanged.
    t.box.setCell(0, MemCell::Ch, u"11"_qs);
    t.box.setCell(99, MemCell::Ch, u"7"_qs);
    EXPECT_EQ(memoryWriteRow(t.box, 0), QStringList{u"1"_qs} + t.box.rows()[0].mid(1));
    EXPECT_EQ(memoryWriteRow(t.box, 99).value(0), u"P1");
    EXPECT_EQ(memoryWriteRow(t.box, 101).value(0), u"C");
}

TEST(MemoryTable, RepliesLandInTheRowOfTheirChannelOnly)
{
    Table t;
    // An old flag and an old split frequency give the reply something to clear; a store that wrote
    // just the name would leave them behind.
    t.box.setCell(4, MemCell::Flag, EditFlag);
    t.box.setCell(4, MemCell::TxQrg, u"old"_qs);
    // The channel stands in the first two bytes, and the row is one less: 0005 lands in row 4, and
    // 0101 further down lands in row 100, labelled P2.
    MemoryReply empty = decodeMemoryFrame(QByteArray::fromHex("0005FF"));
    EXPECT_TRUE(storeMemoryReply(t.box, empty));
    QStringList expected(MemCell::Count);
    expected[0] = "5";
    expected[1] = "Blank";
    EXPECT_EQ(t.box.rows()[4], expected) << "every cell but the label rewritten, the flag cleared";

    MemoryReply p2 = decodeMemoryFrame(QByteArray::fromHex("0101FF"));
    EXPECT_TRUE(storeMemoryReply(t.box, p2));
    EXPECT_EQ(t.box.cell(100, 0), "P2");
    EXPECT_EQ(t.box.cell(100, 1), "Blank");

    // None of these may touch the table: channel 103 would be row 102, one past the end, 9999 is
    // far beyond it, 0000 would be row -1, and 0007 names a channel but carries nothing after it.
    const auto before = t.box.rows();
    for (const char* data : {"0103FF", "9999FF", "0000FF", "0007"}) {
        EXPECT_FALSE(storeMemoryReply(t.box, decodeMemoryFrame(QByteArray::fromHex(data)))) << data;
    }
    EXPECT_EQ(t.box.rows(), before);
    EXPECT_EQ(t.box.rowCount(), MemoryRows);
}

TEST(MemoryTable, ClipTextHoldsCellsOneToEighteen)
{
    Table t;
    for (int c = 2; c < MemCell::Count; ++c)
        t.box.setCell(0, c, QString());
    t.box.setCell(0, MemCell::Name, u"Blank"_qs);
    // A "#" follows each of the 18 cells, the last one too, so a name with 17 empty cells behind
    // it ends in 18 marks.
    EXPECT_EQ(memoryClipText(t.box, 0), "Blank" + QString(18, u'#'));

    t.box.setCell(1, MemCell::Flag, EditFlag);
    const QString clip = memoryClipText(t.box, 1);
    // Nine marks after the frequency are its own and those of the empty cells 3 to 10; "Off" is
    // cell 11, and the eight after it close cells 11 to 18. The flag set above does not appear.
    EXPECT_EQ(clip, "N2#1001.000#########Off########");
    EXPECT_EQ(memoryClipCells(clip), t.cells(1));
}

TEST(MemoryTable, ANameWithHashSurvivesTheClip)
{
    Table t;
    // The clip now holds 20 marks instead of 18. The two extra ones have to go to the name;
    // counted from the left, "B" would end up as the frequency.
    t.box.setCell(3, MemCell::Name, u"A#B#"_qs);
    const QString clip = memoryClipText(t.box, 3);
    pasteMemoryRow(t.box, 7, clip);
    EXPECT_EQ(t.cells(7), t.cells(3));
    EXPECT_EQ(t.box.cell(7, MemCell::RxQrg), "1003.000");
}

TEST(MemoryTable, CutClosesTheGapAndAddsAnEmptyChannel99)
{
    Table t;
    const Table before;
    QString clip;
    // Rows 10 to 98 move up by one: N11 goes from row 10 to 9 and N99 from row 98 to 97, which
    // frees row 98. The special rows from 99 on keep their places.
    cutMemoryRow(t.box, 9, clip);  // channel 10
    EXPECT_EQ(clip, memoryClipText(before.box, 9));
    EXPECT_EQ(t.labels(), standardLabels());
    EXPECT_EQ(t.box.cell(9, MemCell::Name), "N11");
    EXPECT_EQ(t.box.cell(97, MemCell::Name), "N99");
    EXPECT_EQ(t.box.cell(98, MemCell::Name), "Blank");
    EXPECT_EQ(t.box.cell(98, MemCell::RxQrg), "");
    // Flagging begins two rows above the cut, so rows 7 and 8 are marked although their cells did
    // not move.
    EXPECT_EQ(t.flagged(), range(7, 101));
    EXPECT_EQ(t.box.cell(99, MemCell::Name), "NP1");

    // Two rows above these cuts would be -2, -1 and 0, so in each case the flags start at row 0.
    for (int r : {0, 1, 2}) {
        Table u;
        cutMemoryRow(u.box, r, clip);
        EXPECT_EQ(u.flagged(), range(0, 101)) << r;
        EXPECT_EQ(u.labels(), standardLabels());
    }

    Table last;
    // Row 98 is the last numbered channel, so nothing moves up and the row is just emptied.
    cutMemoryRow(last.box, 98, clip);
    EXPECT_EQ(last.box.cell(98, MemCell::Name), "Blank");
    for (int r = 0; r < 98; ++r)
        EXPECT_EQ(last.cells(r), before.cells(r));
}

TEST(MemoryTable, CutThenInsertFromClipGivesTheTableBack)
{
    for (int r : {0, 9, 50, 98}) {
        Table t;
        const Table before;
        QString clip;
        cutMemoryRow(t.box, r, clip);
        // The insert pushes out the blank row that the cut left at 98, so no channel is lost.
        // Flags are outside this comparison, since cells() leaves them out and the moves set them.
        insertMemoryRowFromClip(t.box, r, clip);
        EXPECT_EQ(t.labels(), standardLabels());
        for (int i = 0; i < MemoryRows; ++i)
            EXPECT_EQ(t.cells(i), before.cells(i)) << "cut at " << r << ", row " << i;
        EXPECT_EQ(t.box.cell(r, MemCell::Flag), EditFlag);
    }
}

TEST(MemoryTable, InsertBlankPushesTheLastChannelOut)
{
    Table t;
    const Table before;
    // N99 drops off the end, as the shift stops at row 98 and does not run on into P1.
    insertBlankMemoryRow(t.box, 0);
    EXPECT_EQ(t.labels(), standardLabels());
    EXPECT_EQ(t.box.cell(0, MemCell::Name), "Blank");
    EXPECT_EQ(t.box.cell(1, MemCell::Name), "N1");
    EXPECT_EQ(t.box.cell(98, MemCell::Name), "N98");
    EXPECT_EQ(t.box.cell(99, MemCell::Name), "NP1");
    EXPECT_EQ(t.flagged(), range(0, 101));
}

TEST(MemoryTable, PasteKeepsTheLabelAndFlagsTheRow)
{
    Table t;
    // Split cells are filled so that the copy is checked beyond the receive half as well.
    t.box.setCell(4, MemCell::Split, u"On"_qs);
    t.box.setCell(4, MemCell::TxQrg, u"14225.000"_qs);
    t.box.setCell(4, MemCell::TxMode, u"USB"_qs);
    const QString clip = memoryClipText(t.box, 4);
    pasteMemoryRow(t.box, 101, clip);
    pasteMemoryRow(t.box, 20, clip);
    for (int r : {101, 20}) {
        EXPECT_EQ(t.cells(r), t.cells(4));
        EXPECT_EQ(t.box.cell(r, MemCell::Flag), EditFlag);
    }
    EXPECT_EQ(t.box.cell(101, 0), "C");
    EXPECT_EQ(t.box.cell(20, MemCell::Split), "On") << "the split cells travel with the row";
    EXPECT_EQ(t.flagged(), (QList<int>{20, 101}));
}

TEST(MemoryTable, SpecialRowsAreEmptiedOrFilledInPlace)
{
    QString clip;
    Table cut;
    const Table before;
    // Rows 99 to 101 stand for fixed channels, so a cut, a blank or an insert there shifts no
    // neighbour and flags that one row alone.
    cutMemoryRow(cut.box, 100, clip);  // P2
    EXPECT_EQ(clip, memoryClipText(before.box, 100));
    EXPECT_EQ(cut.box.cell(100, MemCell::Name), "Blank");
    EXPECT_EQ(cut.box.cell(100, MemCell::RxQrg), "");
    EXPECT_EQ(cut.flagged(), QList<int>{100});

    Table blank;
    insertBlankMemoryRow(blank.box, 99);
    EXPECT_EQ(blank.box.cell(99, MemCell::Name), "Blank");
    EXPECT_EQ(blank.flagged(), QList<int>{99});

    Table insert;
    insertMemoryRowFromClip(insert.box, 101, memoryClipText(before.box, 3));
    EXPECT_EQ(insert.cells(101), before.cells(3));
    EXPECT_EQ(insert.flagged(), QList<int>{101});

    for (const Table* t : {&cut, &blank, &insert}) {
        EXPECT_EQ(t->labels(), standardLabels());
        for (int r = 0; r < 99; ++r)
            EXPECT_EQ(t->cells(r), before.cells(r));
    }
}
