#include "civ/SendFrame.h"

#include "platform/Clock.h"
#include "platform/SerialPort.h"

void waitTicks(const std::function<qint32()>& count, const std::function<bool()>& stop)
{
    Clock& clock = tickClock();
    const qint32 start = clock.ticks();
    // The ticks passed, computed so that a counter wrapping past its top
    // cannot stall the wait (or overflow the sum start + count).
    auto passed = [&] {
        return static_cast<qint32>(static_cast<quint32>(clock.ticks()) - static_cast<quint32>(start));
    };
    while (!(stop && stop()) && passed() < count())
        clock.doEvents(-1);
}

FrameSender::FrameSender(std::function<SerialPort*()> port, std::function<qint32()> tacks,
                         std::function<bool()> stopping)
    : port_(std::move(port)), tacks_(std::move(tacks)), stopping_(std::move(stopping))
{
}

bool FrameSender::write(const CIVFrame& frame)
{
    if (frame.refused() || (stopping_ && stopping_()))
        return false;
    SerialPort* port = port_();
    if (!port)
        return false;
    port->write(frame.bytes());
    return true;
}

bool FrameSender::SendFrame(const CIVFrame& frame)
{
    if (!write(frame))
        return false;
    waitTicks(tacks_, stopping_);
    return true;
}

bool FrameSender::SendFrameFixedWait(const CIVFrame& frame)
{
    if (!write(frame))
        return false;
    waitTicks([] { return FixedTicks; }, stopping_);
    return true;
}

bool FrameSender::SendFrameXmitWait(const CIVFrame& frame)
{
    if (!write(frame))
        return false;
    port_()->waitForBytesWritten(XmitWaitMs);
    if (!(stopping_ && stopping_()))
        tickClock().doEvents(XmitPumpAllowance);
    return true;
}

bool FrameSender::SendFrameNoWait(const CIVFrame& frame) { return write(frame); }
