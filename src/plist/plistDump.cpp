// The dump: a document or node as property-list text on the clipboard, with
// a mark after each key telling whether the search has flagged it.
#include "plist/Clipboard.h"
#include "plist/plistDocument.h"

namespace {

bool same(const QString& a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The writer's lines, CR-ended, with the marks.
void dumpLines(const plistDict& node, qint32 level, QString& out)
{
    // A level of zero or below gives no indentation rather than a negative length.
    const QString indent(level > 0 ? level : 0, u'\t');
    const auto line = [&](QStringView text) {
        out += indent;
        out += text;
        out += u'\r';
    };
    for (qint32 pos = 0; pos < node.count(); ++pos) {
        const QString key = node.keyAt(pos);
        const QString type = node.typeAt(pos);
        // Array entries get neither a key line nor a mark. In a dict at level 1, an unflagged key
        // A holding true gives three lines, each behind one tab: `<key>A</key>`, `<nosearch/>`,
        // `<true/>`.
        if (!node.isArray) {
            line(QStringLiteral("<key>") + plistDict::BracketsToCode(key) + QStringLiteral("</key>"));
            line(node.searched(key) ? u"<search/>" : u"<nosearch/>");
        }
        if (const plistDict* child = node.childAt(pos)) {
            const QString tag = child->isArray ? QStringLiteral("array") : QStringLiteral("dict");
            // An empty container becomes a single closed tag, so the recursion only enters nodes
            // that have entries.
            if (child->count() > 0) {
                line(u'<' + tag + u'>');
                dumpLines(*child, level + 1, out);
                line(QStringLiteral("</") + tag + u'>');
            } else {
                line(u'<' + tag + QStringLiteral("/>"));
            }
            continue;
        }
        const QString value = plistDict::BracketsToCode(node.valueAt(pos));
        if (same(type, u"data")) {
            line(u"<data>");
            line(value);
            line(u"</data>");
        } else if (same(type, u"boolean")) {
            // Tests the unescaped value; whatever is not "true" in some letter case, an empty
            // value included, comes out as false.
            line(same(node.valueAt(pos), u"true") ? u"<true/>" : u"<false/>");
        } else {
            line(u'<' + type + u'>' + value + QStringLiteral("</") + type + u'>');
        }
    }
}

}  // namespace

// Appends to the text already on the clipboard, so a caller wanting only this node must set the
// clipboard first.
void plistDict::Dump(qint32 level) const
{
    QString lines;
    dumpLines(*this, level, lines);
    ClipboardText& clipboard = clipboardText();
    clipboard.setText(clipboard.text() + lines);
}

void plist::Dump()
{
    QString head;
    // The header lines Save would write.
    for (const QString& line : notPlist_ ? defaultHeaders() : headers)
        head += line + u'\r';
    // Replaces the old clipboard text, so it has to come before the root's dump, which appends.
    clipboardText().setText(head);
    root->Dump(1);
    ClipboardText& clipboard = clipboardText();
    // Closes the dict and plist tags that the header lines left open.
    clipboard.setText(clipboard.text() + QStringLiteral("</dict>\r</plist>\r"));
}
