// Reading and writing the memory channels, the decoder of memory frames and
// the renumbering after a drag.
#include "app/ActionScope.h"
#include "civ/UnsentFrames.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/WinMain.h"
#include "pages/memory/MemoryFrame.h"
#include "pages/memory/MemoryRow.h"
#include "pages/memory/MemoryTable.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QProgressBar>

void WinMain::PushRead1_Action()
{
    ActionScope scope(*this);
    if (!OpenPort())
        return;
    auto& bar = control<QProgressBar>(u"ProgressMem");
    bar.setVisible(true);
    bar.setMaximum(MemoryRows);
    // Channels 00 to 99 (00 is answered as "no channel"), then P1, P2, C.
    for (int i = 0; i <= 9 && !quitting; ++i) {
        bar.setValue(10 * i);
        for (int j = 0; j <= 9 && !quitting; ++j) {
            bar.setValue(10 * i + j);
            SendFrame(memoryRequest(10 * i + j));
        }
    }
    for (int k = 0; k <= 2 && !quitting; ++k)
        SendFrame(memoryRequest(100 + k));
    ui().beep();
    bar.setVisible(false);
}

void WinMain::PushWrite1_Action()
{
    ActionScope scope(*this);
    if (!OpenPort())
        return;
    auto& list = control<ListBox>(u"ListMem");
    auto& bar = control<QProgressBar>(u"ProgressMem");
    const auto& writeAll = control<QCheckBox>(u"CheckWriteAll");
    UnsentFrames unsent;
    bar.setMaximum(MemoryRows);
    bar.setVisible(true);
    // The count is read afresh: rows may come and go during the waits.
    for (int r = 0; r <= list.rowCount() - 1 && !quitting; ++r) {
        bar.setValue(r);
        bar.repaint();
        if (list.cell(r, MemCell::Flag) != EditFlag && !writeAll.isChecked())
            continue;
        list.setCell(r, MemCell::Flag, QString());
        QStringList row;
        for (int c = 0; c < MemCell::Count; ++c)
            row << list.cell(r, c);
        if (const auto fault = checkMemoryRow(row)) {
            unsent.add(u"Channel "_qs + row[MemCell::Ch], *fault);
            list.setCell(r, MemCell::Flag, EditFlag);
            continue;
        }
        const CIVFrame frame = memoryWriteFrame(row);
        const bool sent = isBlankName(row[MemCell::Name]) ? SendFrameXmitWait(frame) : SendFrameFixedWait(frame);
        // A frame a codec refused never left: the row still differs from
        // the radio.
        if (!sent && frame.refused())
            list.setCell(r, MemCell::Flag, EditFlag);
    }
    bar.setVisible(false);
    if (!unsent.empty())
        ui().messageBox(unsent.message());
    ui().beep();
}

void WinMain::GetMemory(const QString&, const QByteArray& raw)
{
    // raw holds the same bytes as hexText: 1A 00, then the memory frame.
    const MemoryReply reply = decodeMemoryFrame(raw.mid(2));
    if (reply.kind == MemoryReply::ChannelBelowOne) {
        ui().beep();
        ui().messageBox(QStringLiteral("Memory <1 "));
        return;
    }
    storeMemoryReply(control<ListBox>(u"ListMem"), reply);
}

void WinMain::RenumberListMem(int from)
{
    renumberMemoryTable(control<ListBox>(u"ListMem"), from);
}

void WinMain::TimerListMem_Action()
{
    RenumberListMem(0);
    control<ListBox>(u"ListMem").setListIndex(-1);
}
