#pragma once
// A main window whose TX is an in-memory port with the radio simulator
// behind it, on the fake clock; helpers to reach the Memory page's controls.
#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "plist/QtPrint.h"
#include "RadioOnFakePort.h"
#include "civ/PortPreferences.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/memory/MemoryRow.h"
#include "platform/SystemPorts.h"

#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>

class MemoryWindow : public ::testing::Test {
protected:
    MemoryWindow()
    {
        QFile::remove(PreferencesFile());
        setUi(&fakeUi);
        setTickClock(&clock);
        setSystemPorts(&ports);
        setSerialPortMaker([this](QObject* parent) {
            line = new FakeSerialPort(parent);
            return line.data();
        });
        window = std::make_unique<WinMain>();
        // Start-up names the stored port it cannot find; there is none here.
        fakeUi.messages.clear();
        fakeUi.beeps = 0;
        window->tacks = 6;
        // A port the system lists, so that the first action opens it.
        ports.ports = {"ttyUSB0"};
        window->TXSettings().setPort(0, ports.ports);
    }
    ~MemoryWindow() override
    {
        radio.reset();
        window.reset();
        setSerialPortMaker({});
        setSystemPorts(nullptr);
        setTickClock(nullptr);
        setUi(nullptr);
    }
    // The radio on the line (set clock.onPump before).
    void attachRadio() { radio = std::make_unique<RadioOnFakePort>(sim, *line, &clock); }

    WinMain& w() { return *window; }
    ListBox& list() { return window->control<ListBox>(u"ListMem"); }
    PopupMenu& pop(const char* name) { return window->control<PopupMenu>(QString::fromLatin1(name)); }
    EditField& edit(const char* name) { return window->control<EditField>(QString::fromLatin1(name)); }
    QCheckBox& check(const char* name) { return window->control<QCheckBox>(QString::fromLatin1(name)); }
    QProgressBar& bar() { return window->control<QProgressBar>(u"ProgressMem"); }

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
    void setRow(int r, const QStringList& cellsFromName)
    {
        for (int c = 1; c < MemCell::Count; ++c)
            list().setCell(r, c, cellsFromName.value(c - 1));
    }
    QList<int> flaggedRows()
    {
        QList<int> out;
        for (int r = 0; r < list().rowCount(); ++r)
            if (list().cell(r, MemCell::Flag) == EditFlag)
                out << r;
        return out;
    }

    FakeUi fakeUi;
    FakeClock clock;
    FakePortList ports;
    QPointer<FakeSerialPort> line;
    RadioSim sim;
    std::unique_ptr<WinMain> window;
    std::unique_ptr<RadioOnFakePort> radio;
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
