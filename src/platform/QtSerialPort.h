#pragma once
#include "platform/SerialPort.h"

#include <QSerialPort>

// The real serial line.
class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);

    void setPortName(const QString& name) override;
    QString portName() const override;
    void setBaudRate(qint32 baud) override;
    qint32 baudRate() const override;
    void setFlowControl(FlowControl flow) override;
    FlowControl flowControl() const override;
    bool open() override;
    void close() override;
    bool isOpen() const override;
    void reset() override;
    void flush() override;
    qint64 write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override;
    bool setDtr(bool on) override;
    bool setRts(bool on) override;
    bool dtr() const override;
    bool rts() const override;
    int lastError() const override;

    // Qt's error mapped to the port's error codes.
    static int errorCode(QSerialPort::SerialPortError error);
    // Whether an error Qt reports on the open port means the line failed, so
    // failed() is raised: every one but "no error" and a timeout.
    static bool failsTheLine(QSerialPort::SerialPortError error);

private:
    // Counts our own set-up running (open, close, rate, handshakes, lines):
    // what Qt reports meanwhile is theirs to answer, not a failure of the line.
    struct SettingUp {
        explicit SettingUp(int& depth) : depth_(depth) { ++depth_; }
        ~SettingUp() { --depth_; }
        SettingUp(const SettingUp&) = delete;
        SettingUp& operator=(const SettingUp&) = delete;
        int& depth_;
    };

    QSerialPort port_;
    qint32 baud_ = 19200;
    FlowControl flow_ = FlowControl::None;
    bool dtr_ = false;
    bool rts_ = false;
    int lastError_ = NoError;
    int settingUp_ = 0;
};

class QtPortList : public PortList {
public:
    QStringList names() const override;
};
