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

#include <QDate>
#include <QXmlStreamReader>

#include <algorithm>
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

// The elements of a property list, named exactly as plist names them:
// every other name, another letter case included, is no plist element.
enum class Element { Key, True, False, Dict, Array, Data, String, Integer, Real, Date, Other };

Element classify(QStringView name)
{
    switch (name.size()) {
    case 3: return name == u"key" ? Element::Key : Element::Other;
    case 4:
        if (name == u"true")
            return Element::True;
        if (name == u"dict")
            return Element::Dict;
        if (name == u"data")
            return Element::Data;
        if (name == u"real")
            return Element::Real;
        return name == u"date" ? Element::Date : Element::Other;
    case 5:
        if (name == u"false")
            return Element::False;
        return name == u"array" ? Element::Array : Element::Other;
    case 6: return name == u"string" ? Element::String : Element::Other;
    case 7: return name == u"integer" ? Element::Integer : Element::Other;
    default: return Element::Other;
    }
}

// The type names share one string each.
const QString& typeName(Element kind)
{
    static const QString names[] = {
        QStringLiteral("string"), QStringLiteral("integer"), QStringLiteral("real"), QStringLiteral("date"),
        QStringLiteral("data"),   QStringLiteral("dict"),    QStringLiteral("array"), QStringLiteral("boolean"),
    };
    switch (kind) {
    case Element::String: return names[0];
    case Element::Integer: return names[1];
    case Element::Real: return names[2];
    case Element::Date: return names[3];
    case Element::Data: return names[4];
    case Element::Dict: return names[5];
    case Element::Array: return names[6];
    default: return names[7];
    }
}

// --- Value texts every plist reader takes ------------------------------------
// A value whose text another reader refuses, or reads as another value, is
// no value of its type: a save could not write it again.

constexpr bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }

QStringView trimmedSpace(QStringView s)
{
    s = withoutSpace(s);
    while (!s.isEmpty() && xmlSpace(s.back().unicode()))
        s.chop(1);
    return s;
}

// Digits from i on; their count.
qsizetype digitsAt(QStringView s, qsizetype i)
{
    qsizetype n = 0;
    while (i + n < s.size() && digit(s[i + n].unicode()))
        ++n;
    return n;
}

// A decimal integer with an optional sign and blanks around it, or a
// hexadecimal one after "0x".
bool integerText(QStringView text)
{
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        const QStringView hex = text.mid(2);
        return std::all_of(hex.begin(), hex.end(), [](QChar c) {
            const char16_t u = c.unicode();
            return digit(u) || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        });
    }
    const QStringView s = trimmedSpace(text);
    const qsizetype sign = !s.isEmpty() && (s[0] == u'+' || s[0] == u'-') ? 1 : 0;
    return s.size() > sign && digitsAt(s, sign) == s.size() - sign;
}

// A decimal number with an optional sign, fraction and exponent, or an
// infinity or NaN, with blanks around it.
bool realText(QStringView text)
{
    QStringView s = trimmedSpace(text);
    if (!s.isEmpty() && (s[0] == u'+' || s[0] == u'-'))
        s = s.mid(1);
    for (const QStringView word : {u"inf", u"infinity", u"nan"})
        if (s.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    qsizetype i = digitsAt(s, 0);
    qsizetype mantissa = i;
    if (i < s.size() && s[i] == u'.') {
        const qsizetype fraction = digitsAt(s, i + 1);
        mantissa += fraction;
        i += 1 + fraction;
    }
    if (mantissa == 0)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        const qsizetype exponent = digitsAt(s, i);
        if (exponent == 0)
            return false;
        i += exponent;
    }
    return i == s.size();
}

// Year-month-day, optionally followed by "T" and the hour, minute and
// second, each part a day and time that exist; then "Z" and blanks only.
bool dateText(QStringView s)
{
    const auto number = [&](qsizetype at, qsizetype n, int& out) {
        if (at + n > s.size() || digitsAt(s, at) < n)
            return false;
        out = s.mid(at, n).toInt();
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(0, 4, year) || s.size() < 10 || s[4] != u'-' || !number(5, 2, month) || s[7] != u'-'
        || !number(8, 2, day) || year < 1 || !QDate::isValid(year, month, day))
        return false;
    qsizetype i = 10;
    if (i < s.size() && s[i] == u'T') {
        if (!number(i + 1, 2, hour) || hour > 23)
            return false;
        i += 3;
        for (int* part : {&minute, &second}) {
            if (i >= s.size() || s[i] != u':')
                break;
            if (!number(i + 1, 2, *part) || *part > 59)
                return false;
            i += 3;
        }
    }
    return i < s.size() && s[i] == u'Z' && trimmedSpace(s.mid(i + 1)).isEmpty();
}

// Base64 with its padding; blanks anywhere.
bool dataText(QStringView text)
{
    qsizetype n = 0;
    int padding = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (xmlSpace(u))
            continue;
        if (u == u'=') {
            if (++padding > 2)
                return false;
        } else if (padding > 0
                   || !((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || digit(u) || u == u'+' || u == u'/')) {
            return false;
        }
        ++n;
    }
    return n % 4 == 0;
}

bool valueText(Element kind, QStringView text)
{
    switch (kind) {
    case Element::Integer: return integerText(text);
    case Element::Real: return realText(text);
    case Element::Date: return dateText(text);
    case Element::Data: return dataText(text);
    // Nothing but blanks: an empty element.
    case Element::True:
    case Element::False: return trimmedSpace(text).isEmpty();
    default: return true;
    }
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
                    if (tag && tag->name == name) {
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
        const QStringView line = in.readMarkedLine();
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

// What may follow the top dict's "</dict>": blanks, comments and
// processing instructions, each over lines if need be, and one "</plist>".
// The text is fed in pieces (the rest of a line as text, the lines after it
// as bytes); the scan stops at the first thing that is none of these.
class EndScan {
public:
    enum class Found {
        Nothing,   // the piece ran out
        PlistEnd,  // a "</plist>"; the scan stands after it
        Other,     // anything else
    };

    // Goes on from `i` in s; leaves `i` where it stopped.
    template <typename View>
    Found feed(View s, qsizetype& i)
    {
        const qsizetype n = s.size();
        while (i < n) {
            if (state_ != Misc) {
                const char* close = state_ == Comment ? "-->" : "?>";
                while (i < n && !standsAt(s, i, close))
                    ++i;
                if (i == n)
                    return Found::Nothing;
                i += qsizetype(std::strlen(close));
                state_ = Misc;
                continue;
            }
            // Only XML's blanks: a NUL or other control character is text.
            if (xmlSpace(codeAt(s, i))) {
                ++i;
            } else if (standsAt(s, i, "<!--")) {
                state_ = Comment;
                i += 4;
            } else if (standsAt(s, i, "<?")) {
                state_ = Instruction;
                i += 2;
            } else if (standsAt(s, i, "</plist")) {
                qsizetype j = i + 7;
                while (j < n && xmlSpace(codeAt(s, j)))
                    ++j;
                if (j == n || codeAt(s, j) != u'>')
                    return Found::Other;
                i = j + 1;
                return Found::PlistEnd;
            } else {
                return Found::Other;
            }
        }
        return Found::Nothing;
    }

    // The text ended inside a comment or processing instruction.
    bool open() const { return state_ != Misc; }

private:
    enum { Misc, Comment, Instruction } state_ = Misc;
};

// The answers of EndScan over what follows the top dict: `rest` of its
// line, then the bytes after that line.
struct Tail {
    bool endsTop = false;  // "</plist>" or the end of the text comes first
    bool plistEnd = false; // a "</plist>" came first
    bool whole = false;    // after it (or with none) nothing but what may follow it
};

Tail scanTail(QStringView rest, QByteArrayView after, bool wholeWanted)
{
    EndScan scan;
    Tail tail;
    qsizetype i = 0, j = 0;
    EndScan::Found found = scan.feed(rest, i);
    if (found == EndScan::Found::Nothing)
        found = scan.feed(after, j);
    if (found == EndScan::Found::Other)
        return tail;
    tail.endsTop = true;
    tail.plistEnd = found == EndScan::Found::PlistEnd;
    if (!wholeWanted)
        return tail;
    if (tail.plistEnd) {
        found = scan.feed(rest, i);
        if (found == EndScan::Found::Nothing)
            found = scan.feed(after, j);
    }
    tail.whole = found == EndScan::Found::Nothing && !scan.open();
    return tail;
}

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
    ++lines_;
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
            if (!tag)
                return none(line);
            if (tag->closing) {
                // A stray end tag in front of the top dict belongs to no
                // entry: it is damage, and the lines it stands on give way
                // to the usual ones (below).
                ++damage;
                s = s.mid(gt + 1);
                continue;
            }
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
            // A character XML cannot hold, or one lost to bytes that are
            // no UTF-8, is damage the XML reader above may let pass.
            const bool lost = std::any_of(headers.cbegin(), headers.cend(), [](const QString& kept) {
                const qsizetype n = kept.size();
                for (qsizetype i = 0; i < n; ++i) {
                    const char16_t c = kept[i].unicode();
                    if (QChar::isHighSurrogate(c) && i + 1 < n && kept[i + 1].isLowSurrogate())
                        ++i;
                    else if (!plistText::xmlChar(c) || c == QChar::ReplacementCharacter)
                        return true;
                }
                return false;
            });
            if (xml.hasError() || lost)
                ++damage;
            if (xml.hasError() || lost || !utf8)
                headers = plist::defaultHeaders();
            // Readers tell a property list by how it begins: with the XML
            // declaration or "<plist>".
            if (!headers.front().startsWith(u"<?xml") && !headers.front().startsWith(u"<plist"))
                headers.prepend(plist::defaultHeaders().front());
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
        rest = readMarkedLine();
    }
}

bool plistLineReader::endFollows() const
{
    return scanTail(rest, text_.sliced(pos_), false).endsTop;
}

bool plistLineReader::readEnd(bool plistOpened) const
{
    const Tail tail = scanTail(rest, text_.sliced(pos_), true);
    return tail.whole && (tail.plistEnd || !plistOpened);
}

void plistLineReader::nextLine()
{
    rest = withoutIndent(readMarkedLine());
}

QStringView plistLineReader::readMarkedLine()
{
    const QStringView line = readLine();
    const QChar* start = withoutIndent(line).data();
    markedLine_ = lines_;
    markedStart_ = start;
    const qsizetype indent = start - line.data();
    markedTabs_ = int(std::min<qsizetype>(indent, 1 << 20));
    for (qsizetype k = 0; k < indent; ++k)
        if (line[k] != u'\t')
            markedTabs_ = -1;
    return line;
}

int plistLineReader::tabsBefore(QStringView at) const
{
    return lines_ == markedLine_ && at.data() == markedStart_ ? markedTabs_ : -1;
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
    const bool layout = in.recovering && in.tabLayout;
    // A dict is keys and values in turn: a value is stored under the key
    // just before it, and once stored, the key takes nothing more.
    QString key;
    bool keyed = false;
    int damageAtKey = in.damage;
    // At the top: the key of the container stored under the last key.
    QString lastContainer;
    const auto whole = [&] { return !top || in.damage == damageAtKey; };
    QStringView& rest = in.rest;
    while (!in.stopped) {
        if (in.toTop) {
            if (!top)
                return;
            in.toTop = false;
        }
        if (rest.isEmpty()) {
            if (in.atEnd()) {
                ++in.damage;  // the text ended before this node's end tag
                return;
            }
            in.nextLine();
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
            // stray one: the entries after it are read as well. The top
            // node's end tag is taken in any letter case, as its start tag.
            const bool ownEnd = top ? same(tag->name, endTag) : tag->name == endTag;
            if (ownEnd && (!top || in.endFollows())) {
                if (keyed)
                    ++in.damage;  // a key without its value
                return;
            }
            ++in.damage;  // a closing tag that ends nothing here
            // The end tag of a node further out: this node was left open.
            // It ends here, and the tag goes on to end that node, so that
            // what follows is read where it belongs. (The top dict is
            // further out than every other node.)
            const bool outerEnd = tag->name == u"array" ? in.openArrays > 0 : tag->name == u"dict";
            if (!top && outerEnd) {
                rest = atTag;
                return;
            }
            continue;
        }
        const bool selfClosing = tag->selfClosing;
        const Element kind = classify(tag->name);
        const int tabs = in.tabsBefore(atTag);
        if (top && kind == Element::Key && in.firstTopKeyTabs == -2)
            in.firstTopKeyTabs = tabs;
        if (layout && !top && kind == Element::Key && tabs == 1) {
            // A key of the top level: the nodes still open were left open.
            ++in.damage;
            rest = atTag;
            in.toTop = true;
            return;
        }
        // An element deeper than the top level that no key of it holds
        // belongs to the container stored before it, which ended early.
        const bool deeper = layout && top && tabs >= 2 && (kind == Element::Key || !keyed);
        if (deeper) {
            ++in.damage;
            if (!lastContainer.isNull()) {
                if (const qint32 pos = find(lastContainer); pos >= 0)
                    eraseAt(pos);
                lastContainer = QString();
            }
        }

        if (kind == Element::Key) {
            if (keyed)
                ++in.damage;  // the key before it got no value
            keyed = false;
            damageAtKey = in.damage;
            QString text;
            if (!selfClosing)
                readText(in, u"key", TextLines::One, text);
            if (isArray)
                ++in.damage;  // an array holds no keys
            else if (!deeper) {
                key = std::move(text);
                keyed = true;
                lastContainer = QString();
            }
            continue;
        }

        // A value: the next element of an array, or the value of the key
        // just before it. Any other is damage, read past and left out.
        const bool keeps = isArray || keyed;
        if (!keeps)
            ++in.damage;
        keyed = false;
        if (kind == Element::Other) {
            ++in.damage;  // no plist type
            if (!selfClosing) {
                // `tag` views the line, which the text may leave.
                const QString name = tag->name.toString();
                QString skipped;
                readText(in, name, TextLines::Text, skipped);
            }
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
            const QString name = isArray ? plistText::indexKey(count()) : key;
            auto node = std::make_unique<plistDict>();
            // The child reads on from here; `tag` is not used after it.
            node->Load(&in, name, kind == Element::Array, this, rootClass, !selfClosing);
            if (keeps && whole()) {
                store(name, typeName(kind)).node = std::move(node);
                if (top)
                    lastContainer = name;
            }
        } else {
            QString value;
            bool read = true;
            if (!selfClosing) {
                const TextLines lines = kind == Element::Data ? TextLines::Data : TextLines::Text;
                // Not `tag`: it views the line, which the value may leave.
                const QStringView name = kind == Element::True ? QStringView(u"true")
                                       : kind == Element::False ? QStringView(u"false")
                                                                : QStringView(typeName(kind));
                read = readText(in, name, lines, value);
            }
            // An element left open is not stored, nor one whose text is no
            // value of its type.
            if (read && !valueText(kind, value)) {
                ++in.damage;
                read = false;
            }
            if (read && keeps && whole()) {
                if (kind == Element::True || kind == Element::False)
                    value = kind == Element::True ? QStringLiteral("true") : QStringLiteral("false");
                storeRead(key, typeName(kind), std::move(value));
            }
        }
        if (isArray)
            indexOf = count() - 1;
    }
}
