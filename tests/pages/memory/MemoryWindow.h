#pragma once
// The main window on the test seams, with helpers to reach the Memory
// page's controls.
#include "RadioWindow.h"
#include "mainwindow/ListBox.h"
#include "pages/memory/MemoryRow.h"

class MemoryWindow : public RadioWindow {
protected:
    ListBox& list() { return window->control<ListBox>(u"ListMem"); }
    PopupMenu& pop(const char* name) { return popup(name); }

    // Selects the popup's item with that text, as the user would.
    void choose(const char* popup, const QString& item)
    {
        PopupMenu& p = pop(popup);
        const int i = p.findText(item);
        ASSERT_GE(i, 0) << popup << " has no " << item.toStdString();
        p.setListIndex(i);
    }
    // Cells 1-19 of a row, or the whole row.
    QStringList cells(int r)
    {
        QStringList out;
        for (int c = 0; c < MemCell::Count; ++c)
            out << list().cell(r, c);
        return out;
    }
    // Fills a row as a load or the editor's Use does: known from then on.
    void setRow(int r, const QStringList& cellsFromName)
    {
        for (int c = 1; c < MemCell::Count; ++c)
            list().setCell(r, c, cellsFromName.value(c - 1));
        list().setRowKnown(r, true);
    }
    // Rows from `first` on, each marked for writing as the editor's Use does.
    void setMarkedRows(int first, const QList<QStringList>& rows)
    {
        for (int i = 0; i < rows.size(); ++i) {
            setRow(first + i, rows[i]);
            list().setCell(first + i, MemCell::Flag, EditFlag);
        }
    }
    QList<int> flaggedRows()
    {
        QList<int> out;
        for (int r = 0; r < list().rowCount(); ++r)
            if (list().cell(r, MemCell::Flag) == EditFlag)
                out << r;
        return out;
    }
};

// Cells 1-19 from a list given left to right; missing ones are "".
inline QStringList rowCells(std::initializer_list<const char*> cells)
{
    QStringList r;
    for (const char* c : cells)
        r << QString::fromUtf8(c);
    while (r.size() < MemCell::Count - 1)
        r << QString();
    return r;
}
