#pragma once
// Writing frames to the radio and the wait after each, on the time seam.
#include "civ/CIVFrame.h"

#include <QtGlobal>

#include <functional>

class SerialPort;

// Runs the event pump (allowance -1) until `count()` ticks have passed since
// the start. `count` is read again at every test, the test is signed and
// strict, and a count of 0 or less makes no pump at all. `stop` (the window
// is closing) ends the wait at once.
void waitTicks(const std::function<qint32()>& count, const std::function<bool()>& stop = {});

class FrameSender {
public:
    // Bound on waiting for the port to send its bytes, so a handshake that
    // never clears cannot hang the program: 2 s in ticks.
    static constexpr qint32 XmitWaitTicks = 120;
    static constexpr qint32 FixedTicks = 6;
    static constexpr int XmitPumpAllowance = 60;

    // `portFailed` hears of a write the port did not take whole, with the
    // port's error code.
    FrameSender(std::function<SerialPort*()> port, std::function<qint32()> tacks,
                std::function<bool()> stopping, std::function<void(int error)> portFailed = {});

    // Each writes the frame in one call. A refused frame (a codec refused its
    // number), any frame while `stopping` holds and a frame the port does not
    // take whole are not written, and no wait follows; the result says
    // whether the frame went out.

    // Write, then wait `tacks` ticks.
    bool SendFrame(const CIVFrame& frame);
    // Write, then wait a fixed 6 ticks.
    bool SendFrameFixedWait(const CIVFrame& frame);
    // Write, wait until the port has sent it (at most 2 s, the event loop
    // running meanwhile), then one pump.
    bool SendFrameXmitWait(const CIVFrame& frame);
    // Write only; the answer is decoded after the action.
    bool SendFrameNoWait(const CIVFrame& frame);

private:
    bool write(const CIVFrame& frame);

    std::function<SerialPort*()> port_;
    std::function<qint32()> tacks_;
    std::function<bool()> stopping_;
    std::function<void(int)> portFailed_;
};
