#pragma once
// The memory-contents frames (1A 00) in both directions.
//
// Data after 1A 00: request = channel (2 BCD bytes); empty channel =
// channel, FF; full channel = channel, split/scan byte, receive half,
// split half, 9-byte name (48 bytes).
#include "civ/CIVFrame.h"
#include "pages/memory/MemoryHalf.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

inline constexpr int MemoryFrameSize = 48;  // the full form after 1A 00

// The request for the channel at row position 0-101.
CIVFrame memoryRequest(int channelNumber);
// The frame that stores a memory row (20 cells) in the radio: the empty form
// for a "Blank" name, else the full form. Refused when a field was.
CIVFrame memoryWriteFrame(const QStringList& row);

// The first cell of a memory row (20 cells) whose value the radio would not
// take, by checkMemoryHalf: the receive half with the duplex, then the split
// half when split is on ("Split QRG"). Nothing for a "Blank" row.
std::optional<ValueFault> checkMemoryRow(const QStringList& row);

// A decoded 1A 00 frame (its data after the sub-command).
struct MemoryReply {
    enum Kind {
        Ignored,          // too short to hold a channel number
        ChannelBelowOne,  // channel 00, in either of the radio's forms
        Garbled,          // neither of the radio's forms: the channel number
                          // alone, another length, a split/scan byte no
                          // channel has (FF among them), digits that are no
                          // BCD, values no channel holds, or a name byte
                          // that is no printable ASCII
        Empty,            // the channel holds nothing
        Full,
    };
    Kind kind = Ignored;
    // The channel the reply names, garbled or not; -1 when its number is no
    // BCD (the reply names no channel).
    int channel = 0;
    // Cells 1-19 of the row (cell 0 is left alone).
    QStringList cells;
};
// The radio answers a request in exactly one of two forms: the channel
// number and FF (3 bytes) for an empty channel, or the full 48 bytes. Any
// other reply is garbled, and says nothing about the channel's contents;
// it still names the channel when its number is whole BCD.
MemoryReply decodeMemoryFrame(const QByteArray& data);
