// Writing a node as the lines of an XML property list, straight to UTF-8.
#include "plist/plistDict.h"

#include <cstring>

namespace {

// Whether `a` is the lower-case ASCII name `b`, letter case aside; quick,
// as it is asked for every leaf.
template <size_t N>
bool same(const QString& a, const char (&b)[N])
{
    if (a.size() != qsizetype(N - 1))
        return false;
    for (size_t i = 0; i < N - 1; ++i) {
        char16_t c = a[qsizetype(i)].unicode();
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        if (c != char16_t(b[i]))
            return false;
    }
    return true;
}

// Characters written as references: the three markup characters, and CR
// and LF so that a value stays on its one line. Characters XML cannot hold
// at all are not written (see plistText::xmlChar).
bool needsReference(char16_t c)
{
    return c == u'&' || c == u'<' || c == u'>' || c == u'\r' || c == u'\n';
}

const char* reference(char16_t c)
{
    switch (c) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    default: return nullptr;
    }
}

// The element a leaf of `type` is written as, other than data and
// booleans: the type's own name in lower case. The store makes no other
// type; one that is none of plist's would be written as a string, so that
// every reader takes the file.
const char* leafElement(const QString& type)
{
    if (same(type, "integer"))
        return "integer";
    if (same(type, "real"))
        return "real";
    if (same(type, "date"))
        return "date";
    return "string";
}

// Writes into `out` through a raw pointer, room for `bound` bytes made
// first; the unused room goes again when the sink ends.
class Sink {
public:
    Sink(QByteArray& out, qsizetype bound) : out_(out)
    {
        const qsizetype start = out.size();
        out.resize(start + bound);
        p_ = out.data() + start;
    }
    ~Sink()
    {
        Q_ASSERT(p_ <= out_.constData() + out_.size());
        out_.resize(p_ - out_.constData());
    }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    template <size_t N>
    void lit(const char (&s)[N])
    {
        std::memcpy(p_, s, N - 1);
        p_ += N - 1;
    }
    void str(const char* s)
    {
        const size_t n = std::strlen(s);
        std::memcpy(p_, s, n);
        p_ += n;
    }
    void tabs(qint32 n)
    {
        for (qint32 i = 0; i < n; ++i)
            *p_++ = '\t';
    }
    // The text in UTF-8, escaped where `escape`. A character XML cannot
    // hold, a lone surrogate too, becomes "?": no reader takes the file
    // otherwise.
    void text(QStringView text, bool escape)
    {
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
                utf8(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
                ++i;
            } else if (!plistText::xmlChar(c)) {
                *p_++ = char(plistText::notXmlChar);
            } else if (escape && needsReference(c)) {
                reference(c);
            } else if (c < 0x80) {
                *p_++ = char(c);
            } else {
                utf8(c);
            }
        }
    }

    // Room a text needs at most: "&#65535;" for one UTF-16 unit.
    static qsizetype bound(QStringView text) { return text.size() * 8; }

private:
    void reference(char16_t c)
    {
        switch (c) {
        case u'&': lit("&amp;"); break;
        case u'<': lit("&lt;"); break;
        case u'>': lit("&gt;"); break;
        default: {
            char digits[8];
            int n = 0;
            for (unsigned v = c; v; v /= 10)
                digits[n++] = char('0' + v % 10);
            lit("&#");
            while (n)
                *p_++ = digits[--n];
            *p_++ = ';';
        }
        }
    }
    void utf8(char32_t c)
    {
        if (c < 0x800) {
            *p_++ = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *p_++ = char(0xE0 | (c >> 12));
            *p_++ = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            *p_++ = char(0xF0 | (c >> 18));
            *p_++ = char(0x80 | ((c >> 12) & 0x3F));
            *p_++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *p_++ = char(0x80 | (c & 0x3F));
    }

    QByteArray& out_;
    char* p_;
};

}  // namespace

QString plistDict::BracketsToCode(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (!plistText::xmlChar(c.unicode())) {
            out += QChar(plistText::notXmlChar);
        } else if (!needsReference(c.unicode())) {
            out += c;
        } else if (const char* ref = reference(c.unicode())) {
            out += QLatin1StringView(ref);
        } else {
            out += QStringLiteral("&#%1;").arg(int(c.unicode()));
        }
    }
    return out;
}

void plistDict::Write(QByteArray& out, qint32 level) const
{
    const qint32 tabs = level > 0 ? level : 0;
    for (qint32 pos = 0; pos < count(); ++pos) {
        const Entry& e = entries_[pos];
        const QString key = isArray ? QString() : keyOf(pos);
        const plistDict* child = e.node.get();
        const bool open = child && child->count() > 0;
        {
            // At most four indented lines: the key and a data element.
            Sink sink(out, 4 * tabs + Sink::bound(key) + Sink::bound(e.value) + 80);
            if (!isArray) {
                sink.tabs(tabs);
                sink.lit("<key>");
                sink.text(key, true);
                sink.lit("</key>\n");
            }
            sink.tabs(tabs);
            if (child) {
                if (child->isArray)
                    sink.str(open ? "<array>\n" : "<array/>\n");
                else
                    sink.str(open ? "<dict>\n" : "<dict/>\n");
            } else if (same(e.type, "data")) {
                sink.lit("<data>\n");
                sink.tabs(tabs);
                sink.text(e.value, true);
                sink.lit("\n");
                sink.tabs(tabs);
                sink.lit("</data>\n");
            } else if (same(e.type, "boolean")) {
                sink.str(same(e.value, "true") ? "<true/>\n" : "<false/>\n");
            } else {
                const char* element = leafElement(e.type);
                sink.lit("<");
                sink.str(element);
                sink.lit(">");
                sink.text(e.value, true);
                sink.lit("</");
                sink.str(element);
                sink.lit(">\n");
            }
        }
        if (open) {
            child->Write(out, level + 1);
            Sink sink(out, tabs + 10);
            sink.tabs(tabs);
            sink.str(child->isArray ? "</array>\n" : "</dict>\n");
        }
    }
}
