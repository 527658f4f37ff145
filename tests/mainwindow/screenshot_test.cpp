// Pictures of the pages as the window shows them. They are written when
// QE_SCREENSHOT_DIR names a folder; the test itself checks that each page
// draws its table's row colours.
#include "FakeSerialPort.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/TabPanel.h"
#include "mainwindow/WinMain.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage grabPage(WinMain& window, int page, const char* file)
{
    window.control<TabPanel>(u"TabMain").setValue(page);
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    const QString dir = qEnvironmentVariable("QE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(QString::fromLatin1(file)));
    return image;
}

} // namespace

TEST(Screenshot, MemoryAndVfoPagesPaintTheirRowColours)
{
    setSerialPortMaker([](QObject* parent) { return new FakeSerialPort(parent); });
    WinMain window;
    setSerialPortMaker({});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto& mem = window.control<ListBox>(u"ListMem");
    mem.setCell(0, 2, "14250.000");
    mem.setCell(1, 2, "7050.500");
    const QImage memory = grabPage(window, 0, "memory_page.png");
    // A point in the "Name" column of rows 0 and 1, left of any text.
    const QRect row0 = mem.visualRect(mem.model()->index(0, 1));
    const QRect row1 = mem.visualRect(mem.model()->index(1, 1));
    const QPoint at0 = mem.viewport()->mapTo(&window, row0.topRight() + QPoint(-2, 2));
    const QPoint at1 = mem.viewport()->mapTo(&window, row1.topRight() + QPoint(-2, 2));
    EXPECT_EQ(QColor(memory.pixel(at0)), QColor(240, 240, 240));
    EXPECT_EQ(QColor(memory.pixel(at1)), QColor(220, 220, 255));

    // A selected row: highlighted over its stripe, the editor enabled; an
    // edited row above it, its flag in view.
    mem.setListIndex(1);
    window.control<EditField>(u"EditName").setText("40M CW");
    window.PushUse1_Action();
    ASSERT_EQ(mem.cell(1, 19), "Edit");
    EXPECT_TRUE(mem.viewport()->rect().contains(mem.visualRect(mem.model()->index(1, 19))));
    mem.setListIndex(2);
    window.control<QCheckBox>(u"CheckSplit").setChecked(true);
    const QImage selected = grabPage(window, 0, "memory_page_selected.png");
    EXPECT_NE(QColor(selected.pixel(mem.viewport()->mapTo(&window, mem.visualRect(mem.model()->index(2, 1)).topRight() + QPoint(-2, 2)))),
        QColor(240, 240, 240));
    EXPECT_EQ(QColor(selected.pixel(at0)), QColor(240, 240, 240));

    auto& vfo = window.control<ListBox>(u"ListVFO");
    vfo.setCell(0, 1, "1820.000");
    const QImage registers = grabPage(window, 4, "vfo_page.png");
    for (int row = 0; row < 3; ++row) {
        const QRect cell = vfo.visualRect(vfo.model()->index(row, 8));
        const QPoint at = vfo.viewport()->mapTo(&window, cell.topLeft() + QPoint(2, 2));
        const QColor expected[] = {QColor(245, 220, 220), QColor(220, 220, 255), QColor(220, 245, 220)};
        EXPECT_EQ(QColor(registers.pixel(at)), expected[row]) << row;
    }
}
