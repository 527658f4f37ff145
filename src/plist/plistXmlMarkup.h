#pragma once
// Where a text holds markup of its own, as XML reads it, without checking
// it: comments, CDATA sections, processing instructions and declarations
// (the DOCTYPE with its quoted literals and its internal subset) hide what
// they hold, from their "<" to just past their end. One that never closes
// is damage and hides nothing after it; for XML, though, everything after
// it is inside it, so no XML reading gets past it. Found in one pass from
// the text's start, only as far as a question needs, so that reading on
// past damage never takes a line inside a comment for markup.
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
    // The "<" of the first comment, CDATA section, instruction or
    // declaration at or after `from` that never closes; -1 where none does.
    // XML reads no further than it: whatever comes after is inside it.
    qsizetype firstLeftOpen(qsizetype from);

    // Bytes of the text the scan has looked through so far, counted over
    // every search: a few times the text at most, however many parts never
    // close.
    qsizetype looked() const { return looked_; }

private:
    // The first place of `needle` at or after `from`; each needle is looked
    // for forward only, so that an opening that never closes costs one
    // search to the end, not one per opening.
    struct Finder {
        QByteArrayView needle;
        qsizetype from = -1;
        qsizetype found = -1;
        qsizetype in(QByteArrayView text, qsizetype pos, qsizetype& looked);
    };
    // Scans on until every hidden part beginning at or before `pos` is known.
    void scanThrough(qsizetype pos);
    // Scans the next "<!" or "<?" from `scanned_` on, where it stands at or
    // before `upTo`; false where none does.
    bool scanNext(qsizetype upTo);
    // The end of the hidden part opening at `lt`; kLeftOpen where it never
    // closes, kNoMarkup where `lt` opens none.
    qsizetype closeOf(qsizetype lt);
    qsizetype declarationEnd(qsizetype lt);

    // Where a declaration's reading stands, one byte at a time: outside or
    // inside a quoted literal, in the internal subset, and there in a
    // declaration (and its literals), a comment or an instruction.
    enum State : quint8 {
        Decl,
        DeclQuote,
        DeclApos,
        Subset,
        SubsetDecl,
        SubsetDeclQuote,
        SubsetDeclApos,
        SubsetComment,
        SubsetInstruction,
        kStates
    };
    // One step of a declaration from `pos` in `state`; false where it
    // closes there, `pos` then just past its ">".
    bool step(qsizetype& pos, State& state) const;

    QByteArrayView text_;
    std::vector<Span> spans_;
    std::vector<qsizetype> leftOpen_;  // in order
    qsizetype scanned_ = 0;  // every "<" before it is known
    qsizetype looked_ = 0;
    Finder comment_{"-->"}, cdata_{"]]>"}, instruction_{"?>"};
    // Per byte, a bit for each state a declaration's reading went through
    // there, from the first one that never closed on. From a place and
    // state, reading goes on as it went before, so a declaration that
    // comes to a marked one never closes either (the marks of one that
    // closed lie before its end, where no later declaration comes). So
    // every place and state is gone through once at most, however many
    // declarations never close.
    std::vector<quint16> failed_;
    static_assert(kStates <= 16);
};

}  // namespace plistXml
