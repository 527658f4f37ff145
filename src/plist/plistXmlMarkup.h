#pragma once
// Where a text holds markup of its own, as XML reads it, without checking
// it: comments, CDATA sections, processing instructions and declarations
// (the DOCTYPE with its internal subset) hide what they hold, from their
// "<" to just past their end. One that never closes is damage and hides
// nothing after it. Found in one pass from the text's start, only as far as
// a question needs, so that reading on past damage never takes a line
// inside a comment for markup.
#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace plistXml {

class MarkupScan {
public:
    explicit MarkupScan(QByteArrayView text) : text_(text) {}

    struct Span {
        qsizetype begin;
        qsizetype end;  // just past its closing characters
    };
    // The hidden part holding `pos`; nullptr where XML reads the text.
    const Span* hiddenAt(qsizetype pos);
    // The next "<" from `from` on that begins a tag (no part hidden).
    qsizetype nextTag(qsizetype from);
    // Every hidden part of the text, in order.
    const std::vector<Span>& all();

private:
    // The first place of `needle` at or after `from`; each needle is looked
    // for forward only, so that an opening that never closes costs one
    // search to the end, not one per opening.
    struct Finder {
        QByteArrayView needle;
        qsizetype from = -1;
        qsizetype found = -1;
        qsizetype in(QByteArrayView text, qsizetype pos);
    };
    // Scans on until every hidden part beginning at or before `pos` is known.
    void scanThrough(qsizetype pos);
    // The end of the hidden part opening at `lt`, or -1.
    qsizetype closeOf(qsizetype lt);

    QByteArrayView text_;
    std::vector<Span> spans_;
    qsizetype scanned_ = 0;  // every "<" before it is known
    Finder comment_{"-->"}, cdata_{"]]>"}, instruction_{"?>"}, gt_{">"}, open_{"["}, close_{"]"};
};

}  // namespace plistXml
