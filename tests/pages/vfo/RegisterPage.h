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

    // The radio's answers to the next `times` frames whose body (command
    // onwards) starts with the bytes of `bodyHex` are lost on the line; the
    // bus still echoes the frames. Set after attaching the radio.
    void loseAnswers(const char* bodyHex, int times)
    {
        const QByteArray prefix = QByteArray::fromHex(QByteArray(bodyHex));
        line->onWrite = [this, pass = line->onWrite, prefix, times](const QByteArray& bytes) mutable {
            if (times > 0 && bytes.mid(4).startsWith(prefix)) {
                --times;
                sim.faults.drop = 1;  // what the radio says to this frame
            }
            if (pass)
                pass(bytes);
        };
    }

    QPointer<FakeSerialPort>& port = line;  // the window's TX
};
