#include "pages/memory/MemoryTable.h"

#include "pages/memory/MemoryRow.h"
#include "plist/ListboxAccess.h"

namespace {

constexpr int ClipCells = 18;  // cells 1-18

bool isSpecialRow(int r) { return r > LastNumberedRow; }

void emptyRow(ListboxAccess& table, int r)
{
    table.setCell(r, MemCell::Name, BlankName);
    for (int c = MemCell::RxQrg; c <= MemCell::TxCode; ++c)
        table.setCell(r, c, QString());
    table.setCell(r, MemCell::Flag, EditFlag);
    table.setRowKnown(r, true);
}

void setClipCells(ListboxAccess& table, int r, const QString& clip)
{
    const QStringList cells = memoryClipCells(clip);
    for (int c = 1; c <= ClipCells; ++c)
        table.setCell(r, c, cells.value(c - 1));
    table.setRowKnown(r, true);
}

}  // namespace

ValueKey memoryRowKey(int row) { return {QStringLiteral("ListMem"), NoControlIndex, row}; }

ValueKey memoryChannelKey(int channel)
{
    return channel >= 1 ? memoryRowKey(channel - 1) : ValueKey{QStringLiteral("ListMem channel 00")};
}

void fitMemoryTable(ListboxAccess& table)
{
    for (int r = table.rowCount() - 1; r >= MemoryRows; --r)
        table.removeRow(r);
    for (int r = table.rowCount(); r < MemoryRows; ++r) {
        const int before = table.rowCount();
        table.addRow(channelLabel(r));
        if (table.rowCount() == before)
            break;  // the box takes no more rows
        table.setCell(r, MemCell::Name, BlankName);
    }
    for (int r = 0; r < table.rowCount(); ++r)
        table.setCell(r, MemCell::Ch, channelLabel(r));
}

QStringList memoryWriteRow(const ListboxAccess& table, int r)
{
    QStringList row{channelLabel(r)};
    for (int c = 1; c < MemCell::Count; ++c)
        row << table.cell(r, c);
    return row;
}

void renumberMemoryTable(ListboxAccess& table, int from)
{
    if (from <= 0)
        from = 1;
    for (int i = from; i <= 99; ++i) {
        table.setCell(i - 1, MemCell::Ch, QString::number(i));
        table.setCell(i - 1, MemCell::Flag, EditFlag);
    }
    for (int r = 99; r <= 101; ++r) {
        table.setCell(r, MemCell::Flag, EditFlag);
        table.setCell(r, MemCell::Ch, channelLabel(r));
    }
}

bool storeMemoryReply(ListboxAccess& table, const MemoryReply& reply)
{
    if (reply.kind != MemoryReply::Empty && reply.kind != MemoryReply::Full)
        return false;
    const int row = reply.channel - 1;
    // A channel number is radio data: above the table it names no row.
    if (row < 0 || row >= table.rowCount())
        return false;
    for (int c = 1; c < MemCell::Count; ++c)
        table.setCell(row, c, reply.cells.value(c - 1));
    return true;
}

QString memoryClipText(const ListboxAccess& table, int row)
{
    QString clip;
    for (int c = 1; c <= ClipCells; ++c)
        clip += table.cell(row, c) + u'#';
    return clip;
}

QStringList memoryClipCells(const QString& clip)
{
    QStringList fields = clip.split(u'#');
    if (!fields.isEmpty() && clip.endsWith(u'#'))
        fields.removeLast();
    while (fields.size() > ClipCells) {
        fields[0] += u'#' + fields[1];
        fields.removeAt(1);
    }
    return fields;
}

void cutMemoryRow(ListboxAccess& table, int r, QString& clip)
{
    if (r < 0 || r >= table.rowCount())
        return;
    clip = memoryClipText(table, r);
    if (isSpecialRow(r)) {
        emptyRow(table, r);
        return;
    }
    const bool lastKnown = r == LastNumberedRow || table.rowKnown(LastNumberedRow);
    table.removeRow(r);
    table.insertRow(LastNumberedRow, QStringLiteral("99"));
    table.setCell(LastNumberedRow, MemCell::Name, BlankName);
    table.setRowKnown(LastNumberedRow, lastKnown);
    renumberMemoryTable(table, r - 1);
}

void pasteMemoryRow(ListboxAccess& table, int r, const QString& clip)
{
    if (r < 0 || r >= table.rowCount())
        return;
    setClipCells(table, r, clip);
    table.setCell(r, MemCell::Flag, EditFlag);
}

void insertBlankMemoryRow(ListboxAccess& table, int r)
{
    if (r < 0 || r >= table.rowCount())
        return;
    if (isSpecialRow(r)) {
        emptyRow(table, r);
        return;
    }
    table.insertRow(r, QString::number(r + 1));
    table.setCell(r, MemCell::Name, BlankName);
    table.setRowKnown(r, true);
    table.removeRow(LastNumberedRow + 1);
    renumberMemoryTable(table, r - 1);
}

void insertMemoryRowFromClip(ListboxAccess& table, int r, const QString& clip)
{
    if (r < 0 || r >= table.rowCount())
        return;
    if (isSpecialRow(r)) {
        pasteMemoryRow(table, r, clip);
        return;
    }
    table.insertRow(r, QString());
    setClipCells(table, r, clip);
    table.removeRow(LastNumberedRow + 1);
    renumberMemoryTable(table, r - 1);
}
