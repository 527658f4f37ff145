#pragma once
// A main window on the fake port and the fake clock, with the radio
// simulator behind the port when a test attaches it.
#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "RadioOnFakePort.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"

#include <QCheckBox>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class RegisterPage : public ::testing::Test {
protected:
    RegisterPage()
    {
        setUi(&fakeUi);
        setTickClock(&clock);
        setSerialPortMaker([this](QObject* parent) {
            port = new FakeSerialPort(parent);
            return port;
        });
        window = std::make_unique<WinMain>();
        // Start-up names the stored port it cannot find; there is none here.
        fakeUi.messages.clear();
        fakeUi.beeps = 0;
        window->tacks = 6;
        window->TXSettings().setPort(0, {QStringLiteral("ttyUSB0")});
    }
    ~RegisterPage() override
    {
        radio.reset();
        window.reset();
        setSerialPortMaker({});
        setTickClock(nullptr);
        setUi(nullptr);
    }
    void attachRadio()
    {
        QString error;
        ASSERT_TRUE(sim.loadFixture(RadioSim::standardFixture(), &error)) << error.toStdString();
        radio = std::make_unique<RadioOnFakePort>(sim, *port, &clock);
    }

    ListBox& list() const { return window->control<ListBox>(u"ListVFO"); }
    QProgressBar& bar() const { return window->control<QProgressBar>(u"ProgressMem"); }
    QCheckBox& writeAll() const { return window->control<QCheckBox>(u"CheckWriteAll5"); }
    EditField& qrg() const { return window->control<EditField>(u"EditQRG5"); }
    PopupMenu& pop(const char* name) const { return window->control<PopupMenu>(QString::fromLatin1(name)); }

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

    FakeUi fakeUi;
    FakeClock clock;
    FakeSerialPort* port = nullptr;  // the window's TX
    RadioSim sim;
    std::unique_ptr<WinMain> window;
    std::unique_ptr<RadioOnFakePort> radio;
};
