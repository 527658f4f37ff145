#include "plist/plistBinary.h"

#include <plist/plist.h>

#include <limits>
#include <memory>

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
    plist_t root = nullptr;
    plist_from_bin(binary.constData(), uint32_t(binary.size()), &root);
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
