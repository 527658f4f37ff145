// Reading a node from the lines of an XML property list.
//
// The reader expects the layout the writer produces: one element per line,
// indented with tabs. It goes element by element, so a line holding several
// elements, blank-indented lines and empty lines read as well.
// Text that no whole property list holds (the end coming inside an
// element, a tag cut short, a closing tag that closes nothing, text between
// elements) is read as far as it goes and marks the text broken, so that
// the document can tell a file that cannot be read whole.
#include "plist/plistDocument.h"
#include "plist/plistDict.h"
#include "plist/plistLineReader.h"

#include <cstring>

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

// Whether s holds more than blanks and control characters.
bool holdsText(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() > 32)
            return true;
    return false;
}

// The element name of a tag's inside: up to the first blank.
QStringView tagName(QStringView tag)
{
    qsizetype i = 0;
    while (i < tag.size() && tag[i].unicode() > 32)
        ++i;
    return tag.left(i);
}

// Where "</name>" starts in s (name compared ignoring case), or -1; `end` is
// set to the position after it.
qsizetype findClosing(QStringView s, QStringView name, qsizetype& end)
{
    qsizetype at = s.indexOf(u'<');
    while (at >= 0) {
        const qsizetype close = at + 2 + name.size();
        if (close < s.size() && s[at + 1] == u'/' && s[close] == u'>'
            && same(s.mid(at + 2, name.size()), name)) {
            end = close + 1;
            return at;
        }
        at = s.indexOf(u'<', at + 1);
    }
    return -1;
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

bool plistLineReader::readEnd(bool plistOpened)
{
    bool closed = false;
    for (;;) {
        rest = withoutIndent(rest);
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
        if (closed || !tag.startsWith(u'/') || !same(tag.mid(1).trimmed(), u"plist"))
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
    readBody(*in);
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
    QString key;  // the key the next element of a dict node is stored under
    QStringView& rest = in.rest;
    while (!in.stopped) {
        if (rest.isEmpty()) {
            if (in.atEnd()) {
                in.broken = true;  // the text ended before this node's end tag
                return;
            }
            rest = withoutIndent(in.readLine());
            continue;
        }
        if (rest[0] != u'<') {
            // Text outside an element carries nothing; no property list has any.
            const qsizetype lt = rest.indexOf(u'<');
            if (holdsText(lt < 0 ? rest : rest.left(lt)))
                in.broken = true;
            rest = lt < 0 ? QStringView() : rest.mid(lt);
            continue;
        }
        if (rest.startsWith(u"<!--")) {
            if (!in.skipComment()) {
                in.broken = true;
                return;
            }
            continue;
        }
        const qsizetype gt = rest.indexOf(u'>');
        if (gt < 0) {
            in.broken = true;  // a tag cut short
            rest = QStringView();
            continue;
        }
        QStringView tag = rest.mid(1, gt - 1);
        rest = rest.mid(gt + 1);
        if (!tag.isEmpty() && (tag[0] == u'?' || tag[0] == u'!'))
            continue;  // processing instructions and declarations
        if (tag.isEmpty()) {
            in.broken = true;
            continue;
        }
        if (tag[0] == u'/') {
            if (same(tagName(tag.mid(1)), endTag))
                return;
            in.broken = true;  // a closing tag that ends nothing here
            continue;
        }
        const bool selfClosing = tag.endsWith(u'/');
        if (selfClosing)
            tag.chop(1);
        const QStringView element = tagName(tag);
        if (element.isEmpty()) {
            in.broken = true;
            continue;
        }
        const Element kind = classify(element);

        if (kind == Element::Key) {
            QStringView text;
            if (!selfClosing) {
                qsizetype end = 0;
                const qsizetype at = findClosing(rest, u"key", end);
                text = at < 0 ? rest : rest.left(at);
                rest = at < 0 ? QStringView() : rest.mid(end);
                // Keys are written on one line, with their brackets escaped.
                if (at < 0 || text.contains(u'<'))
                    in.broken = true;
            }
            if (!isArray)
                key = CodeToBrackets(text);
            continue;
        }

        if (selfClosing && (kind == Element::True || kind == Element::False)) {
            storeRead(key, typeName(u"boolean"),
                      kind == Element::True ? QStringLiteral("true") : QStringLiteral("false"));
        } else if (kind == Element::Dict || kind == Element::Array) {
            if (in.depth >= kMaxDepth) {
                in.broken = true;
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
            const bool brokenBefore = in.broken;
            e.node->Load(&in, name, array, this, rootClass, !selfClosing);
            // A top-level entry the damage of the text lies in is left out,
            // so that a save over the file does not make a part of it (a
            // table cut short) look whole.
            if (in.depth == 1 && !brokenBefore && in.broken)
                if (const qint32 pos = find(name); pos >= 0)
                    eraseAt(pos);
        } else if (selfClosing) {
            storeRead(key, typeName(element), QString());
        } else {
            qsizetype end = 0;
            const qsizetype at = findClosing(rest, element, end);
            if (at >= 0) {
                // A value's brackets are escaped: a "<" in it is an element
                // left open, or one that no value can hold.
                if (rest.left(at).contains(u'<'))
                    in.broken = true;
                QString value = CodeToBrackets(rest.left(at));
                rest = rest.mid(end);
                storeRead(key, typeName(element), std::move(value));
            } else {
                // A value over several lines: the pieces are joined with CR;
                // data (base64 spread over indented lines) without separators.
                // `element` views the line and goes stale with the next one.
                const bool data = kind == Element::Data;
                const QString type = typeName(element);
                QString raw = rest.toString();
                if (rest.contains(u'<'))
                    in.broken = true;
                rest = QStringView();
                bool closed = false;
                while (!closed && !in.atEnd()) {
                    const QStringView line =
                        data ? withoutIndent(in.readLine()) : withoutControls(in.readLine());
                    const qsizetype close = findClosing(line, type, end);
                    if (!data)
                        raw += u'\r';
                    const QStringView piece = close < 0 ? line : line.left(close);
                    if (piece.contains(u'<'))
                        in.broken = true;
                    raw += piece;
                    if (close >= 0) {
                        rest = line.mid(end);
                        closed = true;
                    }
                }
                if (!closed) {
                    in.broken = true;
                    return;  // the text ended inside the value: it is not stored
                }
                storeRead(key, type, CodeToBrackets(raw));
            }
        }
        if (isArray)
            indexOf = count() - 1;
    }
}
