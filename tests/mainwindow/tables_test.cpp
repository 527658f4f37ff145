// The memory and register tables as the window opens them, and what the
// window does with a heading click and a drag of memory rows.
#include "FakeSerialPort.h"
#include "app/MenuBar1.h"
#include "mainwindow/CellGraphics.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/TabPanel.h"
#include "mainwindow/WinMain.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<WinMain> openWindow()
{
    setSerialPortMaker([](QObject* parent) { return new FakeSerialPort(parent); });
    auto window = std::make_unique<WinMain>();
    setSerialPortMaker({});
    return window;
}

QStringList column(const ListBox& list, int c)
{
    QStringList cells;
    for (int r = 0; r < list.rowCount(); ++r)
        cells << list.cell(r, c);
    return cells;
}

} // namespace

TEST(MemoryTable, OpensWith102EmptyChannels)
{
    auto w = openWindow();
    auto& list = w->control<ListBox>(u"ListMem");
    ASSERT_EQ(list.rowCount(), 102);
    QStringList labels;
    for (int ch = 1; ch <= 99; ++ch)
        labels << QString::number(ch);
    labels << "P1" << "P2" << "C";
    EXPECT_EQ(column(list, 0), labels);
    EXPECT_EQ(column(list, 1), QStringList(102, "Blank"));
    for (int c = 2; c < 20; ++c)
        EXPECT_EQ(column(list, c), QStringList(102, "")) << c;
    EXPECT_EQ(list.selCount(), 0);
}

// With 102 rows the vertical scroll bar takes its share; the Flag column
// still shows its heading and an "Edit" whole, without a horizontal scroll.
TEST(MemoryTable, TheFlagColumnStaysInView)
{
    auto w = openWindow();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto& list = w->control<ListBox>(u"ListMem");
    ASSERT_EQ(list.rowCount(), 102);
    list.setCell(0, 19, "Edit");
    QCoreApplication::processEvents();
    ASSERT_TRUE(list.verticalScrollBar()->isVisible());
    QHeaderView& header = *list.header();
    const int flag = header.sectionSize(19);
    EXPECT_GE(flag, header.sectionSizeHint(19)) << "the heading \"Flag\" whole";
    EXPECT_GE(flag, list.fontMetrics().horizontalAdvance("Edit") + 4);
    EXPECT_LE(header.sectionViewportPosition(19) + flag, list.viewport()->width());
    EXPECT_EQ(header.sectionViewportPosition(0), 0);
    // The frequencies keep their width: a narrower column cuts "145600.000".
    EXPECT_EQ(header.sectionSize(2), 60);
    EXPECT_EQ(header.sectionSize(12), 60);
    for (int c = 0; c < 19; ++c)
        EXPECT_GE(header.sectionSize(c), 19) << c;
}

TEST(MemoryTable, ColumnAlignments)
{
    auto w = openWindow();
    auto& list = w->control<ListBox>(u"ListMem");
    using A = ListBox::Align;
    for (int c = 0; c < 20; ++c) {
        A expected = A::Center;
        int offset = 0;
        if (c == 0) {
            expected = A::Right;
            offset = -5;
        } else if (c == 2 || c == 12) {
            expected = A::Decimal;
            offset = -20;
        } else if (c == 1 || c == 19) {
            expected = A::Default;
        }
        EXPECT_EQ(list.columnAlignment(c), expected) << c;
        EXPECT_EQ(list.columnAlignmentOffset(c), offset) << c;
    }
}

TEST(MemoryTable, HeadingClicksNeverSort)
{
    auto w = openWindow();
    auto& list = w->control<ListBox>(u"ListMem");
    list.setCell(0, 1, "Zulu");
    list.setCell(5, 1, "Alpha");
    const QStringList before = column(list, 0);
    for (int c : {0, 1, 2, 19})
        list.pressHeader(c);
    EXPECT_EQ(column(list, 0), before);
    EXPECT_EQ(list.cell(0, 1), "Zulu");
}

TEST(MemoryTable, DraggingRowsStartsTheRenumberTimerOnceASecond)
{
    auto w = openWindow();
    auto& list = w->control<ListBox>(u"ListMem");
    auto& timer = w->control<QTimer>(u"TimerListMem");
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.interval(), 1000);

    list.setListIndex(4); // channel 5 ...
    list.dropSelectedRowsAt(10); // ... dropped below channel 10
    EXPECT_EQ(list.cell(9, 0), "5");
    EXPECT_EQ(list.cell(4, 0), "6");
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 1000);

    // A second drag later on restarts the countdown. The countdown runs
    // down without the event loop here, so it cannot fire meanwhile however
    // slow the machine; the restarted one is measured from the moment the
    // drag began (a second, less the 5% a coarse timer may round off), so a
    // stall after the drag cannot pass for a countdown left to run down.
    while (timer.remainingTime() > 600)
        QThread::msleep(10);
    QElapsedTimer sinceDrag;
    sinceDrag.start();
    list.dropSelectedRowsAt(0);
    const int remaining = timer.remainingTime();
    const qint64 passed = sinceDrag.elapsed();
    EXPECT_TRUE(timer.isActive());
    EXPECT_GE(remaining, 950 - passed - 1);
    EXPECT_EQ(list.cell(0, 0), "5");
}

TEST(MemoryTable, RowColoursFollowThePositionNotTheChannel)
{
    auto w = openWindow();
    auto& list = w->control<ListBox>(u"ListMem");
    ASSERT_TRUE(list.cellBackgroundPaint);
    QImage image(10, 10, QImage::Format_RGB32);
    auto colourOf = [&](int row) {
        image.fill(Qt::black);
        QPainter p(&image);
        CellGraphics g(p, image.rect());
        EXPECT_FALSE(list.cellBackgroundPaint(g, row, 3));
        p.end();
        return QColor(image.pixel(5, 5));
    };
    EXPECT_EQ(colourOf(0), QColor(240, 240, 240));
    EXPECT_EQ(colourOf(1), QColor(220, 220, 255));
    EXPECT_EQ(colourOf(101), QColor(220, 220, 255));
    list.setListIndex(0);
    list.dropSelectedRowsAt(2);
    EXPECT_EQ(colourOf(0), QColor(240, 240, 240));
}

TEST(RegisterTable, ThirtySixLabelledRowsAlignedAndNeverSorted)
{
    auto w = openWindow();
    auto& list = w->control<ListBox>(u"ListVFO");
    ASSERT_EQ(list.rowCount(), 36);
    EXPECT_EQ(list.columnCount(), 10);
    EXPECT_EQ(list.cell(0, 0), "160m/1");
    EXPECT_EQ(list.cell(13, 0), "20m/2");
    EXPECT_EQ(list.cell(30, 0), "2m/1");
    EXPECT_EQ(list.cell(35, 0), "Gene/3");
    for (int c = 1; c < 10; ++c)
        EXPECT_EQ(column(list, c), QStringList(36, "")) << c;
    QStringList headings;
    for (int c = 0; c < 10; ++c)
        headings << list.heading(c);
    EXPECT_EQ(headings.join(','), "VFO,QRG,Mode,Filter,RX Sub,TX Sub,DTCS,Code,Dup,Edit");
    EXPECT_FALSE(list.multiSelect());
    EXPECT_FALSE(list.dragReorder());
    EXPECT_FALSE(list.dragReorderRows);
    EXPECT_FALSE(list.dragRow);

    using A = ListBox::Align;
    EXPECT_EQ(list.columnAlignment(0), A::Right);
    EXPECT_EQ(list.columnAlignmentOffset(0), -5);
    EXPECT_EQ(list.columnAlignment(1), A::Decimal);
    EXPECT_EQ(list.columnAlignmentOffset(1), -30);
    for (int c = 2; c < 10; ++c)
        EXPECT_EQ(list.columnAlignment(c), A::Center) << c;

    list.pressHeader(0);
    EXPECT_EQ(list.cell(0, 0), "160m/1");
    EXPECT_EQ(list.cell(35, 0), "Gene/3");
}

TEST(RegisterTable, EditorStaysEnabledWithoutASelection)
{
    auto w = openWindow();
    EXPECT_EQ(w->control<ListBox>(u"ListVFO").listIndex(), -1);
    for (const char* name : {"EditQRG5", "PopMode5", "PopFilter5", "PopDup5", "PushUse5"})
        EXPECT_TRUE(w->control<QWidget>(QString::fromLatin1(name)).isEnabled()) << name;
    for (const char* name : {"PopRXSub5", "PopTXSub5", "PopDTCS5", "PopCode5"})
        EXPECT_FALSE(w->control<QWidget>(QString::fromLatin1(name)).isEnabled()) << name;
}

TEST(MemoryTable, MenuRuleFollowsThePageAndTheSelectionAtOnce)
{
    auto w = openWindow();
    QAction* copy = w->menuBar1().item("MemoryCopy");
    ASSERT_TRUE(copy);
    auto& list = w->control<ListBox>(u"ListMem");
    list.setListIndex(2);
    EXPECT_TRUE(copy->isEnabled());
    w->control<TabPanel>(u"TabMain").setValue(4);
    EXPECT_FALSE(copy->isEnabled());
    w->control<TabPanel>(u"TabMain").setValue(0);
    EXPECT_TRUE(copy->isEnabled());
    list.setSelected(5, true);
    EXPECT_FALSE(copy->isEnabled());
}
