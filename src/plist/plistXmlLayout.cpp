#include "plist/plistXmlLayout.h"

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <map>
#include <string_view>

namespace plistXml {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }
bool lineEnd(char c) { return c == '\r' || c == '\n'; }
bool nameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
        || c == '.' || c == '-' || uchar(c) >= 0x80;
}
bool same(QByteArrayView a, QByteArrayView b) { return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0; }
// The same length, and but one letter differs, in any case.
bool oneLetterOff(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    int differ = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differ += !same(a.sliced(i, 1), b.sliced(i, 1));
    return differ == 1;
}

enum class Tag : quint8 {
    Key,
    KeyEnd,
    Value,     // a leaf's start tag, or a container's that closes itself
    LeafEnd,
    Open,      // a container's start tag
    Close,     // a container's end tag
    PlistStart,  // "<plist>": the document begins
    PlistEnd,    // "</plist>": the document ends
    Other,       // no tag
};

// The element name of the tag at `at`.
QByteArrayView nameAt(QByteArrayView text, qsizetype at)
{
    qsizetype from = at + 1;
    if (from < text.size() && text[from] == '/')
        ++from;
    qsizetype i = from;
    while (i < text.size() && nameChar(text[i]))
        ++i;
    return text.sliced(from, i - from);
}

// The name of the tag at `at` as written, up to a blank, "/", ">" or "<":
// a damaged name keeps the letter that took a name letter's place. Read as
// far as a container's name goes and a letter or two more.
QByteArrayView writtenNameAt(QByteArrayView text, qsizetype at)
{
    qsizetype from = at + 1;
    if (from < text.size() && text[from] == '/')
        ++from;
    qsizetype i = from;
    // No further than one letter past the longest container name: only
    // those are compared with it.
    const auto ends = [](char c) { return blank(c) || lineEnd(c) || c == '/' || c == '>' || c == '<'; };
    while (i < text.size() && i - from <= qsizetype(sizeof("array")) && !ends(text[i]))
        ++i;
    return text.sliced(from, i - from);
}

// Three classifiers of tags stand side by side, each for its own question:
// expat's element names (plistXmlText.h) decide what a reading reads, by
// the exact names; the reader's keyTagAt finds where a key line may begin
// again after damage; tagAt, here, tells the layout what a tag looks like,
// by its letters in any case. A dict and an array nest; so does an element
// of another name where it stands as a container does in the layout, alone
// on its line (a name damaged in one letter), but not where it stands as a
// leaf's tag does, beside its text.
Tag tagAt(QByteArrayView text, qsizetype at)
{
    const bool end = at + 1 < text.size() && text[at + 1] == '/';
    const QByteArrayView name = nameAt(text, at);
    if (name.isEmpty())
        return Tag::Other;
    qsizetype i = name.data() - text.data() + name.size();
    if (same(name, "plist"))
        return end ? Tag::PlistEnd : Tag::PlistStart;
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

// --- The tags -----------------------------------------------------------------

// Kept small: a text holds many.
struct TagInfo {
    qsizetype at;
    // Its line's indentation, as an index into Tags::indents, where only
    // blanks or tags stand in front of it there; -1 else.
    qint32 line = -1;
    Tag tag = Tag::Other;
    bool first = false;    // only blanks stand in front of it on its line
    bool newLine = false;  // a line end stands between the tag before and it
    // In front of "<plist>", past "</plist>", or behind markup that never
    // closes: where XML reads no entry of the document.
    bool stray = false;
    bool outside = false;  // ... in front of "<plist>" or past "</plist>"
    bool array = false;    // an array's start or end tag
    bool dict = false;     // a dict's
    // The length of its element name, looked at once: a long name is
    // never read again per tag that pairs with it (the longest kept whole
    // is read again where asked).
    qint32 nameLength = 0;
};

struct Tags {
    std::vector<TagInfo> all;
    // Each distinct indentation once, so that a long one is never copied
    // or compared per tag.
    std::vector<QByteArrayView> indents;
    bool leftOpen = false;  // markup that never closes hides the tags after it
    qsizetype lastHidden = -1;  // where the last markup that hides text begins
    int documentStart = -1;     // the "<plist>" tag, or -1
    // Tag `i` stands in front of "<plist>", none of the document.
    bool inFront(size_t i) const { return documentStart >= 0 && int(i) < documentStart && all[i].outside; }
    // The steps every phase takes: bytes looked at to place a tag in its
    // line, and tags, key lines, containers and votes looked at; a few per
    // tag, whatever the text.
    mutable qint64 work = 0;
    int idOf(QByteArrayView indent) const
    {
        const auto found = std::find(indents.begin(), indents.end(), indent);
        return found == indents.end() ? -1 : int(found - indents.begin());
    }
};

// The element name of a tag found by scanTags, without reading it again.
QByteArrayView nameOf(QByteArrayView text, const TagInfo& t)
{
    if (t.nameLength == std::numeric_limits<qint32>::max())
        return nameAt(text, t.at);
    const qsizetype from = t.at + (t.at + 1 < text.size() && text[t.at + 1] == '/' ? 2 : 1);
    return text.sliced(from, t.nameLength);
}

// Every tag outside hidden markup, with its place in the lines, in one
// pass over the text.
Tags scanTags(QByteArrayView text, MarkupScan& markup)
{
    Tags tags;
    std::map<std::string_view, int> ids;
    const qsizetype leftOpen = markup.firstLeftOpen(0);
    tags.leftOpen = leftOpen >= 0;
    qsizetype scanned = 0, lineBegin = 0, lead = 0, lastLineEnd = -1;
    int lineId = -1;  // of the line beginning at lineBegin, once asked
    qsizetype before = -1;  // the tag before
    bool ended = false;
    int plistEnds = 0;
    for (qsizetype at = markup.nextTag(0); at >= 0; at = markup.nextTag(at + 1)) {
        const Tag tag = tagAt(text, at);
        if (tag == Tag::Other)
            continue;
        // The last line end before it, then the blanks its line begins with.
        const char* const data = text.data();
        qsizetype end = at;
        while (end > scanned && !lineEnd(data[end - 1]))
            --end;
        tags.work += at - end;
        if (end > scanned) {
            lineBegin = lead = end;
            lastLineEnd = end - 1;
            lineId = -1;
        }
        while (lead < at && lead >= scanned && blank(data[lead])) {
            ++lead;
            ++tags.work;
        }
        scanned = at;
        TagInfo info{at};
        info.tag = tag;
        const QByteArrayView name = nameAt(text, at);
        tags.work += name.size();
        info.nameLength = qint32(std::min<qsizetype>(name.size(), std::numeric_limits<qint32>::max()));
        info.array = (tag == Tag::Open || tag == Tag::Close) && same(name, "array");
        info.dict = (tag == Tag::Open || tag == Tag::Close) && same(name, "dict");
        info.first = lead == at;
        info.newLine = lastLineEnd > before;
        info.outside = ended;
        info.stray = ended || (leftOpen >= 0 && at > leftOpen);
        // Something stands in front of it: only tags count.
        qsizetype back = at;
        if (!info.first) {
            while (back > lead && blank(text[back - 1])) {
                --back;
                ++tags.work;
            }
        }
        if (info.first || text[back - 1] == '>') {
            if (lineId < 0) {
                const QByteArrayView indent = text.sliced(lineBegin, lead - lineBegin);
                const auto [it, added] =
                    ids.try_emplace(std::string_view(indent.data(), size_t(indent.size())), int(tags.indents.size()));
                if (added)
                    tags.indents.push_back(indent);
                lineId = it->second;
            }
            info.line = lineId;
        }
        tags.all.push_back(info);
        before = at;
        if (tag == Tag::PlistEnd) {
            ended = true;
            ++plistEnds;
        }
    }
    // A "</plist>" followed by key lines and then another "</plist>" stands
    // inside the document: an end tag that closes nothing (a stray line).
    bool keyAfter = false, strayEnd = false, last = true;
    // So does the last "</plist>" followed by key lines and values and then
    // a dict's end tag, the last tag: the top dict's, "</plist>" moved up in
    // front of the last entries.
    if (plistEnds > 0 && tags.all.back().tag == Tag::Close && tags.all.back().dict) {
        size_t i = tags.all.size() - 1;
        bool key = false;
        for (; i-- > 0 && tags.all[i].tag != Tag::PlistEnd;) {
            ++tags.work;
            const Tag tag = tags.all[i].tag;
            if (tag != Tag::Key && tag != Tag::KeyEnd && tag != Tag::Value && tag != Tag::LeafEnd)
                break;
            key = key || tag == Tag::Key;
        }
        if (key && i < tags.all.size() && tags.all[i].tag == Tag::PlistEnd) {
            tags.all[i].tag = Tag::Close;
            strayEnd = true;
        }
    }
    for (size_t i = plistEnds > 1 ? tags.all.size() : 0; i-- > 0;) {
        ++tags.work;
        TagInfo& t = tags.all[i];
        if (t.tag == Tag::Key) {
            keyAfter = keyAfter || !last;
        } else if (t.tag == Tag::PlistEnd) {
            if (keyAfter)
                t.tag = Tag::Close;
            strayEnd = strayEnd || keyAfter;
            last = false;
        }
    }
    if (strayEnd) {
        ended = false;
        for (TagInfo& t : tags.all) {
            ++tags.work;
            t.outside = ended;
            t.stray = ended || (leftOpen >= 0 && t.at > leftOpen);
            ended = ended || t.tag == Tag::PlistEnd;
        }
    }
    // An array's start tag first on its line right after "<plist>", before
    // the top dict's start tag (or a stray key line and then it), where the
    // arrays' start tags outnumber their end tags: a stray line, which
    // closes nowhere (no document begins with one). It is none of the
    // document.
    const auto begins = std::find_if(tags.all.begin(), tags.all.end(), [](const TagInfo& t) { return t.tag == Tag::PlistStart; });
    {
        const size_t at = size_t(begins - tags.all.begin());
        const auto tagIs = [&](size_t i, Tag tag) { return i < tags.all.size() && tags.all[i].tag == tag; };
        if (tagIs(at + 1, Tag::Open) && tags.all[at + 1].array && tags.all[at + 1].first
            && ((tagIs(at + 2, Tag::Open) && tags.all[at + 2].dict)
                || (tagIs(at + 2, Tag::Key) && tagIs(at + 3, Tag::KeyEnd) && tagIs(at + 4, Tag::Open)
                    && tags.all[at + 4].dict))) {
            qsizetype open = 0;
            for (const TagInfo& t : tags.all) {
                ++tags.work;
                open += t.array ? (t.tag == Tag::Open ? 1 : t.tag == Tag::Close ? -1 : 0) : 0;
            }
            if (open > 0)
                tags.all.erase(tags.all.begin() + qsizetype(at) + 1);  // `begins` stands before it, still valid
        }
    }
    // What stands in front of the document's start tag is none of it, but
    // where a dict's start tag stands there first of all the start tags (the
    // "<plist>" line moved down into the document; what stands in front of
    // that dict's, no start tag or key, stray lines).
    // That dict's start tag may stand past stray lines (no start tag, no
    // key; an array's start tag right before it: no document begins with
    // one; a key line first of all right before it, where lines show a
    // level and it stands at the line start, as the top dict's line does),
    // which are none of the document.
    const auto firstDict = std::find_if(tags.all.begin(), begins, [&](const TagInfo& t) {
        ++tags.work;
        const size_t i = size_t(&t - tags.all.data());
        const bool arrayBeforeDict = t.tag == Tag::Open && t.array && t.first
            && int(i) + 1 < begins - tags.all.begin() && tags.all[i + 1].tag == Tag::Open && tags.all[i + 1].dict;
        const bool keyBeforeDict = t.tag == Tag::Key && i == 0 && 2 < begins - tags.all.begin()
            && tags.all[1].tag == Tag::KeyEnd && tags.all[2].tag == Tag::Open && tags.all[2].dict
            && tags.all[2].first && tags.all[2].line >= 0 && tags.indents[size_t(tags.all[2].line)].isEmpty()
            && tags.indents.size() > 1;
        return (t.tag == Tag::Open && !arrayBeforeDict) || (t.tag == Tag::Key && !keyBeforeDict);
    });
    // Not where it is the only tag there (past those) and a dict's start tag
    // on a line indented less follows "<plist>" right away: the top dict's
    // own line, in its place; the one in front is a table's, moved up.
    const auto ownTopLine = [&] {
        if (begins != firstDict + 1 || begins + 1 == tags.all.end())
            return false;
        const TagInfo& front = *firstDict;
        const TagInfo& next = begins[1];
        return next.dict && next.tag == Tag::Open && front.line >= 0 && next.line >= 0
            && deeperIndent(tags.indents[size_t(front.line)], tags.indents[size_t(next.line)]);
    };
    // ... or where entries stand there first, then a dict's start tag at the
    // line start right in front of "<plist>": the top dict's line and the
    // "<plist>" line moved down past the first entries together; or, the top
    // dict's line lost, whole entries there first and then an indented key
    // line (lines show a level) right in front of "<plist>", its table's
    // start tag right after that on a line indented as the key line:
    // "<plist>" moved down alone.
    const auto movedPastEntries = [&] {
        if (begins == tags.all.end() || begins - tags.all.begin() < 2 || tags.all.front().tag != Tag::Key)
            return false;
        const TagInfo& d = begins[-1];
        // Not between a key and its value: a leaf value right after "<plist>".
        const bool withTop = d.tag == Tag::Open && d.dict && d.first && d.line >= 0
            && tags.indents[size_t(d.line)].isEmpty()
            && !(begins + 1 != tags.all.end() && begins[1].tag == Tag::Value);
        const bool alone = d.tag == Tag::KeyEnd && begins - tags.all.begin() >= 6 && begins + 1 != tags.all.end()
            && begins[1].tag == Tag::Open && (begins[1].dict || begins[1].array) && begins[1].first
            && begins[-2].tag == Tag::Key && begins[-2].first && begins[-2].line >= 0
            && begins[1].line == begins[-2].line && !tags.indents[size_t(begins[-2].line)].isEmpty()
            && begins[-3].tag == Tag::LeafEnd && begins[-4].tag == Tag::Value;
        return (withTop || alone) && std::all_of(tags.all.begin(), begins - 1, [&](const TagInfo& t) {
            ++tags.work;
            return t.tag == Tag::Key || t.tag == Tag::KeyEnd || t.tag == Tag::Value || t.tag == Tag::LeafEnd;
        });
    };
    // ... nor where a dict's start tag on a line indented no deeper than the
    // one in front, the only one there with key lines of no value only after
    // it, follows "<plist>" right away and the dicts' start tags outnumber
    // their end tags: the top dict's own line in its place, the one in front
    // a stray line that closes nowhere.
    const auto strayInFront = [&] {
        if (begins + 1 == tags.all.end() || std::any_of(firstDict + 1, begins, [&](const TagInfo& t) {
                ++tags.work;
                return t.dict && t.tag == Tag::Open;
            }))
            return false;
        const TagInfo& front = *firstDict;
        // Also past a stray key line right after "<plist>", where lines show
        // a level, or where the dict after it holds a key's dict holding a
        // key first, or a key's array holding such a dict first (no table
        // holds either), and ends right before "</plist>" (else it may be
        // the first table's, "<plist>" moved down, its end tag or entries
        // after it lost).
        const auto holdsTableToTheEnd = [&](std::vector<TagInfo>::const_iterator from) {
            qsizetype depth = 0;
            bool table = false;
            for (auto t = from; t != tags.all.end(); ++t) {
                ++tags.work;
                table = table
                    || (depth == 1 && t->tag == Tag::Open && t[-1].tag == Tag::KeyEnd && tags.all.end() - t > 2
                        && ((t->dict && t[1].tag == Tag::Key)
                            || (t->array && t[1].tag == Tag::Open && t[1].dict && t[2].tag == Tag::Key)));
                depth += t->tag == Tag::Open ? 1 : t->tag == Tag::Close ? -1 : 0;
                if (depth == 0)
                    return table && t + 1 != tags.all.end() && t[1].tag == Tag::PlistEnd;
            }
            return false;
        };
        const bool keyFirst = tags.all.end() - begins > 3 && begins[1].tag == Tag::Key && begins[2].tag == Tag::KeyEnd
            && (tags.indents.size() > 1 || holdsTableToTheEnd(begins + 3));
        // Key lines of no value stand between the one in front and "<plist>"
        // (where no entry stands there whole, the plist line moved down
        // past it), or that stray key line.
        const bool keysOnly = firstDict + 1 != begins && std::all_of(firstDict + 1, begins, [&](const TagInfo& t) {
            ++tags.work;
            return t.tag == Tag::Key || t.tag == Tag::KeyEnd;
        });
        if (!keysOnly && !keyFirst)
            return false;
        const TagInfo& next = begins[keyFirst ? 3 : 1];
        if (!next.dict || next.tag != Tag::Open || front.line < 0 || next.line < 0
            || deeperIndent(tags.indents[size_t(next.line)], tags.indents[size_t(front.line)]))
            return false;
        qsizetype open = 0;
        for (const TagInfo& t : tags.all) {
            ++tags.work;
            open += t.dict ? (t.tag == Tag::Open ? 1 : t.tag == Tag::Close ? -1 : 0) : 0;
        }
        return open > 0;
    };
    const bool movedDict = begins != tags.all.end() && firstDict != begins && firstDict->tag == Tag::Open
        && firstDict->dict && !ownTopLine() && !strayInFront();
    const bool moved = begins != tags.all.end() && begins != tags.all.begin() && (movedDict || movedPastEntries());
    for (auto t = tags.all.begin(); t != begins && begins != tags.all.end() && (!moved || (movedDict && t < firstDict));
         ++t)
        t->stray = t->outside = true;
    tags.documentStart = begins == tags.all.end() ? -1 : int(begins - tags.all.begin());
    // The scan has passed every tag: the hidden parts before the last are known.
    if (!markup.all().empty())
        tags.lastHidden = markup.all().back().begin;
    tags.lastHidden = std::max(tags.lastHidden, leftOpen);
    return tags;
}

// --- Nesting ------------------------------------------------------------------

// Each container's start tag matched with its end tag among the tags on lines
// indented as its own: what stands deeper inside shows its levels, and a tag
// lost there does not carry the end along. An end tag closes the innermost
// start tag of its own name among the three innermost, those inside it left
// open, unless it is a dict's or array's and the innermost one's name is one
// letter off its own (the start tag damaged in its name), which pair first, as
// do, on lines that show a level, an end tag of such a name and the dict or
// array standing innermost (the end tag damaged); a dict's or array's end tag
// that finds none closes one of the three innermost whose name is one letter
// off its own, else an element of another name standing innermost (a start
// tag damaged in its name) on lines that show a level; else it closes nothing.
// A container whose inside shows its levels has ended, its end tag lost, where
// a key line stands indented as its start tag's. What is left (a line indented
// otherwise than the other end's, or one that tells nothing) is matched by name
// by the nesting alone, and so is the first end tag after a dict's or array's
// start tag on a line indented as no end tag is that would pair by lines with a
// start tag before that one, where another of its name follows there. Only a
// key's table ends where its end tag is lost (also one past the top dict's
// line moved down between its key and its start tag, indented less than
// that): the top dict does not. Two dicts or two arrays whose ends so cross
// nest where their start tags stand on lines indented alike, or the inner
// one deeper, its end tag indented otherwise (below).
struct Ends {
    std::vector<int> endOf;  // of a start tag, its end tag
    // Where a table whose inside shows its levels ended, its end tag lost:
    // (the tag there, its start tag), in order.
    std::vector<std::pair<size_t, size_t>> lost;
    std::vector<bool> lostEnd;      // of a start tag: it is in `lost`
    // Of a start tag: what it holds first (past stray end tags of no
    // container) stands first on a line indented otherwise.
    std::vector<bool> showsLevels;
    std::vector<bool> keyInside;    // of a start tag: a key comes first inside, so looked for
    // Of a start tag whose end is found: a key stands in it directly, by
    // the pairs of ends.
    std::vector<bool> holdsKey;
    // ... and a dict that holds a key stands in it directly: an array of
    // such dicts.
    std::vector<bool> holdsKeyedDict;
    // Counted up to each tag, the dicts' and arrays' start tags whose end is
    // never found and inside which a key comes first, but for one first in
    // a dict and an array's right before a key (stray lines).
    std::vector<int> unended;
    // Of each end tag, the start tag it closes, or -1.
    std::vector<int> startOf;
};
// The tag `i`, moved back past leaves' end tags.
size_t pastLeafEnds(const Tags& tags, size_t i)
{
    for (; i > 0 && tags.all[i - 1].tag == Tag::LeafEnd; --i)
        ++tags.work;
    return i;
}

// Whether a tag for which `match` holds stands directly in the container
// from `start` to its end tag `end`, those inside it passed over whole (by
// `endOf`, the end tags known so far).
template <class Match>
bool directlyIn(const Tags& tags, const std::vector<int>& endOf, size_t start, size_t end, Match match)
{
    for (size_t i = start + 1; i < end; ++i) {
        ++tags.work;
        if (tags.all[i].tag == Tag::Open && endOf[i] > int(i))
            i = size_t(endOf[i]);  // a container inside it, whole
        else if (match(i))
            return true;
    }
    return false;
}

// Whether the container from `start` to its end tag `end` holds no
// container but keys' (a value of no key may stand there, its key line
// moved away), each whole (passed over by its known end tag).
bool holdsKeysContainersOnly(const Tags& tags, const Ends& ends, size_t start, size_t end)
{
    for (size_t i = start + 1; i < end; ++i) {
        ++tags.work;
        const Tag tag = tags.all[i].tag;
        if (tag == Tag::Close)
            return false;
        if (tag == Tag::Open) {
            if (ends.endOf[i] <= int(i) || tags.all[i - 1].tag != Tag::KeyEnd)
                return false;
            i = size_t(ends.endOf[i]);
        }
    }
    return true;
}

// Whether the tag `i` comes right after a key's leaf value, past leaves'
// end tags.
bool afterKeysValue(const Tags& tags, size_t i)
{
    i = pastLeafEnds(tags, i);
    return i > 1 && tags.all[i - 1].tag == Tag::Value && tags.all[i - 2].tag == Tag::KeyEnd;
}

Ends matchEnds(QByteArrayView text, const Tags& tags)
{
    Ends e;
    e.showsLevels.resize(tags.all.size());
    e.keyInside.resize(tags.all.size());
    e.lostEnd.resize(tags.all.size());
    std::vector<bool> keyed(tags.all.size());
    // Of each indentation: whether an end tag stands on a line so indented,
    // and whether a dict's, an array's comes after the one looked at; of an
    // end tag, whether one of its name comes after it there.
    std::vector<bool> endsThere(tags.indents.size());
    std::vector<std::array<bool, 2>> seen(tags.indents.size());
    std::vector<bool> endAfter(tags.all.size());
    int inside = -1;  // the first tag after this one, but a key's or leaf's end tag
    // Whether tag `inner` stands on a line indented deeper than tag `outer`.
    const auto deeperLine = [&](size_t inner, size_t outer) {
        return tags.all[inner].line >= 0 && tags.all[outer].line >= 0
            && deeperIndent(tags.indents[size_t(tags.all[inner].line)], tags.indents[size_t(tags.all[outer].line)]);
    };
    for (size_t i = tags.all.size(); i-- > 0;) {
        ++tags.work;
        const TagInfo& t = tags.all[i];
        if (t.tag == Tag::Close && t.line >= 0) {
            endsThere[size_t(t.line)] = true;
            if (t.dict || t.array) {
                bool& later = seen[size_t(t.line)][t.array ? 1 : 0];
                endAfter[i] = later;
                later = true;
            }
        }
        if (t.tag == Tag::Open && inside >= 0) {
            // What it holds first, past stray end tags of no container.
            size_t first = size_t(inside);
            while (tags.all[first].tag == Tag::Close && !tags.all[first].dict && !tags.all[first].array) {
                ++tags.work;
                for (++first; first < tags.all.size()
                     && (tags.all[first].tag == Tag::KeyEnd || tags.all[first].tag == Tag::LeafEnd);
                     ++first)
                    ++tags.work;
                if (first == tags.all.size()) {
                    first = size_t(inside);
                    break;
                }
            }
            e.showsLevels[i] = tags.all[first].first && tags.all[first].line != t.line;
            e.keyInside[i] = tags.all[first].tag == Tag::Key;
        }
        if (t.tag != Tag::KeyEnd && t.tag != Tag::LeafEnd)
            inside = int(i);
        // A key's (its key's end tag damaged or not). Past the top dict's
        // line moved down between a key and its table's start tag,
        // indented less than that; or a dict's right
        // after a key's value, or first in a dict whose line is indented
        // less, holding first a line indented deeper, its key line lost.
        const bool inDict = i > 0 && tags.all[i - 1].tag == Tag::Open && tags.all[i - 1].dict && deeperLine(i, i - 1);
        keyed[i] = (i > 0 && (tags.all[i - 1].tag == Tag::KeyEnd || tags.all[i - 1].tag == Tag::Key))
            || (t.tag == Tag::Open && t.dict && afterKeysValue(tags, i))
            || (t.tag == Tag::Open && t.dict && inDict && i + 1 < tags.all.size() && tags.all[i + 1].first
                && deeperLine(i + 1, i))
            || (i > 1 && inDict && tags.all[i - 2].tag == Tag::KeyEnd);
    }
    std::vector<int>& endOf = e.endOf;
    endOf.assign(tags.all.size(), -1);
    std::vector<bool> done(tags.all.size());  // matched, or ended with its end tag lost
    std::vector<size_t> outsideArrays;  // arrays paired with an end tag past "</plist>"
    const auto pair = [&](std::vector<size_t>& starts, size_t k, size_t end) {
        endOf[starts[k]] = int(end);
        if (tags.all[end].outside && tags.all[starts[k]].array)
            outsideArrays.push_back(starts[k]);
        done[starts[k]] = done[end] = true;
        starts.resize(k);
    };
    const auto container = [](QByteArrayView name) { return same(name, "dict") || same(name, "array"); };
    constexpr size_t kReach = 3;  // an end tag closes one of the three innermost start tags
    // A dict's or array's end tag and the innermost start tag whose name
    // differs from its in one letter are a pair (the start tag damaged in
    // its name, also by a sign that ends the name XML reads). `byLine`,
    // where the lines show a level (with no indentation every line stands
    // alike): so are a dict's or array's start tag
    // standing innermost on lines indented as an end tag whose name differs
    // from its in one letter (the end tag damaged), and a dict's or array's
    // end tag that finds no start tag of its name and an element of another
    // name standing innermost there.
    const auto close = [&](std::vector<size_t>& starts, size_t end, bool byLine) {
        const QByteArrayView name = nameOf(text, tags.all[end]);
        // Only the pairing by lines asks: a line that tells nothing has none.
        const bool levels = byLine && !tags.indents[size_t(tags.all[end].line)].isEmpty();
        if (!starts.empty()) {
            const QByteArrayView innermost = nameOf(text, tags.all[starts.back()]);
            const QByteArrayView written = writtenNameAt(text, tags.all[starts.back()].at);
            if ((container(name) && oneLetterOff(name, written))
                || ((container(name) || (levels && container(innermost))) && oneLetterOff(name, innermost)))
                return pair(starts, starts.size() - 1, end);
        }
        for (size_t k = starts.size(); k > 0 && k + kReach > starts.size(); --k) {
            ++tags.work;
            if (same(nameOf(text, tags.all[starts[k - 1]]), name))
                return pair(starts, k - 1, end);
        }
        // ... else, a dict's or array's end tag, one of them whose name is
        // one letter off its own.
        if (container(name)) {
            for (size_t k = starts.size(); k > 0 && k + kReach > starts.size(); --k) {
                ++tags.work;
                const QByteArrayView other = nameOf(text, tags.all[starts[k - 1]]);
                const QByteArrayView written = writtenNameAt(text, tags.all[starts[k - 1]].at);
                if (!container(other) && (oneLetterOff(name, other) || oneLetterOff(name, written)))
                    return pair(starts, k - 1, end);
            }
        }
        if (levels && !starts.empty() && container(name)
            && !container(nameOf(text, tags.all[starts.back()])))
            pair(starts, starts.size() - 1, end);
    };
    // Where no line shows a level, an array's end tag while a dict that
    // begins with a key (a row) is the innermost start tag, the next
    // container tags after it that dict's
    // end tag and another dict's start tag or an array's end tag: a stray
    // line inside an array of dicts, which closes nothing.
    const auto strayArrayEnd = [&](const std::vector<size_t>& starts, size_t end) {
        const TagInfo& t = tags.all[end];
        if (!t.array || !tags.indents[size_t(t.line)].isEmpty() || starts.empty() || !tags.all[starts.back()].dict
            || starts.back() + 1 >= end || tags.all[starts.back() + 1].tag != Tag::Key)
            return false;
        // The next container tag from `from` on, or the text's end.
        const auto nextContainer = [&](size_t from) {
            for (; from < tags.all.size() && tags.all[from].tag != Tag::Open && tags.all[from].tag != Tag::Close;
                 ++from)
                ++tags.work;
            return from;
        };
        const size_t first = nextContainer(end + 1);
        if (first >= tags.all.size() || tags.all[first].tag != Tag::Close || !tags.all[first].dict)
            return false;
        const size_t second = nextContainer(first + 1);
        return second < tags.all.size()
            && ((tags.all[second].tag == Tag::Open && tags.all[second].dict)
                || (tags.all[second].tag == Tag::Close && tags.all[second].array));
    };
    // A dict's start tag of no key right before a dict's end tag that ends
    // the document ("</plist>" next), inside another dict on lines so
    // indented: a stray line, which holds nothing; the end tag is that
    // dict's.
    const auto strayDictAtEnd = [&](const std::vector<size_t>& starts, size_t end) {
        const TagInfo& t = tags.all[end];
        return t.dict && starts.size() >= 2 && starts.back() + 1 == end && tags.all[end - 1].dict
            && !(end > 1 && tags.all[end - 2].tag == Tag::KeyEnd) && tags.all[starts[starts.size() - 2]].dict
            && end + 1 < tags.all.size() && tags.all[end + 1].tag == Tag::PlistEnd;
    };
    // A dict's or array's start tag on a line indented as no end tag is
    // (one line indented otherwise) finds its end by the nesting alone: the
    // first end tag of its name after it that would pair by lines with a
    // start tag before it is left to that, where another end tag of that
    // name follows on lines so indented (for that start tag).
    // ... or, a key's whose key line stands at the line start (no line
    // showing a level), where that end tag stands there too, "</plist>"
    // right after it: its own end tag lost (not damaged in its name), it
    // takes the last one.
    std::vector<std::array<int, 2>> damagedEnds;
    const auto endsAtLineStart = [&](size_t start, size_t end) {
        const auto atLineStart = [&](const TagInfo& t) {
            return t.first && t.line >= 0 && tags.indents[size_t(t.line)].isEmpty();
        };
        if (start < 2 || tags.all[start - 1].tag != Tag::KeyEnd || tags.all[start - 2].tag != Tag::Key
            || !atLineStart(tags.all[start - 2]) || !atLineStart(tags.all[end]) || end + 1 >= tags.all.size()
            || tags.all[end + 1].tag != Tag::PlistEnd)
            return false;
        // Counted once, where first asked: of each tag, the end tags before
        // it whose name is one letter off a dict's, an array's.
        if (damagedEnds.empty()) {
            damagedEnds.resize(tags.all.size() + 1);
            for (size_t i = 0; i < tags.all.size(); ++i) {
                ++tags.work;
                const QByteArrayView name = nameOf(text, tags.all[i]);
                const bool closes = tags.all[i].tag == Tag::Close;
                damagedEnds[i + 1] = damagedEnds[i];
                damagedEnds[i + 1][0] += closes && oneLetterOff(name, "dict") ? 1 : 0;
                damagedEnds[i + 1][1] += closes && oneLetterOff(name, "array") ? 1 : 0;
            }
        }
        const size_t kind = tags.all[start].array ? 1 : 0;
        return damagedEnds[end][kind] == damagedEnds[start + 1][kind];
    };
    std::vector<size_t> aside[2];  // such dicts, arrays
    std::vector<std::vector<size_t>> open(tags.indents.size());
    for (size_t i = 0; i < tags.all.size(); ++i) {
        ++tags.work;
        const TagInfo& t = tags.all[i];
        // A start tag in front of "<plist>" holds nothing of the document.
        if (t.line < 0 || tags.inFront(i))
            continue;
        if ((t.dict || t.array) && (t.tag == Tag::Open || t.tag == Tag::Close)) {
            std::vector<size_t>& mine = aside[t.array ? 1 : 0];
            if (t.tag == Tag::Open && !endsThere[size_t(t.line)]) {
                mine.push_back(i);
            } else if (t.tag == Tag::Close && !mine.empty() && (endAfter[i] || endsAtLineStart(mine.back(), i))) {
                // Where the pairing by lines would take one: among the innermost.
                const std::vector<size_t>& starts = open[size_t(t.line)];
                const auto reach = starts.rbegin() + std::min<std::ptrdiff_t>(kReach, std::ssize(starts));
                const auto inner = std::find_if(starts.rbegin(), reach, [&](size_t s) {
                    return tags.all[s].dict == t.dict && tags.all[s].array == t.array;
                });
                tags.work += inner - starts.rbegin();
                if (inner != reach && *inner < mine.back()) {
                    mine.pop_back();
                    continue;
                }
            }
        }
        std::vector<size_t>& starts = open[size_t(t.line)];
        // Not where no line shows a level: there one key line indented is
        // damage, not a table's level.
        if (t.tag == Tag::Key && t.first && !tags.indents[size_t(t.line)].isEmpty()) {
            while (!starts.empty() && e.showsLevels[starts.back()] && keyed[starts.back()]) {
                ++tags.work;
                done[starts.back()] = true;
                e.lost.emplace_back(i, starts.back());
                e.lostEnd[starts.back()] = true;
                starts.pop_back();
            }
        }
        if (t.tag == Tag::Open)
            starts.push_back(i);
        else if (t.tag == Tag::Close && strayDictAtEnd(starts, i))
            pair(starts, starts.size() - 2, i);
        else if (t.tag == Tag::Close && !strayArrayEnd(starts, i))
            close(starts, i, true);
    }
    std::vector<size_t> left;
    for (size_t i = 0; i < tags.all.size(); ++i) {
        ++tags.work;
        if (done[i] || tags.inFront(i))
            continue;
        if (tags.all[i].tag == Tag::Open)
            left.push_back(i);
        else if (tags.all[i].tag == Tag::Close)
            close(left, i, false);
    }
    // An array's end tag past "</plist>", moved out of the document, is
    // not its own where a key stands in that array (an array holds none):
    // its end is lost. Outer ones first, each walk passing over the arrays
    // inside it whole: a tag is looked at once.
    for (auto it = outsideArrays.rbegin(); it != outsideArrays.rend(); ++it) {
        const size_t i = *it;
        ++tags.work;
        if (endOf[i] >= 0 && tags.all[size_t(endOf[i])].outside
            && directlyIn(tags, endOf, i, size_t(endOf[i]), [&](size_t j) { return tags.all[j].tag == Tag::Key; }))
            endOf[i] = -1;
    }
    e.holdsKey.resize(tags.all.size());
    e.holdsKeyedDict.resize(tags.all.size());
    e.unended.resize(tags.all.size() + 1);
    std::vector<size_t> in;
    std::vector<int> parent(tags.all.size(), -1);
    std::vector<int> startAt(tags.all.size(), -1);  // of an end tag, the start tag it closes, as found
    for (size_t i = 0; i < tags.all.size(); ++i) {
        ++tags.work;
        while (!in.empty() && size_t(endOf[in.back()]) < i) {
            ++tags.work;
            const size_t done = in.back();
            in.pop_back();
            if (e.holdsKey[done] && parent[done] >= 0 && same(nameOf(text, tags.all[done]), "dict"))
                e.holdsKeyedDict[size_t(parent[done])] = true;
        }
        // Two dicts or two arrays whose ends cross, their start tags on
        // lines indented alike, the inner one showing its levels and the
        // outer one's end tag on a line indented deeper than its start tag
        // (paired by the nesting alone, the inner one by its line), or the
        // inner one's start tag indented deeper than the outer one's and its
        // end tag otherwise than its own (moved out, the outer one's end tag
        // taken by its line): they nest, the outer one taking the later end
        // tag.
        if (const int s = startAt[i]; s >= 0 && !in.empty() && int(in.back()) > s && endOf[in.back()] > int(i)) {
            const size_t inner = in.back();
            const TagInfo& a = tags.all[inner];
            const TagInfo& b = tags.all[size_t(s)];
            if (a.dict == b.dict && a.array == b.array && a.first && b.first && a.line >= 0
                && ((a.line == b.line && e.showsLevels[inner] && deeperLine(i, size_t(s)))
                    || (deeperLine(inner, size_t(s)) && tags.all[size_t(endOf[inner])].line != a.line))) {
                endOf[size_t(s)] = endOf[inner];
                startAt[size_t(endOf[inner])] = s;
                endOf[inner] = int(i);
            }
        }
        const TagInfo& t = tags.all[i];
        if (t.tag == Tag::Key && !in.empty()) {
            e.holdsKey[in.back()] = true;
        } else if (t.tag == Tag::Open && endOf[i] >= 0) {
            startAt[size_t(endOf[i])] = int(i);
            parent[i] = in.empty() ? -1 : int(in.back());
            in.push_back(i);
        }
        const bool firstIn = i > 0 && tags.all[i - 1].tag == Tag::Open && tags.all[i - 1].dict;
        // An array's start tag right before a key (which no array holds) is
        // a stray line.
        const bool strayArray = t.array && i + 1 < tags.all.size() && tags.all[i + 1].tag == Tag::Key;
        const bool unended = t.tag == Tag::Open && (t.dict || t.array) && !firstIn && !strayArray && endOf[i] < 0
            && !e.lostEnd[i] && e.keyInside[i];
        e.unended[i + 1] = e.unended[i] + (unended ? 1 : 0);
    }
    e.startOf.assign(tags.all.size(), -1);
    tags.work += qint64(tags.all.size());
    for (size_t i = 0; i < tags.all.size(); ++i)
        if (endOf[i] >= 0)
            e.startOf[size_t(endOf[i])] = int(i);
    return e;
}

// Whether the document ends after the end tag `end` (below).
bool endsDocument(const Tags& tags, const Ends& ends, size_t end, int most = 1);

// The first tag from `from` on past entries of leaf values and keys' tables,
// each passed over whole, and where `endTags`, end tags but a dict's that
// closes nothing; the text's end where none.
size_t pastEntries(const Tags& tags, const Ends& ends, size_t from, bool endTags)
{
    size_t i = from;
    for (; i < tags.all.size(); ++i) {
        ++tags.work;
        const TagInfo& t = tags.all[i];
        if (t.tag == Tag::Open && ends.endOf[i] > int(i) && i > 0 && tags.all[i - 1].tag == Tag::KeyEnd) {
            i = size_t(ends.endOf[i]);  // a key's table, whole
            continue;
        }
        const bool passed = t.tag == Tag::Key || t.tag == Tag::KeyEnd || t.tag == Tag::Value || t.tag == Tag::LeafEnd
            || (endTags && t.tag == Tag::Close && !(t.dict && ends.startOf[i] < 0));
        if (!passed)
            break;
    }
    return i;
}

struct KeyLine {
    size_t tag;
    int depth;
    int value = -1;  // the tag of its value, where a value follows its key
    // No value follows it, but the next key line is deeper and an end tag
    // comes before the next key line indented as it: its table's start tag
    // is lost.
    bool tableLost = false;
    // ... the end tag that ended its wait, where one did: the table ends there.
    int tableEnd = -1;
    // Its value stands on its line or as indented as it (the writer's
    // layout), or its table's start tag is lost.
    bool ownLevel = false;
    // Deeper than an end tag that closes nothing right after it, after a key
    // line indented as that end tag (or, that end tag indented, first of
    // all): inside a table whose key line and start tag are both lost.
    bool inLostTable = false;
    // ... and another end tag that closes nothing follows that table's: the
    // top dict's, its line lost.
    bool topEndAfter = false;
    int container = -1;  // the start tag of the container it stands in, or -1
    // A stray key end tag stands between it and its value: its line is
    // damaged, and tells no depth.
    bool strayKeyEnd = false;
};

struct Container {
    size_t tag;
    int depth;             // of what stands inside it
    bool keyed;            // belongs to the key before it
    int keyLine = -1;      // ... whose line's indentation, where it stands first on its line
    // The first tag inside, passing over a leaf's end tag whose start is
    // damaged and an end tag that closes nothing.
    int firstInside = -1;
    bool leafInside = false;  // ... a key or a leaf's
    bool movedTop = false;    // the top dict's line, after a key
    bool inArray = false;     // an element of a key's array, which belongs to no key
};

struct Nesting {
    std::vector<KeyLine> all;   // key lines standing first on their lines
    std::vector<KeyLine> keys;  // the top-level candidates among them
    std::vector<Container> containers;
    int top = -1;      // the top dict's start tag, where one is taken for it
    int topDepth = 0;  // of the top dict's entries
    bool keyFirst = false;  // a key came before any container
    bool tableLost = false;  // a key line's table lost its start tag
    int movedInto = -1;  // the container the top dict's line moved down into, or -1
    // ... where that is the first container, before any key: a table whose
    // key line is lost, or -1.
    int topLineIn = -1;
};

// The containers open at a point of the walk, each opened and closed once:
// the innermost one, and those inside one whose end is not known, are
// found without looking through the others.
class OpenContainers {
public:
    OpenContainers(size_t tags, qint64& work) : seq_(tags, -1), deepens_(tags), work_(work) {}
    bool isOpen(size_t start) const { return seq_[start] >= 0; }
    int depth() const { return depth_; }
    void open(size_t start, bool loose)
    {
        seq_[start] = next_++;
        stack_.push_back(start);
        if (loose)
            loose_.push_back(start);
    }
    // It adds a level to what stands inside it.
    void deepen(size_t start)
    {
        deepens_[start] = true;
        ++depth_;
    }
    void close(size_t start)
    {
        if (!isOpen(start))
            return;
        seq_[start] = -1;
        if (deepens_[start])
            --depth_;
    }
    // Closes `start`, and with it the loose ones inside it.
    void closeWithLoose(size_t start)
    {
        const int at = seq_[start];
        while (!loose_.empty() && (!isOpen(loose_.back()) || seq_[loose_.back()] > at)) {
            ++work_;
            close(loose_.back());
            loose_.pop_back();
        }
        close(start);
    }
    // The innermost open container, or -1.
    int innermost()
    {
        while (!stack_.empty() && !isOpen(stack_.back())) {
            ++work_;
            stack_.pop_back();
        }
        return stack_.empty() ? -1 : int(stack_.back());
    }

private:
    std::vector<int> seq_;  // of an open start tag, its place in the order opened; -1 else
    std::vector<bool> deepens_;
    std::vector<size_t> stack_;  // in the order opened; closed ones dropped from the end as found
    std::vector<size_t> loose_;  // ... of those closed with the one they stand in
    int next_ = 0;
    int depth_ = 0;
    qint64& work_;
};

// The walk: the depth of every key line and container, counted by the
// containers whose both ends show (`endOf`): a start tag whose end never
// comes, or an end tag that closes nothing, is damage and nests nothing. A
// start tag whose line tells nothing (more than blanks in front of it), or
// a key's table whose inside shows its levels and begins with a key, nests
// until its end is found, or an end tag that closes nothing else comes. A
// container that belongs to no key and does not show its levels (a stray
// "<dict>" line among the entries) adds no depth to what it holds. The
// first container opened before any key is the top dict, and no end tag
// closes it. Where a key came first, either the top dict's line is lost, or
// a stray key line stands in front of it: `keyInFront` takes the first
// container opened outside any other for the top dict all the same. A key's
// value is the first tag after it but end tags (a stray one between).
Nesting walk(const Tags& tags, const Ends& ends, bool keyInFront)
{
    const std::vector<int>& endOf = ends.endOf;
    const std::vector<bool>& lostEnd = ends.lostEnd;
    Nesting n;
    int& top = n.top;
    OpenContainers open(tags.all.size(), tags.work);
    const std::vector<int>& startOf = ends.startOf;
    // An array's start tag lost after its key: its elements follow one
    // another from the one taken for the key's value up to an array's end
    // tag that closes nothing. All but that first are elements.
    std::vector<bool> lostArrayElement(tags.all.size());
    for (size_t e = 1; e < tags.all.size(); ++e) {
        ++tags.work;
        if (tags.all[e].tag != Tag::Close || startOf[e] >= 0 || !tags.all[e].array)
            continue;
        std::vector<size_t> chain;
        size_t j = e - 1;
        while (tags.all[j].tag == Tag::Close && startOf[j] >= 0) {
            ++tags.work;
            chain.push_back(size_t(startOf[j]));
            if (startOf[j] == 0)
                break;
            j = size_t(startOf[j]) - 1;
        }
        if (chain.size() > 1 && tags.all[j].tag == Tag::KeyEnd)
            for (size_t c = 0; c + 1 < chain.size(); ++c)
                lostArrayElement[chain[c]] = true;
    }
    size_t lost = 0;  // the next container of ends.lost
    // Whether the line of the start tag `inner` is indented deeper than that
    // of `outer`, an open container or -1; where a line tells nothing, so.
    const auto deeper = [&](size_t inner, int outer) {
        if (outer < 0 || tags.all[inner].line < 0 || tags.all[size_t(outer)].line < 0)
            return true;
        return deeperIndent(tags.indents[size_t(tags.all[inner].line)], tags.indents[size_t(tags.all[size_t(outer)].line)]);
    };
    // The dict's start tag that the start tag `c` holds on a line indented
    // less than its own, whose end tag, past `c`'s, ends the document; -1
    // where none.
    const auto topLineInside = [&](size_t c) {
        const TagInfo& s = tags.all[c];
        if (endOf[c] < 0 || s.line < 0 || tags.indents[size_t(s.line)].isEmpty())
            return -1;
        for (size_t j = c + 1; j < size_t(endOf[c]); ++j) {
            ++tags.work;
            const TagInfo& d = tags.all[j];
            if (d.tag == Tag::Open && d.dict && d.line >= 0 && endOf[j] > endOf[c]
                && deeperIndent(tags.indents[size_t(s.line)], tags.indents[size_t(d.line)])
                && endsDocument(tags, ends, size_t(endOf[j])))
                return int(j);
        }
        return -1;
    };
    bool topLineLooked = false;
    int topLineAt = -1;  // that dict, in the first container outside any other
    bool anyKey = false;
    bool plistSeen = false;
    int keyLine = -1;  // of the last key, where it stands first on its line
    enum { None, AfterKey, AfterKeyEnd } wait = None;
    int opened = -1;  // the container just opened, while nothing stands inside it yet
    bool afterKey = false;
    bool movedSeen = false;  // a container was taken for the top dict's line, moved
    std::vector<bool> keyedArray(tags.all.size());  // of a start tag: an array that belongs to a key
    std::vector<bool> element(tags.all.size());     // ... an element of one
    // Of an end tag: it closed, with the container it ends, a key's array
    // inside it whose own end tag comes later (the array's start tag moved
    // into its first element): what follows it is the array's next element.
    std::vector<bool> cutArray(tags.all.size());
    for (size_t i = 0; i < tags.all.size(); ++i) {
        ++tags.work;
        const TagInfo& t = tags.all[i];
        for (; lost < ends.lost.size() && ends.lost[lost].first == i; ++lost)
            if (int(ends.lost[lost].second) != top)
                open.close(ends.lost[lost].second);
        // A start tag in front of "<plist>" is none of the document's.
        if (t.tag == Tag::Open && tags.inFront(i))
            continue;
        // Past an end tag that closes nothing or a start tag whose end never
        // comes (a stray line first inside; a dict's or array's only in a
        // dict, where an element never stands), and the
        // "<plist>" line moved down into the document.
        const bool plistMoved = t.tag == Tag::PlistStart && i > 0 && !tags.all[i - 1].outside;
        const bool strayFirst = opened >= 0 && t.tag == Tag::Open && endOf[i] < 0 && !lostEnd[i]
            && (!(t.dict || t.array) || tags.all[n.containers[size_t(opened)].tag].dict);
        // Where a key came first, a dict's start tag inside a container,
        // standing less deep than that container's, whose end tag ends the
        // document: the top dict's line moved down into a table. It nests
        // nothing.
        const int around = t.tag == Tag::Open ? open.innermost() : -1;
        const bool topMovedIn = t.dict && around >= 0 && top < 0 && anyKey && !movedSeen && t.line >= 0
            && tags.all[size_t(around)].line >= 0 && endOf[i] >= 0
            && deeperIndent(tags.indents[size_t(tags.all[size_t(around)].line)], tags.indents[size_t(t.line)])
            && endsDocument(tags, ends, size_t(endOf[i]));
        if (opened >= 0 && t.tag != Tag::KeyEnd && t.tag != Tag::LeafEnd && !(t.tag == Tag::Close && startOf[i] < 0)
            && !plistMoved && !strayFirst && !topMovedIn) {
            Container& c = n.containers[size_t(opened)];
            c.firstInside = int(i);
            c.leafInside = t.tag == Tag::Key || t.tag == Tag::Value;
            if (open.innermost() == int(c.tag) && (c.keyed || ends.showsLevels[c.tag] || int(c.tag) == top)
                && !c.movedTop)
                open.deepen(c.tag);
            opened = -1;
        }
        // Where a key came first and no container is open, a dict's start
        // tag right after a key, indented less than its key line, whose end
        // tag ends the document, holding an end tag that closes nothing
        // indented as the key line, a key line so indented right after it:
        // the top dict's line moved down behind the key (in place of its
        // table's start tag, whose end tag that is), no value of it.
        const auto entryAfterTable = [&] {
            for (size_t j = i + 1; j + 1 < size_t(endOf[i]); ++j) {
                ++tags.work;
                const TagInfo& e = tags.all[j];
                const TagInfo& next = tags.all[j + 1];
                if (e.tag == Tag::Close && startOf[j] < 0 && e.first && e.line == keyLine && next.tag == Tag::Key
                    && next.first && next.line == keyLine)
                    return true;
            }
            return false;
        };
        // Where lines show a level, the tag `j` first on a line indented as
        // the key line before it.
        const auto atKeyLine = [&](size_t j) {
            return keyLine >= 0 && !tags.indents[size_t(keyLine)].isEmpty() && j < tags.all.size()
                && tags.all[j].first && tags.all[j].line == keyLine;
        };
        // A dict's start tag holding first a leaf value so standing: no dict
        // of that key (a dict begins with a key).
        const bool valueFirstAtKeyLine = t.tag == Tag::Open && t.dict && atKeyLine(i + 1)
            && tags.all[i + 1].tag == Tag::Value;
        // So is such a one right after the first key; where no line shows
        // a level, one holding first a leaf value, the key line, the start
        // tag and the value all at the line start, whose end tag ends the
        // document past end tags that close nothing or stands behind
        // markup that never closes.
        const auto endsPastStrayEnds = [&] {
            size_t next = size_t(endOf[i]) + 1;
            for (; next < tags.all.size() && tags.all[next].tag == Tag::Close && startOf[next] < 0; ++next)
                ++tags.work;
            return next == tags.all.size() || tags.all[next].tag == Tag::PlistEnd;
        };
        const bool valueFirstUnindented = t.tag == Tag::Open && t.dict && t.first && keyLine >= 0
            && tags.indents[size_t(keyLine)].isEmpty() && t.line == keyLine && i + 1 < tags.all.size()
            && tags.all[i + 1].tag == Tag::Value && tags.all[i + 1].first && tags.all[i + 1].line == keyLine
            && endOf[i] >= 0
            && (endsPastStrayEnds() || (tags.all[size_t(endOf[i])].stray && !tags.all[size_t(endOf[i])].outside));
        // Where no line shows a level, one after entries, holding first a
        // key and then a key's dict holding a key first (no table holds
        // one; none of them holding another tag first), whose end tag ends
        // the document.
        const auto holdsTableUnindented = [&] {
            if (n.all.size() < 2 || t.line < 0 || t.line != keyLine || !tags.indents[size_t(keyLine)].isEmpty()
                || endOf[i] < 0 || i + 1 >= tags.all.size() || tags.all[i + 1].tag != Tag::Key
                || !endsDocument(tags, ends, size_t(endOf[i])))
                return false;
            for (size_t j = i + 1; j < size_t(endOf[i]); ++j) {
                ++tags.work;
                if (tags.all[j].tag != Tag::Open)
                    continue;
                if (endOf[j] < int(j))
                    return false;  // its inside is not known
                if (tags.all[j].dict && tags.all[j - 1].tag == Tag::KeyEnd) {
                    if (tags.all[j + 1].tag == Tag::Key)
                        return true;
                    if (j + 1 != size_t(endOf[j]))
                        return false;  // no dict begins so: a line moved into it
                }
                j = size_t(endOf[j]);
            }
            return false;
        };
        const bool topBehindKey = t.tag == Tag::Open && t.dict && afterKey && top < 0 && anyKey && !movedSeen
            && open.innermost() < 0
            && ((n.all.size() == 1 && (valueFirstAtKeyLine || valueFirstUnindented))
                || (t.line >= 0 && keyLine >= 0 && endOf[i] >= 0
                    && deeperIndent(tags.indents[size_t(keyLine)], tags.indents[size_t(t.line)])
                    && endsDocument(tags, ends, size_t(endOf[i])) && entryAfterTable())
                || holdsTableUnindented());
        // Where only the top dict is open, its end never found, a dict's
        // start tag right after a key, indented less than its key line,
        // whose end tag ends the document, holding first a key line indented
        // as that key's: the top dict's line again, the key a stray line in
        // front of it. It nests nothing, no value of the key.
        const bool topAgain = t.tag == Tag::Open && t.dict && afterKey && top >= 0 && open.innermost() == top
            && endOf[size_t(top)] < 0 && t.line >= 0 && keyLine >= 0 && endOf[i] >= 0
            && deeperIndent(tags.indents[size_t(keyLine)], tags.indents[size_t(t.line)]) && atKeyLine(i + 1)
            && tags.all[i + 1].tag == Tag::Key && endsDocument(tags, ends, size_t(endOf[i]));
        // Such a one right after a key, its line deeper than the key's: a
        // stray line between the key and its value. It nests nothing. So
        // does an array's start tag right after a key, holding such a value
        // and then a key line indented as the key's (an array holds no key):
        // moved up from a later key.
        const bool arrayHoldingKey = t.tag == Tag::Open && t.array && atKeyLine(i + 1) && atKeyLine(i + 3)
            && tags.all[i + 1].tag == Tag::Value && tags.all[i + 2].tag == Tag::LeafEnd
            && tags.all[i + 3].tag == Tag::Key;
        // So does a dict's or array's start tag right after a key whose
        // end never comes, on a line indented less than the key's, before a
        // start tag on a line indented as the key's: the key's value, after
        // a stray line.
        const bool lessBeforeValue = t.tag == Tag::Open && (t.dict || t.array) && endOf[i] < 0 && !lostEnd[i]
            && t.line >= 0 && keyLine >= 0 && atKeyLine(i + 1) && tags.all[i + 1].tag == Tag::Open
            && deeperIndent(tags.indents[size_t(keyLine)], tags.indents[size_t(t.line)]);
        const bool strayBeforeValue = wait == AfterKeyEnd
            && ((valueFirstAtKeyLine && t.line >= 0
                 && deeperIndent(tags.indents[size_t(t.line)], tags.indents[size_t(keyLine)]))
                || arrayHoldingKey || lessBeforeValue);
        if (wait == AfterKeyEnd && (t.tag == Tag::Value || t.tag == Tag::Open) && !topBehindKey && !topAgain
            && !strayBeforeValue)
            n.all.back().value = int(i);
        const bool keyed = afterKey && !topBehindKey && !topAgain && !strayBeforeValue;
        bool nests = false;  // an Open that nests
        // Where a key came first and no container is open, a leaf's end tag
        // right after the key's, on a line after the key's with text in
        // front of it there: the key's value, its start tag damaged. What
        // comes next is none of the key's (the top dict's line, moved).
        const bool damagedValue = top < 0 && open.innermost() < 0 && t.tag == Tag::LeafEnd && t.newLine && !t.first
            && i > 0 && tags.all[i - 1].tag == Tag::KeyEnd;
        if (wait == AfterKey && t.tag == Tag::KeyEnd)
            wait = AfterKeyEnd;
        else if (wait == AfterKeyEnd && t.tag == Tag::KeyEnd)
            n.all.back().strayKeyEnd = true;  // its value may still follow
        else if (damagedValue
                 || !(wait == AfterKeyEnd && (t.tag == Tag::LeafEnd || t.tag == Tag::Close || strayBeforeValue)))
            wait = None;
        switch (t.tag) {
        case Tag::Key:
            // One in front of "<plist>" is none of the document.
            anyKey = anyKey || !t.stray || plistSeen;
            keyLine = t.first ? t.line : -1;
            if (t.first) {
                n.all.push_back({i, open.depth()});
                n.all.back().container = open.innermost();
                wait = AfterKey;
            }
            break;
        case Tag::Open: {
            if (topMovedIn)
                n.movedInto = around;
            const bool outside = open.innermost() < 0;
            // Where no key came first, the first container outside any other
            // holding a dict's start tag on a line indented less than its own,
            // whose end tag ends the document: the top dict's line moved down
            // into a table whose key line is lost. That table nests nothing.
            // Looked for in the first one only.
            bool topInside = false;
            if (top < 0 && outside && !anyKey && !topLineLooked) {
                topLineLooked = true;
                topLineAt = topLineInside(i);
                topInside = topLineAt >= 0;
                if (topInside)
                    n.topLineIn = int(i);
            }
            if (top < 0 && outside && (!anyKey || keyInFront) && !topInside && int(i) >= topLineAt)
                top = int(i);
            n.keyFirst = n.keyFirst || (top < 0 && outside && anyKey);
            if (!strayFirst && !topMovedIn)
                opened = int(n.containers.size());
            n.containers.push_back({i, open.depth() + 1, keyed, keyed ? keyLine : -1});
            // Where a key came first, a container of no key outside any
            // other is the top dict's line, moved: it adds no level. The
            // first such only: there is one top dict.
            // Not one indented as the key line before it whose inside shows
            // its levels: a table's line, its key line lost.
            n.containers.back().movedTop = !keyed && top < 0 && outside && anyKey && !movedSeen
                && !(ends.showsLevels[i] && t.line >= 0 && t.line == keyLine);
            movedSeen = movedSeen || n.containers.back().movedTop;
            // An element of a key's array: inside it, or, where the array's
            // end is lost, right after its start tag or another element, or
            // right after the end tag of the container its start tag moved
            // into.
            const int parent = open.innermost();
            const bool inArray = lostArrayElement[i]
                || (parent >= 0 && tags.all[size_t(parent)].array
                    && (keyedArray[size_t(parent)] || (endOf[size_t(parent)] >= 0 && !ends.holdsKey[size_t(parent)])))
                || (i > 0 && keyedArray[i - 1])
                || (i > 0 && tags.all[i - 1].tag == Tag::Close && startOf[i - 1] >= 0 && element[size_t(startOf[i - 1])])
                || (i > 0 && cutArray[i - 1]);
            n.containers.back().inArray = element[i] = inArray;
            keyedArray[i] = t.array && keyed;
            // Closed with the one it stands in: a container whose end is
            // not known, one of no key, or one whose line is indented no
            // deeper than that one's (a stray line whose end tag, were it its
            // own, would cross that one's).
            // A table whose end is lost nests where its inside shows its
            // levels and a key comes first: also one right after a key's
            // value, its key line lost.
            // Also one right after a key's value whose end is lost, holding
            // first the top dict's line moved down into it (a dict's start
            // tag on a line indented less, whose end tag ends the document)
            // and then a key line deeper than its own.
            const auto topLineFirst = [&] {
                if (!t.dict || i + 2 >= tags.all.size() || !afterKeysValue(tags, i))
                    return false;
                const TagInfo& d = tags.all[i + 1];
                return d.tag == Tag::Open && d.dict && d.line >= 0 && t.line >= 0 && endOf[i + 1] >= 0
                    && deeperIndent(tags.indents[size_t(t.line)], tags.indents[size_t(d.line)])
                    && endsDocument(tags, ends, size_t(endOf[i + 1])) && tags.all[i + 2].tag == Tag::Key
                    && tags.all[i + 2].first && tags.all[i + 2].line >= 0
                    && deeperIndent(tags.indents[size_t(tags.all[i + 2].line)], tags.indents[size_t(t.line)]);
            };
            nests = !topMovedIn && !strayBeforeValue && !topInside && !topAgain
                && (top == int(i) || endOf[i] >= 0 || lostEnd[i] || t.line < 0
                    || ((keyed || afterKeysValue(tags, i)) && ends.showsLevels[i] && ends.keyInside[i])
                    || (top < 0 && anyKey && !movedSeen && topLineFirst()));
            movedSeen = movedSeen || topMovedIn;
            if (nests)
                open.open(i, (endOf[i] < 0 || !keyed || !deeper(i, open.innermost())) && top != int(i));
            break;
        }
        case Tag::Close: {
            // An end tag too many closes nothing, and none the top dict.
            const int start = startOf[i];
            if (start >= 0 && start != top && open.isOpen(size_t(start))) {
                const int inner = open.innermost();
                cutArray[i] = inner > start && keyedArray[size_t(inner)] && endOf[size_t(inner)] > int(i);
                open.closeWithLoose(size_t(start));
            } else if (start < 0) {
                const int inner = open.innermost();
                if (inner >= 0 && inner != top && endOf[size_t(inner)] < 0 && !lostEnd[size_t(inner)])
                    open.close(size_t(inner));
            }
            break;
        }
        case Tag::PlistStart: plistSeen = true; break;
        default: break;
        }
        // A container belongs to the key before it (its end tag damaged or
        // not), past stray end tags and start tags that nest nothing, and
        // past the "<plist>" line moved down into the document; not past a
        // value whose start tag is damaged.
        if (t.tag == Tag::KeyEnd || t.tag == Tag::Key)
            afterKey = true;
        else if (damagedValue
                 || !(t.tag == Tag::LeafEnd || t.tag == Tag::Close || (t.tag == Tag::Open && !nests) || plistMoved))
            afterKey = false;
    }
    return n;
}

// Whether the document ends after the end tag `end`: "</plist>" or nothing
// follows it but stray key lines and values, no more than `most` keys with
// their values, and start tags whose end never comes (the top dict's line,
// moved). A table is followed by entries, or by its container's end tag.
bool endsDocument(const Tags& tags, const Ends& ends, size_t end, int most)
{
    size_t next = end + 1;
    int entries = 0;
    for (; next < tags.all.size(); ++next) {
        ++tags.work;
        const Tag tag = tags.all[next].tag;
        if (tag == Tag::Value && tags.all[next - 1].tag == Tag::KeyEnd && ++entries > most)
            break;
        if (tag != Tag::Value && tag != Tag::LeafEnd && tag != Tag::Key && tag != Tag::KeyEnd
            && !(tag == Tag::Open && ends.endOf[next] < 0 && !ends.lostEnd[next]))
            break;
    }
    return next == tags.all.size() || tags.all[next].tag == Tag::PlistEnd;
}

// What follows each key line: its value, on its line or as indented as it;
// or, where no value follows, deeper key lines and then an end tag indented
// no deeper than it, before the next key line indented as it, or whole
// deeper entries and then that key line (its table's start tag lost): not
// the end tag of a container begun before the key line after which the
// document ends, the top dict's, unless it stands shallower than the key
// line (the table's end tag lost too; one as deep is a stray key line
// among the entries) or on a line indented otherwise than that
// container's start tag (the table's own end tag, the top dict's lost).
// Whether any key line's table lost its start tag (or also its key line).
bool followKeys(const Tags& tags, const Ends& ends, std::vector<KeyLine>& keys)
{
    const std::vector<int>& startOf = ends.startOf;
    // The key lines waiting for an end tag, by the length of their
    // indentation: an end tag ends the wait of those indented as deep as it
    // or deeper, each once; the next key line indented as one ends its wait.
    std::vector<bool> endFollows(keys.size());
    // ... or the next key line indented as it, no end tag between: its
    // table's end tag lost too. That key line, or -1.
    std::vector<int> nextSame(keys.size(), -1);
    bool anyLost = false;
    std::multimap<qsizetype, size_t> waiting;
    std::vector<std::multimap<qsizetype, size_t>::iterator> waits(keys.size(), waiting.end());
    std::vector<int> lastAt(tags.indents.size(), -1);
    // End tags first on their lines that close nothing, but one as deep as
    // the key line before it or deeper (the end tag of that key's container,
    // its start tag lost; a stray line among a table's rows).
    std::vector<size_t> strayEnds;
    for (size_t i = 0, k = 0; i < tags.all.size(); ++i) {
        ++tags.work;
        const TagInfo& t = tags.all[i];
        if (k < keys.size() && keys[k].tag == i) {
            int& last = lastAt[size_t(t.line)];
            if (last >= 0 && waits[size_t(last)] != waiting.end()) {
                waiting.erase(waits[size_t(last)]);
                waits[size_t(last)] = waiting.end();
                nextSame[size_t(last)] = int(k);
            }
            last = int(k);
            waits[k] = waiting.emplace(tags.indents[size_t(t.line)].size(), k);
            ++k;
        } else if (t.tag == Tag::Close && t.line >= 0) {
            const int keyBefore = k > 0 ? tags.all[keys[k - 1].tag].line : -1;
            if (startOf[i] < 0 && t.first
                && !(keyBefore >= 0
                     && (t.line == keyBefore
                         || deeperIndent(tags.indents[size_t(t.line)], tags.indents[size_t(keyBefore)]))))
                strayEnds.push_back(i);
            int documentEnds = -1;  // asked once per end tag
            const auto endsTheDocument = [&] {
                if (documentEnds < 0)
                    documentEnds = endsDocument(tags, ends, i) ? 1 : 0;
                return documentEnds == 1;
            };
            for (auto w = waiting.lower_bound(tags.indents[size_t(t.line)].size()); w != waiting.end();) {
                ++tags.work;
                const size_t key = w->second;
                if (startOf[i] < 0 || size_t(startOf[i]) > keys[key].tag
                    || tags.all[size_t(startOf[i])].line != t.line || !endsTheDocument()
                    || w->first > tags.indents[size_t(t.line)].size()) {
                    endFollows[key] = true;
                    keys[key].tableEnd = int(i);
                    waits[key] = waiting.end();
                    w = waiting.erase(w);
                } else {
                    ++w;
                }
            }
        }
    }
    // From the last: whether a key line's table lost its start tag depends
    // on the key lines after it.
    std::vector<int> ownUpTo(keys.size() + 1);  // counted from each key line on: those in the writer's layout
    // Where a key line stands in no container (the top dict's line lost),
    // the document's start tag stands for it.
    const int document = tags.documentStart;
    for (size_t k = keys.size(); k-- > 0;) {
        ++tags.work;
        KeyLine& key = keys[k];
        const TagInfo& t = tags.all[key.tag];
        if (key.value >= 0) {
            const TagInfo& v = tags.all[size_t(key.value)];
            key.ownLevel = !v.newLine || (v.first && v.line == t.line);
        } else if (k + 1 < keys.size()) {
            const QByteArrayView here = tags.indents[size_t(t.line)];
            const QByteArrayView next = tags.indents[size_t(tags.all[keys[k + 1].tag].line)];
            // Where the next key line indented as it ends the wait, the
            // table's end tag lost too: only where it stands deeper than
            // its container's start tag, or the document's where it stands
            // in none (not a stray key line among the entries), and every
            // key line between has its value in the writer's layout, the
            // first right after it (not entries indented deeper after a key
            // whose value is damaged), and they are more than one (one
            // alone is a top-level key line indented otherwise).
            const int in = key.container >= 0 || document < 0 || size_t(document) > key.tag ? key.container : document;
            const int same = nextSame[k];
            const size_t after = keys[k + 1].tag;
            const bool nextRightAfter =
                after == key.tag + 1 || (after == key.tag + 2 && tags.all[key.tag + 1].tag == Tag::KeyEnd);
            const bool wholeTable = same > int(k) + 2 && nextRightAfter && in >= 0
                && tags.all[size_t(in)].line >= 0 && deeperIndent(here, tags.indents[size_t(tags.all[size_t(in)].line)])
                && ownUpTo[k + 1] - ownUpTo[size_t(same)] == same - int(k) - 1;
            // Not in a row of an array of dicts (a dict right after an
            // array's start tag or another dict's end tag) where the deeper
            // key line's value is a leaf first on a line indented as this
            // one: a stray key line between the key and its value.
            const KeyLine& deeper = keys[k + 1];
            const TagInfo* v = deeper.value >= 0 ? &tags.all[size_t(deeper.value)] : nullptr;
            const TagInfo* before = key.container > 0 ? &tags.all[size_t(key.container) - 1] : nullptr;
            const bool row = before && tags.all[size_t(key.container)].dict
                && ((before->tag == Tag::Open && before->array) || (before->tag == Tag::Close && before->dict));
            const bool strayNext = row && v && v->tag == Tag::Value && v->newLine && v->first && v->line >= 0
                && tags.indents[size_t(v->line)] == here;
            key.tableLost = key.ownLevel = deeperIndent(next, here) && ((endFollows[k] && !strayNext) || wholeTable);
            anyLost = anyLost || key.tableLost;
        }
        ownUpTo[k] = ownUpTo[k + 1] + ((key.value >= 0 || key.tableLost) && key.ownLevel ? 1 : 0);
    }
    // The key lines right before an end tag that closes nothing, deeper
    // than it and after a key line indented as it or less (or, that end tag
    // indented, first of all), all at one depth: a
    // table whose key line and start tag are lost holds them. Each key line
    // is looked at once.
    size_t k = keys.size();
    for (size_t e = strayEnds.size(); e-- > 0;) {
        const size_t end = strayEnds[e];
        const size_t before = e > 0 ? strayEnds[e - 1] : 0;
        for (; k > 0 && keys[k - 1].tag > end; --k)
            ++tags.work;
        const QByteArrayView at = tags.indents[size_t(tags.all[end].line)];
        size_t first = k;
        for (; first > 0 && keys[first - 1].tag > before && keys[first - 1].depth == keys[k - 1].depth
               && deeperIndent(tags.indents[size_t(tags.all[keys[first - 1].tag].line)], at);
             --first)
            ++tags.work;
        // Or the first key lines of all, the end tag indented (not the top
        // dict's, its line lost): the first entry's table.
        if (first < k
            && ((first > 0 && keys[first - 1].depth == keys[k - 1].depth
                 && (tags.indents[size_t(tags.all[keys[first - 1].tag].line)] == at
                     || deeperIndent(at, tags.indents[size_t(tags.all[keys[first - 1].tag].line)])))
                || (first == 0 && !at.isEmpty()))) {
            // The top dict's end tag after it closes nothing either, or
            // closes a dict's start tag among that table's lines, the top
            // dict's line moved down into it, and ends the document.
            const size_t next = end + 1;
            const int movedTop = next < tags.all.size() && tags.all[next].tag == Tag::Close ? ends.startOf[next] : -1;
            const bool topEnd = e + 1 < strayEnds.size()
                || (movedTop >= 0 && size_t(movedTop) > keys[first].tag && size_t(movedTop) < end
                    && tags.all[size_t(movedTop)].dict && endsDocument(tags, ends, next));
            for (size_t j = first; j < k; ++j) {
                keys[j].inLostTable = true;
                keys[j].topEndAfter = topEnd;
            }
            anyLost = true;
        }
        k = first;
    }
    return anyLost;
}


// Whether the container at `start` may be the top dict: its end is not
// known, or the document ends after it (also right after end tags that
// close nothing right after it, of another name where lines show a level
// or it holds a leaf value first (the top dict's line moved down between a
// key and its value), or on lines indented deeper than its start tag: stray
// lines), past
// entries of leaf values (its end tag moved up; holding a value first,
// after an end tag of its name that closes nothing; where its inside shows
// its levels, after the last end tag of its name on a line indented as it,
// also moved up into a table).
bool mayBeTheTopDict(QByteArrayView text, const Tags& tags, const Ends& ends, size_t start)
{
    const int end = ends.endOf[start];
    if (end < 0)
        return true;
    const TagInfo& s = tags.all[start];
    size_t past = size_t(end);
    while (past + 1 < tags.all.size() && tags.all[past + 1].tag == Tag::Close && ends.startOf[past + 1] < 0
           && (((tags.indents.size() > 1 || (start + 1 < tags.all.size() && tags.all[start + 1].tag == Tag::Value))
                && !same(nameOf(text, tags.all[past + 1]), nameOf(text, s)))
               || (s.line >= 0 && tags.all[past + 1].line >= 0
                   && deeperIndent(tags.indents[size_t(tags.all[past + 1].line)], tags.indents[size_t(s.line)])))) {
        ++tags.work;
        ++past;
    }
    if (endsDocument(tags, ends, size_t(end), INT_MAX) || (past > size_t(end) && endsDocument(tags, ends, past, 0)))
        return true;
    // ... or right after a key line that stands first in the document (a
    // stray one in front of the top dict), where it holds no container but
    // keys': after end tags of any name that close nothing, or one begun
    // inside it (its end tag moved down).
    if (start >= 3 && tags.all[start - 1].tag == Tag::KeyEnd && tags.all[start - 2].tag == Tag::Key
        && tags.all[start - 3].tag == Tag::PlistStart && holdsKeysContainersOnly(tags, ends, start, size_t(end))) {
        size_t stray = size_t(end);
        while (stray + 1 < tags.all.size() && tags.all[stray + 1].tag == Tag::Close
               && (ends.startOf[stray + 1] < 0 || ends.startOf[stray + 1] > int(start))) {
            ++tags.work;
            ++stray;
        }
        if (stray > size_t(end) && endsDocument(tags, ends, stray, 0))
            return true;
    }
    // ... or, holding a value first (no key's table, then), after an end
    // tag of its name that closes nothing, past entries of leaf values and
    // keys' tables, each passed over whole (its end tag taken by a table
    // whose start tag is lost).
    // So, right after a key line that stands first in the document (a
    // stray one in front of the top dict), where it holds a key line right
    // before another, its key line without its value: a table whose start
    // tag is lost took its end tag.
    const auto keyWithoutValue = [&] {
        if (start < 3 || tags.all[start - 1].tag != Tag::KeyEnd || tags.all[start - 2].tag != Tag::Key
            || tags.all[start - 3].tag != Tag::PlistStart)
            return false;
        return directlyIn(tags, ends.endOf, start, size_t(end), [&](size_t i) {
            return i + 2 < size_t(end) && tags.all[i].tag == Tag::Key && tags.all[i + 1].tag == Tag::KeyEnd
                && tags.all[i + 2].tag == Tag::Key;
        });
    };
    if (start + 1 < tags.all.size() && (tags.all[start + 1].tag == Tag::Value || keyWithoutValue())) {
        const size_t i = pastEntries(tags, ends, size_t(end) + 1, false);
        if (i < tags.all.size() && tags.all[i].tag == Tag::Close && ends.startOf[i] < 0
            && same(nameOf(text, tags.all[i]), nameOf(text, s)) && endsDocument(tags, ends, i))
            return true;
    }
    if (!ends.showsLevels[start])
        return false;
    for (size_t i = tags.all.size(); i-- > size_t(end);) {
        ++tags.work;
        const TagInfo& t = tags.all[i];
        if (t.tag == Tag::Close && t.first && t.line == s.line && same(nameOf(text, t), nameOf(text, s))) {
            // ... also moved up into a table: the rest of its values and
            // its end tags, indented deeper, follow, then entries of leaf
            // values.
            size_t next = i + 1;
            for (; next < tags.all.size()
                   && (tags.all[next].tag == Tag::Value || tags.all[next].tag == Tag::LeafEnd
                       || (tags.all[next].tag == Tag::Close && ends.startOf[next] > int(start)
                           && ends.startOf[next] < int(i) && tags.all[next].line >= 0
                           && deeperIndent(tags.indents[size_t(tags.all[next].line)],
                                           tags.indents[size_t(t.line)])));
                 ++next)
                ++tags.work;
            return endsDocument(tags, ends, next - 1, INT_MAX);
        }
    }
    return false;
}

// Of `keys`, those outside a table whose start tag is lost: not the deeper
// ones after a key line whose table's start tag is lost, up to the next key
// line no deeper than it or the end tag that ended its wait, nor those
// inside a table whose key line and start tag are both lost. `before`, a key
// line in front of them whose table's start tag is lost, begins such a table.
std::vector<KeyLine> outsideLostTables(const Tags& tags, const std::vector<KeyLine>& keys,
                                       const KeyLine* before = nullptr)
{
    tags.work += 2 * qint64(keys.size());
    QByteArrayView lostAt;
    bool inLost = false;
    size_t lostUpTo = SIZE_MAX;  // the end tag that ended that table, where one did
    if (before && before->tableLost && tags.all[before->tag].line >= 0) {
        inLost = true;
        lostAt = tags.indents[size_t(tags.all[before->tag].line)];
        lostUpTo = before->tableEnd >= 0 ? size_t(before->tableEnd) : SIZE_MAX;
    }
    std::vector<KeyLine> own;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(own), [&](const KeyLine& k) {
        const QByteArrayView indent = tags.indents[size_t(tags.all[k.tag].line)];
        if (k.inLostTable || (inLost && k.tag < lostUpTo && deeperIndent(indent, lostAt)))
            return false;
        inLost = k.tableLost;
        lostAt = indent;
        lostUpTo = k.tableEnd >= 0 ? size_t(k.tableEnd) : SIZE_MAX;
        return true;
    });
    return own;
}

// The key lines that vote, and the top-level candidates among them. Those
// that vote stand where XML reads an entry of the document, unless there
// are none; of those, the ones that begin an entry (a value follows, or a
// deeper key line), unless none does: a stray key line is followed by the
// next entry's key. Where the top dict is known, its entries are the key
// lines least deep inside it (a repeated "<dict>" line or a table without
// its key line deciding nothing; a key line standing right in it tells that
// depth, its value lost or not, where that dict ends), and those in front of
// it vote only where there are no others. Else the depth more entries stand at, outside any
// container or one deeper, tells which, the latter only where the first
// container may be the top dict (`oneDeeper`). Where that leaves one key
// line off the writer's layout, or none, or where the top dict's start tag
// stands indented (its line lost, a table's taken for it), the key lines
// behind markup that never closes vote too; those in front of "<plist>" or
// past "</plist>" only where no other does.
void topKeys(const Tags& tags, const Ends& ends, Nesting& n, bool oneDeeper)
{
    // The least depth inside the top dict at which an entry begins, also
    // behind markup that never closes: a table whose key line is lost
    // decides nothing where the entries around it are hidden.
    int least = INT_MAX;
    if (tags.leftOpen) {
        tags.work += qint64(n.all.size());
        for (const KeyLine& k : n.all)
            if (k.depth > 0 && !tags.all[k.tag].outside && (k.value >= 0 || k.tableLost))
                least = std::min(least, k.depth);
    }
    const auto candidates = [&](std::vector<KeyLine> keys) {
        // Each a few passes over the key lines.
        tags.work += 4 * qint64(keys.size());
        // A key line standing right in the top dict tells its depth, its
        // value lost or not; not where that dict never ends (a stray line in
        // front of the top dict's, a stray key line after its end).
        int inTop = INT_MAX;
        if (n.top >= 0 && ends.endOf[size_t(n.top)] >= 0)
            for (const KeyLine& k : keys)
                if (k.container == n.top && k.depth > 0)
                    inTop = std::min(inTop, k.depth);
        std::vector<KeyLine> entries;
        std::copy_if(keys.begin(), keys.end(), std::back_inserter(entries),
                     [](const KeyLine& k) { return (k.value >= 0 && !k.strayKeyEnd) || k.tableLost; });
        if (!entries.empty())
            keys = std::move(entries);
        int depth = 0;
        if (n.top >= 0) {
            depth = inTop;
            for (const KeyLine& k : keys)
                if (k.depth > 0)
                    depth = std::min(depth, k.depth);
            if (depth == INT_MAX)
                depth = 0;
            else
                depth = std::min(depth, least);
        } else {
            const auto at = [&](int d) { return std::count_if(keys.begin(), keys.end(), [&](const KeyLine& k) { return k.depth == d; }); };
            depth = oneDeeper && at(1) > at(0) ? 1 : 0;
        }
        std::erase_if(keys, [&](const KeyLine& k) { return k.depth != depth; });
        // Inside the top dict, the deeper key lines after one whose table's
        // start tag is lost, up to the next key line no deeper than it (or the
        // end tag that ended its wait), are that table's, and so are those
        // inside a table whose key line and start tag are both lost; unless
        // that leaves none. Where the top
        // dict is not known, only where a key line of another entry stands
        // after such a table (not a stray key line in front of the entries),
        // or where no key line's table lost only its start tag and the end
        // tag of a table whose key line is lost too is followed by the top
        // dict's, which closes nothing either.
        if (n.tableLost) {
            // A key line moved out in front of "<plist>", right before them,
            // whose table's start tag is lost, the table ending before the
            // last of them: the first of them are that table's.
            const KeyLine* front = nullptr;
            if (!keys.empty())
                for (const KeyLine& k : n.all) {
                    ++tags.work;
                    if (k.tag >= keys.front().tag || !tags.inFront(k.tag))
                        break;
                    front = &k;
                }
            if (front && (front->tableEnd < 0 || size_t(front->tableEnd) > keys.back().tag))
                front = nullptr;
            std::vector<KeyLine> own = outsideLostTables(tags, keys, front);
            const auto entryAfter = [&] {
                const auto lost = std::find_if(own.begin(), own.end(), [](const KeyLine& k) { return k.tableLost; });
                if (lost == own.end())
                    return false;
                if (std::any_of(lost + 1, own.end(), [](const KeyLine& k) { return !k.tableLost; }))
                    return true;
                // ... also one behind markup that never closes, no deeper
                // than that table's key line: the entries around it hidden.
                const QByteArrayView at = tags.indents[size_t(tags.all[lost->tag].line)];
                tags.work += qint64(n.all.size());
                return std::any_of(n.all.begin(), n.all.end(), [&](const KeyLine& k) {
                    const TagInfo& t = tags.all[k.tag];
                    return t.stray && !t.outside && k.tag > lost->tag && k.depth == depth && k.value >= 0
                        && t.first && t.line >= 0 && !deeperIndent(tags.indents[size_t(t.line)], at);
                });
            };
            const auto beforeTopEnd = [&] {
                return std::none_of(own.begin(), own.end(), [](const KeyLine& k) { return k.tableLost; })
                    && std::any_of(keys.begin(), keys.end(), [](const KeyLine& k) { return k.topEndAfter; });
            };
            if (!own.empty() && (n.top >= 0 || entryAfter() || beforeTopEnd()))
                keys = std::move(own);
        }
        return std::pair{keys, depth};
    };
    std::vector<KeyLine> read;
    tags.work += qint64(n.all.size());
    std::copy_if(n.all.begin(), n.all.end(), std::back_inserter(read),
                 [&](const KeyLine& k) { return !tags.all[k.tag].stray; });
    auto [keys, depth] = candidates(std::move(read));
    const bool topIndented = n.top >= 0 && tags.all[size_t(n.top)].first && tags.all[size_t(n.top)].line >= 0
        && !tags.indents[size_t(tags.all[size_t(n.top)].line)].isEmpty();
    // Where markup left open hides what follows, the key lines read all
    // holding a container that begins behind it: stray lines in front of
    // the top dict, whose own key lines it hides.
    const bool holdHidden = tags.leftOpen && !keys.empty() && std::all_of(keys.begin(), keys.end(), [&](const KeyLine& k) {
        ++tags.work;
        return k.value >= 0 && tags.all[size_t(k.value)].tag == Tag::Open && tags.all[size_t(k.value)].stray;
    });
    if (keys.empty() || (keys.size() == 1 && !keys.front().ownLevel) || (topIndented && tags.leftOpen) || holdHidden) {
        std::vector<KeyLine> hidden;
        tags.work += qint64(n.all.size());
        std::copy_if(n.all.begin(), n.all.end(), std::back_inserter(hidden),
                     [&](const KeyLine& k) { return !tags.all[k.tag].outside; });
        std::tie(keys, depth) = candidates(std::move(hidden));
        // Outside the document only where nothing inside it tells.
        if (keys.empty())
            std::tie(keys, depth) = candidates(n.all);
    }
    n.keys = std::move(keys);
    n.topDepth = depth;
}

Nesting nest(const Tags& tags, const Ends& ends, bool keyInFront, bool oneDeeper)
{
    Nesting n = walk(tags, ends, keyInFront);
    n.tableLost = followKeys(tags, ends, n.all);
    // The key lines inside the table the top dict's line moved down into,
    // its key line lost, deeper than its start tag, are that table's.
    if (const int table = n.topLineIn; table >= 0 && tags.all[size_t(table)].line >= 0) {
        const QByteArrayView at = tags.indents[size_t(tags.all[size_t(table)].line)];
        tags.work += qint64(n.all.size());
        for (KeyLine& k : n.all) {
            const TagInfo& t = tags.all[k.tag];
            if (int(k.tag) > table && int(k.tag) < ends.endOf[size_t(table)] && t.line >= 0
                && deeperIndent(tags.indents[size_t(t.line)], at)) {
                k.inLostTable = true;
                n.tableLost = true;
            }
        }
    }
    topKeys(tags, ends, n, oneDeeper);
    return n;
}

// How many of `keys` share the indentation most of them share.
int mostAtOneIndent(const Tags& tags, const std::vector<KeyLine>& keys)
{
    std::map<int, int> counts;
    int most = 0;
    tags.work += qint64(keys.size());
    for (const KeyLine& k : keys)
        most = std::max(most, ++counts[tags.all[k.tag].line]);
    return most;
}
// ... of the top-level key lines, as a share of them all.
double agreement(const Tags& tags, const Nesting& n)
{
    return n.keys.empty() ? 0 : double(mostAtOneIndent(tags, n.keys)) / double(n.keys.size());
}

// The nesting of the text's tags. Where a key came first, the top dict's
// line is lost or a stray key line stands in front of it (and an end tag
// too many may then seem to close it): where the first container may be
// the top dict, the reading under which a larger share of the top-level key
// lines stand at one indentation tells which; the first container only
// where no fewer key lines stand at one indentation so than otherwise,
// outside the tables whose start tag is lost (the top dict's line moved
// into the first table, whose keys are all it holds).
Nesting topNesting(QByteArrayView text, const Tags& tags, const Ends& ends)
{
    Nesting inFront = nest(tags, ends, true, true);
    // Not a key's table laid out as the writer does: right after its key,
    // its start and end tags on lines indented as the key line, what it
    // holds deeper.
    const auto keysOwnTable = [&](size_t c) {
        const int end = ends.endOf[c];
        const TagInfo& s = tags.all[c];
        return c >= 2 && tags.all[c - 1].tag == Tag::KeyEnd && tags.all[c - 2].tag == Tag::Key && end >= 0
            && s.first && tags.all[c - 2].first && s.line >= 0 && s.line == tags.all[c - 2].line
            && !tags.indents[size_t(s.line)].isEmpty() && ends.showsLevels[c] && tags.all[size_t(end)].first
            && tags.all[size_t(end)].line == s.line;
    };
    // Nor one right after a key, or after a key's value, whose line,
    // indented (the top dict's stands at the line start), is indented as
    // that key's, its inside showing its levels: that key's table, its end
    // tag lost, or a table whose key line is lost.
    const auto lostKeysTable = [&](size_t c) {
        const TagInfo& s = tags.all[c];
        if (!s.first || s.line < 0 || tags.indents[size_t(s.line)].isEmpty() || !ends.showsLevels[c] || c < 2)
            return false;
        size_t key = c - 2;  // right after a key's end tag
        if (tags.all[c - 1].tag != Tag::KeyEnd) {
            if (!afterKeysValue(tags, c))
                return false;
            const size_t value = pastLeafEnds(tags, c) - 1;  // the key's value
            if (value < 2)
                return false;
            key = value - 2;
        }
        return tags.all[key].tag == Tag::Key && tags.all[key].first && tags.all[key].line == s.line;
    };
    // Nor an element of another name, no dict's or array's one letter off: a
    // stray line.
    const auto otherName = [&](size_t c) {
        const QByteArrayView name = nameOf(text, tags.all[c]);
        return !tags.all[c].dict && !tags.all[c].array && !oneLetterOff(name, "dict") && !oneLetterOff(name, "array");
    };
    bool mayBeTop = inFront.top >= 0 && !keysOwnTable(size_t(inFront.top)) && !lostKeysTable(size_t(inFront.top))
        && !otherName(size_t(inFront.top))
        && mayBeTheTopDict(text, tags, ends, size_t(inFront.top));
    Nesting n = nest(tags, ends, false, mayBeTop);
    // Not the container the top dict's line moved down into.
    if (mayBeTop && n.movedInto == inFront.top) {
        mayBeTop = false;
        n = nest(tags, ends, false, false);
    }
    // Where the first container is the top dict's line moved behind a key,
    // it adds no level: the keys one level down are a table's.
    tags.work += qint64(n.containers.size());
    const auto moved = std::find_if(n.containers.begin(), n.containers.end(),
                                    [&](const Container& c) { return int(c.tag) == inFront.top; });
    if (mayBeTop && moved != n.containers.end() && moved->movedTop)
        n = nest(tags, ends, false, false);
    const double share = agreement(tags, inFront), nShare = agreement(tags, n);
    // The indentation of a reading's first top-level key line.
    const auto indent = [&](const Nesting& m) { return tags.indents[size_t(tags.all[m.keys.front().tag].line)]; };
    // A tie where the key lines of each reading all stand at one
    // indentation goes to the first container where its key lines stand
    // less deep than the others (a stray key line in front of the top dict,
    // indented deeper than its entries).
    const auto lessDeep = [&] {
        if (share < 1 || nShare < 1 || inFront.keys.empty() || n.keys.empty())
            return false;
        return deeperIndent(indent(n), indent(inFront));
    };
    // So does a tie where the key line right after "<plist>", whose value
    // the first container is, stands off the writer's layout (that
    // container's line indented otherwise), while the key lines inside it,
    // which holds a key first (a dict begins with one, the top dict's line
    // not moved down behind a key), all stand in it: a stray key line in
    // front of the top dict.
    const auto keyInFrontOff = [&] {
        const size_t c = size_t(inFront.top);
        if (inFront.keys.empty() || n.keys.empty() || c < 3 || c + 1 >= tags.all.size()
            || tags.all[c - 3].tag != Tag::PlistStart || tags.all[c - 2].tag != Tag::Key
            || tags.all[c + 1].tag != Tag::Key)
            return false;
        tags.work += qint64(inFront.keys.size() + n.keys.size());
        return std::all_of(inFront.keys.begin(), inFront.keys.end(), [](const KeyLine& k) { return k.ownLevel; })
            && std::any_of(n.keys.begin(), n.keys.end(),
                           [&](const KeyLine& k) { return !k.ownLevel && k.value == inFront.top; });
    };
    // As many key lines at one indentation either way: not the first
    // container whose key lines stand deeper than the others (the top
    // dict's line moved down in front of a table, which it is taken for).
    // Where no line shows a level, a dict right after the key line right
    // after "<plist>", holding a key first, whose end is never found: the
    // top dict, its end tag lost, a stray key line in front of it (taken
    // for that key's value, it would nest nothing).
    const auto topEndLostBehindKey = [&] {
        const size_t c = size_t(inFront.top);
        return inFront.top >= 3 && tags.indents.size() <= 1 && c + 1 < tags.all.size() && tags.all[c].dict
            && ends.endOf[c] < 0 && tags.all[c - 3].tag == Tag::PlistStart && tags.all[c - 2].tag == Tag::Key
            && tags.all[c + 1].tag == Tag::Key;
    };
    if (n.keyFirst && mayBeTop && topEndLostBehindKey())
        return inFront;
    if (!n.keyFirst || !mayBeTop || !(share > nShare || (share == nShare && (lessDeep() || keyInFrontOff()))))
        return n;
    const int most = mostAtOneIndent(tags, inFront.keys);
    const int nMost = mostAtOneIndent(tags, outsideLostTables(tags, n.keys));
    if (most > nMost
        || (most == nMost && (inFront.keys.empty() || n.keys.empty() || !deeperIndent(indent(inFront), indent(n)))))
        return inFront;
    return n;
}

// --- The indentation ----------------------------------------------------------

// The indentation most of `lines` share; where several tie, the one more
// of whose lines are `own` (in the writer's layout), then `preferred`,
// then the least.
struct Vote {
    int line;
    bool own = false;
};
int mostShared(const Tags& tags, const std::vector<Vote>& votes, int preferred)
{
    std::map<int, std::pair<int, int>> counts;  // lines, own ones
    for (const Vote& v : votes) {
        ++tags.work;
        ++counts[v.line].first;
        counts[v.line].second += v.own ? 1 : 0;
    }
    int best = -1;
    std::pair<int, int> most{0, 0};
    for (const auto& entry : counts) {
        ++tags.work;
        const int line = entry.first;
        const std::pair<int, int>& count = entry.second;
        const auto before = [&] {
            if (count != most)
                return count > most;
            if (best == preferred || line == preferred)
                return line == preferred;
            const QByteArrayView a = tags.indents[size_t(line)], b = tags.indents[size_t(best)];
            return a.size() < b.size() || (a.size() == b.size() && a.compare(b) < 0);
        };
        if (best < 0 || before()) {
            best = line;
            most = count;
        }
    }
    return best;
}

// The indentation of the top-level key lines and of their values (on lines
// of their own), as indexes into Tags::indents; -1 where the text shows
// none. Where no key line votes, the writer's one tab, where some line has
// it.
struct Indents {
    int key = -1;
    int value = -1;
    // Where the vote is near even (three key lines at least, and three for
    // every four of the most shared), the second most shared indentation.
    int second = -1;
};
Indents vote(const Tags& tags, const Nesting& n)
{
    Indents out;
    std::vector<Vote> lines;
    tags.work += qint64(n.keys.size());
    for (const KeyLine& k : n.keys)
        lines.push_back({tags.all[k.tag].line, k.ownLevel});
    out.key = n.keys.empty() ? tags.idOf("\t") : mostShared(tags, lines, -1);
    std::map<int, int> counts;
    for (const Vote& v : lines) {
        ++tags.work;
        ++counts[v.line];
    }
    int most = 0;
    for (const auto& [line, count] : counts) {
        ++tags.work;
        if (line != out.key && count > most) {
            most = count;
            out.second = line;
        }
    }
    if (most < 3 || 4 * most < 3 * counts[out.key])
        out.second = -1;
    // Where two tie, the keys' own (the writer's layout) wins; another
    // shows in two values at least, where more than one key line votes: one
    // stray line never sets it.
    lines.clear();
    for (const KeyLine& k : n.keys) {
        ++tags.work;
        if (tags.all[k.tag].line != out.key || k.value < 0)
            continue;
        if (const TagInfo& v = tags.all[size_t(k.value)]; v.first)
            lines.push_back({v.line});
    }
    out.value = mostShared(tags, lines, out.key);
    tags.work += qint64(n.keys.size() + lines.size());  // the two counts below
    const auto keysThere = std::count_if(n.keys.begin(), n.keys.end(), [&](const KeyLine& k) { return tags.all[k.tag].line == out.key; });
    if (out.value < 0
        || (keysThere > 1
            && std::count_if(lines.begin(), lines.end(), [&](const Vote& v) { return v.line == out.value; }) < 2))
        out.value = out.key;
    return out;
}

// --- Tables that do not show their levels -------------------------------------

// The end tag of a table that ends where the document does (its end tag is
// followed by "</plist>", and no key comes after it): its own end tag or the
// top dict's is lost (or stands past "</plist>", outside the document). Where
// no line shows a level, nothing tells its last entry from the top-level ones
// after it: a table that begins with a key ends with its rows, the first
// container in it (its first entry that is a table of its own, or the top
// dict's line moved into it, its end tag then the table's), where keys follow
// them; else with its own end tag, the top dict's lost. Where lines show
// levels, or the top dict's end tag stands as its start and ends
// the document, its end is not known: -1. Where `topEndUp` (a table whose
// key line is lost took the top dict's end tag, moved up past the entries
// after it), its rows end it only where a key follows them inside it; else
// -1, its end tag standing.
int endWithTheDocument(const Tags& tags, const Ends& ends, const Nesting& n, const Indents& indents, const Container& c,
                       size_t lastKey, bool topEndUp)
{
    const std::vector<int>& endOf = ends.endOf;
    const int top = n.top;
    const int topEnd = top >= 0 ? endOf[size_t(top)] : -1;
    const bool topEndLost = top < 0 || topEnd < 0 || tags.all[size_t(topEnd)].line != tags.all[size_t(top)].line
        || tags.all[size_t(topEnd)].outside || !endsDocument(tags, ends, size_t(topEnd));
    if (!topEndLost || !ends.keyInside[c.tag] || !tags.indents[size_t(indents.key)].isEmpty()
        || !tags.indents[size_t(indents.value)].isEmpty())
        return -1;
    const Container* const last = n.containers.data() + n.containers.size();
    const Container* rows = std::find_if(&c + 1, last, [&](const Container& r) { return r.depth <= c.depth + 1; });
    tags.work += rows - &c;
    // A table whose key line is lost (right after a key's value, or first
    // in the top dict) adds no level: its rows stand at its own depth,
    // inside it. So only where the top dict's end tag is found on a line
    // indented otherwise (the table's own, moved off its place), or where
    // its rows, an array, end right before its end tag: nothing after them
    // tells whose end tag that is, and either way the table ends there.
    const bool keyLost = !c.keyed && (afterKeysValue(tags, c.tag) || int(c.tag) == top + 1)
        && (topEndUp || (topEnd >= 0 && tags.all[size_t(topEnd)].line != tags.all[size_t(top)].line)
            || (rows != last && tags.all[rows->tag].array && endOf[rows->tag] >= 0
                && endOf[rows->tag] + 1 == endOf[c.tag]))
        && rows != last && rows->depth == c.depth
        && int(rows->tag) < endOf[c.tag];
    if (rows == last || (rows->depth != c.depth + 1 && !keyLost))
        return -1;
    // Where the top dict's end tag moved up, rows inside the table end it
    // only where a key follows them there.
    if (topEndUp) {
        const int rowsEnd = endOf[rows->tag];
        return rowsEnd > int(rows->tag) && rowsEnd + 1 < endOf[c.tag] && tags.all[size_t(rowsEnd) + 1].tag == Tag::Key
            ? rowsEnd
            : -1;
    }
    // Rows whose end is not found end it only where a key follows them.
    if (endOf[rows->tag] < 0)
        return rows->tag > lastKey ? endOf[c.tag] : -1;
    return size_t(endOf[rows->tag]) < lastKey ? endOf[rows->tag] : endOf[c.tag];
}

// The tables inside the top dict whose first key or value (or, a key's array of
// dicts, its first dict's start tag) stands first on its line at the top-level
// indentation. A table counts only where the file shows both its ends where the
// layout puts them: it belongs to a key, its start tag on its key's line or
// indented as the top-level values or as its key (or less, where the top dict's
// line came first), and its own end tag, after which the document goes on (else
// endWithTheDocument; or, its end not found, endsWithItsRows). It holds what
// its kind holds (one an array's end tag closes is an array): an array
// values, never a key of its own (but a key's array of dicts that hold keys:
// one of them lost a tag, or its key line, swapped with its start tag, stands
// first in it; not one that holds a value first at its start tag's
// indentation where the lines show its dicts deeper); an element of
// another name a key first; and every table inside it that holds keys ends
// inside it (but in a key's array of dicts, a dict whose end tag is damaged). A
// dict's or array's start tag whose end is not found is damage to its own
// entry, and hides nothing, but where it stands first in a dict; one of another
// name left open in a table (a stray line), or an array's right before a
// key, keeps it no less a table. Where
// lines show a level, one holding a key line at the top-level indentation whose
// table's start tag is lost shows its levels (its start tag moved up into the
// entry before).
std::vector<MarkupScan::Span> flatTables(QByteArrayView text, const Tags& tags, const Ends& ends, const Nesting& n,
                                         const Indents& indents)
{
    const std::vector<int>& endOf = ends.endOf;
    const int keyLine = indents.key, valueLine = indents.value;
    // The last key; not a stray key line past "</plist>" where no
    // container's tag stands there ("</plist>" moved up past the last ones).
    bool strayPastEnd = true;
    for (size_t i = tags.all.size(); i-- > 0 && tags.all[i].outside;) {
        ++tags.work;
        strayPastEnd = strayPastEnd && tags.all[i].tag != Tag::Open && tags.all[i].tag != Tag::Close;
    }
    size_t lastKey = 0;
    for (size_t i = tags.all.size(); i-- > 0;) {
        ++tags.work;
        if (tags.all[i].tag == Tag::Key && !(strayPastEnd && tags.all[i].outside)) {
            lastKey = i;
            break;
        }
    }
    // Where no line shows a level, nothing tells a stray container around
    // entries from a table whose key lost it to a stray value between them:
    // a container right after a key's value may be its table, where every
    // key line in it has its value (a table whole but for that line, or its
    // key line swapped with its start tag, first in it; or, one key line
    // standing in it without its value, from that line on: its start tag
    // moved up past the entries before its key line), and
    // so may one first in another container (its key line lost, or the
    // top dict's line moved in front of it), but a dict first in the top
    // dict whose own end tag is lost, where no markup hides anything after
    // its start: the top dict's line repeated, its end tag moved up.
    std::vector<int> keysWithoutValue(tags.all.size() + 1);  // counted up to each tag
    tags.work += qint64(n.all.size() + tags.all.size());
    // (Not one right before a leaf value, its own end tag damaged.)
    for (const KeyLine& k : n.all)
        if (k.value < 0 && !k.tableLost && !(k.tag + 1 < tags.all.size() && tags.all[k.tag + 1].tag == Tag::Value))
            ++keysWithoutValue[k.tag + 1];
    for (size_t i = 0; i < tags.all.size(); ++i)
        keysWithoutValue[i + 1] += keysWithoutValue[i];
    // Of each start tag: an entry of a leaf value stands in it.
    std::vector<bool> leafEntryIn(tags.all.size());
    for (const KeyLine& k : n.all)
        if (k.container >= 0 && k.value >= 0 && tags.all[size_t(k.value)].tag == Tag::Value)
            leafEntryIn[size_t(k.container)] = true;
    // Of each tag, the first of those key lines at it or after it (an index
    // into n.all), or -1; found once, where first asked.
    std::vector<int> nextWithoutValue;
    const auto firstWithoutValue = [&](size_t from) {
        if (nextWithoutValue.empty()) {
            nextWithoutValue.assign(tags.all.size() + 1, -1);
            tags.work += qint64(n.all.size() + tags.all.size());
            for (size_t k = n.all.size(); k-- > 0;)
                if (n.all[k].value < 0 && !n.all[k].tableLost)
                    nextWithoutValue[n.all[k].tag] = int(k);
            for (size_t i = tags.all.size(); i-- > 0;)
                if (nextWithoutValue[i] < 0)
                    nextWithoutValue[i] = nextWithoutValue[i + 1];
        }
        return nextWithoutValue[from];
    };
    // Where lines show a level, a key line at the top-level indentation
    // whose table lost its start tag shows the levels inside what holds it.
    std::vector<int> levelsShown(tags.all.size() + 1);  // counted up to each tag
    tags.work += qint64(n.all.size() + tags.all.size());
    for (const KeyLine& k : n.all)
        if (k.tableLost && tags.all[k.tag].line == keyLine)
            ++levelsShown[k.tag + 1];
    for (size_t i = 0; i < tags.all.size(); ++i)
        levelsShown[i + 1] += levelsShown[i];
    // ... and so may one right after a key's container (an element of its
    // array, the array's end tag moved up; the next of an array of dicts
    // whose start tag is lost) or right after such a table (the one after
    // that, its end tag lost too); where lines show a level, too.
    int lastTable = -1;  // the start tag of the last table found
    // The tag `start`, or where an end tag that closes nothing stands right
    // before it after a leaf value, or whole entries of leaf values, right
    // after a dict's end tag (that dict's end tag moved up past its last
    // value or entries), the one right after that end tag.
    const auto pastMovedEnd = [&](size_t start) {
        if (start == 0 || tags.all[start - 1].tag != Tag::Close || ends.startOf[start - 1] >= 0)
            return start;
        size_t at = pastLeafEnds(tags, start - 1);
        if (at < 1 || tags.all[at - 1].tag != Tag::Value)
            return start;
        --at;  // the value
        // ... also past its key and whole entries of leaf values before it.
        while (at >= 2 && tags.all[at - 1].tag == Tag::KeyEnd && tags.all[at - 2].tag == Tag::Key) {
            ++tags.work;
            at -= 2;
            const size_t prior = pastLeafEnds(tags, at);
            if (prior < 1 || tags.all[prior - 1].tag != Tag::Value)
                break;
            at = prior - 1;
        }
        return at > 0 && tags.all[at - 1].tag == Tag::Close && tags.all[at - 1].dict && ends.startOf[at - 1] >= 0
            ? at
            : start;
    };
    // (Whether a key's container, or that table, ends right before `at`.)
    const auto keysContainerBefore = [&](size_t at) {
        if (at == 0 || tags.all[at - 1].tag != Tag::Close)
            return false;
        const int container = ends.startOf[at - 1];
        return container > 0 && (tags.all[size_t(container) - 1].tag == Tag::KeyEnd || container == lastTable);
    };
    const auto afterKeysContainer = [&](size_t start) { return keysContainerBefore(pastMovedEnd(start)); };
    // Where lines show a level, a dict of no key right after a key's value,
    // its start tag, what it holds first and its end tag at the top-level
    // indentation, the top dict's end tag right after it ending the
    // document: the last table, written flat, its key line lost.
    const auto lastFlatTable = [&](size_t start) {
        const int end = endOf[start];
        const TagInfo& s = tags.all[start];
        if (!s.dict || !s.first || s.line != keyLine || end < 0 || start + 1 >= tags.all.size()
            || !afterKeysValue(tags, start))
            return false;
        const TagInfo& first = tags.all[start + 1];
        const TagInfo& e = tags.all[size_t(end)];
        const size_t next = size_t(end) + 1;
        return first.tag == Tag::Key && first.first && first.line == keyLine && e.first && e.line == keyLine
            && next < tags.all.size() && tags.all[next].tag == Tag::Close && tags.all[next].dict
            && endsDocument(tags, ends, next);
    };
    // A dict right after an array's start tag whose end is not found: the
    // first row of an array of dicts whose key line is lost, its end tag too.
    const auto firstInUnendedArray = [&](size_t start) {
        return start > 0 && tags.all[start].dict && tags.all[start - 1].tag == Tag::Open
            && tags.all[start - 1].array && endOf[start - 1] < 0;
    };
    // Right after a leaf value that stands first in a dict right after a
    // key: that key's value, the top dict's line moved down between them (a
    // dict begins with a key).
    const auto afterValueOfMovedTop = [&](size_t start) {
        start = pastLeafEnds(tags, start);
        return start > 2 && tags.all[start - 1].tag == Tag::Value && tags.all[start - 2].tag == Tag::Open
            && tags.all[start - 2].dict && tags.all[start - 3].tag == Tag::KeyEnd;
    };
    // The value's tag of the key line right after the key line `lost` (of
    // `n.all`), or none.
    const auto nextKeysValue = [&](int lost) -> const TagInfo* {
        if (size_t(lost) + 1 >= n.all.size())
            return nullptr;
        const KeyLine& next = n.all[size_t(lost) + 1];
        return next.tag == n.all[size_t(lost)].tag + 2 && next.value >= 0 ? &tags.all[size_t(next.value)] : nullptr;
    };
    // The top dict's line moved down between a key and its value: right
    // after the key, holding a leaf value first. A table whose start tag is
    // lost may take its end tag: the first key line without its value in
    // it followed right away by a key line of a leaf value, the table's
    // first (not a key line repeated, the next one holding the table).
    const auto movedBeforeValue = [&](const Container& c) {
        if (!c.movedTop || c.tag == 0 || c.tag + 1 >= tags.all.size() || tags.all[c.tag - 1].tag != Tag::KeyEnd
            || tags.all[c.tag + 1].tag != Tag::Value)
            return false;
        const int lost = firstWithoutValue(c.tag);
        if (lost < 0 || n.all[size_t(lost)].container != int(c.tag))
            return false;
        const TagInfo* value = nextKeysValue(lost);
        return value && value->tag == Tag::Value;
    };
    // Right after a value of no key that stands right after a key's value,
    // or first in a dict: a stray value line between that entry (or the
    // dict's start) and a table whose key line is lost.
    const auto afterStrayValue = [&](size_t start) {
        start = pastLeafEnds(tags, start);
        return start > 0 && tags.all[start - 1].tag == Tag::Value
            && (afterKeysValue(tags, start - 1)
                || (start > 1 && tags.all[start - 2].tag == Tag::Open && tags.all[start - 2].dict));
    };
    // The keys of the dict `open` where it holds entries of leaf values
    // only, its end found; else -1.
    const auto leafRowKeys = [&](size_t open) {
        const int close = endOf[open];
        if (close < 0 || !tags.all[open].dict)
            return -1;
        int keys = 0;
        for (size_t i = open + 1; i < size_t(close); ++i) {
            ++tags.work;
            if (tags.all[i].tag == Tag::Open || tags.all[i].tag == Tag::Close)
                return -1;
            keys += tags.all[i].tag == Tag::Key ? 1 : 0;
        }
        return keys;
    };
    // A dict right after a key's value, holding keys of leaf values only,
    // whose end tag a dict holding as many such keys follows: the first two
    // rows of an array of dicts whose key line and start tag are lost.
    // (Whether the dict at `start` and one right after its end tag hold as
    // many keys of leaf values only.)
    const auto twoRows = [&](size_t start) {
        const int keys = leafRowKeys(start);
        const size_t next = keys > 0 ? size_t(endOf[start]) + 1 : 0;
        return keys > 0 && next < tags.all.size() && tags.all[next].tag == Tag::Open && leafRowKeys(next) == keys;
    };
    const auto rowsAfterValue = [&](size_t start) { return afterKeysValue(tags, start) && twoRows(start); };
    // ... so is one right after the top dict's line moved right behind a
    // key (in place of that key's array's start tag), or right after a
    // dict's start tag of no key right after a key's array's start tag (the
    // top dict's line moved down into the array).
    int movedTopLine = -1;
    tags.work += qint64(n.containers.size());
    for (const Container& c : n.containers)
        if (c.movedTop)
            movedTopLine = int(c.tag);
    const auto rowsAfterMovedTop = [&](size_t start) {
        if (start < 3)
            return false;
        const TagInfo& before = tags.all[start - 1];
        const TagInfo& inFrontOf = tags.all[start - 2];
        const bool inPlace = int(start) - 1 == movedTopLine && inFrontOf.tag == Tag::KeyEnd;
        const bool intoArray = before.tag == Tag::Open && before.dict && inFrontOf.tag == Tag::Open
            && inFrontOf.array && tags.all[start - 3].tag == Tag::KeyEnd;
        return (inPlace || intoArray) && twoRows(start);
    };
    // A dict right after a key's dict, both holding as many keys of leaf
    // values only: the next row of an array of dicts whose start tag is lost.
    const auto nextRow = [&](size_t start) {
        const size_t at = pastMovedEnd(start);
        if (!keysContainerBefore(at))
            return false;
        const int keys = leafRowKeys(start);
        return keys > 0 && leafRowKeys(size_t(ends.startOf[at - 1])) == keys;
    };
    const bool levels = !tags.indents[size_t(keyLine)].isEmpty() || !tags.indents[size_t(valueLine)].isEmpty();
    // The first thing in `c` is a key line followed by another key line: the
    // table's own key line, swapped with its start tag.
    const auto keyFirstLost = [&](const Container& c) {
        const size_t first = size_t(c.firstInside);
        return tags.all[first].tag == Tag::Key && keysWithoutValue[first + 1] != keysWithoutValue[first];
    };
    // Whether one of the elements of the array of dicts `c` ends past `end`,
    // its own: a stray end tag of its name inside them took the array's
    // end. Each element is passed over whole.
    // Where `holdingKey`, only one that holds a key of its own (an array of
    // dicts, a dict's start tag moved out of it); none from `upTo` on.
    const auto elementCrosses = [&](const Container& c, size_t end, bool holdingKey = false,
                                    size_t upTo = SIZE_MAX) {
        const int own = tags.all[c.tag].line;
        for (size_t i = size_t(c.firstInside); i < std::min(end, upTo);) {
            ++tags.work;
            // Not a start tag on a line indented less than the array's: a
            // stray line, which closes with it.
            if (tags.all[i].tag != Tag::Open || endOf[i] < 0
                || (own >= 0 && tags.all[i].line >= 0
                    && deeperIndent(tags.indents[size_t(own)], tags.indents[size_t(tags.all[i].line)]))) {
                ++i;
                continue;
            }
            if (size_t(endOf[i]) > end && (!holdingKey || ends.holdsKey[i]))
                return true;
            i = size_t(endOf[i]) + 1;
        }
        return false;
    };
    // Where lines show a level, a container of no key holding a key's
    // container that does not show its levels either (its start tag and
    // what it holds first standing at the top-level indentation) is a table
    // written flat whose key line is lost, not a stray line around entries.
    std::vector<bool> holdsFlat(n.containers.size());
    if (levels) {
        std::vector<size_t> in;  // the containers around, as indexes into n.containers
        for (size_t k = 0; k < n.containers.size(); ++k) {
            ++tags.work;
            const Container& y = n.containers[k];
            while (!in.empty() && endOf[n.containers[in.back()].tag] >= 0
                   && size_t(endOf[n.containers[in.back()].tag]) < y.tag) {
                ++tags.work;
                in.pop_back();
            }
            const TagInfo& start = tags.all[y.tag];
            if (!in.empty() && y.keyed && y.firstInside >= 0 && start.first && start.line == keyLine
                && tags.all[size_t(y.firstInside)].first && tags.all[size_t(y.firstInside)].line == keyLine)
                holdsFlat[in.back()] = true;
            in.push_back(k);
        }
    }
    // Where no line shows a level, a container of no key outside any other
    // after a key's value may be the top dict's line moved, unless a dict's end
    // tag that closes nothing follows its end past end tags, entries of leaf
    // values and keys' tables (the top dict's own) while nothing inside it is
    // damaged in its nesting (an end tag that closes nothing, a container
    // ending past the one it stands in): then it is a table whose key line is
    // lost. The first of two rows of an array of dicts whose key line and
    // start tag are lost (`rowsAfterValue`), and the next row of one whose
    // start tag is lost (`nextRow`), are ones too, also where lines show a
    // level. The end tags that close nothing are counted once, where
    // first asked.
    std::vector<int> closingNothing;  // counted up to each tag
    const auto closes = [&](size_t end) { return ends.startOf[end] >= 0; };
    const auto findClosing = [&] {
        closingNothing.resize(tags.all.size() + 1);
        tags.work += qint64(tags.all.size());
        for (size_t i = 0; i < tags.all.size(); ++i)
            closingNothing[i + 1] = closingNothing[i] + (tags.all[i].tag == Tag::Close && !closes(i) ? 1 : 0);
    };
    // The containers inside `c` nest, none ending past the one it stands in.
    const auto nestsWhole = [&](const Container& c) {
        std::vector<size_t> around;
        for (size_t i = c.tag + 1; i < size_t(endOf[c.tag]); ++i) {
            ++tags.work;
            if (tags.all[i].tag != Tag::Open || endOf[i] < 0)
                continue;
            while (!around.empty() && endOf[around.back()] < int(i)) {
                ++tags.work;
                around.pop_back();
            }
            if (!around.empty() && endOf[i] > endOf[around.back()])
                return false;
            around.push_back(i);
        }
        return true;
    };
    const auto topEndFollows = [&](const Container& c) {
        if (endOf[c.tag] < 0)
            return false;
        if (closingNothing.empty())
            findClosing();
        if (closingNothing[size_t(endOf[c.tag])] != closingNothing[c.tag] || !nestsWhole(c))
            return false;
        const size_t i = pastEntries(tags, ends, size_t(endOf[c.tag]) + 1, true);
        return i < tags.all.size() && tags.all[i].tag == Tag::Close && tags.all[i].dict && !closes(i);
    };
    // Where lines show a level, a key's dict whose end is not found that
    // begins with a key, its first container (its rows) ending right before
    // the top dict's end tag that ends the document, is the last entry: it
    // ends with its rows, its own end tag lost. Its end tag's place, or -1.
    const auto endsWithItsRows = [&](const Container& c) {
        const int topEnd = n.top >= 0 ? endOf[size_t(n.top)] : -1;
        if (topEnd < 2 || size_t(topEnd) <= c.tag + 1 || !tags.all[c.tag].dict
            || tags.all[size_t(c.firstInside)].tag != Tag::Key
            || tags.all[size_t(topEnd) - 1].tag != Tag::Close
            || !endsDocument(tags, ends, size_t(topEnd)))
            return -1;
        size_t rows = c.tag + 1;
        for (; rows < size_t(topEnd) && tags.all[rows].tag != Tag::Open; ++rows)
            ++tags.work;
        return rows < size_t(topEnd) && endOf[rows] == topEnd - 1 ? topEnd - 1 : -1;
    };
    // Where no line shows a level and a key came first, a key's dict whose
    // end is not found, beginning with a key, the first container after it
    // a dict whose end tag ends the document right after a container's (no
    // key follows the table's rows: the last entry), of no key holding a
    // key first, or a key's holding no key first (a dict begins with a key:
    // the line moved down between a key and its value): the top dict's line
    // moved down into the table between two of its entries, whose end tag
    // that is (the table's own or the top dict's lost). Its end tag's
    // place, or -1.
    const auto endsWithTopLineIn = [&](const Container& c) {
        const Container* const last = n.containers.data() + n.containers.size();
        const Container* const in = &c + 1;
        const auto keyFirst = [&](const Container& d) {
            return d.firstInside >= 0 && tags.all[size_t(d.firstInside)].tag == Tag::Key;
        };
        if (in == last || in->inArray || !tags.all[in->tag].dict || endOf[in->tag] < 0 || !keyFirst(c)
            || in->keyed == keyFirst(*in))
            return -1;
        const size_t end = size_t(endOf[in->tag]);
        if (tags.all[end - 1].tag != Tag::Close || ends.startOf[end - 1] <= int(in->tag)
            || !endsDocument(tags, ends, end))
            return -1;
        return int(end);
    };
    // First in another container; or first in a dict past the "<plist>"
    // line moved down into it (each past end tags that close nothing), where it
    // begins with a key line without its value (its own, swapped with its
    // start tag) and an entry's key line follows its end tag (not the top
    // dict after a stray line in front of "<plist>").
    const auto firstInAnother = [&](const Container& c) {
        const size_t start = c.tag;
        size_t before = start;
        while (before > 0 && tags.all[before - 1].tag == Tag::Close && ends.startOf[before - 1] < 0) {
            ++tags.work;
            --before;
        }
        if (before > 1 && tags.all[before - 1].tag == Tag::PlistStart) {
            const int end = endOf[start];
            return tags.all[before - 2].tag == Tag::Open && tags.all[before - 2].dict && c.firstInside >= 0
                && keyFirstLost(c) && end >= 0 && size_t(end) + 1 < tags.all.size()
                && tags.all[size_t(end) + 1].tag == Tag::Key;
        }
        return before > 0 && tags.all[before - 1].tag == Tag::Open;
    };
    // Of each start tag: a key's array holding first a dict holding a key
    // first stands right in it (no table holds an array of dicts).
    std::vector<bool> keysRowsIn(tags.all.size());
    {
        std::vector<size_t> in;  // the containers around, as tags
        for (const Container& y : n.containers) {
            ++tags.work;
            while (!in.empty() && endOf[in.back()] >= 0 && size_t(endOf[in.back()]) < y.tag) {
                ++tags.work;
                in.pop_back();
            }
            if (!in.empty() && tags.all[y.tag].array && y.tag > 0 && tags.all[y.tag - 1].tag == Tag::KeyEnd
                && y.tag + 2 < tags.all.size() && tags.all[y.tag + 1].tag == Tag::Open && tags.all[y.tag + 1].dict
                && tags.all[y.tag + 2].tag == Tag::Key)
                keysRowsIn[in.back()] = true;
            in.push_back(y.tag);
        }
    }
    // (Whether the dict at `d` holds a key's container right in it, not
    // a dict holding a leaf value first: a table, no row of an array of
    // dicts, nor the top dict's line moved down between a key and its
    // value.)
    const auto holdsKeysContainer = [&](size_t d) {
        for (size_t i = d + 1; endOf[d] >= 0 && i < size_t(endOf[d]); ++i) {
            ++tags.work;
            if (tags.all[i].tag == Tag::Open && tags.all[i - 1].tag == Tag::KeyEnd
                && !(tags.all[i].dict && tags.all[i + 1].tag == Tag::Value))
                return true;
            if (tags.all[i].tag == Tag::Open && endOf[i] > int(i))
                i = size_t(endOf[i]);
        }
        return false;
    };
    // A dict holding one entry only, a key's dict: no table holds a table.
    const auto holdsKeysDictOnly = [&](const Container& c) {
        const size_t first = size_t(c.firstInside);
        return c.firstInside >= 0 && first + 2 < tags.all.size() && tags.all[first].tag == Tag::Key
            && tags.all[first + 1].tag == Tag::KeyEnd && tags.all[first + 2].tag == Tag::Open
            && tags.all[first + 2].dict && endOf[first + 2] >= 0 && endOf[first + 2] + 1 == endOf[c.tag];
    };
    // The start tags whose end never comes, counted up to each tag; counted
    // once, where first asked.
    std::vector<int> unendedUpTo;
    std::vector<MarkupScan::Span> flat;
    size_t past = 0;  // the tags of the last table found end before it
    for (const Container& c : n.containers) {
        ++tags.work;
        const bool stray = !c.keyed && !c.inArray;
        // A key's array of dicts that hold keys is a table as a whole, so a
        // key line between its dicts (a dict's start tag moved) or a stray
        // line first in one stays in it.
        // So is one of no key whose own key line, swapped with its start
        // tag, stands first in it, before its first dict.
        const auto keySwapped = [&] {
            const size_t first = size_t(c.firstInside);
            return c.firstInside >= 0 && tags.all[first].tag == Tag::Key && first + 2 < tags.all.size()
                && tags.all[first + 1].tag == Tag::KeyEnd && tags.all[first + 2].tag == Tag::Open
                && tags.all[first + 2].dict && !(leafEntryIn[c.tag] && holdsKeysContainer(first + 2));
        };
        // Not one whose lines show its rows deeper than its start tag, but
        // a value first at its own indentation: another entry's value, the
        // array's start tag moved up from its key. Where no line shows a
        // level, not one holding a value and key lines before its first
        // dict where those and the first dict's keys are not as many as
        // the second dict's (a row whose start tag moved down keeps them).
        const auto rowsBelowAValue = [&] {
            const TagInfo& own = tags.all[c.tag];
            if (c.firstInside < 0 || tags.all[size_t(c.firstInside)].tag != Tag::Value)
                return false;
            if (!levels) {
                // The keys from `from` up to the next container tag, and that tag.
                const auto keysUpTo = [&](size_t from) {
                    int keys = 0;
                    for (; from < tags.all.size() && tags.all[from].tag != Tag::Open
                           && tags.all[from].tag != Tag::Close;
                         ++from) {
                        ++tags.work;
                        keys += tags.all[from].tag == Tag::Key ? 1 : 0;
                    }
                    return std::pair{keys, from};
                };
                const auto [loose, row] = keysUpTo(size_t(c.firstInside) + 1);
                if (loose == 0 || row >= tags.all.size() || tags.all[row].tag != Tag::Open || !tags.all[row].dict)
                    return false;
                const auto [first, rowEnd] = keysUpTo(row + 1);
                if (rowEnd >= tags.all.size() || ends.startOf[rowEnd] != int(row) || rowEnd + 1 >= tags.all.size()
                    || tags.all[rowEnd + 1].tag != Tag::Open || !tags.all[rowEnd + 1].dict)
                    return false;
                const auto [second, secondEnd] = keysUpTo(rowEnd + 2);
                return secondEnd < tags.all.size() && ends.startOf[secondEnd] == int(rowEnd + 1)
                    && loose + first != second;
            }
            if (tags.all[size_t(c.firstInside)].line != own.line || own.line < 0)
                return false;
            size_t row = size_t(c.firstInside);
            for (; row < tags.all.size() && tags.all[row].tag != Tag::Open; ++row)
                ++tags.work;
            return row < tags.all.size() && tags.all[row].line >= 0
                && deeperIndent(tags.indents[size_t(tags.all[row].line)], tags.indents[size_t(own.line)]);
        };
        // An array's, or one of another name that an array's end tag closes
        // (its name damaged).
        const bool array = tags.all[c.tag].array || (endOf[c.tag] >= 0 && tags.all[size_t(endOf[c.tag])].array);
        // Not a key's one whose first dict holds a key's container while
        // entries of leaf values stand in it: its start tag moved up from a
        // table, its end tag down past the entries after that.
        const auto tableFirst = [&] {
            const size_t first = size_t(c.firstInside);
            return c.firstInside >= 0 && leafEntryIn[c.tag] && tags.all[first].tag == Tag::Open
                && tags.all[first].dict && holdsKeysContainer(first);
        };
        const bool dictRows = array && ends.holdsKeyedDict[c.tag]
            && ((c.keyed && !tableFirst()) || (stray && keySwapped())) && !rowsBelowAValue();
        // A key's dict whose first inside is an array's start tag that holds
        // keys of its own: that line moved up into it; what the array holds
        // first stands for what the dict does.
        const size_t firstIn = size_t(c.firstInside);
        const bool arrayMovedIn = c.keyed && c.firstInside >= 0 && tags.all[c.tag].dict
            && tags.all[firstIn].tag == Tag::Open && tags.all[firstIn].array && ends.holdsKey[firstIn]
            && firstIn + 1 < tags.all.size() && tags.all[firstIn + 1].tag == Tag::Key;
        // A dict alone in an array right after "<plist>", the array's end
        // tag right after its own: a stray array around the top dict.
        const bool wrapped = tags.all[c.tag].dict && c.tag >= 2 && tags.all[c.tag - 1].tag == Tag::Open
            && tags.all[c.tag - 1].array && tags.all[c.tag - 2].tag == Tag::PlistStart && endOf[c.tag] >= 0
            && endOf[c.tag - 1] == endOf[c.tag] + 1;
        if (wrapped || c.tag < past || c.depth <= n.topDepth || (!c.leafInside && !dictRows && !arrayMovedIn)
            || (stray
                && ((levels && !holdsFlat[size_t(&c - n.containers.data())] && !afterKeysContainer(c.tag)
                     && !firstInUnendedArray(c.tag) && !rowsAfterValue(c.tag) && !rowsAfterMovedTop(c.tag)
                     && !lastFlatTable(c.tag))
                    || (c.movedTop && !rowsAfterValue(c.tag) && !nextRow(c.tag) && (levels || !topEndFollows(c)))
                    || (!levels && tags.lastHidden < tags.all[c.tag].at && n.top >= 0 && int(c.tag) == n.top + 1
                        && endOf[size_t(n.top)] < 0 && tags.all[c.tag].dict)
                    // Where no line shows a level, not a dict holding a
                    // key's dict that holds keys (or a key's array holding
                    // a dict holding a key first) and an entry of a leaf
                    // value (or that key's dict alone), no key line without
                    // its value in it: a stray dict line around entries (or
                    // the top dict's line moved), one of them a table; no
                    // table holds a table.
                    || (!levels && tags.all[c.tag].dict && (ends.holdsKeyedDict[c.tag] || keysRowsIn[c.tag])
                        && (leafEntryIn[c.tag] || holdsKeysDictOnly(c))
                        && endOf[c.tag] >= 0 && keysWithoutValue[size_t(endOf[c.tag])] == keysWithoutValue[c.tag])
                    || !(afterKeysValue(tags, c.tag) || afterValueOfMovedTop(c.tag) || afterStrayValue(c.tag) || firstInAnother(c)
                         || afterKeysContainer(c.tag) || (!levels && movedBeforeValue(c))))))
            continue;
        const QByteArrayView name = nameOf(text, tags.all[c.tag]);
        if (array ? ends.holdsKey[c.tag] && !dictRows
                                : !same(name, "dict") && !ends.keyInside[c.tag])
            continue;
        const size_t insideAt = arrayMovedIn ? firstIn + 1 : firstIn;
        const TagInfo& inside = tags.all[insideAt];
        const TagInfo& start = tags.all[c.tag];
        // Where no line shows a level, a table's start tag first on a line
        // indented, its end tag first on a line at the top-level values'
        // indentation: that one line indented, damage, not a level. It
        // stands as its end tag does; a key's table only where no key line
        // between stands without its value (the table's end tag lost, the
        // end found another table's).
        const int endTag = endOf[c.tag];
        const bool oneLineIndented = !levels && start.first && start.line >= 0
            && !tags.indents[size_t(start.line)].isEmpty() && endTag >= 0 && tags.all[size_t(endTag)].first
            && tags.all[size_t(endTag)].line == valueLine
            && (!c.keyed || keysWithoutValue[size_t(endTag)] == keysWithoutValue[c.tag + 1]);
        const int startLine = oneLineIndented ? valueLine : start.line;
        // Its start tag on its key's line, or first on a line indented as
        // the top-level values, as its key line, or less (moved out) where
        // the top dict's line came first (else it may be that line, moved).
        const bool startPlaced = start.first
            && (startLine == valueLine || start.line == c.keyLine
                || (!n.keyFirst && c.keyLine >= 0 && start.line >= 0
                    && deeperIndent(tags.indents[size_t(c.keyLine)], tags.indents[size_t(start.line)])));
        // Where no line shows a level, a first key line indented otherwise
        // followed by a key line at the top-level indentation: that one line
        // moved in (not in the top dict's line moved down, whose end tag
        // "</plist>" follows).
        const auto nextKeyAtTop = [&] {
            const int end = endOf[c.tag];
            if (end < 0 || size_t(end) + 1 >= tags.all.size() || tags.all[size_t(end) + 1].tag == Tag::PlistEnd)
                return false;
            size_t k = insideAt + 1;
            for (; k < tags.all.size() && tags.all[k].tag != Tag::Key && tags.all[k].tag != Tag::Open
                   && tags.all[k].tag != Tag::Close;
                 ++k)
                ++tags.work;
            return k < tags.all.size() && tags.all[k].tag == Tag::Key && tags.all[k].first && tags.all[k].line == keyLine;
        };
        if (!inside.first || (start.newLine && !startPlaced)
            || (inside.line != keyLine && (levels || inside.tag != Tag::Key || !nextKeyAtTop())))
            continue;
        int end = endOf[c.tag];
        // Where no line shows a level, a table whose key line is lost, the
        // top dict's end tag found nowhere, followed by nothing but entries
        // of leaf values up to "</plist>": the top dict's end tag moved up
        // past them, taken by the table, its own lost. It ends with its
        // rows where a key follows them inside it.
        const bool topEndUp = !levels && !c.keyed && end >= 0 && n.top >= 0 && endOf[size_t(n.top)] < 0
            && size_t(end) < lastKey && endsDocument(tags, ends, size_t(end), INT_MAX);
        if (end >= 0 && tags.all[size_t(end)].line == startLine && size_t(end) > lastKey
            && endsDocument(tags, ends, size_t(end)))
            end = endWithTheDocument(tags, ends, n, indents, c, lastKey, false);
        else if (topEndUp && tags.all[size_t(end)].line == startLine) {
            if (const int rows = endWithTheDocument(tags, ends, n, indents, c, lastKey, true); rows >= 0)
                end = rows;
        }
        // A key's array of dicts whose end tag stands right after entries
        // of leaf values after its last dict, which holds no fewer keys of
        // leaf values only than its first: that end tag moved down past
        // them, which are the top dict's (not the last dict's end tag moved
        // up past its last entries; nor where a dict's start tag in it
        // never ends: the entries after may be its).
        if (dictRows && c.keyed && end > 0) {
            size_t at = size_t(end);
            for (;;) {
                ++tags.work;
                const size_t value = at > c.tag + 1 && tags.all[at - 1].tag == Tag::LeafEnd ? at - 1 : at;
                if (value < c.tag + 4 || tags.all[value - 1].tag != Tag::Value || tags.all[value - 2].tag != Tag::KeyEnd
                    || tags.all[value - 3].tag != Tag::Key)
                    break;
                at = value - 3;
            }
            const int last = at < size_t(end) && tags.all[at - 1].tag == Tag::Close ? ends.startOf[at - 1] : -1;
            const size_t first = size_t(c.firstInside);
            const auto leftOpen = [&] {
                if (unendedUpTo.empty()) {
                    unendedUpTo.resize(tags.all.size() + 1);
                    tags.work += qint64(tags.all.size());
                    for (size_t i = 0; i < tags.all.size(); ++i)
                        unendedUpTo[i + 1] = unendedUpTo[i] + (tags.all[i].tag == Tag::Open && endOf[i] < 0 ? 1 : 0);
                }
                return unendedUpTo[size_t(end)] != unendedUpTo[c.tag + 1];
            };
            if (last > int(c.tag) + 1 && c.firstInside >= 0 && int(first) < last && tags.all[first].tag == Tag::Open
                && leafRowKeys(first) > 0 && leafRowKeys(size_t(last)) >= leafRowKeys(first) && !leftOpen())
                end = int(at - 1);
        }
        if (end < 0 && levels && c.keyed)
            end = endsWithItsRows(c);
        if (end < 0 && !levels && c.keyed && n.top < 0)
            end = endsWithTopLineIn(c);
        // Where no line shows a level, a key's dict whose first container
        // stands right after a key, a dict holding no key first (the top
        // dict's line moved down between that key and its value), ends with
        // that dict's end tag, where the end found holds a key line without
        // its value after it (another table's start tag lost, its end tag
        // taken) or an end tag that closes nothing and ends the document
        // follows the end found (a stray end tag took the table's); so
        // does one whose first container is a dict right after an entry,
        // holding a key first (the top dict's line moved down between two
        // entries), in the latter case.
        if (end >= 0 && !levels && c.keyed && n.top < 0 && tags.all[c.tag].dict) {
            size_t first = firstIn;
            for (; first < size_t(end) && tags.all[first].tag != Tag::Open; ++first)
                ++tags.work;
            const int moved = first < size_t(end) ? endOf[first] : -1;
            if (moved >= 0 && moved < end && tags.all[first].dict) {
                // `first` stands inside the table, before its end: the tags
                // on either side of it are there.
                const auto extraEnd = [&] {
                    const size_t after = size_t(end) + 1;
                    return after < tags.all.size() && tags.all[after].tag == Tag::Close && ends.startOf[after] < 0
                        && endsDocument(tags, ends, after, 0);
                };
                const bool betweenKeyAndValue = tags.all[first - 1].tag == Tag::KeyEnd
                    && tags.all[first + 1].tag != Tag::Key && tags.all[first + 1].tag != Tag::Close;
                const bool afterEntry = afterKeysValue(tags, first) && tags.all[first + 1].tag == Tag::Key;
                if ((betweenKeyAndValue && keysWithoutValue[size_t(end)] != keysWithoutValue[size_t(moved)])
                    || ((betweenKeyAndValue || afterEntry) && extraEnd()))
                    end = moved;
            }
        }
        // The keys from `to` back to the nearest container tag, and that tag.
        const auto keysBack = [&](size_t to) {
            int keys = 0;
            for (; to > c.tag && tags.all[to].tag != Tag::Open && tags.all[to].tag != Tag::Close; --to) {
                ++tags.work;
                keys += tags.all[to].tag == Tag::Key ? 1 : 0;
            }
            return std::pair{keys, to};
        };
        // The keys of the dict of the array that `close` ends, holding
        // entries of leaf values only; -1 for anything else.
        const auto rowKeys = [&](size_t close) {
            const int open = ends.startOf[close];
            if (tags.all[close].tag != Tag::Close || open <= int(c.tag) || !tags.all[size_t(open)].dict)
                return -1;
            const auto [keys, at] = keysBack(close - 1);
            return at == size_t(open) ? keys : -1;
        };
        // A key's array of dicts whose last dict, holding as many keys as
        // the one before it, is followed by entries of leaf values up to its
        // end tag ends with that dict: its end tag moved down past them (not
        // the last dict's end tag moved up, which leaves it fewer). Where
        // that dict, so holding up to the array's end tag, ends past it, its
        // end tag moved down out of the array: the elements are looked at
        // up to its start tag (`rowsUpTo`, else the array's end).
        size_t rowsUpTo = end > 0 ? size_t(end) : 0;
        if (dictRows && end > 0) {
            const auto [after, last] = keysBack(size_t(end) - 1);
            const bool open = tags.all[last].tag == Tag::Open;
            const int held = after == 0 ? -1
                : open ? (tags.all[last].dict && endOf[last] > end ? after : -1)
                       : rowKeys(last);
            if (held >= 0) {
                const size_t rowStart = open ? last : size_t(ends.startOf[last]);
                const auto [between, before] = keysBack(rowStart - 1);
                const int heldBefore = between == 0 ? rowKeys(before) : -1;
                if (heldBefore >= 0 && held >= heldBefore) {
                    if (open)
                        rowsUpTo = last;
                    else
                        end = int(last);
                }
            }
        }
        // Its end tag the last tag: only where markup after it hides what
        // follows ("</plist>" among it).
        if (end < 0 || tags.all[size_t(end)].line != startLine
            || (size_t(end) + 1 >= tags.all.size() && tags.lastHidden < tags.all[size_t(end)].at)
            || (stray && keysWithoutValue[size_t(end)] - keysWithoutValue[c.tag] != (keyFirstLost(c) ? 1 : 0)
                && (levels || keysWithoutValue[size_t(end)] - keysWithoutValue[c.tag] != 1))
            || (ends.unended[size_t(end)] != ends.unended[c.tag + 1] && !dictRows)
            || (levels && !c.leafInside && elementCrosses(c, size_t(end), false, rowsUpTo))
            // A container of no key, no line showing a level, or holding a
            // key's container written flat: no table that holds keys in it
            // ends past it.
            || (stray && (!levels || holdsFlat[size_t(&c - n.containers.data())])
                && elementCrosses(c, size_t(end), true))
            || (levels && levelsShown[size_t(end)] != levelsShown[c.tag]))
            continue;
        // Past the end tag's ">", or to where the next tag begins.
        qsizetype to = tags.all[size_t(end)].at + 1;
        while (to < text.size() && text[to] != '<' && text[to - 1] != '>')
            ++to;
        // Where no line shows a level, a container of no key that holds one
        // key line without its value, standing in it: the table's start tag
        // moved up past entries in front of its key line (or that line
        // moved down into it). The entries before that line are the top
        // dict's, and may hold tables of their own; the table is what
        // follows it. Not where the key line right after that one holds an
        // array: that line moved down into its table past the table's first
        // entries, the table's rows after it (a table begins with a leaf
        // entry); the container is a table whole.
        qsizetype from = start.at;
        size_t next = size_t(end) + 1;
        if (stray && !levels && !keyFirstLost(c) && keysWithoutValue[size_t(end)] != keysWithoutValue[c.tag]) {
            const int lost = firstWithoutValue(c.tag);
            if (lost < 0 || n.all[size_t(lost)].container != int(c.tag))
                continue;
            const TagInfo* value = nextKeysValue(lost);
            if (!value || value->tag != Tag::Open || !value->array) {
                from = tags.all[n.all[size_t(lost)].tag].at;
                next = c.tag + 1;
            }
        }
        flat.push_back({from, to});
        past = next;
        lastTable = int(c.tag);
    }
    // Those found inside a table whose start tag moved up are in order after
    // it; those within its span go.
    std::sort(flat.begin(), flat.end(),
              [](const MarkupScan::Span& a, const MarkupScan::Span& b) { return a.begin < b.begin; });
    tags.work += qint64(flat.size());
    std::vector<MarkupScan::Span> kept;
    for (const MarkupScan::Span& s : flat)
        if (kept.empty() || s.begin >= kept.back().end)
            kept.push_back(s);
    return kept;
}

// The key lines deeper than the top-level ones whose own value stands on a
// line of its own as the top-level values do, and whose key lines before
// and after stand at the top-level indentation, the one before followed by
// a leaf value: not a table's key (its value stands as it does, or on its
// line), nor the first key of a table (whose key line is followed by its
// table), nor one of several, but a top-level key line indented otherwise.
std::vector<qsizetype> loneKeyLines(const Tags& tags, const Nesting& n, const Indents& indents)
{
    std::vector<qsizetype> lone;
    const QByteArrayView top = tags.indents[size_t(indents.key)];
    const auto at = [&](size_t k) { return k < n.all.size() && tags.all[n.all[k].tag].line == indents.key; };
    const auto leaf = [&](int value, bool ownLine) {
        return value >= 0 && tags.all[size_t(value)].tag == Tag::Value
            && (!ownLine || (tags.all[size_t(value)].first && tags.all[size_t(value)].line == indents.value));
    };
    for (size_t k = 1; k < n.all.size(); ++k) {
        ++tags.work;
        const QByteArrayView indent = tags.indents[size_t(tags.all[n.all[k].tag].line)];
        if (deeperIndent(indent, top) && leaf(n.all[k].value, true) && at(k - 1)
            && leaf(n.all[k - 1].value, false) && (k + 1 == n.all.size() || at(k + 1)))
            lone.push_back(tags.all[n.all[k].tag].at);
    }
    return lone;
}

// Where the vote is near even, the key lines at the second most shared
// indentation in runs between top-level entries, each run followed by a
// top-level key line or the top dict's end tag: top-level key lines
// indented otherwise, half the file's lines moved. Every entry around and
// in the run stands whole as the writer lays an entry out: its value a leaf
// on its key's line, or on a line of its own indented as its key or as the
// top-level values, or a container starting there whose end tag is indented
// as its key line or its start tag; nothing but stray leaves between the
// entries.
std::vector<qsizetype> evenKeyLines(const Tags& tags, const Ends& ends, const Nesting& n, const Indents& indents)
{
    std::vector<qsizetype> lines;
    if (indents.second < 0)
        return lines;
    // The tag past the entry of `k`, or 0 where it does not stand whole.
    const auto entryEnd = [&](const KeyLine& k) -> size_t {
        if (k.value < 0 || tags.all[k.tag].stray)
            return 0;
        const TagInfo& v = tags.all[size_t(k.value)];
        const int keyLine = tags.all[k.tag].line;
        if (v.newLine && !(v.first && (v.line == indents.value || v.line == keyLine)))
            return 0;
        size_t past = size_t(k.value) + 1;
        if (v.tag == Tag::Open) {
            const int end = ends.endOf[size_t(k.value)];
            if (end < 0 || (tags.all[size_t(end)].line != keyLine && tags.all[size_t(end)].line != v.line))
                return 0;
            past = size_t(end) + 1;
        } else if (v.tag != Tag::Value) {
            return 0;
        }
        while (past < tags.all.size() && tags.all[past].tag == Tag::LeafEnd) {
            ++tags.work;
            ++past;
        }
        return past;
    };
    // Nothing but stray leaves from `from` to `to`.
    const auto leavesOnly = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            ++tags.work;
            if (tags.all[i].tag != Tag::Value && tags.all[i].tag != Tag::LeafEnd)
                return false;
        }
        return true;
    };
    const auto at = [&](size_t k, int line) { return k < n.all.size() && tags.all[n.all[k].tag].line == line; };
    // Past a key line that lost its value (no table's start tag lost), or 0.
    const auto pastKey = [&](const KeyLine& k) -> size_t {
        if (k.value >= 0 || k.tableLost)
            return 0;
        size_t past = k.tag + 1;
        if (past < tags.all.size() && tags.all[past].tag == Tag::KeyEnd)
            ++past;
        return past;
    };
    // The run from key line `j`, its entries from tag `past` on; the key
    // line after it.
    const auto run = [&](size_t j, size_t past) {
        std::vector<size_t> in;
        for (;;) {
            while (j < n.all.size() && n.all[j].tag < past) {
                ++tags.work;
                ++j;
            }
            if (j >= n.all.size() || !leavesOnly(past, n.all[j].tag))
                break;
            const KeyLine& line = n.all[j];
            const QByteArrayView indent = tags.indents[size_t(tags.all[line.tag].line)];
            // A key line there that lost its value, and one line deeper
            // still whose entry stands whole before the run goes on (or,
            // inside it, ends), do not end it.
            const bool inRun = at(j + 1, indents.second) || (!in.empty() && at(j + 1, indents.key));
            if (const size_t skipped = at(j, indents.second) ? pastKey(line) : 0) {
                past = skipped;
                continue;
            }
            const bool deeper = inRun && deeperIndent(indent, tags.indents[size_t(indents.second)]);
            if (!at(j, indents.second) && !deeper)
                break;
            const size_t next = entryEnd(line);
            if (next == 0 || (deeper && tags.all[size_t(line.value)].tag != Tag::Value))
                break;
            in.push_back(j);
            past = next;
        }
        // What follows the run: a top-level key line, or the top dict's end.
        bool closed = false;
        if (j < n.all.size()) {
            closed = at(j, indents.key) && leavesOnly(past, n.all[j].tag);
        } else if (n.top >= 0) {
            size_t end = past;
            while (end < tags.all.size() && (tags.all[end].tag == Tag::Value || tags.all[end].tag == Tag::LeafEnd)) {
                ++tags.work;
                ++end;
            }
            closed = end < tags.all.size() && ends.endOf[size_t(n.top)] == int(end);
        }
        if (closed)
            for (size_t r : in)
                lines.push_back(tags.all[n.all[r].tag].at);
        return j;
    };
    // A run that begins the top dict, and those after a top-level entry.
    if (n.top >= 0 && ends.endOf[size_t(n.top)] >= 0) {
        const auto first = std::find_if(n.all.begin(), n.all.end(), [&](const KeyLine& k) { return k.tag > size_t(n.top); });
        tags.work += first - n.all.begin();
        if (first != n.all.end())
            run(size_t(first - n.all.begin()), size_t(n.top) + 1);
    }
    for (size_t k = 0; k + 1 < n.all.size(); ++k) {
        ++tags.work;
        if (!at(k, indents.key))
            continue;
        // A top-level key line that lost its value may stand before a run.
        size_t past = entryEnd(n.all[k]);
        if (past == 0)
            past = pastKey(n.all[k]);
        if (past)
            k = std::max(k + 1, run(k + 1, past)) - 1;
    }
    return lines;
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
    const Tags tags = scanTags(text, markup);
    const Ends ends = matchEnds(text, tags);
    const Nesting n = topNesting(text, tags, ends);
    const Indents indents = vote(tags, n);
    TopLayout layout;
    layout.shown = !n.keys.empty();
    if (indents.key >= 0)
        layout.keyIndent = tags.indents[size_t(indents.key)].toByteArray();
    layout.valueIndent = indents.value >= 0 ? tags.indents[size_t(indents.value)].toByteArray() : layout.keyIndent;
    if (indents.key >= 0) {
        layout.flat = flatTables(text, tags, ends, n, indents);
        layout.lone = loneKeyLines(tags, n, indents);
        const std::vector<qsizetype> even = evenKeyLines(tags, ends, n, indents);
        layout.lone.insert(layout.lone.end(), even.begin(), even.end());
        std::sort(layout.lone.begin(), layout.lone.end());
        layout.lone.erase(std::unique(layout.lone.begin(), layout.lone.end()), layout.lone.end());
        tags.work += qint64(layout.lone.size());
        // A table not showing its levels holds no top-level key line.
        std::erase_if(layout.lone, [&](qsizetype at) { return layout.flatTableAt(at) != nullptr; });
        tags.work += qint64(layout.lone.size());
    }
    // Not those first of all (a key line indented deeper in front of an end
    // tag that closes nothing may be a top-level one, moved in), but in the
    // table the top dict's line moved down into.
    if (n.tableLost) {
        const std::vector<KeyLine> own = outsideLostTables(tags, n.all);
        tags.work += qint64(n.all.size());
        for (size_t k = 0, o = 0; k < n.all.size(); ++k) {
            if (o < own.size() && own[o].tag == n.all[k].tag)
                ++o;
            else if (o > 0 || n.topLineIn >= 0)
                layout.lostTables.push_back(tags.all[n.all[k].tag].at);
        }
    }
    layout.work = tags.work;
    return layout;
}

}  // namespace plistXml
