// Writing a node as the lines of an XML property list.
#include "plist/plistDict.h"

namespace {

bool same(const QString& a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Characters written as references: the three markup characters, and the
// control characters (all but tab) and non-characters that XML 1.0 cannot
// hold raw; CR and LF as references keep a value on its one line.
bool needsReference(char16_t c)
{
    return c == u'&' || c == u'<' || c == u'>' || (c < 32 && c != u'\t') || c == 0xFFFE
        || c == 0xFFFF;
}

void appendEscaped(QString& out, QStringView text)
{
    qsizetype done = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!needsReference(c))
            continue;
        out += text.mid(done, i - done);
        done = i + 1;
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        default: out += QStringLiteral("&#%1;").arg(int(c)); break;
        }
    }
    out += text.mid(done);
}

}  // namespace

QString plistDict::BracketsToCode(QStringView text)
{
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

void plistDict::Write(QString& out, qint32 level) const
{
    const QString indent(level > 0 ? level : 0, u'\t');
    for (const Entry& e : entries_) {
        if (!isArray) {
            out += indent;
            out += u"<key>";
            appendEscaped(out, e.key);
            out += u"</key>\n";
        }
        out += indent;
        if (e.node) {
            const QStringView tag = e.node->isArray ? QStringView(u"array") : QStringView(u"dict");
            out += u'<';
            out += tag;
            if (e.node->count() > 0) {
                out += u">\n";
                e.node->Write(out, level + 1);
                out += indent;
                out += u"</";
                out += tag;
                out += u">\n";
            } else {
                out += u"/>\n";
            }
        } else if (same(e.type, u"data")) {
            out += u"<data>\n";
            out += indent;
            appendEscaped(out, e.value);
            out += u'\n';
            out += indent;
            out += u"</data>\n";
        } else if (same(e.type, u"boolean")) {
            out += same(e.value, u"true") ? QStringView(u"<true/>\n") : QStringView(u"<false/>\n");
        } else {
            out += u'<';
            out += e.type;
            out += u'>';
            appendEscaped(out, e.value);
            out += u"</";
            out += e.type;
            out += u">\n";
        }
    }
}
