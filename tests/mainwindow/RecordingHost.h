/*
 * Supplies the handlers that the window, Memory and VFO wiring tables are instantiated with in
 * WiredHost. Most of them only append their name to one shared list, so a test can compare which
 * handlers ran and in what order. The handlers that open or paint a table, or restart the renumber
 * timer, call the same kind of free helper functions with the real controls. Those that look a
 * control up need the controls pointer, which the owner sets before installing anything.
 */
#pragma once
// Stands in for the main window's handlers of the window level, the Memory
// page and the VFO Register page: records each call by name. The handlers
// that only shape the tables do what the window's do.
#include "mainwindow/CellGraphics.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/TableLooks.h"

#include <QStringList>
#include <QTimer>

#define QE_RECORD(name) \
    void name() { calls << QStringLiteral(#name); }

struct RecordingHost {
    Controls* controls = nullptr;
    QStringList calls;

    QE_RECORD(TX_DataAvailable)
    QE_RECORD(TimerListMem_Action)

    bool ListMem_DragReorderRows(int newPosition, int parentRow)
    {
        // Both arguments go into the entry: position 3 under parent 0 records
        // "ListMem_DragReorderRows 3 0".
        calls << QStringLiteral("ListMem_DragReorderRows %1 %2").arg(newPosition).arg(parentRow);
        restartRenumberTimer(*controls->get<QTimer>(u"TimerListMem"));
        return false;
    }
    // The row is not recorded, so a test sees that a drag was asked for but not of which row.
    bool ListMem_DragRow(int) { calls << QStringLiteral("ListMem_DragRow"); return false; }
    bool ListMem_HeaderPressed(int) { calls << QStringLiteral("ListMem_HeaderPressed"); return true; }
    // Painting leaves no entry, so the list does not depend on how often the table is repainted.
    bool ListMem_CellBackgroundPaint(CellGraphics& g, int row, int) { return paintMemoryCell(g, row); }
    void ListMem_Open()
    {
        calls << QStringLiteral("ListMem_Open");
        openMemoryTable(*controls->get<ListBox>(u"ListMem"));
    }
    QE_RECORD(ListMem_Change)
    QE_RECORD(EditName_GotFocus)
    QE_RECORD(EditQRG1_GotFocus)
    QE_RECORD(EditQRG1_LostFocus)
    QE_RECORD(EditQRG2_GotFocus)
    QE_RECORD(EditQRG2_LostFocus)
    QE_RECORD(CheckSplit_Action)
    QE_RECORD(PopMode1_Change)
    QE_RECORD(PopRXSub1_Change)
    QE_RECORD(PopTXSub1_Change)
    QE_RECORD(PopDTCS1_Change)
    QE_RECORD(PopMode2_Change)
    QE_RECORD(PopRXSub2_Change)
    QE_RECORD(PopTXSub2_Change)
    QE_RECORD(PopDTCS2_Change)
    QE_RECORD(PushUse1_Action)
    QE_RECORD(PushBlank_Action)
    void PushCancel_Action()
    {
        calls << QStringLiteral("PushCancel_Action");
        // Clears the selection after the entry is written, so any call this sets off stands behind
        // PushCancel_Action in the list.
        controls->get<ListBox>(u"ListMem")->setListIndex(-1);
    }
    QE_RECORD(PushRead1_Action)
    QE_RECORD(PushWrite1_Action)
    QE_RECORD(PushSave1_Action)
    QE_RECORD(PushLoad1_Action)

    bool ListVFO_HeaderPressed(int) { calls << QStringLiteral("ListVFO_HeaderPressed"); return true; }
    bool ListVFO_CellBackgroundPaint(CellGraphics& g, int row, int) { return paintRegisterCell(g, row); }
    void ListVFO_Open()
    {
        calls << QStringLiteral("ListVFO_Open");
        openRegisterTable(*controls->get<ListBox>(u"ListVFO"));
    }
    QE_RECORD(ListVFO_Change)
    QE_RECORD(EditQRG5_GotFocus)
    QE_RECORD(EditQRG5_LostFocus)
    QE_RECORD(PopMode5_Change)
    QE_RECORD(PopRXSub5_Change)
    QE_RECORD(PopTXSub5_Change)
    QE_RECORD(PopDTCS5_Change)
    QE_RECORD(PushUse5_Action)
    QE_RECORD(PushRead5_Action)
    QE_RECORD(PushWrite5_Action)
    QE_RECORD(PushSave5_Action)
    QE_RECORD(PushLoad5_Action)
};

#undef QE_RECORD
