#pragma once
// A main window whose TX is an in-memory port, on the fake clock, with the
// radio simulator (standard fixture) behind the port once attached.
#include "plist/QtPrint.h"

#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "RadioOnFakePort.h"
#include "RadioSim.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/EditField.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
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
        fakeUi.messages.clear();  // start-up may name a stored port it cannot find
        window->tacks = 6;
        window->TXSettings().setPort(0, {"ttyUSB0"});
    }
    ~PageFixture() override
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
        radio = std::make_unique<RadioOnFakePort>(sim, *line, &clock);
    }
    // What the radio says after an action returned.
    void settle()
    {
        if (radio)
            radio->deliverAll();
        QCoreApplication::processEvents();
    }

    WinMain& w() { return *window; }
    QSlider& slider(const char* name, int index) { return w().control<QSlider>(QString::fromLatin1(name), index); }
    PopupMenu& popup(const char* name, int index = NoControlIndex)
    {
        return w().control<PopupMenu>(QString::fromLatin1(name), index);
    }
    EditField& edit(int index) { return w().control<EditField>(u"EditMenue", index); }
    QString caption(const char* name, int index) { return w().control<QLabel>(QString::fromLatin1(name), index).text(); }
    QProgressBar& bar() { return w().control<QProgressBar>(u"ProgressMem"); }
    void press(const char* button) { w().control<QPushButton>(QString::fromLatin1(button)).click(); }

    // The frames written to the port, as hex text.
    QStringList written() const
    {
        QStringList out;
        for (const QByteArray& frame : line->written)
            out << QString::fromLatin1(frame.toHex(' ').toUpper());
        return out;
    }

    // Everything the two pages show.
    QStringList pageState()
    {
        QStringList s;
        for (int i : {1, 2, 3})
            s << QStringLiteral("M%1=%2 %3").arg(i).arg(slider("SliderMenu", i).value()).arg(caption("StaticMenu", i));
        for (int i : w().controls().indexes(u"PopMenu"))
            s << QStringLiteral("P%1=%2").arg(i).arg(popup("PopMenu", i).listIndex());
        for (int i : {12, 14, 15, 16})
            s << QStringLiteral("E%1=%2").arg(i).arg(edit(i).text());
        s << QStringLiteral("sign=%1").arg(popup("PopSign").listIndex());
        for (int i = 0; i <= 17; ++i)
            s << QStringLiteral("A%1=%2 %3").arg(i).arg(slider("SliderAudio", i).value()).arg(caption("StaticAudio", i));
        s << QStringLiteral("limiter=%1").arg(popup("PopLimiter").listIndex());
        return s;
    }

    FakeUi fakeUi;
    FakeClock clock;
    QPointer<FakeSerialPort> line;
    RadioSim sim;
    std::unique_ptr<WinMain> window;
    std::unique_ptr<RadioOnFakePort> radio;
};
