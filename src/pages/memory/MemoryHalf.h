#pragma once
// The 18-byte channel half that memory channels (1A 00) and band-stacking
// registers (1A 01) share: frequency, mode, filter, data, duplex and tone,
// repeater tone, tone-squelch tone, DTCS polarity and code.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The cells of one half as the tables hold them.
struct MemoryHalfCells {
    QString qrg;     // kHz with three decimals
    QString mode;    // a mode name, "-D" for the data variants
    QString filter;  // "1"-"3"
    QString rxSub;   // tone squelch: "88.5", "Off", "-"
    QString txSub;   // repeater tone
    QString dtcs;    // "NN" ... "RR", "Off", "-"
    QString code;    // "023" ... "754", "-"
    QString dup;     // "DUP-", "DUP+", ""; a memory channel's split half has none
};

inline constexpr int MemoryHalfSize = 18;

// The 18 bytes of a half. Empty when a field's number cannot be encoded: the
// first such field's codec has beeped and shown its message, and the caller
// refuses the whole frame. The filter goes as a plain byte; a number past 99
// is refused with the one-byte BCD codec's message, since no filter is
// numbered that high and such a byte could be a frame byte (FC-FF).
QByteArray encodeMemoryHalf(const MemoryHalfCells& cells);

// The decimal number that the hex digits of packed-BCD bytes write, as far
// as they are digits ("01 02" -> 102, "0A 05" -> 0).
qint64 hexDecimal(const QByteArray& bytes);

// The base modes whose data variant a receive half shows as "-D".
const QStringList& receiveDataModes();
// The cells of an 18-byte half (fewer bytes read as zeros). `dataModes`
// are the base modes that take "-D" from the data byte.
MemoryHalfCells decodeMemoryHalf(const QByteArray& half, const QStringList& dataModes);
