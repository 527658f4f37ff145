#pragma once
// Writing frames to the radio and the wait after each, on the time seam.
#include "civ/CIVFrame.h"

#include <QtGlobal>

#include <functional>
#include <optional>

class SerialPort;

// Runs the event pump (allowance -1) until `count()` ticks have passed since
// the start. `count` is read again at every test, the test is signed and
// strict, and a count of 0 or less makes no pump at all. `stop` (the window
// is closing) ends the wait at once.
void waitTicks(const std::function<qint32()>& count, const std::function<bool()>& stop = {});

class FrameSender {
public:
    // Bound on waiting for the port to send its bytes, counted from the
    // write, so a handshake that never clears cannot hang the program: 2 s
    // in ticks.
    static constexpr qint32 XmitWaitTicks = 120;
    static constexpr qint32 FixedTicks = 6;
    static constexpr int XmitPumpAllowance = 60;

    // `portFailed` hears of a frame the port did not take whole (with the
    // port's error code) or did not send within 2 s (with NoError).
    FrameSender(std::function<SerialPort*()> port, std::function<qint32()> tacks,
                std::function<bool()> stopping, std::function<void(int error)> portFailed = {});

    // Each writes the frame in one call, then waits. A frame counts as sent
    // once it has left the port: after its wait, bytes of it (or of an
    // earlier frame) still queued on a held line are waited for, at most
    // 2 s from the write, the event loop running; still queued then, they
    // are discarded and the port failure is reported. On a free line this
    // adds nothing after a wait; a frame with no wait of its own gets the
    // pump that hands its bytes to the system.
    //
    // A refused frame (a codec refused its number), any frame while
    // `stopping` holds and a frame the port does not take whole are not
    // written, and no wait follows. The result says whether the frame went
    // out: false also for the frame that did not leave the port.

    // Write, then wait `tacks` ticks.
    bool SendFrame(const CIVFrame& frame);
    // Write, then wait a fixed 6 ticks.
    bool SendFrameFixedWait(const CIVFrame& frame);
    // Write, wait until the port has sent it (at most 2 s, the event loop
    // running meanwhile), then one pump.
    bool SendFrameXmitWait(const CIVFrame& frame);
    // Write with no wait of its own; the answer is decoded after the action.
    bool SendFrameNoWait(const CIVFrame& frame);

private:
    // The tick count right after the write; nothing when not written.
    std::optional<qint32> write(const CIVFrame& frame);
    // Whether the port has sent everything (see above).
    bool left(qint32 writtenAt);
    bool queued() const;
    bool stopping() const;

    std::function<SerialPort*()> port_;
    std::function<qint32()> tacks_;
    std::function<bool()> stopping_;
    std::function<void(int)> portFailed_;
};
