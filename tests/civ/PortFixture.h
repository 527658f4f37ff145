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
#include "plist/plistDocument.h"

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

    // Writes the preferences file: the header lines, `entries` (XML lines
    // of the top dict) and the closing tags.
    static void writePreferences(const QString& entries)
    {
        QFile file(PreferencesFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((plist::defaultHeaders().join('\n') + '\n' + entries + "</dict>\n</plist>\n").toUtf8());
    }
    static QByteArray preferencesBytes()
    {
        QFile file(PreferencesFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FakeUi desktop;
    FakePortList ports;
    QPointer<FakeSerialPort> line;
};
