#include "plist/plistXmlText.h"

#include "plist/plistDict.h"

#include <QDate>
#include <QStringDecoder>

#include <algorithm>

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

// --- Bytes to text --------------------------------------------------------------

// The length of the UTF-8 sequence at i, 0 when none begins there.
qsizetype utf8Length(QByteArrayView b, qsizetype i)
{
    const uchar c = uchar(b[i]);
    if (c < 0x80)
        return 1;
    qsizetype n = 0;
    uchar low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > b.size())
        return 0;
    for (qsizetype k = 1; k < n; ++k) {
        const uchar d = uchar(b[i + k]);
        if (d < (k == 1 ? low : 0x80) || d > (k == 1 ? high : 0xBF))
            return 0;
    }
    return n;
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

// --- The text of a leaf --------------------------------------------------------

class LeafText {
public:
    explicit LeafText(bool data) : data_(data) {}

    void chars(QStringView s)
    {
        qsizetype from = 0;
        for (qsizetype i = 0; i <= s.size(); ++i) {
            if (i < s.size() && !lineEnd(s[i].unicode()))
                continue;
            QStringView piece = s.mid(from, i - from);
            if (lineStart_) {
                qsizetype k = 0;
                while (k < piece.size() && (piece[k].unicode() < 32 || (data_ && piece[k] == u' ')))
                    ++k;
                piece = piece.mid(k);
                lineStart_ = piece.isEmpty();
            }
            out_ += plistDict::CodeToBrackets(piece);
            if (i == s.size())
                break;
            if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
            newLine();
            lineStart_ = true;
            from = i + 1;
        }
    }

    void cdata(QStringView s)
    {
        const QList<QStringView> lines = s.split(u'\n');
        for (qsizetype n = 0; n < lines.size(); ++n) {
            if (n > 0)
                newLine();
            QStringView line = lines[n];
            if (line.endsWith(u'\r'))
                line.chop(1);
            out_ += line;
        }
        lineStart_ = false;
    }

    QString take() { return std::move(out_); }

private:
    void newLine()
    {
        if (!data_)
            out_ += u'\r';
    }

    bool data_;
    bool lineStart_ = false;
    QString out_;
};

}  // namespace

QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        QByteArray mended(bytes.data(), bytes.size());
        for (qsizetype i = 0; i < mended.size();) {
            const qsizetype n = utf8Length(mended, i);
            if (n == 0)
                mended[i++] = '\x01';
            else
                i += n;
        }
        text = QString::fromUtf8(mended);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// --- The one rule for files of earlier versions -----------------------------------

namespace {

constexpr bool hexDigit(char16_t c) { return digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool nameStart(QChar c) { return c.isLetter() || c == u'_' || c == u':'; }
bool nameChar(QChar c) { return nameStart(c) || c.isNumber() || c == u'-' || c == u'.' || c.unicode() == 0xB7; }

bool startsReference(QStringView s, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < s.size() && s[j] == u'#') {
        ++j;
        const bool hex = j < s.size() && s[j] == u'x';
        if (hex)
            ++j;
        const qsizetype digits = j;
        while (j < s.size() && (hex ? hexDigit(s[j].unicode()) : digit(s[j].unicode())))
            ++j;
        return j > digits && j < s.size() && s[j] == u';';
    }
    if (j >= s.size() || !nameStart(s[j]))
        return false;
    while (j < s.size() && nameChar(s[j]))
        ++j;
    return j < s.size() && s[j] == u';';
}

}  // namespace

void escapeLoneAmpersands(QString& text)
{
    bool lone = false;
    for (qsizetype amp = text.indexOf(u'&'); amp >= 0 && !lone; amp = text.indexOf(u'&', amp + 1))
        lone = !startsReference(text, amp);
    if (!lone)
        return;
    QString out;
    out.reserve(text.size() + 64);
    const QStringView s = text;
    qsizetype i = 0;
    // Copies up to and past `close`, from `at` on; false when the text ends first.
    const auto skipTo = [&](qsizetype at, QStringView close) {
        const qsizetype end = s.indexOf(close, at);
        const qsizetype stop = end < 0 ? s.size() : end + close.size();
        out += s.mid(i, stop - i);
        i = stop;
    };
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'&') {
            out += startsReference(s, i) ? QStringView(u"&") : QStringView(u"&amp;");
            ++i;
        } else if (c != u'<') {
            qsizetype stop = i + 1;
            while (stop < s.size() && s[stop] != u'&' && s[stop] != u'<')
                ++stop;
            out += s.mid(i, stop - i);
            i = stop;
        } else if (s.mid(i).startsWith(u"<!--")) {
            skipTo(i + 4, u"-->");
        } else if (s.mid(i).startsWith(u"<![CDATA[")) {
            skipTo(i + 9, u"]]>");
        } else if (s.mid(i).startsWith(u"<?")) {
            skipTo(i + 2, u"?>");
        } else if (s.mid(i).startsWith(u"<!")) {
            // A declaration: the DOCTYPE, with its internal subset.
            qsizetype j = i + 2;
            bool subset = false;
            for (; j < s.size() && (subset || s[j] != u'>'); ++j) {
                if (s[j] == u'[')
                    subset = true;
                else if (s[j] == u']')
                    subset = false;
            }
            const qsizetype stop = std::min(j + 1, s.size());
            out += s.mid(i, stop - i);
            i = stop;
        } else {
            // A tag: "&" stands in its quoted attribute values only.
            QChar quote;
            for (; i < s.size(); ++i) {
                const QChar t = s[i];
                if (!quote.isNull()) {
                    if (t == quote)
                        quote = QChar();
                    else if (t == u'&' && !startsReference(s, i)) {
                        out += u"&amp;";
                        continue;
                    }
                } else if (t == u'"' || t == u'\'') {
                    quote = t;
                } else if (t == u'>') {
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

qsizetype firstCharacterRefused(QStringView text, qsizetype from)
{
    const char16_t* chars = text.utf16();
    constexpr quint32 blanks = (1u << 9) | (1u << 10) | (1u << 13);
    for (qsizetype i = from, n = text.size(); i < n; ++i) {
        const char16_t c = chars[i];
        if (c >= 0x20 ? c < 0xD800 : ((blanks >> c) & 1) != 0)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(chars[i + 1])) {
            ++i;
            continue;
        }
        if (!plistText::xmlChar(c) || QChar::isSurrogate(c))
            return i;
    }
    return text.size();
}

// --- The plist layer --------------------------------------------------------------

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

QString leafText(QStringView raw, bool data)
{
    const bool plain = std::none_of(raw.begin(), raw.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'<' || u == u'&' || lineEnd(u);
    });
    if (plain)
        return raw.toString();
    LeafText text(data);
    qsizetype i = 0;
    while (i < raw.size()) {
        const qsizetype lt = raw.indexOf(u'<', i);
        text.chars(raw.mid(i, (lt < 0 ? raw.size() : lt) - i));
        if (lt < 0)
            break;
        const QStringView at = raw.mid(lt);
        QStringView close = u">";
        if (at.startsWith(u"<![CDATA[")) {
            const qsizetype end = raw.indexOf(u"]]>", lt + 9);
            text.cdata(raw.mid(lt + 9, (end < 0 ? raw.size() : end) - lt - 9));
            close = u"]]>";
        } else if (at.startsWith(u"<!--")) {
            close = u"-->";
        } else if (at.startsWith(u"<?")) {
            close = u"?>";
        }
        const qsizetype end = raw.indexOf(close, lt + 1);
        if (end < 0)
            break;
        i = end + close.size();
    }
    return text.take();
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
