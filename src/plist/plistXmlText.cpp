#include "plist/plistXmlText.h"

#include "plist/plistDict.h"
#include "plist/plistXmlMarkup.h"

#include <QDate>

#include <algorithm>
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

// windows-1252 in 0x80..0x9F; -1 where it names no character.
constexpr int kCp1252High[32] = {
    0x20AC, -1,     0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, -1,     0x017D, -1,     -1,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, -1,     0x017E, 0x0178,
};

}  // namespace

Encoding encodingOf(QByteArrayView bytes, QByteArrayView declared)
{
    const auto at = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes[i]) : 0x100; };
    if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == '<' && at(1) == 0 && at(2) == '?' && at(3) == 0))
        return Encoding::Utf16LE;
    if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == '<' && at(2) == 0 && at(3) == '?'))
        return Encoding::Utf16BE;
    if (declared.isEmpty() || sameName(declared, "UTF-8") || (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF))
        return Encoding::Utf8;
    if (sameName(declared, "ISO-8859-1"))
        return Encoding::Latin1;
    if (sameName(declared, "US-ASCII"))
        return Encoding::Ascii;
    if (sameName(declared, "windows-1252") || sameName(declared, "cp1252"))
        return Encoding::Windows1252;
    // A UTF-16 declaration in a file of bytes is an error of its own; the
    // text is then read as the bytes it is.
    if (sameName(declared, "UTF-16") || sameName(declared, "UTF-16LE") || sameName(declared, "UTF-16BE"))
        return Encoding::Utf8;
    return Encoding::Other;
}

int windows1252(uchar byte) { return byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : byte; }

QByteArray toUtf8(QByteArrayView bytes, Encoding encoding)
{
    // What names no character becomes U+0001, which XML refuses where it stands.
    constexpr char16_t refused = 0x0001;
    QString text;
    switch (encoding) {
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool le = encoding == Encoding::Utf16LE;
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
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        break;
    }
    case Encoding::Latin1:
    case Encoding::Ascii:
    case Encoding::Windows1252:
        text.reserve(bytes.size());
        for (const char c : bytes) {
            const uchar b = uchar(c);
            int code = b;
            if (encoding == Encoding::Ascii && b >= 0x80)
                code = -1;
            else if (encoding == Encoding::Windows1252)
                code = windows1252(b);
            text += QChar(code < 0 ? refused : char16_t(code));
        }
        break;
    case Encoding::Utf8:
    case Encoding::Other: return bytes.toByteArray();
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
