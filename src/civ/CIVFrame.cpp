#include "civ/CIVFrame.h"

#include <QList>

#include <algorithm>

QByteArray frameText(const QString& text, int width)
{
    QByteArray out;
    // By code point, so a character outside the basic plane is one "?".
    for (char32_t c : text.toUcs4())
        out.append(c >= 0x20 && c <= 0x7E ? static_cast<char>(c) : '?');
    if (width >= 0) {
        out.truncate(width);
        while (out.size() < width)
            out.append(' ');
    }
    return out;
}

CIVFrame::CIVFrame(quint8 command) { body_.append(static_cast<char>(command)); }

CIVFrame::CIVFrame(quint8 command, quint8 subCommand)
{
    body_.append(static_cast<char>(command));
    body_.append(static_cast<char>(subCommand));
}

CIVFrame& CIVFrame::byte(quint8 value)
{
    body_.append(static_cast<char>(value));
    return *this;
}

CIVFrame& CIVFrame::field(const QByteArray& codecBytes)
{
    if (codecBytes.isEmpty())
        refused_ = true;
    body_.append(codecBytes);
    return *this;
}

CIVFrame& CIVFrame::raw(const QByteArray& bytes)
{
    body_.append(bytes);
    return *this;
}

CIVFrame& CIVFrame::text(const QString& text, int width)
{
    body_.append(frameText(text, width));
    return *this;
}

QByteArray CIVFrame::bytes() const
{
    if (refused_)
        return {};
    QByteArray frame;
    frame.reserve(body_.size() + 5);
    frame.append(static_cast<char>(civ::Preamble));
    frame.append(static_cast<char>(civ::Preamble));
    frame.append(static_cast<char>(civ::RadioAddress));
    frame.append(static_cast<char>(civ::ControllerAddress));
    frame.append(body_);
    frame.append(static_cast<char>(civ::End));
    return frame;
}

namespace {
bool printable(quint8 b) { return b >= 0x20 && b <= 0x7E; }
}  // namespace

bool isFrameText(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return printable(quint8(c)); });
}
