#include "civ/SendFrame.h"

#include "platform/Clock.h"
#include "platform/SerialPort.h"

namespace {

// The ticks passed since `start`, computed so that a counter wrapping past
// its top cannot stall a wait (or overflow the sum start + count).
qint32 ticksSince(qint32 start)
{
    return static_cast<qint32>(static_cast<quint32>(tickClock().ticks()) - static_cast<quint32>(start));
}

// Pumps while `more` holds, until `count()` ticks have passed since `start`.
void pumpTicks(qint32 start, const std::function<qint32()>& count, const std::function<bool()>& stop,
               const std::function<bool()>& more = {})
{
    while (!(stop && stop()) && (!more || more()) && ticksSince(start) < count())
        tickClock().doEvents(-1);
}

}  // namespace

void waitTicks(const std::function<qint32()>& count, const std::function<bool()>& stop)
{
    pumpTicks(tickClock().ticks(), count, stop);
}

FrameSender::FrameSender(std::function<SerialPort*()> port, std::function<qint32()> tacks,
                         std::function<bool()> stopping, std::function<void(int)> portFailed)
    : port_(std::move(port)), tacks_(std::move(tacks)), stopping_(std::move(stopping)),
      portFailed_(std::move(portFailed))
{
}

bool FrameSender::stopping() const { return stopping_ && stopping_(); }

bool FrameSender::queued() const
{
    SerialPort* port = port_();
    return port && port->bytesToWrite() > 0;
}

std::optional<qint32> FrameSender::write(const CIVFrame& frame)
{
    if (frame.refused() || stopping())
        return std::nullopt;
    SerialPort* port = port_();
    if (!port)
        return std::nullopt;
    const QByteArray bytes = frame.bytes();
    if (port->write(bytes) != bytes.size()) {
        if (portFailed_)
            portFailed_(port->lastError());
        return std::nullopt;
    }
    return tickClock().ticks();
}

bool FrameSender::left(qint32 writtenAt)
{
    pumpTicks(writtenAt, [] { return XmitWaitTicks; }, stopping_, [this] { return queued(); });
    if (stopping() || !queued())
        return true;
    // Held for 2 s: the line does not take frames. What it holds is
    // dropped, so that it cannot reach the radio once the line is let go.
    if (SerialPort* port = port_())
        port->reset();
    if (portFailed_)
        portFailed_(SerialPort::NoError);
    return false;
}

bool FrameSender::SendFrame(const CIVFrame& frame)
{
    const std::optional<qint32> at = write(frame);
    if (!at)
        return false;
    waitTicks(tacks_, stopping_);
    return left(*at);
}

bool FrameSender::SendFrameFixedWait(const CIVFrame& frame)
{
    const std::optional<qint32> at = write(frame);
    if (!at)
        return false;
    waitTicks([] { return FixedTicks; }, stopping_);
    return left(*at);
}

bool FrameSender::SendFrameXmitWait(const CIVFrame& frame)
{
    const std::optional<qint32> at = write(frame);
    if (!at)
        return false;
    // Inside the event pump, so the window keeps painting while a slow line
    // drains.
    pumpTicks(*at, [] { return XmitWaitTicks; }, stopping_, [this] { return queued(); });
    if (!stopping())
        tickClock().doEvents(XmitPumpAllowance);
    return left(*at);
}

bool FrameSender::SendFrameNoWait(const CIVFrame& frame)
{
    const std::optional<qint32> at = write(frame);
    return at && left(*at);
}
