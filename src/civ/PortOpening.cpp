#include "civ/PortOpening.h"

#include "civ/SerialControl.h"
#include "platform/SerialPort.h"
#include "platform/Ui.h"

QString openFailureMessage(int code)
{
    QString name;
    switch (code) {
    case SerialPort::AccessDenied:
        name = QStringLiteral("AccessDenied");
        break;
    case SerialPort::PortNotFound:
        name = QStringLiteral("PortNotFound");
        break;
    case SerialPort::InvalidOptions:
        name = QStringLiteral("InvalidOptions");
        break;
    default:
        break;
    }
    return PortStatus::Failed + QStringLiteral("\n\nError ") + QString::number(code)
        + QStringLiteral(" -  ") + name;
}

void reportOpenAttempt(PortState& state, bool opened)
{
    if (opened) {
        state.setStatus(PortStatus::Open);
        state.PortIsOpen = true;
        return;
    }
    const int code = state.TX.LastErrorCode();
    state.PortIsOpen = false;
    state.setStatus(PortStatus::Failed);
    ui().messageBox(openFailureMessage(code));
}

bool openPortOnDemand(PortState& state)
{
    if (state.PortIsOpen)
        return true;
    state.TX.Close();
    state.TX.Reset();
    state.TX.Flush();
    reportOpenAttempt(state, state.TX.Open());
    return state.PortIsOpen;
}

void portFailed(PortState& state)
{
    state.TX.Close();
    state.PortIsOpen = false;
    state.setStatus(PortStatus::Failed);
}
