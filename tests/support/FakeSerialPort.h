#pragma once
#include "platform/SerialPort.h"

#include <QList>
#include <QStringList>
#include <functional>

// An in-memory serial port: records what is written and every call in order,
// and lets a test feed bytes in as if the radio had sent them. A held line
// keeps what is written queued, as XOFF or a CTS that is never asserted does.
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
    void reset() override
    {
        calls << "reset";
        queued.clear();
        unsent = 0;
    }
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
        if (held) {
            queued << bytes;
            return bytes.size();
        }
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
    qint64 bytesToWrite() const override
    {
        if (!open_)
            return 0;
        qint64 n = unsent;
        for (const QByteArray& q : queued)
            n += q.size();
        return n;
    }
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
    // The far end lets the line go: what it held leaves, in order. Closing
    // the port keeps the queue (a driver drains it on close); reset() drops it.
    void release()
    {
        held = false;
        while (!queued.isEmpty()) {
            const QByteArray bytes = queued.takeFirst();
            if (onWrite)
                onWrite(bytes);
        }
    }

    QList<QByteArray> written;
    QStringList calls;
    int openError = NoError;  // set to make open() fail with that code
    // Writes that still succeed; from then on every write fails and the port
    // reports writeError (-1: never).
    int writesLeft = -1;
    int writeError = 200 + 4;  // Qt's WriteError, passed through
    qint64 unsent = 0;         // bytes bytesToWrite reports besides the queue
    bool held = false;         // the line holds what is written (see release)
    QList<QByteArray> queued;  // written while held, not yet left
    // Hears each frame as it leaves the port (the far end of the line).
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
