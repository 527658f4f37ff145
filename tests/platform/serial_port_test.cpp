#include "platform/QtSerialPort.h"

#include <gtest/gtest.h>

TEST(QtSerialPort, MapsQtErrorsToThePortCodes)
{
    struct Case {
        QSerialPort::SerialPortError qt;
        int code;
    } cases[] = {
        {QSerialPort::NoError, 0},
        {QSerialPort::PermissionError, 100},
        {QSerialPort::DeviceNotFoundError, 101},
        {QSerialPort::UnsupportedOperationError, 102},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtSerialPort::errorCode(c.qt), c.code) << c.qt;
    // Anything else passes on as a code of its own, never one of ours.
    const int other = QtSerialPort::errorCode(QSerialPort::ResourceError);
    EXPECT_NE(other, 0);
    EXPECT_NE(other, 100);
    EXPECT_NE(other, 101);
    EXPECT_NE(other, 102);
}

// Every error Qt reports on the open port fails the line (and so stops a
// running command), not only the unplugged adapter's; "no error" and a
// timeout are no failure.
TEST(QtSerialPort, EveryErrorButNoneAndATimeoutFailsTheLine)
{
    const struct {
        QSerialPort::SerialPortError qt;
        bool fails;
    } cases[] = {
        {QSerialPort::NoError, false},
        {QSerialPort::TimeoutError, false},
        {QSerialPort::ResourceError, true},
        {QSerialPort::WriteError, true},
        {QSerialPort::ReadError, true},
        {QSerialPort::PermissionError, true},
        {QSerialPort::UnsupportedOperationError, true},
        {QSerialPort::NotOpenError, true},
        {QSerialPort::UnknownError, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtSerialPort::failsTheLine(c.qt), c.fails) << c.qt;
}

TEST(QtSerialPort, OpeningAMissingDeviceFailsWithPortNotFound)
{
    QtSerialPort port;
    port.setPortName("/dev/quendix-no-such-port");
    EXPECT_FALSE(port.open());
    EXPECT_EQ(port.lastError(), SerialPort::PortNotFound);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.write("x"), -1);
}
