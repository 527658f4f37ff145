#include "civ/FrameReceiver.h"

#include "civ/CIVFrame.h"
#include "platform/Ui.h"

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

bool frameBody(QByteArray frame, QByteArray& raw, int* from, int* to)
{
    qsizetype skip = 0;
    while (skip < frame.size() && frame[skip] == kCollision)
        ++skip;
    frame.remove(0, skip);
    if (frame.size() >= 2 && frame[0] == kPreamble && frame[1] != kPreamble)
        frame.prepend(kPreamble);
    if (frame.size() < 2 || frame[0] != kPreamble || frame[1] != kPreamble)
        return false;
    // Preamble, destination, sender, ..., FD.
    raw = frame.size() > 5 ? frame.mid(4, frame.size() - 5) : QByteArray();
    if (from)
        *from = frame.size() > 4 ? static_cast<quint8>(frame[3]) : -1;
    if (to)
        *to = frame.size() > 4 ? static_cast<quint8>(frame[2]) : -1;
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
        if (civ::fromRadioToUs(from, to))
            ++fromRadioToUs_;
        const QString hexText = hexTextOf(raw);
        sender_ = from;
        destination_ = to;
        onFrame_(hexText, raw);
        sender_ = -1;
        destination_ = -1;
    }
    running_ = false;
}
