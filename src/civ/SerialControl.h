#pragma once
// The serial-port control TX as the program sets it up: the port by its
// position in the system's list, the rate by its index in the rate table,
// the XON, CTS and DTR handshakes and the levels of the DTR and RTS lines.
// Each setting reaches the line as it is made. Eight data bits, one stop bit
// and no parity are fixed by the line itself.
#include "platform/SerialPort.h"

#include <QStringList>

#include <array>

class SerialControl {
public:
    // Rate index to bits per second; the Preferences dialog lists them in
    // this order and stores the position.
    static constexpr std::array<qint32, 14> Rates = {300,   600,   1200,  1800,  2400,
                                                     3600,  4800,  7200,  9600,  14400,
                                                     19200, 28800, 38400, 57600};
    static constexpr int DesignBaud = 10;  // 19200

    // The line the settings go to; what was set so far is applied to it.
    void attach(SerialPort* line);
    SerialPort* line() const { return line_; }

    // The port at `position` of `names` (the system's list). A position that
    // names no port (-1 for none chosen) leaves the line's name alone; the
    // next Open then fails with PortNotFound.
    void setPort(int position, const QStringList& names);
    int port() const { return port_; }
    QString portName() const { return named_ ? portName_ : QString(); }

    // An index outside the table leaves the rate as it is.
    void setBaud(int index);
    int baud() const { return baud_; }

    // CTS is hardware flow control, XON software flow control; CTS wins when
    // both are on. The DTR handshake has no equivalent on this system's
    // serial lines: it is kept and reported, and changes nothing on the line.
    void setXON(bool on);
    void setCTS(bool on);
    void setDTR(bool on);
    bool xon() const { return xon_; }
    bool cts() const { return cts_; }
    bool dtr() const { return dtr_; }

    void setDataTerminalReady(bool on);
    void setRequestToSend(bool on);

    void Close();
    void Reset();
    void Flush();
    bool Open();
    // The code of the last failure (SerialPort::Error; other codes pass on).
    int LastErrorCode() const;

private:
    void applyFlow();

    SerialPort* line_ = nullptr;
    int port_ = -1;
    QString portName_;
    bool named_ = false;
    int baud_ = DesignBaud;
    bool xon_ = false;
    bool cts_ = true;
    bool dtr_ = true;
    bool dataTerminalReady_ = false;
    bool requestToSend_ = false;
    int ownError_ = SerialPort::NoError;  // a failure found before the line was asked
};
