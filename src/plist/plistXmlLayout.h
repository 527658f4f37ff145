#pragma once
// How a property list's text is laid out, as most of its top-level entries
// show it: where reading on past damage finds a top-level entry.
//
// No single line decides it. The tags outside hidden markup (MarkupScan)
// are counted: a dict and an array nest, and so does an element of another
// name that stands alone on its line as a container's tag does (a name
// damaged in one letter); a key, a leaf value and "<plist>" do not. The
// first container opened stays open (an end tag too many closes nothing).
// The key lines at the depth of the first key, or less, are the top dict's
// (so that a lost or repeated "<dict>" line, or a stray key line in front
// of it, changes nothing), as far as "</plist>"; the indentation most of
// them share is the top-level one (the least where two tie), and the
// indentation most of their values share, where a value stands on a line
// of its own, is the values'.
//
// A table (a container deeper than the top-level keys) whose first line
// inside stands at the top-level indentation does not show its levels: its
// key lines look like top-level ones, so it is kept as a span, from its
// start tag to the end tag that closes it by count (or the text's end),
// inside which no key line is a top-level one. A table on one line or an
// empty one is no such span.
#include "plist/plistXmlMarkup.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace plistXml {

// The blanks in front of `pos` on its line; null when more stands there.
QByteArrayView indentOf(QByteArrayView text, qsizetype pos);

struct TopLayout {
    QByteArray keyIndent{"\t"};  // of a top-level key line
    QByteArray valueIndent{"\t"};  // of a top-level value on a line of its own
    // Some top-level key stands first on its line: the layout tells levels.
    bool shown = false;
    // The tables that do not show their levels, in order, none inside another.
    std::vector<MarkupScan::Span> flat;

    // The table not showing its levels that holds `pos`, or nullptr.
    const MarkupScan::Span* flatTableAt(qsizetype pos) const;
};

TopLayout topLayout(QByteArrayView text, MarkupScan& markup);

}  // namespace plistXml
