#pragma once
// A main window whose TX is an in-memory port with the radio simulator on
// its far side, on the fake clock: a whole sweep runs in milliseconds. The
// port opens on the first action; set openError on `line` to make it fail.
#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "RadioOnFakePort.h"
#include "RadioSim.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"

#include <QCheckBox>
#include <QPointer>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>

class PageFixture : public ::testing::Test {
protected:
    PageFixture()
    {
        setUi(&fakeUi);
        setTickClock(&clock);
        setSerialPortMaker([this](QObject* parent) {
            line = new FakeSerialPort(parent);
            return line.data();
        });
        window = std::make_unique<WinMain>();
        setSerialPortMaker({});
        // Start-up names the stored port it cannot find; there is none here.
        fakeUi.messages.clear();
        window->tacks = 6;
        window->TXSettings().setPort(0, {QStringLiteral("ttyUSB0")});
    }
    ~PageFixture() override
    {
        radio.reset();
        window.reset();
        setTickClock(nullptr);
        setUi(nullptr);
    }

    // The simulator as the standard fixture seeds it, answering on the port.
    void attachRadio()
    {
        QString error;
        ASSERT_TRUE(sim.loadFixture(RadioSim::standardFixture(), &error)) << error.toStdString();
        radio = std::make_unique<RadioOnFakePort>(sim, *line, &clock);
    }
    // What the radio heard, and the frames written, as hex bodies.
    QStringList writtenBodies() const
    {
        QStringList out;
        for (const QByteArray& f : line->written)
            out << QString::fromLatin1(f.mid(4, f.size() - 5).toHex(' ').toUpper());
        return out;
    }
    // Delivers what is still on its way, as the idle event loop would.
    void settle()
    {
        if (radio)
            radio->deliverAll();
        QCoreApplication::processEvents();
    }

    PopupMenu& width(int cell) const { return window->control<PopupMenu>(u"PopWidth", cell); }
    QCheckBox& sharp(int cell) const { return window->control<QCheckBox>(u"CheckSharp", cell); }
    PopupMenu& agc(int cell) const { return window->control<PopupMenu>(u"PopAGC", cell); }
    QProgressBar& bar() const { return window->control<QProgressBar>(u"ProgressMem"); }

    FakeUi fakeUi;
    FakeClock clock;
    QPointer<FakeSerialPort> line;
    RadioSim sim;
    std::unique_ptr<WinMain> window;
    std::unique_ptr<RadioOnFakePort> radio;
};
