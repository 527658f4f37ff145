/*
 * Keeps the port settings in fields and passes them to the attached line when there is one.
 * Settings can therefore be made before a line exists; attach replays them.
 */
#include "civ/SerialControl.h"

void SerialControl::attach(SerialPort* line)
{
    line_ = line;
    if (!line_)
        return;
    // Without a chosen port the line keeps the name it came with.
    if (named_)
        line_->setPortName(portName_);
    line_->setBaudRate(Rates[baud_]);
    applyFlow();
    line_->setDtr(dataTerminalReady_);
    line_->setRts(requestToSend_);
}

void SerialControl::setPort(int position, const QStringList& names)
{
    port_ = position;
    // With three names, positions 0 to 2 name a port. For another position port_ still holds the
    // number, but Open refuses.
    named_ = position >= 0 && position < names.size();
    portName_ = named_ ? names[position] : QString();
    if (named_ && line_)
        line_->setPortName(portName_);
}

void SerialControl::setBaud(int index)
{
    // A list with nothing selected passes -1, which must not index the table.
    if (index < 0 || index >= int(Rates.size()))
        return;
    baud_ = index;
    if (line_)
        line_->setBaudRate(Rates[baud_]);
}

void SerialControl::setXON(bool on)
{
    xon_ = on;
    applyFlow();
}

void SerialControl::setCTS(bool on)
{
    cts_ = on;
    applyFlow();
}

void SerialControl::setDTR(bool on) { dtr_ = on; }

void SerialControl::applyFlow()
{
    if (!line_)
        return;
    using Flow = SerialPort::FlowControl;
    // Worked out from both flags at each change, so turning CTS off brings XON back if it is still
    // set.
    line_->setFlowControl(cts_ ? Flow::Hardware : xon_ ? Flow::Software : Flow::None);
}

void SerialControl::setDataTerminalReady(bool on)
{
    dataTerminalReady_ = on;
    if (line_)
        line_->setDtr(on);  // a line without modem lines refuses harmlessly
}

void SerialControl::setRequestToSend(bool on)
{
    requestToSend_ = on;
    if (line_)
        line_->setRts(on);
}

void SerialControl::Close()
{
    if (line_)
        line_->close();
}

void SerialControl::Reset()
{
    if (line_)
        line_->reset();
}

void SerialControl::Flush()
{
    if (line_)
        line_->flush();
}

bool SerialControl::Open()
{
    // Cleared at each attempt; a PortNotFound left from an earlier one would hide the line's own
    // error in LastErrorCode.
    ownError_ = SerialPort::NoError;
    if (!line_ || !named_) {
        ownError_ = SerialPort::PortNotFound;
        return false;
    }
    return line_->open();
}

int SerialControl::LastErrorCode() const
{
    if (ownError_ != SerialPort::NoError || !line_)
        return ownError_;
    return line_->lastError();
}
