#pragma once
// Where a received frame goes: the ordered rules of the receive handler.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

enum class Decoder {
    None,
    GetMemory,
    GetQRG,
    GetMode,
    GetVFO,
    GetCW,
    GetAGCx,
    GetDatamode,
    GetFilterWidth,
    GetAGCTime,
    GetSetup,
    GetFilterShape,
    GetAudio,
};

// A rule holds when hexText begins with one of `prefixes` (ignoring case), or,
// for a rule without prefixes, when the first eight characters of hexText lie
// between "1A 05 <firstItem>" and "1A 05 <lastItem>" compared as text.
struct DispatchRule {
    QStringList prefixes;
    int firstItem = -1;
    int lastItem = -1;
    Decoder decoder = Decoder::None;

    bool matches(const QString& hexText) const;
};

extern const std::array<DispatchRule, 19> DispatchTable;

// The decoder of the first rule that holds; None drops the frame.
Decoder routeFrame(const QString& hexText);

// The receivers of routed frames; WinMain answers them, tests record them.
class FrameDecoders {
public:
    virtual ~FrameDecoders() = default;
    virtual void GetMemory(const QString& hexText, const QByteArray& raw) = 0;
    virtual void GetQRG(const QString& hexText) = 0;
    virtual void GetMode(const QString& hexText) = 0;
    virtual void GetVFO(const QString& hexText) = 0;
    virtual void GetCW(const QString& hexText, const QByteArray& raw) = 0;
    virtual void GetAGCx(const QString& hexText) = 0;
    // Any 1A 06 frame: the radio's data mode, or its damaged answer.
    virtual void GetDatamode(const QString& hexText) = 0;
    virtual void GetFilterWidth(const QString& hexText) = 0;
    virtual void GetAGCTime(const QString& hexText) = 0;
    virtual void GetSetup(const QString& hexText) = 0;
    virtual void GetFilterShape(const QString& hexText) = 0;
    virtual void GetAudio(const QString& hexText) = 0;
    // The radio accepted (FB) or refused (FA) the last frame.
    virtual void acknowledged(bool accepted) = 0;
};

// Routes one frame and calls its decoder. Returns the decoder chosen.
Decoder dispatchFrame(const QString& hexText, const QByteArray& raw, FrameDecoders& to);

// A frame as it came off the line, with its sender's and its destination's
// address. Only what the radio says to this program reaches a decoder (its
// answers to us and its transceive reports, both addressed to 00), so only
// they change a value: the echo of our own frames shows no more than that
// they went out, what another station says is not ours, and the radio's
// answers to another controller (or one whose destination byte the line
// damaged) say nothing about what we asked. The radio's FB and FA to us go
// to `acknowledged`. Returns whether the frame was the radio's to us.
bool dispatchReceived(int sender, int destination, const QString& hexText, const QByteArray& raw,
                      FrameDecoders& to);
