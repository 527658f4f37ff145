#include "plist/plistXmlLayout.h"

#include <algorithm>
#include <map>

namespace plistXml {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }
bool lineEnd(char c) { return c == '\r' || c == '\n'; }
bool nameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
        || c == '.' || c == '-' || uchar(c) >= 0x80;
}
bool same(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

enum class Tag : quint8 {
    Key,
    KeyEnd,
    Value,     // a leaf's start tag, or a container's that closes itself
    LeafEnd,
    Open,      // a container's start tag
    Close,     // a container's end tag
    PlistEnd,  // "</plist>": the document ends
    Other,     // no tag, or "<plist>"
};

// What the tag at `at` is, by its letters in any case. A dict and an array
// nest; so does an element of another name where it stands as a container
// does in the layout, alone on its line (a name damaged in one letter), but
// not where it stands as a leaf's tag does, beside its text.
Tag tagAt(QByteArrayView text, qsizetype at)
{
    qsizetype i = at + 1;
    const bool end = i < text.size() && text[i] == '/';
    if (end)
        ++i;
    const qsizetype from = i;
    while (i < text.size() && nameChar(text[i]))
        ++i;
    if (i == from)
        return Tag::Other;
    const QByteArrayView name = text.sliced(from, i - from);
    if (same(name, "plist"))
        return end ? Tag::PlistEnd : Tag::Other;
    if (same(name, "key"))
        return end ? Tag::KeyEnd : Tag::Key;
    for (const char* leaf : {"string", "integer", "real", "date", "data", "true", "false"})
        if (same(name, leaf))
            return end ? Tag::LeafEnd : Tag::Value;
    const bool container = same(name, "dict") || same(name, "array");
    if (end)
        return container || !indentOf(text, at).isNull() ? Tag::Close : Tag::Other;
    // A start tag ends at its ">", or where the next tag begins if cut short.
    while (i < text.size() && text[i] != '>' && text[i] != '<')
        ++i;
    if (i < text.size() && text[i] == '>' && text[i - 1] == '/')
        return Tag::Value;
    if (container)
        return Tag::Open;
    // Alone on its line.
    if (indentOf(text, at).isNull())
        return Tag::Other;
    qsizetype after = i < text.size() && text[i] == '>' ? i + 1 : i;
    while (after < text.size() && blank(text[after]))
        ++after;
    return after == text.size() || lineEnd(text[after]) ? Tag::Open : Tag::Other;
}

// The indentation most of `indents` share; the least where two tie.
QByteArray mostShared(const std::vector<QByteArrayView>& indents, const QByteArray& none)
{
    std::map<QByteArray, int> counts;
    for (const QByteArrayView indent : indents)
        ++counts[indent.toByteArray()];
    const QByteArray* best = nullptr;
    int most = 0;
    for (const auto& [indent, n] : counts) {
        const bool less = best && (indent.size() < best->size() || (indent.size() == best->size() && indent < *best));
        if (n > most || (n == most && less)) {
            best = &indent;
            most = n;
        }
    }
    return best ? *best : none;
}

}  // namespace

QByteArrayView indentOf(QByteArrayView text, qsizetype pos)
{
    // Back over blanks only: a line of any length costs its indentation.
    qsizetype begin = pos;
    while (begin > 0 && blank(text[begin - 1]))
        --begin;
    if (begin > 0 && !lineEnd(text[begin - 1]))
        return QByteArrayView();
    return text.sliced(begin, pos - begin);
}

const MarkupScan::Span* TopLayout::flatTableAt(qsizetype pos) const
{
    const auto after = std::upper_bound(flat.begin(), flat.end(), pos,
                                        [](qsizetype p, const MarkupScan::Span& s) { return p < s.begin; });
    if (after == flat.begin())
        return nullptr;
    const MarkupScan::Span& s = *(after - 1);
    return pos < s.end ? &s : nullptr;
}

TopLayout topLayout(QByteArrayView text, MarkupScan& markup)
{
    // A key line standing in the top dict, and its value's start tag.
    struct KeyLine {
        QByteArrayView indent;
        qsizetype value = -1;
    };
    // A container's start tag, with the first tag inside it; or an end tag
    // that closes one.
    struct Nesting {
        qsizetype at;
        bool open;
        qsizetype firstInside = -1;
        bool empty = false;  // the first tag inside is an end tag
    };
    std::vector<KeyLine> keys;
    std::vector<Nesting> nesting;
    int depth = 0;
    int topDepth = -1;   // the depth of the first key
    bool ended = false;  // past "</plist>": no key line of the document
    enum { None, AfterKey, AfterKeyEnd } wait = None;
    qsizetype opened = -1;  // the container whose first tag inside comes next
    for (qsizetype at = markup.nextTag(0); at >= 0; at = markup.nextTag(at + 1)) {
        const Tag tag = tagAt(text, at);
        if (tag == Tag::Other)
            continue;
        if (opened >= 0) {
            nesting[size_t(opened)].firstInside = at;
            nesting[size_t(opened)].empty =
                tag == Tag::Close || tag == Tag::KeyEnd || tag == Tag::LeafEnd || tag == Tag::PlistEnd;
            opened = -1;
        }
        if (wait == AfterKeyEnd && (tag == Tag::Value || tag == Tag::Open))
            keys.back().value = at;
        wait = wait == AfterKey && tag == Tag::KeyEnd ? AfterKeyEnd : None;
        switch (tag) {
        case Tag::Key:
            if (topDepth < 0)
                topDepth = std::max(depth, 1);
            if (depth <= topDepth && !ended) {
                if (const QByteArrayView indent = indentOf(text, at); !indent.isNull()) {
                    keys.push_back({indent});
                    wait = AfterKey;
                }
            }
            break;
        case Tag::Open:
            opened = qsizetype(nesting.size());
            nesting.push_back({at, true});
            ++depth;
            break;
        case Tag::Close:
            // The top dict stays open: an end tag too many closes nothing.
            if (depth > 1) {
                nesting.push_back({at, false});
                --depth;
            }
            break;
        case Tag::PlistEnd: ended = true; break;
        default: break;
        }
    }

    TopLayout layout;
    layout.shown = !keys.empty();
    std::vector<QByteArrayView> indents;
    for (const KeyLine& k : keys)
        indents.push_back(k.indent);
    layout.keyIndent = mostShared(indents, layout.keyIndent);
    indents.clear();
    for (const KeyLine& k : keys) {
        if (k.indent != layout.keyIndent || k.value < 0)
            continue;
        if (const QByteArrayView indent = indentOf(text, k.value); !indent.isNull())
            indents.push_back(indent);
    }
    layout.valueIndent = mostShared(indents, layout.keyIndent);

    // The tables inside the top dict whose first line inside stands at the
    // top-level indentation.
    depth = 0;
    qsizetype flatFrom = -1;
    int flatDepth = 0;
    for (const Nesting& n : nesting) {
        if (!n.open) {
            if (flatFrom >= 0 && depth == flatDepth) {
                // Past the end tag's ">", or to where the next tag begins.
                qsizetype end = n.at + 1;
                while (end < text.size() && text[end] != '<' && text[end - 1] != '>')
                    ++end;
                layout.flat.push_back({flatFrom, end});
                flatFrom = -1;
            }
            --depth;
            continue;
        }
        ++depth;
        if (depth <= topDepth || flatFrom >= 0 || n.firstInside < 0 || n.empty)
            continue;
        const QByteArrayView indent = indentOf(text, n.firstInside);
        if (!indent.isNull() && indent == layout.keyIndent) {
            flatFrom = n.at;
            flatDepth = depth;
        }
    }
    if (flatFrom >= 0)
        layout.flat.push_back({flatFrom, text.size()});
    return layout;
}

}  // namespace plistXml
