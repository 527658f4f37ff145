#include "mainwindow/TableLooks.h"

#include "mainwindow/CellGraphics.h"
#include "mainwindow/ListBox.h"
#include "pages/memory/MemoryTable.h"

#include <QTimer>

namespace {

bool fillCell(CellGraphics& g, const QColor& color)
{
    g.setForeColor(color);
    g.fillRect(0, 0, g.width(), g.height());
    return false;
}

} // namespace

void openMemoryTable(ListBox& list)
{
    using A = ListBox::Align;
    for (int column = 2; column <= 18; ++column)
        list.setColumnAlignment(column, A::Center);
    list.setColumnAlignment(0, A::Right);
    list.setColumnAlignmentOffset(0, -5);
    for (int column : {2, 12}) {
        list.setColumnAlignment(column, A::Decimal);
        list.setColumnAlignmentOffset(column, -20);
    }
    fitMemoryTable(list);
}

QColor memoryRowColor(int row)
{
    return row % 2 == 0 ? QColor(240, 240, 240) : QColor(220, 220, 255);
}

bool paintMemoryCell(CellGraphics& g, int row)
{
    return fillCell(g, memoryRowColor(row));
}

void restartRenumberTimer(QTimer& timer)
{
    timer.setSingleShot(true);
    timer.start();
}

void openRegisterTable(ListBox& list)
{
    using A = ListBox::Align;
    for (int column = 1; column <= 9; ++column)
        list.setColumnAlignment(column, A::Center);
    list.setColumnAlignment(0, A::Right);
    list.setColumnAlignmentOffset(0, -5);
    list.setColumnAlignment(1, A::Decimal);
    list.setColumnAlignmentOffset(1, -30);
}

QColor registerRowColor(int row)
{
    static const QColor byRegister[] = {QColor(245, 220, 220), QColor(220, 220, 255), QColor(220, 245, 220)};
    return byRegister[((row % 3) + 3) % 3];
}

bool paintRegisterCell(CellGraphics& g, int row)
{
    return fillCell(g, registerRowColor(row));
}
