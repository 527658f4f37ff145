// The handlers that shape the memory and register tables.
#include "mainwindow/WinMain.h"

#include "mainwindow/ListBox.h"
#include "mainwindow/TableLooks.h"

#include <QTimer>

bool WinMain::ListMem_DragReorderRows(int, int)
{
    // Renumbered by TimerListMem_Action a second after the last drag.
    restartRenumberTimer(control<QTimer>(u"TimerListMem"));
    return false;
}

bool WinMain::ListMem_DragRow(int)
{
    return false;
}

bool WinMain::ListMem_HeaderPressed(int)
{
    return true; // never sort: a row's position is its channel
}

bool WinMain::ListMem_CellBackgroundPaint(CellGraphics& g, int row, int)
{
    return paintMemoryCell(g, row);
}

void WinMain::ListMem_Open()
{
    openMemoryTable(control<ListBox>(u"ListMem"));
}

bool WinMain::ListVFO_HeaderPressed(int)
{
    return true; // never sort: a row's position is its register
}

bool WinMain::ListVFO_CellBackgroundPaint(CellGraphics& g, int row, int)
{
    return paintRegisterCell(g, row);
}

void WinMain::ListVFO_Open()
{
    openRegisterTable(control<ListBox>(u"ListVFO"));
}
