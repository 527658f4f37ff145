// Searching a document's leaf entries for a text, one hit at a time.
#include "plist/plistDocument.h"

namespace {

bool same(const QString& a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool isContainer(const QString& type) { return same(type, u"dict") || same(type, u"array"); }

}  // namespace

// Starts a search afresh: the last hit's fields are emptied and each leaf's mark is taken off
// before the walk, so the first match in document order is found even if an earlier search had
// reported it.
bool plist::Find(const QString& text)
{
    foundDict = nullptr;
    foundKey.clear();
    foundValue.clear();
    foundType.clear();
    ClearSearch(*root);
    lastSearch = text;
    return ReadStructure(*root, text, QStringLiteral("valueSearch"));
}

// Each call walks from the top again; the marks ReadStructure leaves on reported leaves are what
// carry it past them. With values "ab", "x", "AB" and the text "ab", Find hits the first, FindNext
// the third, and another FindNext returns false, leaving the found fields at the third.
bool plist::FindNext(const QString& text)
{
    if (!same(text, lastSearch))
        ClearSearch(*root);
    return ReadStructure(*root, text, QStringLiteral("valueSearch"));
}

void plist::ClearSearch(plistDict& node)
{
    node.MoveFirst();
    while (!node.eof) {
        const QString key = node.CurrentKey();
        if (node.eof)
            break;
        // Only leaves carry a mark to take off, since ReadStructure never marks a dict or array
        // itself.
        if (isContainer(node.GetType(key)))
            ClearSearch(node.child(key));
        else
            node.setSearched(key, false);
        node.MoveNext();
    }
}

// Depth first, in entry order, ending at the first unmarked match. A mode other than the two names
// matches nothing.
bool plist::ReadStructure(plistDict& node, const QString& text, const QString& mode)
{
    const bool byValue = same(mode, u"valueSearch");
    const bool byKey = same(mode, u"keySearch");
    node.MoveFirst();
    while (!node.eof) {
        const QString key = node.CurrentKey();
        if (node.eof)
            break;
        const QString type = node.GetType(key);
        if (isContainer(type)) {
            // The cursor stays on the entry that holds the hit.
            if (ReadStructure(node.child(key), text, mode))
                return true;
        } else {
            const QString value = node.GetValue(key);
            // An empty text is contained in nothing, so it finds nothing.
            const bool candidate = !text.isEmpty()
                                && ((byValue && value.contains(text, Qt::CaseInsensitive))
                                    || (byKey && key.contains(text, Qt::CaseInsensitive)));
            // A leaf for which no mark is known counts as not yet reported.
            if (candidate && !node.searched(key).value_or(false)) {
                foundDict = &node;
                foundKey = key;
                foundType = type;
                foundValue = value;
                node.setSearched(key, true);
                return true;
            }
        }
        node.MoveNext();
    }
    return false;
}
