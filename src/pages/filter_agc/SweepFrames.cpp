/*
 * Builds the CI-V frames that the filter and AGC sweeps send, and keeps no state. Except for the
 * mode, a request and the frame that sets the same value share command and sub-command, so only
 * the data byte makes it a change. A value its codec refuses leaves the frame refused, which Sweep
 * tests before it counts the frame as owed an answer.
 */
#include "pages/filter_agc/SweepFrames.h"

#include "civ/Codecs.h"

namespace {

// A popup's item index as one BCD byte: the last of Make2BCD's two, so an
// index the codec refuses (none selected) refuses the frame.
QByteArray bcdByte(int n) { return Make2BCD(n).right(1); }

// Plain binary cut to the low eight bits, so unlike bcdByte it refuses nothing: -1 would go out as
// FF.
quint8 numberByte(qint32 n) { return static_cast<quint8>(n); }

}  // namespace

CIVFrame transceiveOnFrame() { return CIVFrame(0x1A, 0x05).field(Make1BCD(36)).byte(0x01); }
CIVFrame modeRequestFrame() { return CIVFrame(0x04); }
CIVFrame dataModeRequestFrame() { return CIVFrame(0x1A, 0x06); }
CIVFrame dataModeFrame(bool on) { return CIVFrame(0x1A, 0x06).byte(on ? 0x01 : 0x00); }
CIVFrame rttyFilterOffFrame() { return CIVFrame(0x16, 0x49).byte(0x00); }
CIVFrame rttyFilterRequestFrame() { return CIVFrame(0x16, 0x49); }
CIVFrame modeFrame(quint8 command, qint32 mode, qint32 filter)
{
    return CIVFrame(command).byte(numberByte(mode)).byte(numberByte(filter));
}
CIVFrame widthRequestFrame() { return CIVFrame(0x1A, 0x03); }
CIVFrame widthFrame(int width) { return CIVFrame(0x1A, 0x03).field(bcdByte(width)); }
CIVFrame shapeRequestFrame() { return CIVFrame(0x1A, 0x08); }
CIVFrame shapeFrame(bool sharp) { return CIVFrame(0x1A, 0x08).byte(sharp ? 0x00 : 0x01); }
CIVFrame agcRequestFrame() { return CIVFrame(0x16, 0x12); }
CIVFrame agcFrame(qint32 selection) { return CIVFrame(0x16, 0x12).byte(numberByte(selection)); }
CIVFrame agcTimeRequestFrame() { return CIVFrame(0x1A, 0x04); }
CIVFrame agcTimeFrame(int time) { return CIVFrame(0x1A, 0x04).field(bcdByte(time)); }
