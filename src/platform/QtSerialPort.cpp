#include "platform/QtSerialPort.h"
#include "platform/SystemPorts.h"

#include <QSerialPortInfo>

#include <algorithm>

#include <sys/ioctl.h>

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &SerialPort::dataAvailable);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::NoError)
            return;
        lastError_ = errorCode(e);
        // What opening, the settings and closing run into is theirs to
        // answer; anything else on the open port is a failed line.
        if (settingUp_ == 0 && port_.isOpen() && failsTheLine(e))
            emit failed();
    });
}

bool QtSerialPort::failsTheLine(QSerialPort::SerialPortError error)
{
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

int QtSerialPort::errorCode(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
        return NoError;
    case QSerialPort::PermissionError:
        return AccessDenied;
    case QSerialPort::DeviceNotFoundError:
        return PortNotFound;
    case QSerialPort::UnsupportedOperationError:
        return InvalidOptions;
    default:
        // Other failures pass their own number on, above our three codes.
        return 200 + static_cast<int>(error);
    }
}

void QtSerialPort::setPortName(const QString& name) { port_.setPortName(name); }
QString QtSerialPort::portName() const { return port_.portName(); }

void QtSerialPort::setBaudRate(qint32 baud)
{
    baud_ = baud;
    const SettingUp quiet(settingUp_);
    if (port_.isOpen())
        port_.setBaudRate(baud);
}
qint32 QtSerialPort::baudRate() const { return baud_; }

static QSerialPort::FlowControl toQt(SerialPort::FlowControl flow)
{
    switch (flow) {
    case SerialPort::FlowControl::Hardware:
        return QSerialPort::HardwareControl;
    case SerialPort::FlowControl::Software:
        return QSerialPort::SoftwareControl;
    case SerialPort::FlowControl::None:
        break;
    }
    return QSerialPort::NoFlowControl;
}

void QtSerialPort::setFlowControl(FlowControl flow)
{
    flow_ = flow;
    const SettingUp quiet(settingUp_);
    if (port_.isOpen())
        port_.setFlowControl(toQt(flow));
}
SerialPort::FlowControl QtSerialPort::flowControl() const { return flow_; }

bool QtSerialPort::open()
{
    const SettingUp quiet(settingUp_);
    port_.setBaudRate(baud_);
    port_.setDataBits(QSerialPort::Data8);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setParity(QSerialPort::NoParity);
    port_.setFlowControl(toQt(flow_));
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = errorCode(port_.error());
        if (lastError_ == NoError)
            lastError_ = PortNotFound;
        return false;
    }
    // Devices without modem lines refuse these; that is not a failure.
    port_.setDataTerminalReady(dtr_);
    port_.setRequestToSend(rts_);
    port_.clearError();
    lastError_ = NoError;
    return true;
}

void QtSerialPort::close()
{
    // Closing a port that failed may fail once more; it is closed all the same.
    const SettingUp quiet(settingUp_);
    if (port_.isOpen())
        port_.close();
}
bool QtSerialPort::isOpen() const { return port_.isOpen(); }

void QtSerialPort::reset()
{
    if (port_.isOpen())
        port_.clear(QSerialPort::AllDirections);
}

void QtSerialPort::flush()
{
    if (port_.isOpen())
        port_.flush();
}

qint64 QtSerialPort::write(const QByteArray& bytes)
{
    if (!port_.isOpen())
        return -1;
    return port_.write(bytes);
}

QByteArray QtSerialPort::readAll() { return port_.readAll(); }
qint64 QtSerialPort::bytesAvailable() const { return port_.bytesAvailable(); }

qint64 QtSerialPort::bytesToWrite() const
{
    if (!port_.isOpen())
        return 0;
    // Qt's own buffer (a pseudo-terminal or a full driver refuses more and
    // leaves it there), then the driver's output queue (a serial driver
    // takes a few kilobytes and holds them behind XOFF or a missing CTS).
    qint64 queued = port_.bytesToWrite();
    int inDriver = 0;
    if (::ioctl(int(port_.handle()), TIOCOUTQ, &inDriver) == 0 && inDriver > 0)
        queued += inDriver;
    return queued;
}

bool QtSerialPort::setDtr(bool on)
{
    dtr_ = on;
    if (!port_.isOpen())
        return true;
    const SettingUp quiet(settingUp_);
    const int kept = lastError_;
    const bool ok = port_.setDataTerminalReady(on);
    port_.clearError();
    lastError_ = kept;
    return ok;
}

bool QtSerialPort::setRts(bool on)
{
    rts_ = on;
    if (!port_.isOpen())
        return true;
    // Qt refuses RTS under hardware flow control; the line is the driver's then.
    const SettingUp quiet(settingUp_);
    const int kept = lastError_;
    const bool ok = port_.setRequestToSend(on);
    port_.clearError();
    lastError_ = kept;
    return ok;
}

bool QtSerialPort::dtr() const { return dtr_; }
bool QtSerialPort::rts() const { return rts_; }
int QtSerialPort::lastError() const { return lastError_; }

QStringList QtPortList::names() const
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    std::sort(names.begin(), names.end());
    return names;
}

namespace {
PortList* installedPorts = nullptr;
}

PortList& systemPorts()
{
    static QtPortList system;
    return installedPorts ? *installedPorts : system;
}

void setSystemPorts(PortList* list) { installedPorts = list; }
