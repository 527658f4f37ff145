#pragma once
// A main window whose TX is an in-memory port, on the fake clock, with the
// radio simulator behind the port when a test attaches it.
#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "RadioOnFakePort.h"
#include "RadioSim.h"
#include "civ/PortPreferences.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/EditField.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/cw_rtty/CwItems.h"
#include "platform/Clock.h"
#include "platform/SystemPorts.h"

#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <ostream>

#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Everything the page shows, one entry per control.
inline QStringList pageState(const WinMain& w)
{
    QStringList state;
    for (int n = 1; n <= 4; ++n)
        state << QStringLiteral("EditCW(%1)=%2").arg(n).arg(w.control<EditField>(u"EditCW", n).text());
    for (const CwItem& item : CWItemTable()) {
        const QString name = QString::fromLatin1(item.control);
        state << name + u'=' +
                     (item.isText() ? w.control<EditField>(name).text()
                                    : QString::number(w.control<PopupMenu>(name).listIndex()));
    }
    return state;
}

class CwPage : public ::testing::Test {
protected:
    CwPage()
    {
        QFile::remove(PreferencesFile());
        setUi(&desktop);
        setTickClock(&clock);
        setSystemPorts(&ports);
        setSerialPortMaker([this](QObject* parent) {
            line = new FakeSerialPort(parent);
            return line.data();
        });
        window = std::make_unique<WinMain>();
        setSerialPortMaker({});
        ports.ports = {"ttyUSB0"};
        window->TXSettings().setPort(0, ports.ports);
        // Start-up may name a stored port it cannot find; there is none here.
        desktop.messages.clear();
        window->tacks = 6;
    }
    ~CwPage() override
    {
        radio.reset();
        window.reset();
        setSystemPorts(nullptr);
        setTickClock(nullptr);
        setUi(nullptr);
    }

    // The radio as the standard fixture seeds it, answering on the line.
    void attachRadio()
    {
        QString error;
        ASSERT_TRUE(sim.loadFixture(RadioSim::standardFixture(), &error)) << error.toStdString();
        radio = std::make_unique<RadioOnFakePort>(sim, *line, &clock);
    }

    PopupMenu& popup(const char* name) const { return window->control<PopupMenu>(QString::fromLatin1(name)); }
    EditField& edit(const char* name, int index = NoControlIndex) const
    {
        return window->control<EditField>(QString::fromLatin1(name), index);
    }
    QProgressBar& bar() const { return window->control<QProgressBar>(u"ProgressMem"); }
    void press(const char* button) { window->control<QPushButton>(QString::fromLatin1(button)).click(); }

    // A frame as the radio says it (to us, from 66h), from its body in hex.
    static QByteArray fromRadio(const QString& bodyHex)
    {
        return QByteArray::fromHex("FEFE0066") + QByteArray::fromHex(bodyHex.toLatin1()) +
               QByteArray::fromHex("FD");
    }
    // Feeds a frame to the window's receive handler.
    void receive(const QString& bodyHex) { line->feed(fromRadio(bodyHex)); }

    FakeUi desktop;
    FakeClock clock;
    FakePortList ports;
    QPointer<FakeSerialPort> line;
    RadioSim sim;
    std::unique_ptr<WinMain> window;
    std::unique_ptr<RadioOnFakePort> radio;
};
