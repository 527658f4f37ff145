// The main window's side of the serial port: the stored settings at
// start-up, opening on first use, a port that fails while open, and the
// Preferences command.
#include "app/PageAction.h"
#include "civ/PortOpening.h"
#include "civ/PortPreferences.h"
#include "civ/WinConfig.h"
#include "mainwindow/WinMain.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Ui.h"
#include "platform/SystemPorts.h"

#include <QLabel>

PortState WinMain::portState()
{
    return {txSettings_, PortIsOpen,
            [this](const QString& text) { control<QLabel>(u"StaticStatus").setText(text); }};
}

void WinMain::Open()
{
    auto& line = control<SerialPort>(u"TX");
    TX = &line;
    txSettings_.attach(&line);
    connect(&line, &SerialPort::failed, this, &WinMain::TX_Failed, Qt::UniqueConnection);
    tacks = applyStoredPortSettings(txSettings_, systemPorts().names());
}

bool WinMain::OpenPort()
{
    PortState state = portState();
    return openPortOnDemand(state);
}

void WinMain::TX_Failed() { SendFailed(TX ? TX->lastError() : int(SerialPort::NoError)); }

void WinMain::SendFailed(int code)
{
    PortState state = portState();
    portFailed(state);
    if (radioCommand)
        radioCommand->portFailed(sendFailureMessage(code));
}

bool WinMain::refuseWhileBusy()
{
    if (radioCommand && !commandPress) {
        ui().beep();
        return true;
    }
    commandPress = false;
    return false;
}

bool WinMain::actionStopped() const
{
    if (radioCommand && radioCommand->failed())
        return true;
    if (!quitting)
        return false;
    if (restoring == 0)
        return true;
    // The time to put the radio back runs from the first look after the
    // close.
    constexpr qint32 RestoreTicks = 120;
    const qint32 now = tickClock().ticks();
    if (!restoreDeadline)
        restoreDeadline = now + RestoreTicks;
    return qint32(quint32(now) - quint32(*restoreDeadline)) >= 0;  // wrap-safe
}

bool WinMain::ApplePreferences_Action()
{
    WinConfig::instance().exec();
    return false;
}
