#include "civ/SendFrame.h"

#include "platform/Clock.h"
#include "platform/SerialPort.h"

namespace {

// Pumps while `more` holds, at most `count()` ticks from now.
void pumpTicks(const std::function<qint32()>& count, const std::function<bool()>& stop,
               const std::function<bool()>& more = {})
{
    Clock& clock = tickClock();
    const qint32 start = clock.ticks();
    // The ticks passed, computed so that a counter wrapping past its top
    // cannot stall the wait (or overflow the sum start + count).
    auto passed = [&] {
        return static_cast<qint32>(static_cast<quint32>(clock.ticks()) - static_cast<quint32>(start));
    };
    while (!(stop && stop()) && (!more || more()) && passed() < count())
        clock.doEvents(-1);
}

}  // namespace

void waitTicks(const std::function<qint32()>& count, const std::function<bool()>& stop)
{
    pumpTicks(count, stop);
}

FrameSender::FrameSender(std::function<SerialPort*()> port, std::function<qint32()> tacks,
                         std::function<bool()> stopping, std::function<void(int)> portFailed)
    : port_(std::move(port)), tacks_(std::move(tacks)), stopping_(std::move(stopping)),
      portFailed_(std::move(portFailed))
{
}

bool FrameSender::write(const CIVFrame& frame)
{
    if (frame.refused() || (stopping_ && stopping_()))
        return false;
    SerialPort* port = port_();
    if (!port)
        return false;
    const QByteArray bytes = frame.bytes();
    if (port->write(bytes) != bytes.size()) {
        if (portFailed_)
            portFailed_(port->lastError());
        return false;
    }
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
    // Inside the event pump, so the window keeps painting while a slow line
    // or a held handshake drains.
    pumpTicks([] { return XmitWaitTicks; }, stopping_, [this] {
        SerialPort* port = port_();
        return port && port->bytesToWrite() > 0;
    });
    if (!(stopping_ && stopping_()))
        tickClock().doEvents(XmitPumpAllowance);
    return true;
}

bool FrameSender::SendFrameNoWait(const CIVFrame& frame) { return write(frame); }
