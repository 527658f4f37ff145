#pragma once
// A main window whose TX is an in-memory port, with a port list and a
// desktop of the test's own and no preferences file to begin with.
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "app/OpenWindows.h"
#include "civ/PortPreferences.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/WinMain.h"
#include "platform/SystemPorts.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

class PortFixture : public ::testing::Test {
protected:
    PortFixture()
    {
        QFile::remove(PreferencesFile());
        setUi(&desktop);
        setSystemPorts(&ports);
        setSerialPortMaker([this](QObject* parent) {
            line = new FakeSerialPort(parent);
            return line.data();
        });
    }
    ~PortFixture() override
    {
        delete openWindow("WinConfig");
        delete openWindow("WinMain");
        // Dialogs that finished are deleted later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setSerialPortMaker({});
        setSystemPorts(nullptr);
        setUi(nullptr);
        QFile::remove(PreferencesFile());
    }

    // The main window as start-up makes it (its Open included).
    WinMain& start() { return WinMain::instance(); }
    QString status() { return WinMain::instance().control<QLabel>(u"StaticStatus").text(); }

    FakeUi desktop;
    FakePortList ports;
    QPointer<FakeSerialPort> line;
};
