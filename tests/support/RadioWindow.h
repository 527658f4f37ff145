#pragma once
// A real main window on the test seams: the recording desktop, the fake
// clock, a system port list that holds "ttyUSB0", and a TX that is an
// in-memory port (`line`), with the radio simulator on its far side once a
// test attaches it. No preferences file at the start; every seam goes back
// to production when the fixture ends. The port opens on the first action;
// set openError on `line` to make that fail.
#include "plist/QtPrint.h"

#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "LostAnswers.h"
#include "RadioOnFakePort.h"
#include "RadioSim.h"
#include "mainwindow/EditField.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"

#include <QCheckBox>
#include <QPointer>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class RadioWindow : public ::testing::Test {
protected:
    // Whether the window's TX is set to the listed port, as a user would
    // have chosen it, or left as start-up found it.
    enum class Port { Chosen, AsStarted };

    explicit RadioWindow(Port port = Port::Chosen);
    ~RadioWindow() override;

    // The simulator as the standard fixture seeds it, answering on the line.
    void attachRadio();
    // The simulator as the test has set it up (set clock.onPump before).
    void attachRadioAsIs();
    // Delivers what is still on its way, as the idle event loop would.
    void settle();
    // The program started anew on the same radio: a fresh window (nothing
    // known) on the listed port, the radio as it stands attached to it, no
    // messages or beeps recorded.
    void restart();

    WinMain& w() const { return *window; }
    template <class T>
    T& control(const char* name, int index = NoControlIndex) const
    {
        return window->control<T>(QString::fromLatin1(name), index);
    }
    PopupMenu& popup(const char* name, int index = NoControlIndex) const { return control<PopupMenu>(name, index); }
    EditField& edit(const char* name, int index = NoControlIndex) const { return control<EditField>(name, index); }
    QCheckBox& check(const char* name, int index = NoControlIndex) const { return control<QCheckBox>(name, index); }
    QProgressBar& bar() const { return control<QProgressBar>("ProgressMem"); }
    void press(const char* button) const;

    // The frames written to the line, as hex text: whole, or their bodies
    // (command onwards, without preamble, addresses and FD).
    QStringList written() const;
    QStringList writtenBodies() const;

    // A frame as the radio says it (to us, from 66h), from its body in hex.
    static QByteArray fromRadio(const QString& bodyHex);
    // The frame arrives on the line and runs the window's receive handler.
    void receive(const QString& bodyHex);
    // What `deliver` puts on the line arrives while a page action runs that
    // asked for `asked`, in this order, and nothing else: a page's decoder
    // takes the radio's answers only then.
    void whileAsked(const QList<ValueKey>& asked, const std::function<void()>& deliver);
    // The frame arrives as the answer to a request for `asked`.
    void receiveAsked(const ValueKey& asked, const QString& bodyHex);

    FakeUi fakeUi;
    FakeClock clock;
    FakePortList ports;
    QPointer<FakeSerialPort> line;  // the window's TX
    RadioSim sim;
    std::unique_ptr<WinMain> window;
    std::unique_ptr<RadioOnFakePort> radio;
};
