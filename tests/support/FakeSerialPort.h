#pragma once
#include "platform/SerialPort.h"

#include <QList>
#include <QStringList>
#include <functional>

// An in-memory serial port: records what is written and every call in order,
// and lets a test feed bytes in as if the radio had sent them.
class FakeSerialPort : public SerialPort {
    Q_OBJECT
public:
    using SerialPort::SerialPort;

    void setPortName(const QString& name) override { name_ = name; calls << "setPortName " + name; }
    QString portName() const override { return name_; }
    void setBaudRate(qint32 baud) override { baud_ = baud; }
    qint32 baudRate() const override { return baud_; }
    void setFlowControl(FlowControl flow) override { flow_ = flow; }
    FlowControl flowControl() const override { return flow_; }

    bool open() override
    {
        calls << "open";
        if (openError != NoError) {
            error_ = openError;
            return false;
        }
        error_ = NoError;
        open_ = true;
        return true;
    }
    void close() override { calls << "close"; open_ = false; }
    bool isOpen() const override { return open_; }
    void reset() override { calls << "reset"; }
    void flush() override { calls << "flush"; }
    qint64 write(const QByteArray& bytes) override
    {
        if (!open_)
            return -1;
        if (writesLeft == 0) {
            error_ = writeError;
            return -1;
        }
        if (writesLeft > 0)
            --writesLeft;
        written << bytes;
        if (onWrite)
            onWrite(bytes);
        return bytes.size();
    }
    QByteArray readAll() override
    {
        QByteArray all = inbound_;
        inbound_.clear();
        return all;
    }
    qint64 bytesAvailable() const override { return inbound_.size(); }
    bool waitForBytesWritten(int msecs) override
    {
        calls << "waitForBytesWritten";
        lastWaitMs = msecs;
        return open_;
    }
    qint64 bytesToWrite() const override { return open_ ? unsent : 0; }
    bool setDtr(bool on) override { dtr_ = on; return true; }
    bool setRts(bool on) override { rts_ = on; return true; }
    bool dtr() const override { return dtr_; }
    bool rts() const override { return rts_; }
    int lastError() const override { return error_; }

    // Bytes arrive from the line: queue them and raise the data event.
    void feed(const QByteArray& bytes)
    {
        inbound_ += bytes;
        emit dataAvailable();
    }
    // Bytes arrive without an event yet (as during a running handler).
    void queueSilently(const QByteArray& bytes) { inbound_ += bytes; }

    QList<QByteArray> written;
    QStringList calls;
    int openError = NoError;  // set to make open() fail with that code
    int lastWaitMs = -1;      // the bound of the last waitForBytesWritten
    // Writes that still succeed; from then on every write fails and the port
    // reports writeError (-1: never).
    int writesLeft = -1;
    int writeError = 200 + 4;  // Qt's WriteError, passed through
    qint64 unsent = 0;         // what bytesToWrite reports
    std::function<void(const QByteArray&)> onWrite;

private:
    QString name_;
    qint32 baud_ = 19200;
    FlowControl flow_ = FlowControl::None;
    bool open_ = false;
    bool dtr_ = false;
    bool rts_ = false;
    int error_ = NoError;
    QByteArray inbound_;
};

class FakePortList : public PortList {
public:
    QStringList names() const override { return ports; }
    QStringList ports;
};
