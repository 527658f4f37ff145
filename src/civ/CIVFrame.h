#pragma once
// Building the frames this program writes to the radio:
// FE FE 66 00, command, [sub-command], data, FD. One byte per value 0-255,
// nothing escaped, no text encoding.
#include <QByteArray>
#include <QString>

namespace civ {
constexpr quint8 Preamble = 0xFE;
constexpr quint8 End = 0xFD;
constexpr quint8 Collision = 0xFC;
constexpr quint8 RadioAddress = 0x66;
constexpr quint8 ControllerAddress = 0x00;
constexpr quint8 Accepted = 0xFB;
constexpr quint8 Refused = 0xFA;

// Whether a frame with these addresses is the radio's to this program: its
// answers to us and its transceive reports. Not the echo of our own frames,
// nothing another station says, and nothing the radio says to another
// controller. -1 (a frame too short to carry addresses) is neither.
constexpr bool fromRadioToUs(int sender, int destination)
{
    return sender == RadioAddress && destination == ControllerAddress;
}
}  // namespace civ

// Text placed in a frame (channel names, keyer memories): printable ASCII
// only, one byte per character; anything else becomes "?", so a text can never
// carry FD, FE or FC into a frame. With width >= 0 the result is cut or padded
// with blanks to exactly that many bytes.
QByteArray frameText(const QString& text, int width = -1);
// Whether every byte is one frameText gives: printable ASCII (20-7E). A
// received text with any other byte is damaged.
bool isFrameText(const QByteArray& bytes);

class CIVFrame {
public:
    explicit CIVFrame(quint8 command);
    CIVFrame(quint8 command, quint8 subCommand);

    // A fixed byte, an index or a flag.
    CIVFrame& byte(quint8 value);
    // The output of a value codec. A codec that refused its number returns no
    // bytes; the frame is then refused as a whole, since a frame with a field
    // missing would shift the layout and store wrong data in the radio.
    CIVFrame& field(const QByteArray& codecBytes);
    // Bytes that are already in frame form.
    CIVFrame& raw(const QByteArray& bytes);
    // A text as frameText gives it.
    CIVFrame& text(const QString& text, int width = -1);

    bool refused() const { return refused_; }
    // The whole frame, or nothing when refused.
    QByteArray bytes() const;

private:
    QByteArray body_;
    bool refused_ = false;
};
