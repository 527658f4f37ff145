/*
 * Exercises ListBox from code: rows and cells, selection, header sorting, dropping rows, known
 * marks and the bound parts that report its selection. Tests of the box start from makeBox, whose
 * column 1 repeats the row number, so that a moved row can still be recognised. Two hooks,
 * headerPressed and dragReorderRows, are plain callables, and returning true from either keeps the
 * box from sorting or moving rows itself. The last two tests cover helpers used apart from the box
 * here: CellGraphics, which paints within one cell, and fitColumnWidths, which shares out column
 * widths.
 */
#include "mainwindow/BindingSource.h"
#include "mainwindow/CellGraphics.h"
#include "mainwindow/ColumnFit.h"
#include "mainwindow/ListBox.h"

#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A three-column box holding rows "r0".."r<n-1>" with the row number in
// column 1.
std::unique_ptr<ListBox> makeBox(int rows, bool multi = true)
{
    auto box = std::make_unique<ListBox>();
    box->setObjectName("ListTest");
    box->setColumnCount(3);
    box->setMultiSelect(multi);
    box->setDragReorder(true);
    for (int r = 0; r < rows; ++r) {
        // This fills column 0 only. Column 2 is left empty, which the cell tests rely on.
        box->addRow(QStringLiteral("r%1").arg(r));
        box->setCell(r, 1, QString::number(r));
    }
    return box;
}

QStringList column0(const ListBox& box)
{
    QStringList cells;
    for (int r = 0; r < box.rowCount(); ++r)
        cells << box.cell(r, 0);
    return cells;
}

} // namespace

TEST(ListBox, CellsOutsideTheTableReadEmptyAndAreNeverWritten)
{
    auto box = makeBox(2);
    EXPECT_EQ(box->cell(1, 1), "1");
    EXPECT_EQ(box->cell(1, 2), "");
    // With two rows and three columns, {2, 0} and {0, 3} are one past the end. Reads there give
    // empty text, and writes must neither add a row nor land in another cell.
    for (auto [row, column] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 3}, {100, 100}}) {
        EXPECT_EQ(box->cell(row, column), "") << row << "," << column;
        box->setCell(row, column, "x");
    }
    EXPECT_EQ(column0(*box), QStringList({"r0", "r1"}));
    // Joining three cells checks them together: only (0, 1) holds text, so an "x" gone astray into
    // one of them would show.
    EXPECT_EQ(box->cell(0, 1) + box->cell(0, 2) + box->cell(1, 2), "0");
    EXPECT_EQ(box->controlName(), "ListTest");
    EXPECT_EQ(box->controlIndex(), NoControlIndex);
}

TEST(ListBox, InsertAppendAndRemoveRows)
{
    auto box = makeBox(3);
    // Positions are clamped when inserting: 99 appends and -5 goes in front. Each one counts from
    // the table as it then stands, so "first" pushes "new" from row 1 to row 2.
    box->insertRow(1, "new");
    box->insertRow(99, "end");
    box->insertRow(-5, "first");
    EXPECT_EQ(column0(*box), QStringList({"first", "r0", "new", "r1", "r2", "end"}));
    EXPECT_EQ(box->cell(2, 1), "");
    box->removeRow(0);
    // Unlike insertRow, removal does not clamp. Five rows are left at this point, so 6 and -1
    // remove nothing.
    box->removeRow(6);
    box->removeRow(-1);
    EXPECT_EQ(column0(*box), QStringList({"r0", "new", "r1", "r2", "end"}));
    // Removing the selected row ends the selection, and says so.
    box->setListIndex(1);
    // The spy starts after the selection is made, so it counts only what the removal raises.
    QSignalSpy change(box.get(), &ListBox::change);
    box->removeRow(1);
    EXPECT_EQ(box->listIndex(), -1);
    EXPECT_EQ(change.count(), 1);
    box->deleteAllRows();
    EXPECT_EQ(box->rowCount(), 0);
    EXPECT_EQ(box->columnCount(), 3);
}

TEST(ListBox, SelectionFromCodeRaisesChangeAndKeepsInRange)
{
    auto box = makeBox(5);
    QSignalSpy change(box.get(), &ListBox::change);
    EXPECT_EQ(box->listIndex(), -1);
    EXPECT_EQ(box->text(), "");
    box->setListIndex(3);
    EXPECT_EQ(box->listIndex(), 3);
    EXPECT_EQ(box->text(), "r3");
    EXPECT_EQ(change.count(), 1);
    // Row 5 is one past the end. An index out of range keeps the old selection and raises nothing;
    // -1 is the exception, used further down to clear the selection.
    for (int bad : {5, 99, -2}) {
        box->setListIndex(bad);
        EXPECT_EQ(box->listIndex(), 3) << bad;
    }
    EXPECT_EQ(change.count(), 1);

    // In a multi-select box this adds to the selection, so rows 1 and 3 are now both selected.
    box->setSelected(1, true);
    EXPECT_EQ(box->selCount(), 2);
    EXPECT_EQ(box->listIndex(), 1); // the first selected row
    EXPECT_TRUE(box->selected(3));
    box->setListIndex(4); // selects that row only
    EXPECT_EQ(box->selCount(), 1);
    box->setListIndex(-1);
    EXPECT_EQ(box->selCount(), 0);
    box->setListIndex(2);
    // The count so far is noted so that deleting the rows can be seen to raise exactly one more
    // change.
    const int before = change.count();
    box->deleteAllRows();
    EXPECT_EQ(change.count(), before + 1);
    EXPECT_EQ(box->listIndex(), -1);
}

TEST(ListBox, SingleSelectionKeepsOneRow)
{
    auto box = makeBox(4, false);
    box->setSelected(1, true);
    // Selecting row 2 takes the selection away from row 1, where a multi-select box would hold
    // both.
    box->setSelected(2, true);
    EXPECT_EQ(box->selCount(), 1);
    EXPECT_EQ(box->listIndex(), 2);
}

TEST(ListBox, HeaderPressSortsUnlessTheHandlerSaysNo)
{
    auto box = makeBox(0);
    for (const char* label : {"b", "C", "a"})
        box->addRow(label);
    QList<int> pressed;
    // Returning true tells the box that the press has been dealt with, so the rows stay unsorted.
    box->headerPressed = [&](int column) {
        pressed << column;
        return true;
    };
    box->pressHeader(0);
    EXPECT_EQ(column0(*box), QStringList({"b", "C", "a"}));
    // Without a handler the box sorts by itself and ignores case: "C" comes after "b", though its
    // character code is lower.
    box->headerPressed = nullptr;
    box->pressHeader(0);
    EXPECT_EQ(column0(*box), QStringList({"a", "b", "C"}));
    EXPECT_EQ(pressed, QList<int>{0});
}

TEST(ListBox, DropMovesTheSelectedRowsInTheirOrderAndKeepsThemSelected)
{
    struct Case {
        QList<int> selected;
        int position;
        QStringList order;
    };
    // A position is a gap in the order before the move: row 4 dropped at 10 lands between r9 and
    // r10, and 12 is the end. Rows 9 and 2 arrive as r2, r9, in table order rather than the order
    // of selecting. Positions 5 and 6 are the gaps on either side of row 5, so nothing moves.
    const Case cases[] = {
        {{4}, 10, {"r0", "r1", "r2", "r3", "r5", "r6", "r7", "r8", "r9", "r4", "r10", "r11"}},
        {{7}, 2, {"r0", "r1", "r7", "r2", "r3", "r4", "r5", "r6", "r8", "r9", "r10", "r11"}},
        {{1, 3}, 12, {"r0", "r2", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r1", "r3"}},
        {{9, 2}, 0, {"r2", "r9", "r0", "r1", "r3", "r4", "r5", "r6", "r7", "r8", "r10", "r11"}},
        {{5}, 5, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11"}},
        {{5}, 6, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11"}},
    };
    for (const Case& c : cases) {
        auto box = makeBox(12);
        for (int r : c.selected)
            box->setSelected(r, true);
        // Rows 0, 3, 6 and 9 are marked, which is why the check after the move asks for numbers
        // divisible by 3.
        for (int r = 0; r < 12; r += 3)
            box->setRowKnown(r, true);
        QList<std::pair<int, int>> raised;
        box->dragReorderRows = [&](int position, int parent) {
            raised << std::pair{position, parent};
            // Returning false lets the box carry out the move.
            return false;
        };
        box->dropSelectedRowsAt(c.position);
        EXPECT_EQ(column0(*box), c.order) << c.position;
        // The handler is called once per drop, even in the cases where the order stays the same.
        EXPECT_EQ(raised, (QList<std::pair<int, int>>{{c.position, -1}}));
        // The rows travel with their cells and known marks, and stay selected.
        for (int r = 0; r < box->rowCount(); ++r) {
            EXPECT_EQ(box->cell(r, 1), box->cell(r, 0).mid(1));
            EXPECT_EQ(box->selected(r), c.selected.contains(box->cell(r, 1).toInt())) << r;
            EXPECT_EQ(box->rowKnown(r), box->cell(r, 1).toInt() % 3 == 0) << r;
        }
    }
}

// A row's known mark is the row's: inserting, removing and sorting move it
// with the row; a new row is not known.
TEST(ListBox, KnownMarksStayWithTheirRows)
{
    auto box = makeBox(0);
    for (const char* label : {"b", "C", "a"})
        box->addRow(label);
    box->setRowKnown(0, true);  // "b"
    box->setRowKnown(5, true);  // no such row
    // The mark of "b" goes from row 0 to row 1 here, stays at 1 through the sort, and drops to 0
    // once "a" is removed.
    box->insertRow(0, "new");
    box->pressHeader(0);
    EXPECT_EQ(column0(*box), QStringList({"a", "b", "C", "new"}));
    const QList<bool> known{box->rowKnown(0), box->rowKnown(1), box->rowKnown(2), box->rowKnown(3)};
    EXPECT_EQ(known, (QList<bool>{false, true, false, false}));
    box->removeRow(0);
    EXPECT_TRUE(box->rowKnown(0));
    EXPECT_FALSE(box->rowKnown(-1));
    box->deleteAllRows();
    // The same text in the same row does not bring the mark back after the rows were deleted.
    box->addRow("b");
    EXPECT_FALSE(box->rowKnown(0));
}

TEST(ListBox, DropKeepsTheOrderWhenTheHandlerSaysSoOrNothingIsSelected)
{
    auto box = makeBox(4);
    const QStringList order = column0(*box);
    int raised = 0;
    box->dragReorderRows = [&](int, int) {
        ++raised;
        return true;
    };
    box->dropSelectedRowsAt(3); // nothing selected: no drag
    box->setListIndex(0);
    box->dropSelectedRowsAt(3);
    EXPECT_EQ(column0(*box), order);
    // The first drop never reached the handler, and the second was stopped by its true result.
    EXPECT_EQ(raised, 1);
}

TEST(ListBox, BoundPartsFollowTheSelectionAndColumnZero)
{
    auto box = makeBox(3);
    BindingSource* text = box->boundPart("columnValueProvider_0");
    BindingSource* any = box->boundPart("getSelectionProvider");
    ASSERT_TRUE(text && any);
    // The number after the underscore is the column, and 3 is one past the last.
    EXPECT_EQ(box->boundPart("columnValueProvider_3"), nullptr);
    EXPECT_EQ(box->boundPart("somethingElse"), nullptr);
    EXPECT_NE(box->boundPart("getSelectionProvider"), any); // made anew each time
    QSignalSpy textChanged(text, &BindingSource::changed);
    EXPECT_EQ(text->value().toString(), "");
    EXPECT_FALSE(any->value().toBool());
    box->setListIndex(2);
    EXPECT_EQ(text->value().toString(), "r2");
    EXPECT_TRUE(any->value().toBool());
    const int before = textChanged.count();
    box->setCell(2, 0, "P1");
    EXPECT_GT(textChanged.count(), before);
    EXPECT_EQ(text->value().toString(), "P1");
}

TEST(ListBox, CellGraphicsFillsOnlyItsCell)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&image);
        CellGraphics g(p, QRect(10, 10, 20, 10));
        EXPECT_EQ(g.width(), 20);
        EXPECT_EQ(g.height(), 10);
        g.setForeColor(QColor(220, 220, 255));
        // Coordinates count from the cell's corner. The rectangle is far larger than the 20 by 10
        // cell, so the painting has to be clipped.
        g.fillRect(0, 0, 100, 100);
    }
    // The cell covers columns 10 to 29 and rows 10 to 19: (29, 19) is its last pixel, and the two
    // white ones lie just beyond it.
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(220, 220, 255));
    EXPECT_EQ(QColor(image.pixel(29, 19)), QColor(220, 220, 255));
    EXPECT_EQ(QColor(image.pixel(30, 19)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(29, 20)), QColor(Qt::white));
}

TEST(ColumnFit, TheLastColumnGetsItsMinimumFromTheOthers)
{
    struct Case {
        const char* what;
        QList<int> given;
        QList<bool> kept;
        int available;
        int lastMinimum;
        QList<int> expected;
    };
    // The given widths leave out the last column. In proportion: 110 - 30 = 80 remains for 120, so
    // 20, 60 and 40 become 13, 40 and 27. With the 60 kept, 20 remains for the other two, giving 7
    // and 13. Equal widths may end unequal, 9, 10, 10, so that the sum is exactly 29. A kept list
    // that is short or empty leaves the remaining columns free to shrink.
    const Case cases[] = {
        {"room enough", {25, 60, 40}, {}, 160, 30, {25, 60, 40}},
        {"exactly enough", {25, 60, 40}, {}, 155, 30, {25, 60, 40}},
        {"in proportion", {20, 60, 40}, {}, 110, 30, {13, 40, 27}},
        {"kept columns give nothing", {20, 60, 40}, {false, true, false}, 110, 30, {7, 60, 13}},
        {"the shares add up", {10, 10, 10}, {}, 30, 1, {9, 10, 10}},
        {"no more than there is", {10, 10}, {}, 5, 50, {0, 0}},
        {"all kept: unchanged", {10, 10}, {true, true}, 5, 50, {10, 10}},
        {"the memory table with a scroll bar", {25, 60, 60, 40, 20, 40, 40, 35, 35, 30, 30, 30, 60, 40, 20, 40, 40,
            35, 35}, {false, false, true, false, false, false, false, false, false, false, false, false, true},
            714, 29, {24, 57, 60, 38, 19, 38, 38, 33, 33, 28, 29, 29, 60, 38, 19, 38, 38, 33, 33}},
    };
    for (const Case& c : cases) {
        const QList<int> widths = fitColumnWidths(c.given, c.kept, c.available, c.lastMinimum);
        EXPECT_EQ(widths, c.expected) << c.what;
    }
}
