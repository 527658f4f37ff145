// Reading and writing the memory channels, the decoder of memory frames and
// the renumbering after a drag.
#include "app/PageAction.h"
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
    PageAction action(*this, 1);
    if (!action.start())
        return;
    action.showBar(MemoryRows);
    // Channels 00 to 99 (00 is answered as "no channel"), then P1, P2, C.
    for (int channel = 0; channel <= 102 && !action.stopped(); ++channel) {
        if (channel < 100)
            action.setBar(channel);
        if (channel > 0)
            action.asked(u"Memory channels"_qs, channelLabel(channel - 1), memoryRowKey(channel - 1),
                         PageAction::Listing::Runs);
        else
            action.expect(memoryChannelKey(0));
        action.send(memoryRequest(channel));
    }
    action.finish();
}

void WinMain::PushWrite1_Action()
{
    PageAction action(*this, 1);
    if (!action.start())
        return;
    auto& list = control<ListBox>(u"ListMem");
    const auto& writeAll = control<QCheckBox>(u"CheckWriteAll");
    auto chosen = [&](int r) { return list.cell(r, MemCell::Flag) == EditFlag || writeAll.isChecked(); };
    // Rows never read, loaded or edited hold nothing the radio had: they are
    // left out, and counted.
    KnownWrite gate(action, u"Memory"_qs, u"channel"_qs, u"channels"_qs);
    if (gate.noneKnownOf(list.rowCount(), chosen, [&](int r) { return list.rowKnown(r); }))
        return;
    action.showBar(MemoryRows);
    // The count is read afresh: rows may come and go during the waits.
    for (int r = 0; r <= list.rowCount() - 1 && !action.stopped(); ++r) {
        action.setBar(r);
        control<QProgressBar>(u"ProgressMem").repaint();
        if (!chosen(r) || !gate.admit(list.rowKnown(r)))
            continue;
        // Cleared before the frame goes, so an edit made during the wait
        // marks the row again; put back when the frame did not go out (a
        // codec refused it, or the port failed).
        const QString mark = list.cell(r, MemCell::Flag);
        list.setCell(r, MemCell::Flag, QString());
        // The row's position names its channel.
        const QStringList row = memoryWriteRow(list, r);
        // A codec that refuses a field says so in its own box; a value the
        // codecs take but the radio would not is listed at the end.
        const CIVFrame frame = memoryWriteFrame(row);
        if (const auto fault = frame.refused() ? std::nullopt : checkMemoryRow(row)) {
            action.unsent(u"Channel "_qs + row[MemCell::Ch], *fault);
            list.setCell(r, MemCell::Flag, mark);
            continue;
        }
        using Wait = PageAction::Wait;
        if (!action.send(frame, isBlankName(row[MemCell::Name]) ? Wait::UntilSent : Wait::Fixed)
            && r < list.rowCount())
            list.setCell(r, MemCell::Flag, mark);
    }
    action.finish();
}

void WinMain::GetMemory(const QString&, const QByteArray& raw)
{
    // raw holds the same bytes as hexText: 1A 00, then the memory frame.
    const QByteArray frame = raw.mid(2);
    const MemoryReply reply = decodeMemoryFrame(frame);
    if (reply.kind == MemoryReply::Ignored || reply.channel < 0)
        return;
    auto& list = control<ListBox>(u"ListMem");
    const int row = reply.channel - 1;
    // A channel number is radio data: above the table it names no row.
    if (row >= list.rowCount())
        return;
    // A damaged reply fills nothing, but it was the channel's answer.
    if (reply.kind == MemoryReply::Garbled) {
        known.refused(memoryChannelKey(reply.channel), frame);
        return;
    }
    // Only the answer to a channel the running read asked, in the order
    // asked: a channel number the line changed into another one names no
    // channel we asked at that moment.
    const auto putBack = row >= 0 ? rowPutBack(list, row, MemCell::Name, MemCell::Flag) : std::function<void()>();
    if (known.answer(memoryChannelKey(reply.channel), frame, putBack) != KnownValues::Answer::Take)
        return;
    if (reply.kind == MemoryReply::ChannelBelowOne) {
        known.heard(memoryChannelKey(reply.channel));
        ui().beep();
        ui().messageBox(QStringLiteral("Memory <1 "));
        return;
    }
    storeMemoryReply(list, reply);
    list.setRowKnown(row, true);
    known.heard(memoryRowKey(row));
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
