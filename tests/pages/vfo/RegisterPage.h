#pragma once
// The main window on the test seams, with the VFO page's controls.
#include "RadioWindow.h"
#include "mainwindow/ListBox.h"

class RegisterPage : public RadioWindow {
protected:
    ListBox& list() const { return window->control<ListBox>(u"ListVFO"); }
    QCheckBox& writeAll() const { return window->control<QCheckBox>(u"CheckWriteAll5"); }
    EditField& qrg() const { return window->control<EditField>(u"EditQRG5"); }

    // Cells 1 to 9 of a row.
    QStringList cells(int row) const
    {
        QStringList out;
        for (int c = 1; c <= 9; ++c)
            out << list().cell(row, c);
        return out;
    }
    void setCells(int row, const QStringList& cells19)
    {
        for (int c = 0; c < cells19.size(); ++c)
            list().setCell(row, c + 1, cells19[c]);
    }
    // The cells, and the row known, as a load of a settings file leaves it.
    void loadCells(int row, const QStringList& cells19)
    {
        setCells(row, cells19);
        list().setRowKnown(row, true);
    }

    // How the known values name a register's row, and every row in the
    // order the read asks for them.
    static ValueKey registerKey(int row) { return {QStringLiteral("ListVFO"), NoControlIndex, row}; }
    static QList<ValueKey> everyRegister()
    {
        QList<ValueKey> keys;
        for (int row = 0; row < 36; ++row)
            keys << registerKey(row);
        return keys;
    }

    QPointer<FakeSerialPort>& port = line;  // the window's TX
};
