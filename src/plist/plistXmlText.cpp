#include "plist/plistXmlText.h"

#include "plist/plistDict.h"
#include "plist/plistXmlMarkup.h"

#include <QDate>
#include <QList>

#include <expat.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plistXml {

namespace {

constexpr bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }

QStringView withoutSpace(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && xmlSpace(s[i].unicode()))
        ++i;
    return s.mid(i);
}

// --- Value texts every plist reader takes ------------------------------------
// A value whose text another reader refuses, or reads as another value, is
// no value of its type: a save could not write it again.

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

// --- The one rule for files of earlier versions -----------------------------------

namespace {

constexpr bool hexDigit(char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Any byte of a character beyond ASCII may belong to a name: the rule is
// about "&" and the bytes around it only.
constexpr bool nameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || uchar(c) >= 0x80;
}
constexpr bool nameChar(char c) { return nameStart(c) || digit(c) || c == '-' || c == '.'; }

bool startsReference(QByteArrayView s, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < s.size() && s[j] == '#') {
        ++j;
        const bool hex = j < s.size() && s[j] == 'x';
        if (hex)
            ++j;
        const qsizetype digits = j;
        while (j < s.size() && (hex ? hexDigit(s[j]) : digit(s[j])))
            ++j;
        return j > digits && j < s.size() && s[j] == ';';
    }
    if (j >= s.size() || !nameStart(s[j]))
        return false;
    while (j < s.size() && nameChar(s[j]))
        ++j;
    return j < s.size() && s[j] == ';';
}

}  // namespace

void escapeLoneAmpersands(QByteArray& text)
{
    bool lone = false;
    for (qsizetype amp = text.indexOf('&'); amp >= 0 && !lone; amp = text.indexOf('&', amp + 1))
        lone = !startsReference(text, amp);
    if (!lone)
        return;
    QByteArray out;
    out.reserve(text.size() + 64);
    const QByteArrayView s = text;
    MarkupScan markup(s);
    const std::vector<MarkupScan::Span>& hidden = markup.all();
    size_t next = 0;  // the next hidden part
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype hiddenFrom = next < hidden.size() ? hidden[next].begin : s.size();
        if (i == hiddenFrom) {
            // Comments, CDATA sections, instructions and declarations keep theirs.
            out += s.sliced(i, hidden[next].end - i);
            i = hidden[next++].end;
            continue;
        }
        const char c = s[i];
        if (c == '&') {
            out += startsReference(s, i) ? QByteArrayView("&") : QByteArrayView("&amp;");
            ++i;
        } else if (c != '<') {
            qsizetype stop = i + 1;
            while (stop < hiddenFrom && s[stop] != '&' && s[stop] != '<')
                ++stop;
            out += s.sliced(i, stop - i);
            i = stop;
        } else {
            // A tag: "&" stands in its quoted attribute values only.
            char quote = 0;
            for (; i < hiddenFrom; ++i) {
                const char t = s[i];
                if (quote != 0) {
                    if (t == quote)
                        quote = 0;
                    else if (t == '&' && !startsReference(s, i)) {
                        out += "&amp;";
                        continue;
                    }
                } else if (t == '"' || t == '\'') {
                    quote = t;
                } else if (t == '>') {
                    out += t;
                    ++i;
                    break;
                }
                out += t;
            }
        }
    }
    text = std::move(out);
}

// --- Encodings ---------------------------------------------------------------------

namespace {

bool sameName(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Where the C library knows a single-byte encoding under a name that none
// of the spellings libraryNames tries reaches: the names Python's plistlib
// reads it under, as letters and digits in lower case.
struct Alias {
    const char* key;
    const char* name;
};
constexpr Alias kAliases[] = {
    {"ansix341968", "ANSI_X3.4-1968"},    {"ansix341986", "ANSI_X3.4-1968"},
    {"iso646irv1991", "ANSI_X3.4-1968"},  {"latin", "ISO-8859-1"},
    {"iso8859", "ISO-8859-1"},            {"l9", "ISO-8859-15"},
    {"thai", "ISO-8859-11"},              {"iso8859112001", "ISO-8859-11"},
    {"tis6200", "TIS-620"},               {"tis62025290", "TIS-620"},
    {"tis62025291", "TIS-620"},           {"cp866u", "CP1125"},
    {"ibm1125", "CP1125"},                {"cp1051", "HP-ROMAN8"},
    {"ibm1051", "HP-ROMAN8"},             {"csibm858", "IBM858"},
    {"csibm861", "IBM861"},               {"cpis", "IBM861"},
    {"kz1048", "RK1048"},                 {"ptcp154", "PT154"},
    {"csptcp154", "PT154"},               {"cp154", "PT154"},
    {"cyrillicasian", "PT154"},           {"macroman", "MACINTOSH"},
    {"maclatin2", "MAC-CENTRALEUROPE"},   {"maccentraleurope", "MAC-CENTRALEUROPE"},
    {"maccenteuro", "MAC-CENTRALEUROPE"},
};

// The names the C library is asked for, in turn: the name as given; its
// parts (between "-", "_" and ".") joined by "-", by "_", then run
// together; an ISO name ending in a year, which the library writes after
// ":", a character no XML encoding name holds; the alias.
QList<QByteArray> libraryNames(QByteArrayView name)
{
    QList<QByteArray> parts;
    for (const QByteArrayView part : name.toByteArray().replace('_', '-').replace('.', '-').split('-'))
        if (!part.isEmpty())
            parts << part.toByteArray();
    QList<QByteArray> names{name.toByteArray(), parts.join('-'), parts.join('_'), parts.join()};
    const QByteArray last = parts.isEmpty() ? QByteArray() : parts.back();
    if (parts.size() >= 3 && last.size() == 4 && std::all_of(last.begin(), last.end(), [](char c) { return digit(c); }))
        names << parts.front() + '_' + parts.mid(1, parts.size() - 2).join('-') + ':' + last;
    const QByteArray key = parts.join().toLower();
    for (const Alias& a : kAliases)
        if (key == a.key)
            names << a.name;
    names.removeAll(QByteArray());  // the C library reads "" as the locale's encoding
    return names;
}

// The first of those names the C library knows; empty where it knows none.
QByteArray libraryName(QByteArrayView name)
{
    for (const QByteArray& library : libraryNames(name)) {
        const iconv_t cd = iconv_open("UTF-8", library.constData());
        if (cd == iconv_t(-1))
            continue;
        iconv_close(cd);
        return library;
    }
    return {};
}

// A name as Python looks it up: lower case, each run of characters other
// than letters, digits and "." written as one "_", none at the ends.
QByteArray pythonName(QByteArrayView name)
{
    QByteArray key;
    bool gap = false;
    for (const char l : name.toByteArray().toLower()) {
        if ((l >= 'a' && l <= 'z') || digit(l) || l == '.') {
            if (gap && !key.isEmpty())
                key += '_';
            key += l;
            gap = false;
        } else {
            gap = true;
        }
    }
    return key;
}

// Whether a name is UTF-8 by one of the other spellings Python reads it
// under; the aliases (but not the codec's own names) it also finds with
// "." read as "_".
bool utf8Alias(QByteArrayView name)
{
    const QByteArray key = pythonName(name);
    static const QList<QByteArray> aliases = {"u8", "utf", "utf8", "cp65001", "utf8_ucs2", "utf8_ucs4"};
    return key == "utf_8" || key == "utf_8_sig" || aliases.contains(key)
        || aliases.contains(QByteArray(key).replace('.', '_'));
}

// HZ, by the names Python reads it under. The C library has no HZ of its
// own: the reader turns it into EUC-CN, which the library knows.
constexpr char kHz[] = "HZ";
bool hzName(QByteArrayView name)
{
    const QByteArray key = pythonName(name);
    static const QList<QByteArray> names = {"hz", "hzgb", "hz_gb", "hz_gb_2312"};
    return names.contains(key) || names.contains(QByteArray(key).replace('.', '_'));
}

// HZ in EUC-CN: "~{" and "~}" switch between ASCII and GB 2312 (two bytes
// of 21h-7Eh, which EUC-CN writes with their top bits set), "~~" is "~",
// "~" and a line end are nothing. What HZ does not allow becomes a byte
// EUC-CN names nothing by, where it stands.
QByteArray hzToEucCn(QByteArrayView bytes)
{
    constexpr char none = char(0xFF);
    const auto gbByte = [](char c) { return uchar(c) >= 0x21 && uchar(c) <= 0x7E; };
    QByteArray out;
    out.reserve(bytes.size());
    bool gb = false;
    for (qsizetype i = 0; i < bytes.size();) {
        const char c = bytes[i];
        const char next = i + 1 < bytes.size() ? bytes[i + 1] : '\0';
        if (c == '~') {
            if (!gb && next == '~')
                out += '~';
            else if (!gb && next == '{')
                gb = true;
            else if (gb && next == '}')
                gb = false;
            else if (gb || next != '\n')
                out += none;
            i += i + 1 < bytes.size() ? 2 : 1;
        } else if (uchar(c) >= 0x80) {
            out += none;
            ++i;
        } else if (!gb) {
            out += c;
            ++i;
        } else if (gbByte(c) && gbByte(next)) {
            out += char(c | 0x80);
            out += char(next | 0x80);
            i += 2;
        } else {
            out += none;
            ++i;
        }
    }
    return out;
}

// Whether the text, in the encoding the C library knows as `library`,
// begins with the XML declaration: where it does not, a name of an
// encoding other than the bytes' own (UTF-32 in an ASCII text) is no
// encoding of this text.
bool beginsWithDeclaration(QByteArrayView bytes, const QByteArray& library)
{
    const iconv_t cd = iconv_open("UTF-8", library.constData());
    if (cd == iconv_t(-1))
        return false;
    QByteArray head = bytes.first(std::min<qsizetype>(bytes.size(), 64)).toByteArray();
    char* in = head.data();
    size_t inLeft = size_t(head.size());
    char out[256];
    char* outAt = out;
    size_t outLeft = sizeof out;
    // An error ends the conversion; what came before it counts.
    iconv(cd, &in, &inLeft, &outAt, &outLeft);
    iconv_close(cd);
    return QByteArrayView(out, outAt - out).startsWith("<?xml");
}

// A byte converted alone: its character; -1 where it names none; -2 where
// it does not stand alone (part of a longer sequence, a shift, more than
// one character).
int convertByte(iconv_t cd, uchar byte)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in = char(byte);
    char* inAt = &in;
    size_t inLeft = 1;
    char out[16];
    char* outAt = out;
    size_t outLeft = sizeof out;
    if (iconv(cd, &inAt, &inLeft, &outAt, &outLeft) == size_t(-1))
        return errno == EILSEQ ? -1 : -2;
    // A character held back (to be combined with the next) comes at the end.
    if (iconv(cd, nullptr, nullptr, &outAt, &outLeft) == size_t(-1) || sizeof out - outLeft != 4)
        return -2;
    const auto b = [&](int i) { return uint(uchar(out[i])); };
    const uint code = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    return code <= 0x10FFFF ? int(code) : -1;
}

// Expat's unknown-encoding handler: the map singleByteMap gives, also
// stored at `out` where there is one.
int XMLCALL onUnknownEncoding(void* out, const XML_Char* name, XML_Encoding* info)
{
    std::array<int, 256> map;
    if (!singleByteMap(name, map))
        return XML_STATUS_ERROR;
    std::copy(map.begin(), map.end(), info->map);
    if (out)
        *static_cast<std::array<int, 256>*>(out) = map;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// Whether expat reads a text declared in `name` (a name it does not know
// itself), and the map it reads it through. Expat also refuses a map that
// moves a byte XML is written in (ASCII's markup, letters and digits) or
// gives a character beyond 16 bits: asked of expat itself, on a tiny text.
bool expatReads(QByteArrayView name, std::array<int, 256>& map)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUnknownEncodingHandler(parser, onUnknownEncoding, &map);
    const QByteArray text = R"(<?xml version="1.0" encoding=")" + name.toByteArray() + R"("?><a/>)";
    const bool read = XML_Parse(parser, text.constData(), int(text.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return read;
}

}  // namespace

bool singleByteMap(const char* name, std::array<int, 256>& map)
{
    const QByteArray library = libraryName(name);
    const iconv_t cd = library.isEmpty() ? iconv_t(-1) : iconv_open("UTF-32LE", library.constData());
    if (cd == iconv_t(-1))
        return false;
    bool single = true;
    for (int b = 0; b < 256 && single; ++b) {
        map[size_t(b)] = convertByte(cd, uchar(b));
        single = map[size_t(b)] >= -1;
    }
    iconv_close(cd);
    return single;
}

void readSingleByteEncodings(XML_ParserStruct* parser)
{
    XML_SetUnknownEncodingHandler(parser, onUnknownEncoding, nullptr);
}

QByteArray declaredEncoding(QByteArrayView bytes, int* pieces)
{
    struct Probe {
        XML_Parser parser;
        QByteArray name;
    } probe{XML_ParserCreate(nullptr), {}};
    XML_SetUserData(probe.parser, &probe);
    XML_SetXmlDeclHandler(probe.parser, [](void* p, const XML_Char*, const XML_Char* encoding, int) {
        auto& probe = *static_cast<Probe*>(p);
        if (encoding)
            probe.name = encoding;
        XML_StopParser(probe.parser, XML_FALSE);
    });
    // Anything else first (but a byte order mark): there is no declaration.
    XML_SetDefaultHandler(probe.parser, [](void* p, const XML_Char*, int) {
        XML_StopParser(static_cast<Probe*>(p)->parser, XML_FALSE);
    });
    // In small pieces, so that a long first token is not read whole for
    // nothing; each twice the one before, as expat reads a token left open
    // again from its start with every piece. Growing so, they number at most
    // 23 and one a GiB after: pieces that failed to grow stop at the bound
    // below, instead of reading a long first token again with each of many.
    const qsizetype most = 64 + bytes.size() / (1 << 30);
    qsizetype fed = 0;
    int handed = 0;
    for (qsizetype piece = 256;; piece = std::min<qsizetype>(piece * 2, 1 << 30)) {
        const qsizetype n = std::min(piece, bytes.size() - fed);
        const bool final = fed + n == bytes.size();
        ++handed;
        if (XML_Parse(probe.parser, bytes.data() + fed, int(n), final ? XML_TRUE : XML_FALSE) != XML_STATUS_OK
            || final || handed == most)
            break;
        fed += n;
    }
    if (pieces)
        *pieces = handed;
    XML_ParserFree(probe.parser);
    return probe.name;
}

namespace {

// The encoding the first bytes tell, as expat's tokenizer tells it
// (initScan): UTF-32 by its four first bytes, with or without its mark,
// whatever the declaration says (expat takes it for UTF-16 and stops at
// its first zero character); else a byte order mark, a zero first byte
// (UTF-16BE) or second byte (UTF-16LE); else UTF-8.
TextEncoding byFirstBytes(QByteArrayView bytes)
{
    TextEncoding e;
    const auto at = [&](qsizetype i) { return i < bytes.size() ? int(uchar(bytes[i])) : -1; };
    if (bytes.size() >= 4) {
        const quint32 first = quint32(at(0)) << 24 | quint32(at(1)) << 16 | quint32(at(2)) << 8 | quint32(at(3));
        const bool be = first == 0x0000FEFF || first == 0x0000003C;
        if (be || first == 0xFFFE0000 || first == 0x3C000000) {
            e.kind = TextEncoding::Converted;
            e.refused = true;
            e.library = be ? "UTF-32BE" : "UTF-32LE";
            e.unit = 4;
            e.mark = first == 0x0000FEFF || first == 0xFFFE0000 ? 4 : 0;
            return e;
        }
    }
    if (bytes.size() >= 2) {
        if (at(0) == 0xFE && at(1) == 0xFF) {
            e.kind = TextEncoding::Utf16BE;
            e.mark = 2;
        } else if (at(0) == 0xFF && at(1) == 0xFE) {
            e.kind = TextEncoding::Utf16LE;
            e.mark = 2;
        } else if (at(0) == 0xEF && at(1) == 0xBB) {
            e.mark = at(2) == 0xBF ? 3 : 0;
        } else if (at(0) == 0) {
            e.kind = TextEncoding::Utf16BE;  // a text begins with ASCII
        } else if (at(1) == 0) {
            e.kind = TextEncoding::Utf16LE;
        }
    }
    return e;
}

// A declared name expat knows itself, or takes through the handler for
// single-byte encodings (processXmlDecl, handleUnknownEncoding): whether
// it decided `e`.
bool byExpatsNames(TextEncoding& e, QByteArrayView declared)
{
    // A name of expat's own must agree with the bytes: UTF-16 with a text
    // of two-byte units, in their order where it says; every other with a
    // text of bytes.
    if (sameName(declared, "UTF-16")) {
        e.refused = !e.wide();
        return true;
    }
    if (sameName(declared, "UTF-16LE") || sameName(declared, "UTF-16BE")) {
        e.refused = e.kind != (sameName(declared, "UTF-16LE") ? TextEncoding::Utf16LE : TextEncoding::Utf16BE);
        return true;
    }
    // Expat switches a text of two-byte units to any other encoding, and
    // stops at its next byte.
    if (e.wide()) {
        e.refused = true;
        return true;
    }
    if (sameName(declared, "UTF-8"))
        return true;
    // Python's plistlib reads these as UTF-8 as far as the text is ASCII;
    // expat, told so, reads them as UTF-8.
    if (utf8Alias(declared)) {
        e.utf8Alias = true;
        return true;
    }
    // A single-byte encoding, even after a UTF-8 mark: ISO-8859-1 and
    // US-ASCII are expat's own, every other comes from the handler.
    e.kind = TextEncoding::SingleByte;
    const bool own = sameName(declared, "ISO-8859-1") || sameName(declared, "US-ASCII");
    return own ? singleByteMap(declared.toByteArray().constData(), e.map) : expatReads(declared, e.map);
}

// A declared name expat refuses: the text is read on in it where the C
// library knows it as a multi-byte or stateful encoding the text is in
// (a single-byte map expat refuses, EBCDIC moving ASCII's bytes, is no
// such encoding), or in HZ; else as far as it is ASCII.
void refusedName(TextEncoding& e, QByteArrayView declared, QByteArrayView bytes)
{
    e.refused = true;
    std::array<int, 256> map;
    const QByteArray library = libraryName(declared);
    if (!library.isEmpty() && !singleByteMap(library.constData(), map)
        && beginsWithDeclaration(bytes.sliced(e.mark), library)) {
        e.kind = TextEncoding::Converted;
        e.library = library;
        return;
    }
    if (hzName(declared) && bytes.sliced(e.mark).startsWith("<?xml")) {
        e.kind = TextEncoding::Converted;
        e.library = kHz;
        return;
    }
    for (int b = 0; b < 256; ++b)
        e.map[size_t(b)] = b < 0x80 ? b : -1;
}

}  // namespace

// The reader takes expat's choice, decided before it reads, as expat 2.5
// chooses where it reads the text at all: by the first bytes, then by the
// name the declaration gives, which wins over a UTF-8 mark.
TextEncoding encodingOf(QByteArrayView bytes, QByteArrayView declared)
{
    TextEncoding e = byFirstBytes(bytes);
    if (e.kind == TextEncoding::Converted || declared.isEmpty() || byExpatsNames(e, declared))
        return e;
    refusedName(e, declared, bytes);
    return e;
}

namespace {

// The whole text through iconv. A byte sequence that names no character
// (in UTF-32, a unit) becomes `refused`, and conversion goes on after it;
// an incomplete one at the end becomes `refused` too.
QByteArray convertedToUtf8(QByteArrayView bytes, const TextEncoding& encoding, char refused)
{
    QByteArray out;
    const bool hz = encoding.library == kHz;
    const iconv_t cd = iconv_open("UTF-8", hz ? "EUC-CN" : encoding.library.constData());
    if (cd == iconv_t(-1))
        return out;
    QByteArray in = hz ? hzToEucCn(bytes) : bytes.toByteArray();
    char* inAt = in.data();
    size_t inLeft = size_t(in.size());
    qsizetype done = 0;
    out.resize(in.size() + in.size() / 2 + 16);
    for (;;) {
        char* outAt = out.data() + done;
        size_t outLeft = size_t(out.size() - done);
        // Once the input is used up, a stateful encoding's shift is ended.
        const bool last = inLeft == 0;
        const size_t r = last ? iconv(cd, nullptr, nullptr, &outAt, &outLeft)
                              : iconv(cd, &inAt, &inLeft, &outAt, &outLeft);
        const int error = errno;
        done = outAt - out.data();
        if (r == size_t(-1) && error == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        if (last)
            break;
        if (r == size_t(-1)) {
            if (done == out.size())
                out.resize(out.size() * 2);
            out[done++] = refused;
            const size_t skip = error == EILSEQ ? std::min(size_t(encoding.unit), inLeft) : inLeft;
            inAt += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    out.truncate(done);
    return out;
}

}  // namespace

QByteArray toUtf8(QByteArrayView bytes, const TextEncoding& encoding)
{
    // What names no character becomes U+0001, which XML refuses where it stands.
    constexpr char16_t refused = 0x0001;
    bytes = bytes.sliced(std::min(encoding.mark, bytes.size()));
    QString text;
    switch (encoding.kind) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool le = encoding.kind == TextEncoding::Utf16LE;
        const qsizetype n = bytes.size() / 2;
        text.reserve(n);
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = le ? char16_t(uchar(bytes[2 * i]) | uchar(bytes[2 * i + 1]) << 8)
                                  : char16_t(uchar(bytes[2 * i]) << 8 | uchar(bytes[2 * i + 1]));
            text += QChar(u);
        }
        if (bytes.size() % 2 != 0)
            text += QChar(refused);
        // Lone surrogates name no character.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                text[i] = QChar(refused);
        }
        break;
    }
    case TextEncoding::SingleByte:
        text.reserve(bytes.size());
        for (const char c : bytes) {
            const int code = encoding.map[uchar(c)];
            // Expat takes surrogates and U+FFFE, U+FFFF for no character either.
            const bool none = code < 0 || code > 0xFFFD || (code >= 0xD800 && code <= 0xDFFF);
            text += QChar(none ? refused : char16_t(code));
        }
        break;
    case TextEncoding::Converted: return convertedToUtf8(bytes, encoding, char(refused));
    case TextEncoding::Utf8: return bytes.toByteArray();
    }
    return text.toUtf8();
}

// --- The plist layer --------------------------------------------------------------

Element classify(const char* name)
{
    const auto is = [&](const char* plistName) { return std::strcmp(name + 1, plistName + 1) == 0; };
    switch (name[0]) {
    case 'k': return is("key") ? Element::Key : Element::Other;
    case 's': return is("string") ? Element::String : Element::Other;
    case 'i': return is("integer") ? Element::Integer : Element::Other;
    case 'r': return is("real") ? Element::Real : Element::Other;
    case 't': return is("true") ? Element::True : Element::Other;
    case 'f': return is("false") ? Element::False : Element::Other;
    case 'a': return is("array") ? Element::Array : Element::Other;
    case 'd':
        if (is("dict"))
            return Element::Dict;
        if (is("data"))
            return Element::Data;
        return is("date") ? Element::Date : Element::Other;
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

}  // namespace plistXml

// --- The node's own text helpers ------------------------------------------------------

using plistXml::appendReference;

QString plistDict::StripAll(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() < 32)
        ++i;
    return text.mid(i).toString();
}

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
