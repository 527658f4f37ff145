#pragma once
// Opening the serial port and reporting how it went: the status text, the
// PortIsOpen flag and, on failure, the message box. Shared by OpenPort, the
// Preferences dialog's Okay and a port that fails while it is open.
#include <QString>

#include <functional>

class SerialControl;

// The pieces of the main window that opening the port touches.
struct PortState {
    SerialControl& TX;
    bool& PortIsOpen;
    std::function<void(const QString&)> setStatus;  // StaticStatus
};

namespace PortStatus {
inline const QString Closed = QStringLiteral("COM Port closed");
inline const QString Open = QStringLiteral("COM Port open");
inline const QString Failed = QStringLiteral("Can't open COM Port");
}  // namespace PortStatus

// The readable name of a port error code ("PortNotFound", "ResourceError").
QString portErrorName(int code);
// The text of the box after a failed open with error `code`.
QString openFailureMessage(int code);
// The text of the box after the port failed to take a frame (error `code`,
// NoError when it took only part of it) and the action stopped.
QString sendFailureMessage(int code);

// After an attempt to open: on success "COM Port open" and PortIsOpen; on
// failure PortIsOpen false, "Can't open COM Port" and the message box.
void reportOpenAttempt(PortState& state, bool opened);

// Opens the port unless it is open already: close, reset, flush, open, then
// the report. Returns PortIsOpen.
bool openPortOnDemand(PortState& state);

// The open port failed underneath us (the adapter went away): close it, so
// the next action tries to open it again and says so if it cannot.
void portFailed(PortState& state);
