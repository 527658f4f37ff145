#pragma once
// The receiving half of the link: cuts the bytes from the port into frames at
// FD, repairs or rejects the frame start, and hands each frame on as `raw`
// (the bytes after the addresses, before FD) and `hexText`, with both
// addresses. It also counts the frames the radio sent to us, and their
// bytes: neither the echoes of our own frames nor what another station says
// on the bus show that the radio is there and answering this program.
#include <QByteArray>
#include <QString>

#include <functional>

// "1A 05 37 01": each byte as two upper-case hex digits, single blanks.
QString hexTextOf(const QByteArray& raw);

// One cut frame (FD included) to its `raw` bytes. Leading FC bytes are
// dropped and a single lost FE is put back; false when the frame still does
// not begin FE FE. `to` and `from` get the destination's and the sender's
// address (-1 for a frame too short to have one).
bool frameBody(QByteArray frame, QByteArray& raw, int* from = nullptr, int* to = nullptr);

class FrameReceiver {
public:
    // Bytes waiting past this without an FD are dropped (one error shown).
    static constexpr qsizetype MaxPending = 4096;

    struct Port {
        std::function<QByteArray()> readAll;       // every byte waiting
        std::function<qint64()> bytesAvailable;
    };
    using FrameHandler = std::function<void(const QString& hexText, const QByteArray& raw)>;

    // `serin` holds the bytes received and not yet cut; it outlives us.
    FrameReceiver(QByteArray& serin, Port port, FrameHandler onFrame);

    // The data-available handler. A call that arrives while an earlier one is
    // still running (from a decoder's or the error's message box) only takes
    // the input and returns; the running call cuts it, so every frame is
    // handled once and in arrival order.
    void dataAvailable();

    bool running() const { return running_; }
    // The sender's and the destination's address of the frame being handed
    // on now; -1 outside the frame handler.
    int sender() const { return sender_; }
    int destination() const { return destination_; }
    // Frames received so far that the radio (66h) sent to this program (00),
    // its transceive reports among them.
    quint64 framesFromRadioToUs() const { return fromRadioToUs_; }
    // Bytes received so far of frames the radio sends to us: of a whole one,
    // and of one still arriving as soon as its addresses are in.
    quint64 bytesFromRadioToUs() const { return bytesFromRadioToUs_; }

private:
    void take(const QByteArray& data);
    void communicationError();
    // Counts the bytes of the frame still arriving in serin_, if it is one
    // the radio sends to us.
    void countPending();

    QByteArray& serin_;
    Port port_;
    FrameHandler onFrame_;
    bool running_ = false;
    // After an overlong run was dropped: its tail up to the next FD goes too.
    bool discarding_ = false;
    quint64 fromRadioToUs_ = 0;
    quint64 bytesFromRadioToUs_ = 0;
    qsizetype countedOfPending_ = 0;  // bytes at the start of serin_ counted already
    int sender_ = -1;
    int destination_ = -1;
};
