// Loading the memory and register tables from a document: each keeps its
// fixed rows, each row at its own place, whatever the document holds.
#include "plist/QtPrint.h"
#include "MisshapenTables.h"
#include "pages/memory/MemoryRow.h"
#include "pages/memory/MemoryTable.h"
#include "pages/vfo/RegisterFrame.h"
#include "plist/ControlFakes.h"
#include "plist/PlistTestSupport.h"
#include "plist/plistDocument.h"
#include "settings/TableLoads.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A full table: every row labelled by its position, with cells of its own
// ("k<row>/<column>") and every third row marked for writing.
FakeListbox fullTable(const char* name, int columns, int markColumn, const QString& mark)
{
    FakeListbox box{QString::fromLatin1(name), NoControlIndex, columns};
    if (columns == MemCell::Count)
        fitMemoryTable(box);
    else
        fitRegisterTable(box);
    for (int r = 0; r < box.rowCount(); ++r) {
        for (int c = 1; c < markColumn; ++c)
            box.setCell(r, c, u"k%1/%2"_s.arg(r).arg(c));
        box.setCell(r, markColumn, r % 3 == 0 ? mark : QString());
    }
    return box;
}

FakeListbox memoryTable() { return fullTable("ListMem", MemCell::Count, MemCell::Flag, EditFlag); }
FakeListbox registerTable() { return fullTable("ListVFO", RegisterCellCount, CellEdit, u"X"_s); }

// Stores `rows` rows for the table named `name`, labelled from `firstLabel`
// on ("11", "12", ... for a bank numbered from 11), each row with cells
// "s<row>/<column>" and its last cell marked `mark`.
void storeRows(plistDict& root, const char* name, int columns, int rows, int firstLabel, const QString& mark)
{
    FakeListbox stored{QString::fromLatin1(name), NoControlIndex, columns};
    for (int r = 0; r < rows; ++r) {
        stored.addRow(QString::number(firstLabel + r));
        for (int c = 1; c < columns - 1; ++c)
            stored.setCell(r, c, u"s%1/%2"_s.arg(r).arg(c));
        stored.setCell(r, columns - 1, mark);
    }
    root.SetListbox(stored);
}

QStringList memoryLabels()
{
    QStringList out;
    for (int r = 0; r < MemoryRows; ++r)
        out << channelLabel(r);
    return out;
}

QStringList labelsOf(const FakeListbox& box)
{
    QStringList out;
    for (const QStringList& row : box.rows())
        out << row.value(0);
    return out;
}

}  // namespace

// Own banks replace up to 102 rows, the other model's up to 99 (its rows
// after channel 99 are not this table's P1, P2 and C). A file's labels never
// move a row: a bank labelled 11-30 fills rows 0-19, which stay channels
// 1-20.
TEST(TableLoads, TheMemoryTableKeepsItsRowsAndTakesTheStoredOnesFromTheFirst)
{
    struct Case {
        int stored;
        int firstLabel;
        int maxRows;
        int replaced;
    };
    const Case cases[] = {
        {0, 1, MemoryRows, 0}, {20, 11, MemoryRows, 20}, {50, 1, MemoryRows, 50}, {101, 1, MemoryRows, 101},
        {102, 1, MemoryRows, 102}, {103, 1, MemoryRows, 102},
        {0, 1, 99, 0}, {20, 11, 99, 20}, {50, 1, 99, 50}, {101, 1, 99, 99}, {102, 1, 99, 99}, {103, 1, 99, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " rows from " << c.firstLabel << ", at most " << c.maxRows);
        plist doc;
        storeRows(*doc.root, "ListMem", MemCell::Count, c.stored, c.firstLabel, EditFlag);
        FakeListbox table = memoryTable();
        table.setListIndex(40);
        const auto before = table.rows();

        EXPECT_EQ(loadMemoryTable(*doc.root, table, c.maxRows), c.replaced);

        const auto after = table.rows();
        ASSERT_EQ(after.size(), MemoryRows);
        EXPECT_EQ(labelsOf(table), memoryLabels());
        for (int r = 0; r < c.replaced; ++r) {
            EXPECT_EQ(after[r].mid(1, 18), before[r].mid(1, 18).replaceInStrings(u"k"_s, u"s"_s)) << r;
            EXPECT_EQ(after[r][MemCell::Flag], u"") << r;
        }
        EXPECT_EQ(after.mid(c.replaced), before.mid(c.replaced));
        for (int r = 0; r < MemoryRows; ++r)
            EXPECT_EQ(table.rowKnown(r), r < c.replaced) << "what the file held is known: " << r;
        // Nothing replaced, nothing to take the editor's row away from.
        EXPECT_EQ(table.listIndex(), c.replaced > 0 ? -1 : 40);
    }
}

TEST(TableLoads, TheRegisterTableKeepsItsRowsInTheirFixedOrder)
{
    struct Case {
        int stored;
        int replaced;
    };
    for (const Case c : {Case{0, 0}, Case{5, 5}, Case{35, 35}, Case{36, 36}, Case{40, 36}, Case{200, 36}}) {
        SCOPED_TRACE(c.stored);
        plist doc;
        // Labels that are no register's: "100", "101", ...
        storeRows(*doc.root, "ListVFO", RegisterCellCount, c.stored, 100, u"X"_s);
        FakeListbox table = registerTable();
        const auto before = table.rows();

        EXPECT_EQ(loadRegisterTable(*doc.root, table), c.replaced);

        const auto after = table.rows();
        ASSERT_EQ(after.size(), RegisterRows);
        for (int r = 0; r < RegisterRows; ++r)
            EXPECT_EQ(after[r][CellVFO], registerLabel(r)) << r;
        EXPECT_EQ(after.value(0).value(CellVFO), u"160m/1");
        EXPECT_EQ(after.value(35).value(CellVFO), u"Gene/3");
        for (int r = 0; r < c.replaced; ++r) {
            EXPECT_EQ(after[r].mid(1, 8), before[r].mid(1, 8).replaceInStrings(u"k"_s, u"s"_s)) << r;
            EXPECT_EQ(after[r][CellEdit], u"X") << "the mark comes back as stored";
        }
        EXPECT_EQ(after.mid(c.replaced), before.mid(c.replaced));
        for (int r = 0; r < RegisterRows; ++r)
            EXPECT_EQ(table.rowKnown(r), r < c.replaced) << r;
    }
    // A register saved before it was ever read holds no frequency: nothing
    // of the radio's, so not known.
    plist doc;
    FakeListbox stored{u"ListVFO"_s, NoControlIndex, RegisterCellCount};
    stored.setRows({{u"160m/1"_s, u"1820.000"_s, u"CW"_s}, {u"160m/2"_s, u""_s, u"CW"_s}});
    doc.root->SetListbox(stored);
    FakeListbox table = registerTable();
    ASSERT_EQ(loadRegisterTable(*doc.root, table), 2);
    EXPECT_TRUE(table.rowKnown(0));
    EXPECT_FALSE(table.rowKnown(1));
}

// However many rows the box held before, a load that replaces rows leaves
// the table's own number: missing rows come as the window opens them.
TEST(TableLoads, ALoadBringsATableOfAnotherSizeToItsRows)
{
    for (int rows : {0, 10, 120}) {
        SCOPED_TRACE(rows);
        plist doc;
        storeRows(*doc.root, "ListMem", MemCell::Count, 5, 1, QString());
        storeRows(*doc.root, "ListVFO", RegisterCellCount, 5, 1, QString());
        FakeListbox mem{u"ListMem"_s, NoControlIndex, MemCell::Count};
        FakeListbox vfo{u"ListVFO"_s, NoControlIndex, RegisterCellCount};
        for (int r = 0; r < rows; ++r) {
            mem.addRow(u"x"_s);
            mem.setCell(r, MemCell::Name, u"kept"_s);
            vfo.addRow(u"x"_s);
        }
        EXPECT_EQ(loadMemoryTable(*doc.root, mem), 5);
        EXPECT_EQ(loadRegisterTable(*doc.root, vfo), 5);
        ASSERT_EQ(mem.rowCount(), MemoryRows);
        ASSERT_EQ(vfo.rowCount(), RegisterRows);
        EXPECT_EQ(labelsOf(mem), memoryLabels());
        for (int r = 5; r < MemoryRows; ++r)
            EXPECT_EQ(mem.cell(r, MemCell::Name), r < rows ? u"kept"_s : BlankName) << r;
        EXPECT_EQ(vfo.cell(35, CellVFO), u"Gene/3");
        EXPECT_EQ(vfo.cell(35, CellQRG), u"");
    }
}

// Only a dict whose "elements" is an array of rows, each an array of texts,
// holds a table; a row of any other shape spoils the whole entry, wherever
// it stands, even a dict that holds nothing but texts.
TEST(TableLoads, OnlyAnArrayOfRowsOfTextsHoldsATable)
{
    const QByteArray row = "\t\t\t<array>\n\t\t\t\t<string>1</string>\n\t\t\t\t<string>A</string>\n\t\t\t</array>\n";
    const QByteArray dictRow = "\t\t\t<dict>\n\t\t\t\t<key>0</key>\n\t\t\t\t<string>1</string>\n\t\t\t</dict>\n";
    // The memory table as a list box stores it, with `rows` in "elements".
    const auto table = [](const QByteArray& rows) -> QByteArray {
        return "\t<key>ListMem.-2147483648</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string></string>\n"
               "\t\t<key>elements</key>\n\t\t<array>\n" + rows + "\t\t</array>\n\t</dict>\n";
    };
    struct Case {
        const char* what;
        QByteArray entry;
        bool holds;
    };
    QList<Case> cases = {
        {"rows of texts", table(row + row), true},
        {"no rows", table(""), true},
        {"an empty row", table(row + "\t\t\t<array>\n\t\t\t</array>\n"), true},
        {"a register row", "\t<key>ListVFO.-2147483648</key>\n\t<dict>\n\t\t<key>elements</key>\n\t\t<array>\n"
                           + row + "\t\t</array>\n\t</dict>\n", true},
        {"a dict row after rows of texts", table(row + dictRow), false},
        {"an empty dict row", table("\t\t\t<dict>\n\t\t\t</dict>\n"), false},
        {"a row of rows", table("\t\t\t<array>\n" + row + "\t\t\t</array>\n"), false},
        {"elements a dict",
         "\t<key>ListMem.-2147483648</key>\n\t<dict>\n\t\t<key>elements</key>\n\t\t<dict>\n\t\t</dict>\n\t</dict>\n",
         false},
    };
    for (const MisshapenTable& m : misshapenTables())
        cases.append({m.what, m.entry, false});

    QTemporaryDir dir;
    const QString file = dir.filePath(u"table.plist"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file, plistFile(c.entry));
        plist doc(file);
        ASSERT_FALSE(doc.unreadable()) << "the file itself is whole";
        const qsizetype at = c.entry.indexOf("<key>") + 5;
        const QString key = QString::fromUtf8(c.entry.mid(at, c.entry.indexOf("</key>") - at));
        EXPECT_EQ(holdsTable(*doc.root, key), c.holds) << key.toStdString();
    }
    plist empty;
    EXPECT_FALSE(holdsTable(*empty.root, u"ListMem.-2147483648"_s)) << "no entry";
}
