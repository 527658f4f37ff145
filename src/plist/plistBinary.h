#pragma once
// Binary property lists, converted in memory.
#include <QByteArray>

#include <optional>

namespace plistBinary {
// Whether the bytes begin like a binary property list ("bplist", any case).
bool looksBinary(const QByteArray& bytes);
// The XML text of a binary property list, line ends inside string and key
// texts written as character references so every value stays on its line;
// a NUL or a lone surrogate in a string or key is "?", the rest of the text
// kept, as XML files read them; nothing when the bytes cannot be read.
std::optional<QByteArray> toXml(const QByteArray& binary);
// The binary form of an XML property-list text; nothing when it cannot be
// converted.
std::optional<QByteArray> fromXml(const QByteArray& xml);
// Whether libplist reads an XML property-list text.
bool readsXml(const QByteArray& xml);
}  // namespace plistBinary
