#include "civ/FrameReceiver.h"

#include "civ/CIVFrame.h"
#include "platform/Ui.h"

#include <algorithm>
#include <optional>

namespace {

const char kEnd = static_cast<char>(civ::End);
const char kPreamble = static_cast<char>(civ::Preamble);
const char kCollision = static_cast<char>(civ::Collision);

}  // namespace

QString hexTextOf(const QByteArray& raw)
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(raw.size() * 3);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (i > 0)
            text.append(u' ');
        const auto b = static_cast<quint8>(raw[i]);
        text.append(QLatin1Char(digits[b >> 4]));
        text.append(QLatin1Char(digits[b & 0x0F]));
    }
    return text;
}

namespace {

// Where the destination byte of a frame (or of its start) stands: after
// leading FC bytes and the preamble, one lost FE put back. None when the
// bytes do not begin FE FE that way.
std::optional<qsizetype> destinationAt(const QByteArray& bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && bytes[at] == kCollision)
        ++at;
    if (bytes.size() - at < 2 || bytes[at] != kPreamble)
        return std::nullopt;
    return bytes[at + 1] == kPreamble ? at + 2 : at + 1;
}

}  // namespace

bool frameBody(QByteArray frame, QByteArray& raw, int* from, int* to)
{
    const std::optional<qsizetype> at = destinationAt(frame);
    if (!at)
        return false;
    // Destination, sender, ..., FD.
    const bool addressed = frame.size() > *at + 2;
    raw = frame.size() > *at + 3 ? frame.mid(*at + 2, frame.size() - *at - 3) : QByteArray();
    if (from)
        *from = addressed ? static_cast<quint8>(frame[*at + 1]) : -1;
    if (to)
        *to = addressed ? static_cast<quint8>(frame[*at]) : -1;
    return true;
}

FrameReceiver::FrameReceiver(QByteArray& serin, Port port, FrameHandler onFrame)
    : serin_(serin), port_(std::move(port)), onFrame_(std::move(onFrame))
{
}

void FrameReceiver::take(const QByteArray& data)
{
    if (discarding_) {
        const qsizetype end = data.indexOf(kEnd);
        if (end < 0)
            return;
        discarding_ = false;
        serin_.append(data.mid(end + 1));
        return;
    }
    serin_.append(data);
}

void FrameReceiver::communicationError()
{
    ui().beep();
    ui().messageBox(QStringLiteral("Communication Error !"));
}

void FrameReceiver::dataAvailable()
{
    take(port_.readAll());
    if (running_)
        return;
    running_ = true;
    for (;;) {
        const qsizetype end = serin_.indexOf(kEnd);
        if (end < 0) {
            if (serin_.size() > MaxPending) {
                serin_.clear();
                countedOfPending_ = 0;
                discarding_ = true;
                communicationError();
                continue;
            }
            if (port_.bytesAvailable() > 0) {
                take(port_.readAll());
                continue;
            }
            break;
        }
        const QByteArray frame = serin_.left(end + 1);
        serin_.remove(0, end + 1);
        const qsizetype counted = std::min(countedOfPending_, frame.size());
        countedOfPending_ = 0;
        if (frame.size() > MaxPending) {
            communicationError();
            continue;
        }
        QByteArray raw;
        int from = -1, to = -1;
        if (!frameBody(frame, raw, &from, &to)) {
            communicationError();
            continue;
        }
        if (civ::fromRadioToUs(from, to)) {
            ++fromRadioToUs_;
            bytesFromRadioToUs_ += static_cast<quint64>(frame.size() - counted);
        }
        const QString hexText = hexTextOf(raw);
        sender_ = from;
        destination_ = to;
        onFrame_(hexText, raw);
        sender_ = -1;
        destination_ = -1;
    }
    countPending();
    running_ = false;
}

void FrameReceiver::countPending()
{
    // Once its addresses are in, a frame still arriving counts byte by
    // byte: a long reply on a slow line is the radio talking before it is
    // whole. A frame that stops short counts nothing more.
    const std::optional<qsizetype> at = destinationAt(serin_);
    if (!at || serin_.size() <= *at + 1 || serin_.size() <= countedOfPending_)
        return;
    if (!civ::fromRadioToUs(static_cast<quint8>(serin_[*at + 1]), static_cast<quint8>(serin_[*at])))
        return;
    bytesFromRadioToUs_ += static_cast<quint64>(serin_.size() - countedOfPending_);
    countedOfPending_ = serin_.size();
}
