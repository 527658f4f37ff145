// Reading a node from the lines of an XML property list.
//
// The reader expects the layout the writer produces: one element per line,
// indented with tabs. It goes element by element, so a line holding several
// elements, blank-indented lines and empty lines read as well, and so do
// the rest of what XML allows in a property list: comments, CDATA
// sections, blanks and attributes inside tags.
// Text that no whole property list holds (the end coming inside an
// element, a tag cut short or malformed, an element left open, a closing
// tag that closes nothing, text between elements) is read as far as it
// goes and counted as damage, so that the document can tell a file that
// cannot be read whole and the top node can leave out each entry the
// damage lies in.
#include "plist/plistDocument.h"
#include "plist/plistDict.h"
#include "plist/plistLineReader.h"

#include <QXmlStreamReader>

#include <cstring>
#include <optional>

namespace {

bool same(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QStringView withoutControls(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].unicode() < 32)
        ++i;
    return s.mid(i);
}

// Indentation of a structural line: tabs, blanks and other control characters.
QStringView withoutIndent(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && (s[i].unicode() < 32 || s[i] == u' '))
        ++i;
    return s.mid(i);
}

constexpr bool xmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Without the blanks XML allows in front: blank, tab, CR and LF only.
QStringView withoutSpace(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && xmlSpace(s[i].unicode()))
        ++i;
    return s.mid(i);
}

// Whether s holds more than blanks and control characters.
bool holdsText(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() > 32)
            return true;
    return false;
}

// Characters of the names of elements and attributes. Only ASCII ones are
// taken, and a ":" only in an attribute's name: every reader takes those
// names, and a property list has no others.
constexpr bool nameStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }

constexpr bool nameChar(char16_t c, bool colon)
{
    return nameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || (colon && c == u':');
}

// Length of the name s begins with; 0 when it begins with none.
qsizetype nameLength(QStringView s, bool colon = false)
{
    if (s.isEmpty() || !nameStart(s[0].unicode()))
        return 0;
    qsizetype n = 1;
    while (n < s.size() && nameChar(s[n].unicode(), colon))
        ++n;
    return n;
}

struct Tag {
    QStringView name;
    bool closing = false;
    bool selfClosing = false;
};

// The inside of a tag, between "<" and ">", as XML allows it: an end tag,
// "/" and the name, blanks after it; or a start tag, the name, its
// attributes (each after a blank: a name, "=" and a quoted value) and, when
// it closes itself, a "/" at the end. Nothing for any other text ("a/ /",
// " a", "/a b").
std::optional<Tag> parseTag(QStringView inside)
{
    Tag tag;
    if (inside.startsWith(u'/')) {
        tag.closing = true;
        inside = inside.mid(1);
    }
    const qsizetype n = nameLength(inside);
    if (n == 0)
        return std::nullopt;
    tag.name = inside.left(n);
    QStringView after = inside.mid(n);
    if (tag.closing)
        return withoutSpace(after).isEmpty() ? std::optional(tag) : std::nullopt;
    if (after.endsWith(u'/')) {
        tag.selfClosing = true;
        after.chop(1);
    }
    for (;;) {
        const QStringView spaced = withoutSpace(after);
        if (spaced.isEmpty())
            return tag;
        const qsizetype an = spaced.size() < after.size() ? nameLength(spaced, true) : 0;
        if (an == 0)
            return std::nullopt;
        QStringView value = withoutSpace(spaced.mid(an));
        if (!value.startsWith(u'='))
            return std::nullopt;
        value = withoutSpace(value.mid(1));
        if (value.isEmpty() || (value[0] != u'"' && value[0] != u'\''))
            return std::nullopt;
        const qsizetype close = value.indexOf(value[0], 1);
        if (close < 0)
            return std::nullopt;
        after = value.mid(close + 1);
    }
}

enum class Element { Key, True, False, Dict, Array, Data, Other };

Element classify(QStringView name)
{
    switch (name.size()) {
    case 3: return same(name, u"key") ? Element::Key : Element::Other;
    case 4:
        if (same(name, u"true"))
            return Element::True;
        if (same(name, u"dict"))
            return Element::Dict;
        return same(name, u"data") ? Element::Data : Element::Other;
    case 5:
        if (same(name, u"false"))
            return Element::False;
        return same(name, u"array") ? Element::Array : Element::Other;
    default: return Element::Other;
    }
}

// The usual type names share one string each.
QString typeName(QStringView name)
{
    static const QString known[] = {
        QStringLiteral("string"),  QStringLiteral("integer"), QStringLiteral("real"),
        QStringLiteral("boolean"), QStringLiteral("date"),    QStringLiteral("data"),
        QStringLiteral("dict"),    QStringLiteral("array"),
    };
    for (const QString& k : known)
        if (name == k)
            return k;
    return name.toString();
}

bool appendReference(QString& out, QStringView ref)
{
    if (ref == u"lt")
        out += u'<';
    else if (ref == u"gt")
        out += u'>';
    else if (ref == u"amp")
        out += u'&';
    else if (ref == u"quot")
        out += u'"';
    else if (ref == u"apos")
        out += u'\'';
    else if (!ref.isEmpty() && ref[0] == u'#') {
        const bool hex = ref.size() > 1 && (ref[1] == u'x' || ref[1] == u'X');
        const QStringView digits = ref.mid(hex ? 2 : 1);
        if (digits.size() > 8)
            return false;
        // "&#;" names no character; like a reference to one XML cannot
        // hold, it stands for a character that was lost.
        char32_t c = plistText::notXmlChar;
        if (!digits.isEmpty()) {
            bool ok = false;
            const uint code = digits.toUInt(&ok, hex ? 16 : 10);
            if (!ok || code > 0x10FFFF || digits[0] == u'+' || digits[0] == u'-')
                return false;
            if (plistText::xmlChar(code))
                c = code;
        }
        out += QString::fromUcs4(&c, 1);
    } else {
        return false;
    }
    return true;
}

// How the text of an element may run over lines.
enum class TextLines {
    One,   // it ends on its line (a key)
    Text,  // the lines join with CR, each further one without its leading control characters
    Data,  // the lines run together, each further one without its indentation
};

// Reads the text of the element `name` from `in.rest` on, up to and past
// its end tag: entities and character references decoded, comments left
// out, CDATA sections taken as they stand. False when the element is left
// open: the text ends first (or, with One, the line), or a tag other than
// the end tag comes, where reading then goes on.
bool readText(plistLineReader& in, QStringView name, TextLines lines, QString& out)
{
    enum { Chars, Comment, Cdata } state = Chars;
    QStringView& rest = in.rest;
    for (;;) {
        if (state == Comment) {
            const qsizetype end = rest.indexOf(u"-->");
            if (end >= 0) {
                rest = rest.mid(end + 3);
                state = Chars;
                continue;
            }
        } else if (state == Cdata) {
            const qsizetype end = rest.indexOf(u"]]>");
            out += end < 0 ? rest : rest.left(end);
            if (end >= 0) {
                rest = rest.mid(end + 3);
                state = Chars;
                continue;
            }
        } else {
            const qsizetype lt = rest.indexOf(u'<');
            const QStringView chars = lt < 0 ? rest : rest.left(lt);
            if (out.isEmpty())
                out = plistDict::CodeToBrackets(chars);
            else
                out += plistDict::CodeToBrackets(chars);
            if (lt >= 0) {
                const QStringView at = rest.mid(lt);
                if (at.startsWith(u"<!--")) {
                    rest = at.mid(4);
                    state = Comment;
                    continue;
                }
                if (at.startsWith(u"<![CDATA[")) {
                    rest = at.mid(9);
                    state = Cdata;
                    continue;
                }
                const qsizetype gt = at.indexOf(u'>');
                if (gt > 1 && at[1] == u'/') {
                    const std::optional<Tag> tag = parseTag(at.mid(1, gt - 1));
                    if (tag && same(tag->name, name)) {
                        rest = at.mid(gt + 1);
                        return true;
                    }
                }
                ++in.damage;  // another tag: the element was left open
                rest = at;
                return false;
            }
        }
        // The line ends inside the element.
        if ((lines == TextLines::One && state != Comment) || in.atEnd()) {
            ++in.damage;
            rest = QStringView();
            return false;
        }
        const QStringView line = in.readLine();
        if (state == Comment) {
            rest = line;
            continue;
        }
        if (lines == TextLines::Text)
            out += u'\r';
        if (state == Cdata)
            rest = line;
        else
            rest = lines == TextLines::Data ? withoutIndent(line) : withoutControls(line);
    }
}

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
char16_t codeAt(QStringView s, qsizetype i) { return s[i].unicode(); }
char16_t codeAt(QByteArrayView s, qsizetype i) { return uchar(s[i]); }

// Whether `lower` (ASCII, lower case) stands in s at i, letter case ignored.
template <typename View>
bool standsAt(View s, qsizetype i, const char* lower)
{
    for (; *lower; ++lower, ++i)
        if (i >= s.size() || asciiLower(codeAt(s, i)) != char16_t(*lower))
            return false;
    return true;
}

// What follows the top dict's "</dict>", read in pieces (the rest of a line
// as text, the lines after it as bytes): whether nothing but blanks,
// comments and processing instructions come before "</plist>" or the end.
class EndScan {
public:
    // The answer once s gave it; nothing when s ended first.
    template <typename View>
    std::optional<bool> feed(View s)
    {
        const qsizetype n = s.size();
        qsizetype i = 0;
        while (i < n) {
            if (state_ != Misc) {
                const char* close = state_ == Comment ? "-->" : "?>";
                while (i < n && !standsAt(s, i, close))
                    ++i;
                if (i == n)
                    return std::nullopt;
                i += qsizetype(std::strlen(close));
                state_ = Misc;
                continue;
            }
            if (xmlSpace(codeAt(s, i))) {
                ++i;
            } else if (standsAt(s, i, "<!--")) {
                state_ = Comment;
                i += 4;
            } else if (standsAt(s, i, "<?")) {
                state_ = Instruction;
                i += 2;
            } else if (standsAt(s, i, "</plist")) {
                for (i += 7; i < n && xmlSpace(codeAt(s, i));)
                    ++i;
                return i < n && codeAt(s, i) == u'>';
            } else {
                return false;
            }
        }
        return std::nullopt;
    }

private:
    enum { Misc, Comment, Instruction } state_ = Misc;
};

}  // namespace

QStringView plistLineReader::readLine()
{
    const char* begin = text_.data() + pos_;
    const qsizetype left = text_.size() - pos_;
    const char* lf = static_cast<const char*>(std::memchr(begin, '\n', size_t(left)));
    const qsizetype toLf = lf ? lf - begin : left;
    const char* cr = static_cast<const char*>(std::memchr(begin, '\r', size_t(toLf)));
    qsizetype length = toLf;
    qsizetype next = lf ? toLf + 1 : left;
    if (cr) {
        length = cr - begin;
        next = length + ((length + 1 < left && cr[1] == '\n') ? 2 : 1);
    }
    pos_ += next;
    // Line ends are ASCII, so no character is split between two lines.
    const QByteArrayView bytes(begin, length);
    line_.resize(decoder_.requiredSpace(length));
    const QChar* last = decoder_.appendToBuffer(line_.data(), bytes);
    return QStringView(line_.constData(), last - line_.constData());
}

plistLineReader::Root plistLineReader::readProlog(QStringList& headers, bool& plistOpened)
{
    plistOpened = false;
    enum { Misc, Comment, Instruction, Doctype } state = Misc;
    bool subset = false;  // inside the DOCTYPE's internal subset
    const auto none = [&](QStringView line) {
        headers += line.toString();
        while (!atEnd())
            headers += readLine().toString();
        return Root::None;
    };
    while (!atEnd()) {
        const QStringView line = readLine();
        // The line as it is kept: the tag names the writer closes in lower
        // case are written so here too.
        QString kept = line.toString();
        const auto lowerName = [&](QStringView at, QStringView name) {
            kept.replace(at.data() - line.data() + 1, name.size(), name.toString().toLower());
        };
        QStringView s = line;
        for (;;) {
            if (state == Comment || state == Instruction) {
                const QStringView close = state == Comment ? u"-->" : u"?>";
                const qsizetype end = s.indexOf(close);
                if (end < 0)
                    break;
                s = s.mid(end + close.size());
                state = Misc;
                continue;
            }
            if (state == Doctype) {
                qsizetype i = 0;
                for (; i < s.size() && (subset || s[i] != u'>'); ++i) {
                    if (s[i] == u'[')
                        subset = true;
                    else if (s[i] == u']')
                        subset = false;
                }
                if (i == s.size())
                    break;
                s = s.mid(i + 1);
                state = Misc;
                continue;
            }
            s = withoutSpace(s);
            if (s.isEmpty())
                break;
            if (s.startsWith(u"<!--")) {
                s = s.mid(4);
                state = Comment;
                continue;
            }
            if (s.startsWith(u"<?")) {
                s = s.mid(2);
                state = Instruction;
                continue;
            }
            if (s.startsWith(u"<!DOCTYPE", Qt::CaseInsensitive)) {
                s = s.mid(9);
                state = Doctype;
                continue;
            }
            const qsizetype gt = s.indexOf(u'>');
            const std::optional<Tag> tag =
                s.startsWith(u'<') && gt > 0 ? parseTag(s.mid(1, gt - 1)) : std::nullopt;
            if (!tag || tag->closing)
                return none(line);
            if (!plistOpened && !tag->selfClosing && same(tag->name, u"plist")) {
                plistOpened = true;
                lowerName(s, tag->name);
                s = s.mid(gt + 1);
                continue;
            }
            if (!same(tag->name, u"dict"))
                return none(line);
            // The start tag gets a line of its own unless only indentation
            // stands before it, so that a "<plist>" can go in front.
            lowerName(s, tag->name);
            const qsizetype at = s.data() - line.data();
            const QString start = tag->selfClosing ? QStringLiteral("<dict>") : kept.mid(at, gt + 1);
            if (holdsText(line.left(at)))
                headers << kept.left(at) << start;
            else
                headers << kept.left(at) + start;
            rest = s.mid(gt + 1);
            // A file may begin with its top dict, without the "<plist>"
            // around it; a save puts one around, as every property list has.
            if (!plistOpened)
                headers.insert(headers.size() - 1, QStringLiteral(R"(<plist version="1.0">)"));
            // Lines that a save could not write again as they are give way
            // to the usual ones: lines XML does not allow (a declaration
            // spoilt, a character it cannot hold), which are damage like
            // text after the end, and a declared encoding other than the
            // UTF-8 the text is read and written in.
            QXmlStreamReader xml(headers.join(u'\n') + QStringLiteral("\n</dict>\n</plist>\n"));
            bool utf8 = true;
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartDocument)
                    utf8 = xml.documentEncoding().isEmpty() || same(xml.documentEncoding(), u"UTF-8");
            }
            if (xml.hasError())
                ++damage;
            if (xml.hasError() || !utf8)
                headers = plist::defaultHeaders();
            return tag->selfClosing ? Root::EmptyDict : Root::Dict;
        }
        headers += kept;
    }
    return Root::None;
}

bool plistLineReader::skipComment()
{
    for (;;) {
        const qsizetype end = rest.indexOf(u"-->");
        if (end >= 0) {
            rest = rest.mid(end + 3);
            return true;
        }
        if (atEnd()) {
            rest = QStringView();
            return false;
        }
        rest = readLine();
    }
}

bool plistLineReader::endFollows() const
{
    EndScan scan;
    if (const std::optional<bool> answer = scan.feed(rest))
        return *answer;
    return scan.feed(text_.sliced(pos_)).value_or(true);
}

bool plistLineReader::readEnd(bool plistOpened)
{
    bool closed = false;
    for (;;) {
        // Only XML's blanks: a NUL or other control character after the
        // end is text after the end.
        rest = withoutSpace(rest);
        if (rest.isEmpty()) {
            if (atEnd())
                return closed || !plistOpened;
            rest = readLine();
            continue;
        }
        if (rest.startsWith(u"<!--")) {
            if (!skipComment())
                return false;
            continue;
        }
        const qsizetype gt = rest.indexOf(u'>');
        if (rest[0] != u'<' || gt < 0)
            return false;
        const QStringView tag = rest.mid(1, gt - 1);
        rest = rest.mid(gt + 1);
        if (tag.startsWith(u'?') && tag.endsWith(u'?'))
            continue;  // a processing instruction
        const std::optional<Tag> end = parseTag(tag);
        if (closed || !end || !end->closing || !same(end->name, u"plist"))
            return false;
        closed = true;
    }
}

QString plistDict::StripAll(QStringView text) { return withoutControls(text).toString(); }

QString plistDict::CodeToBrackets(QStringView text)
{
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0)
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    while (amp >= 0) {
        out += text.mid(done, amp - done);
        const qsizetype semi = text.indexOf(u';', amp + 1);
        if (semi > amp + 1 && semi - amp <= 10 && appendReference(out, text.mid(amp + 1, semi - amp - 1))) {
            done = semi + 1;
        } else {
            out += u'&';
            done = amp + 1;
        }
        amp = text.indexOf(u'&', done);
    }
    out += text.mid(done);
    return out;
}

void plistDict::Load(plistLineReader* in, const QString& nodeName, bool array, plistDict* parentNode,
                     plist* document, bool read)
{
    entries_.clear();
    rebuildIndex();
    name = nodeName;
    parent = parentNode;
    rootClass = document;
    isArray = array;
    indexOf = -1;
    if (!read || !in)
        return;
    ++in->depth;
    in->openArrays += isArray ? 1 : 0;
    readBody(*in);
    in->openArrays -= isArray ? 1 : 0;
    --in->depth;
}

void plistDict::storeRead(const QString& dictKey, const QString& type, QString value)
{
    // Array elements take the next free index as they are met.
    Entry& e = isArray ? store(plistText::indexKey(count()), type) : store(dictKey, type);
    e.value = std::move(value);
}

void plistDict::readBody(plistLineReader& in)
{
    const QStringView endTag = isArray ? u"array" : u"dict";
    // The top node leaves out each entry the damage of the text lies in, so
    // that a save over the file neither makes a part of an entry (a table cut
    // short) look whole nor keeps a value that swallowed what came after it.
    // Damage between entries belongs to none of them.
    const bool top = in.depth == 1;
    QString key;  // the key the next element of a dict node is stored under
    int damageAtKey = in.damage;
    const auto whole = [&] { return !top || in.damage == damageAtKey; };
    QStringView& rest = in.rest;
    while (!in.stopped) {
        if (rest.isEmpty()) {
            if (in.atEnd()) {
                ++in.damage;  // the text ended before this node's end tag
                return;
            }
            rest = withoutIndent(in.readLine());
            continue;
        }
        if (rest[0] != u'<') {
            // Text outside an element carries nothing; no property list has any.
            const qsizetype lt = rest.indexOf(u'<');
            if (holdsText(lt < 0 ? rest : rest.left(lt)))
                ++in.damage;
            rest = lt < 0 ? QStringView() : rest.mid(lt);
            continue;
        }
        if (rest.startsWith(u"<!--")) {
            if (!in.skipComment()) {
                ++in.damage;
                return;
            }
            continue;
        }
        const qsizetype gt = rest.indexOf(u'>');
        if (gt < 0) {
            ++in.damage;  // a tag cut short
            rest = QStringView();
            continue;
        }
        const QStringView inside = rest.mid(1, gt - 1);
        const QStringView atTag = rest;
        rest = rest.mid(gt + 1);
        if (!inside.isEmpty() && (inside[0] == u'?' || inside[0] == u'!'))
            continue;  // processing instructions and declarations
        const std::optional<Tag> tag = parseTag(inside);
        if (!tag) {
            ++in.damage;  // no tag XML allows
            continue;
        }
        if (tag->closing) {
            // A "</dict>" of the top node that more entries follow is a
            // stray one: the entries after it are read as well.
            if (same(tag->name, endTag) && (!top || in.endFollows()))
                return;
            ++in.damage;  // a closing tag that ends nothing here
            // The end tag of a node further out: this node was left open.
            // It ends here, and the tag goes on to end that node, so that
            // what follows is read where it belongs. (The top dict is
            // further out than every other node.)
            const bool outerEnd = same(tag->name, u"array") ? in.openArrays > 0 : same(tag->name, u"dict");
            if (!top && outerEnd) {
                rest = atTag;
                return;
            }
            continue;
        }
        const bool selfClosing = tag->selfClosing;
        const QStringView element = tag->name;
        const Element kind = classify(element);

        if (kind == Element::Key) {
            damageAtKey = in.damage;
            QString text;
            if (!selfClosing)
                readText(in, u"key", TextLines::One, text);
            if (!isArray)
                key = std::move(text);
            continue;
        }

        if (selfClosing && (kind == Element::True || kind == Element::False)) {
            if (whole())
                storeRead(key, typeName(u"boolean"),
                          kind == Element::True ? QStringLiteral("true") : QStringLiteral("false"));
        } else if (kind == Element::Dict || kind == Element::Array) {
            if (in.depth >= kMaxDepth) {
                ++in.damage;
                if (rootClass) {
                    rootClass->error = true;
                    rootClass->errorMessage = QStringLiteral("Nesting deeper than %1 levels").arg(kMaxDepth);
                }
                in.stopped = true;
                return;
            }
            const bool array = kind == Element::Array;
            const QString name = isArray ? plistText::indexKey(count()) : key;
            Entry& e = store(name, typeName(element));
            e.node = std::make_unique<plistDict>();
            // The child reads on from here; `element` is not used after it.
            e.node->Load(&in, name, array, this, rootClass, !selfClosing);
            if (!whole())
                if (const qint32 pos = find(name); pos >= 0)
                    eraseAt(pos);
        } else if (selfClosing) {
            if (whole())
                storeRead(key, typeName(element), QString());
        } else {
            // `element` views the line, which the value may leave.
            const QString type = typeName(element);
            QString value;
            const TextLines lines = kind == Element::Data ? TextLines::Data : TextLines::Text;
            // An element left open is not stored.
            if (readText(in, type, lines, value) && whole())
                storeRead(key, type, std::move(value));
        }
        if (isArray)
            indexOf = count() - 1;
    }
}
