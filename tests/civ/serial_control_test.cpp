// The settings of TX and how they reach the line.
#include "FakeSerialPort.h"
#include "civ/SerialControl.h"

#include <gtest/gtest.h>

namespace {

using Flow = SerialPort::FlowControl;

TEST(SerialControl, RateByIndexAndOutOfRangeKeepsTheRate)
{
    FakeSerialPort line;
    SerialControl tx;
    tx.attach(&line);
    EXPECT_EQ(line.baudRate(), 19200);  // the design rate

    const struct {
        int index;
        int baud;
        int rate;
    } cases[] = {{0, 0, 300}, {3, 3, 1800}, {9, 9, 14400}, {13, 13, 57600},
                 {14, 13, 57600}, {-1, 13, 57600}, {10, 10, 19200}, {99, 10, 19200}};
    for (const auto& c : cases) {
        tx.setBaud(c.index);
        EXPECT_EQ(tx.baud(), c.baud) << c.index;
        EXPECT_EQ(line.baudRate(), c.rate) << c.index;
    }
    EXPECT_EQ(SerialControl::Rates.size(), 14u);
}

TEST(SerialControl, HandshakesMapToFlowControl)
{
    const struct {
        bool xon, cts, dtr;
        Flow flow;
    } cases[] = {
        {false, false, false, Flow::None},    {true, false, false, Flow::Software},
        {false, true, false, Flow::Hardware}, {true, true, false, Flow::Hardware},
        {false, false, true, Flow::None},     {true, false, true, Flow::Software},
    };
    for (const auto& c : cases) {
        FakeSerialPort line;
        SerialControl tx;
        tx.attach(&line);
        tx.setXON(c.xon);
        tx.setCTS(c.cts);
        tx.setDTR(c.dtr);
        EXPECT_EQ(line.flowControl(), c.flow) << c.xon << c.cts << c.dtr;
        EXPECT_EQ(tx.dtr(), c.dtr);  // kept, though the line has no such handshake
    }
}

TEST(SerialControl, SettingsMadeBeforeTheLineExistsReachIt)
{
    SerialControl tx;
    tx.setPort(1, {"ttyS0", "ttyUSB0"});
    tx.setBaud(4);
    tx.setCTS(false);
    tx.setXON(true);
    tx.setDataTerminalReady(true);
    tx.setRequestToSend(false);
    FakeSerialPort line;
    tx.attach(&line);
    EXPECT_EQ(line.portName(), "ttyUSB0");
    EXPECT_EQ(line.baudRate(), 2400);
    EXPECT_EQ(line.flowControl(), Flow::Software);
    EXPECT_TRUE(line.dtr());
    EXPECT_FALSE(line.rts());

    tx.setDataTerminalReady(false);
    tx.setRequestToSend(true);
    EXPECT_FALSE(line.dtr());
    EXPECT_TRUE(line.rts());
}

TEST(SerialControl, APositionThatNamesNoPortFailsTheOpenWithPortNotFound)
{
    const QStringList names{"ttyS0", "ttyUSB0"};
    for (int position : {-1, 2, 7}) {
        FakeSerialPort line;
        SerialControl tx;
        tx.attach(&line);
        tx.setPort(0, names);
        tx.setPort(position, names);
        EXPECT_EQ(tx.port(), position);
        EXPECT_FALSE(tx.Open()) << position;
        EXPECT_EQ(tx.LastErrorCode(), SerialPort::PortNotFound);
        EXPECT_FALSE(line.isOpen());
        EXPECT_FALSE(line.calls.contains("open"));  // the old port is not opened instead
    }
}

TEST(SerialControl, OpenUsesTheLineAndPassesItsErrorOn)
{
    FakeSerialPort line;
    SerialControl tx;
    tx.attach(&line);
    tx.setPort(0, {"ttyUSB0"});
    EXPECT_EQ(line.portName(), "ttyUSB0");
    line.openError = SerialPort::AccessDenied;
    EXPECT_FALSE(tx.Open());
    EXPECT_EQ(tx.LastErrorCode(), 100);
    line.openError = SerialPort::NoError;
    EXPECT_TRUE(tx.Open());
    EXPECT_TRUE(line.isOpen());
    EXPECT_EQ(tx.LastErrorCode(), 0);
}

TEST(SerialControl, WithoutALineNothingOpens)
{
    SerialControl tx;
    tx.setPort(0, {"ttyUSB0"});
    tx.Close();
    tx.Reset();
    tx.Flush();
    EXPECT_FALSE(tx.Open());
    EXPECT_EQ(tx.LastErrorCode(), SerialPort::PortNotFound);
}

}  // namespace
