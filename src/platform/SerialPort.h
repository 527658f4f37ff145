#pragma once
// The serial line to the radio, and the system's list of ports. Production
// wraps QSerialPort/QSerialPortInfo; tests use an in-memory fake or a pty.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class SerialPort : public QObject {
    Q_OBJECT
public:
    // Error codes as the port reports them after a failed operation.
    enum Error {
        NoError = 0,
        AccessDenied = 100,
        PortNotFound = 101,
        InvalidOptions = 102,
    };
    enum class FlowControl { None, Hardware, Software };

    using QObject::QObject;
    ~SerialPort() override = default;

    virtual void setPortName(const QString& name) = 0;
    virtual QString portName() const = 0;
    virtual void setBaudRate(qint32 baud) = 0;
    virtual qint32 baudRate() const = 0;
    virtual void setFlowControl(FlowControl flow) = 0;
    virtual FlowControl flowControl() const = 0;

    // Opens for reading and writing, eight data bits, one stop bit, no parity.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Discards what is buffered in both directions.
    virtual void reset() = 0;
    // Pushes buffered output towards the line without blocking.
    virtual void flush() = 0;
    virtual qint64 write(const QByteArray& bytes) = 0;
    virtual QByteArray readAll() = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Bytes written and not yet sent on the line: what the program and the
    // system still hold. A held line (XOFF, CTS never asserted) keeps them
    // here until it is released or reset() discards them.
    virtual qint64 bytesToWrite() const = 0;
    // Modem lines. A device without them (a pseudo-terminal, some adapters)
    // refuses: the result says so, and nothing else happens.
    virtual bool setDtr(bool on) = 0;
    virtual bool setRts(bool on) = 0;
    virtual bool dtr() const = 0;
    virtual bool rts() const = 0;

    // The code of the last failure (see Error; other codes pass through).
    virtual int lastError() const = 0;

signals:
    void dataAvailable();
    // The open port reported an error of its own (the adapter was
    // unplugged, a write or read failed); lastError() holds its code.
    void failed();
};

class PortList {
public:
    virtual ~PortList() = default;
    // The system's serial ports by name, in a stable order.
    virtual QStringList names() const = 0;
};
