#pragma once
// The memory-contents frames (1A 00) in both directions, and the 18-byte
// channel half that memory and band-stacking frames share.
//
// Data after 1A 00: request = channel (2 BCD bytes); empty channel =
// channel, FF; full channel = channel, split/scan byte, receive half,
// split half, 9-byte name (48 bytes).
#include "civ/CIVFrame.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The cells of one half as the tables hold them.
struct MemoryHalfCells {
    QString qrg;     // kHz with three decimals
    QString mode;    // a mode name, "-D" for the data variants
    QString filter;  // "1"-"3"
    QString rxSub;   // tone squelch: "88.5", "Off", "-"
    QString txSub;   // repeater tone
    QString dtcs;    // "NN" ... "RR", "Off", "-"
    QString code;    // "023" ... "754", "-"
    QString dup;     // "DUP-", "DUP+", "" (the receive half only)
};

inline constexpr int MemoryHalfSize = 18;
inline constexpr int MemoryFrameSize = 48;  // the full form after 1A 00

// The 18 bytes of a half; empty when a field's number was refused (its
// codec has told the user). `withDuplex`: the duplex digit from cells.dup.
QByteArray encodeMemoryHalf(const MemoryHalfCells& cells, bool withDuplex);
// The cells of an 18-byte half (fewer bytes read as zeros). `dataModes`
// are the base modes that take "-D" from the data byte.
MemoryHalfCells decodeMemoryHalf(const QByteArray& half, const QStringList& dataModes);

// The request for the channel at row position 0-101.
CIVFrame memoryRequest(int channelNumber);
// The frame that stores a memory row (20 cells) in the radio: the empty form
// for a "Blank" name, else the full form. Refused when a field was.
CIVFrame memoryWriteFrame(const QStringList& row);

// A decoded 1A 00 frame (its data after the sub-command).
struct MemoryReply {
    enum Kind {
        Ignored,          // a request's echo, or too short to hold a channel
        ChannelBelowOne,  // channel 00
        Short,            // a full form cut short: nothing trustworthy in it
        Empty,            // the channel holds nothing
        Full,
    };
    Kind kind = Ignored;
    int channel = 0;
    // Cells 1-19 of the row (cell 0 is left alone).
    QStringList cells;
};
MemoryReply decodeMemoryFrame(const QByteArray& data);
