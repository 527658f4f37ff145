#include "plist/plistBinary.h"

#include <QChar>

#include <plist/plist.h>

#include <limits>
#include <memory>
#include <optional>

namespace {

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, PlistFree>;

bool fitsLength(const QByteArray& bytes)
{
    return bytes.size() <= qsizetype(std::numeric_limits<uint32_t>::max());
}

QByteArray protectLineEnds(const QByteArray& xml)
{
    QByteArray out;
    out.reserve(xml.size());
    bool inText = false;
    for (qsizetype i = 0; i < xml.size(); ++i) {
        const char c = xml[i];
        if (c == '<') {
            const QByteArrayView at = QByteArrayView(xml).sliced(i);
            inText = at.startsWith("<string>") || at.startsWith("<key>");
        } else if (inText && c == '\r') {
            out += "&#13;";
            continue;
        } else if (inText && c == '\n') {
            out += "&#10;";
            continue;
        }
        out += c;
    }
    return out;
}

// Big-endian unsigned of `size` bytes at `at`; nothing past `end`.
std::optional<quint64> readUnsigned(const QByteArray& b, qint64 at, qint64 size, qint64 end)
{
    if (at < 0 || size < 1 || size > 8 || at + size > end)
        return std::nullopt;
    quint64 n = 0;
    for (qint64 i = 0; i < size; ++i)
        n = (n << 8) | quint8(b[qsizetype(at + i)]);
    return n;
}

// libplist ends a string at a NUL and skips a lone UTF-16 surrogate, so a
// string starting with NUL would read as empty. XML can hold neither
// character, and our XML files read each as "?" with the rest of the text
// kept; the same here: in every string object of the file each NUL and
// each lone surrogate becomes "?" in its place, the same number of bytes,
// before libplist reads it. A file that does not hold together is left as
// it is, for libplist to judge.
QByteArray questionMarksInStrings(QByteArray b)
{
    constexpr qint64 TrailerSize = 32;
    const qint64 size = b.size();
    if (size < 8 + TrailerSize)
        return b;
    const qint64 objectsEnd = size - TrailerSize;
    const int offsetSize = quint8(b[qsizetype(objectsEnd + 6)]);
    const std::optional<quint64> count = readUnsigned(b, objectsEnd + 8, 8, size);
    const std::optional<quint64> table = readUnsigned(b, objectsEnd + 24, 8, size);
    if (!count || !table || offsetSize < 1 || offsetSize > 8 || *table > quint64(objectsEnd)
        || *count > quint64(objectsEnd - qint64(*table)) / quint64(offsetSize))
        return b;
    for (quint64 i = 0; i < *count; ++i) {
        const std::optional<quint64> offset =
            readUnsigned(b, qint64(*table) + qint64(i) * offsetSize, offsetSize, objectsEnd);
        if (!offset || *offset >= quint64(objectsEnd))
            continue;
        qint64 at = qint64(*offset);
        const quint8 marker = quint8(b[qsizetype(at++)]);
        const int type = marker >> 4;
        if (type != 0x5 && type != 0x6)  // ASCII, UTF-16
            continue;
        quint64 length = marker & 0x0F;
        if (length == 0x0F) {  // the length follows as an integer object
            if (at >= objectsEnd || quint8(b[qsizetype(at)]) >> 4 != 0x1)
                continue;
            const qint64 lengthSize = qint64(1) << (quint8(b[qsizetype(at)]) & 0x0F);
            const std::optional<quint64> n = readUnsigned(b, at + 1, lengthSize, objectsEnd);
            if (!n)
                continue;
            length = *n;
            at += 1 + lengthSize;
        }
        const quint64 unit = type == 0x6 ? 2 : 1;
        if (length > quint64(objectsEnd - at) / unit)
            continue;
        const qint64 end = at + qint64(length * unit);
        if (type == 0x5) {
            for (qint64 k = at; k < end; ++k)
                if (b[qsizetype(k)] == '\0')
                    b[qsizetype(k)] = '?';
            continue;
        }
        auto unitAt = [&](qint64 k) { return char16_t(quint8(b[qsizetype(k)]) << 8 | quint8(b[qsizetype(k + 1)])); };
        for (qint64 k = at; k < end; k += 2) {
            const char16_t u = unitAt(k);
            if (QChar::isHighSurrogate(u) && k + 2 < end && QChar::isLowSurrogate(unitAt(k + 2))) {
                k += 2;  // a pair: one character
                continue;
            }
            if (u == 0 || QChar::isSurrogate(u)) {
                b[qsizetype(k)] = '\0';
                b[qsizetype(k + 1)] = '?';
            }
        }
    }
    return b;
}

}  // namespace

namespace plistBinary {

bool looksBinary(const QByteArray& bytes)
{
    return bytes.size() >= 6 && bytes.first(6).compare("bplist", Qt::CaseInsensitive) == 0;
}

std::optional<QByteArray> toXml(const QByteArray& binary)
{
    if (!fitsLength(binary))
        return std::nullopt;
    const QByteArray whole = questionMarksInStrings(binary);
    plist_t root = nullptr;
    plist_from_bin(whole.constData(), uint32_t(whole.size()), &root);
    if (!root)
        return std::nullopt;
    const Node owner(root);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    if (!xml)
        return std::nullopt;
    QByteArray text(xml, qsizetype(length));
    plist_to_xml_free(xml);
    return protectLineEnds(text);
}

bool readsXml(const QByteArray& xml)
{
    if (!fitsLength(xml))
        return false;
    plist_t root = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &root);
    const Node owner(root);
    return root != nullptr;
}

std::optional<QByteArray> fromXml(const QByteArray& xml)
{
    if (!fitsLength(xml))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &root);
    if (!root)
        return std::nullopt;
    const Node owner(root);
    char* binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &binary, &length);
    if (!binary)
        return std::nullopt;
    QByteArray bytes(binary, qsizetype(length));
    plist_to_bin_free(binary);
    return bytes;
}

}  // namespace plistBinary
