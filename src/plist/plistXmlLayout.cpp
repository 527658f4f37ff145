#include "plist/plistXmlLayout.h"

#include <algorithm>
#include <climits>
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
    // A key line, its depth, and its value's start tag.
    struct KeyLine {
        QByteArrayView indent;
        int depth;
        qsizetype value = -1;
    };
    // A container's start tag, with the first tag inside it; or an end tag.
    struct Nesting {
        qsizetype at;
        bool open;
        // The indentation of its line, where only blanks or tags stand in
        // front of it there; null else.
        QByteArrayView line;
        char name;            // 'd'ict, 'a'rray, or '?' another
        bool counts;          // it opens, or closes what is open
        bool keyed = false;   // a key's value
        qsizetype firstInside = -1;
        bool leafInside = false;  // the first tag inside is a key or a leaf's
    };
    std::vector<KeyLine> keys;
    std::vector<Nesting> nesting;
    int depth = 0;
    int firstKey = -1;   // the depth of the first key
    int floor = 0;       // no end tag closes the top dict: 1 once it is open
    bool ended = false;  // past "</plist>": no key line of the document
    enum { None, AfterKey, AfterKeyEnd } wait = None;
    qsizetype opened = -1;  // the container whose first tag inside comes next
    bool afterKey = false;  // the tag before was a key's end tag
    // The blanks the line holding `pos` begins with; asked in the order of
    // the text, so that a long line costs one pass.
    qsizetype scanned = 0, lineBegin = 0, lead = 0;  // the line's blanks end at `lead`
    const auto lineIndent = [&](qsizetype pos) {
        for (; scanned < pos; ++scanned) {
            if (lineEnd(text[scanned]))
                lineBegin = lead = scanned + 1;
            else if (lead == scanned && blank(text[scanned]))
                lead = scanned + 1;
        }
        const qsizetype end = lead;
        if (end < pos) {
            // Something stands in front of it: a tag, or no line to go by.
            qsizetype before = pos;
            while (before > lineBegin && blank(text[before - 1]))
                --before;
            if (text[before - 1] != '>')
                return QByteArrayView();
        }
        return text.sliced(lineBegin, end - lineBegin);
    };
    const auto nameOf = [&](qsizetype at) {
        const QByteArrayView rest = text.sliced(at + (text[at + 1] == '/' ? 2 : 1));
        const auto is = [&](QByteArrayView name) {
            return rest.size() > name.size() && same(rest.first(name.size()), name) && !nameChar(rest[name.size()]);
        };
        return is("dict") ? 'd' : is("array") ? 'a' : '?';
    };
    for (qsizetype at = markup.nextTag(0); at >= 0; at = markup.nextTag(at + 1)) {
        const Tag tag = tagAt(text, at);
        if (tag == Tag::Other)
            continue;
        // The first tag inside a container, passing over a leaf's end tag
        // whose start tag is damaged.
        if (opened >= 0 && tag != Tag::KeyEnd && tag != Tag::LeafEnd) {
            nesting[size_t(opened)].firstInside = at;
            nesting[size_t(opened)].leafInside = tag == Tag::Key || tag == Tag::Value;
            opened = -1;
        }
        if (wait == AfterKeyEnd && (tag == Tag::Value || tag == Tag::Open))
            keys.back().value = at;
        const bool keyed = afterKey;
        afterKey = tag == Tag::KeyEnd;
        wait = wait == AfterKey && tag == Tag::KeyEnd ? AfterKeyEnd : None;
        switch (tag) {
        case Tag::Key:
            if (firstKey < 0)
                firstKey = depth;
            if (ended)
                break;
            if (const QByteArrayView indent = indentOf(text, at); !indent.isNull()) {
                keys.push_back({indent, depth});
                wait = AfterKey;
            }
            break;
        case Tag::Open:
            // The first container opened before any key is the top dict.
            if (depth == 0 && firstKey < 0)
                floor = 1;
            opened = qsizetype(nesting.size());
            nesting.push_back({at, true, lineIndent(at), nameOf(at), true, keyed});
            ++depth;
            break;
        case Tag::Close:
            // An end tag too many closes nothing (but may close a table by
            // the tags on its lines, below).
            nesting.push_back({at, false, lineIndent(at), nameOf(at), depth > floor});
            if (depth > floor)
                --depth;
            break;
        case Tag::PlistEnd: ended = true; break;
        default: break;
        }
    }

    // The top dict's depth. Where a container opened before any key, it is
    // the top dict, and its entries are the key lines least deep (a repeated
    // "<dict>" line or a table without its key line deciding nothing). Where
    // a key came first, either the top dict's line is lost (its keys stand
    // outside any container) or a stray key line stands in front of it: the
    // depth more key lines stand at, outside or one deeper, tells which.
    int topDepth = 0;
    if (floor > 0) {
        topDepth = INT_MAX;
        for (const KeyLine& k : keys)
            topDepth = std::min(topDepth, k.depth);
    } else {
        const auto outside = std::count_if(keys.begin(), keys.end(), [](const KeyLine& k) { return k.depth == 0; });
        const auto inside = std::count_if(keys.begin(), keys.end(), [](const KeyLine& k) { return k.depth == 1; });
        topDepth = inside > outside ? 1 : 0;
    }
    std::erase_if(keys, [&](const KeyLine& k) { return k.depth != topDepth; });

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

    // Each container tag matched with its end tag among the tags on lines
    // indented as its own: what stands deeper inside shows its levels, and
    // a tag lost there does not carry the end along. An end tag closes the
    // innermost start tag of its name among the few innermost, those inside
    // it left open; one that finds none closes nothing.
    constexpr size_t kReach = 3;
    std::vector<qsizetype> endOf(nesting.size(), -1);
    {
        std::map<QByteArray, std::vector<size_t>> open;
        for (size_t i = 0; i < nesting.size(); ++i) {
            const Nesting& n = nesting[i];
            if (n.line.isNull())
                continue;
            std::vector<size_t>& starts = open[n.line.toByteArray()];
            if (n.open) {
                starts.push_back(i);
                continue;
            }
            for (size_t k = starts.size(); k > 0 && k + kReach > starts.size(); --k) {
                const char name = nesting[starts[k - 1]].name;
                if (name == n.name || name == '?' || n.name == '?') {
                    endOf[starts[k - 1]] = qsizetype(i);
                    starts.resize(k - 1);
                    break;
                }
            }
        }
    }

    // The tables inside the top dict whose first key or value inside stands
    // first on its line at the top-level indentation. One that is a key's
    // value and finds no end runs to the text's end; one without a key that
    // finds none is no table.
    depth = 0;
    for (size_t i = 0; i < nesting.size(); ++i) {
        const Nesting& n = nesting[i];
        if (n.counts)
            depth += n.open ? 1 : -1;
        if (!n.open || depth <= topDepth || !n.leafInside)
            continue;
        const QByteArrayView inside = indentOf(text, n.firstInside);
        if (inside.isNull() || inside != layout.keyIndent)
            continue;
        if (endOf[i] < 0) {
            if (!n.keyed)
                continue;
            layout.flat.push_back({n.at, text.size()});
            break;
        }
        // Past the end tag's ">", or to where the next tag begins.
        qsizetype end = nesting[size_t(endOf[i])].at + 1;
        while (end < text.size() && text[end] != '<' && text[end - 1] != '>')
            ++end;
        layout.flat.push_back({n.at, end});
        i = size_t(endOf[i]);
        --depth;
    }
    return layout;
}

}  // namespace plistXml
