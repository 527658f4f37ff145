#include "civ/PortOpening.h"

#include "civ/SerialControl.h"
#include "platform/SerialPort.h"
#include "platform/Ui.h"

QString portErrorName(int code)
{
    // Our own three codes, then the toolkit's errors passed on above 200.
    static const struct {
        int code;
        const char* name;
    } names[] = {
        {SerialPort::AccessDenied, "AccessDenied"},
        {SerialPort::PortNotFound, "PortNotFound"},
        {SerialPort::InvalidOptions, "InvalidOptions"},
        {201, "DeviceNotFoundError"},
        {202, "PermissionError"},
        {203, "OpenError"},
        {204, "WriteError"},
        {205, "ReadError"},
        {206, "ResourceError"},
        {207, "UnsupportedOperationError"},
        {208, "UnknownError"},
        {209, "TimeoutError"},
        {210, "NotOpenError"},
    };
    for (const auto& n : names)
        if (n.code == code)
            return QString::fromLatin1(n.name);
    return QStringLiteral("UnknownError");
}

QString openFailureMessage(int code)
{
    return PortStatus::Failed + QStringLiteral("\n\nError ") + QString::number(code) + QStringLiteral(" -  ")
        + portErrorName(code);
}

QString sendFailureMessage(int code)
{
    const QString why = code == SerialPort::NoError
        ? QStringLiteral("The COM Port stopped taking frames.")
        : QStringLiteral("Error ") + QString::number(code) + QStringLiteral(" -  ") + portErrorName(code);
    return QStringLiteral("The COM Port failed, so the action was stopped: the rest of its frames were not "
                          "sent.\n\n")
        + why;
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
