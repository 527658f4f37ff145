#include "plist/plistXmlMarkup.h"

#include <algorithm>

namespace plistXml {

namespace {

// What closeOf answers besides an end.
constexpr qsizetype kLeftOpen = -1;  // it never closes
constexpr qsizetype kNoMarkup = -2;  // a tag's "<", or one XML refuses

}  // namespace

qsizetype MarkupScan::Finder::in(QByteArrayView text, qsizetype pos, qsizetype& looked)
{
    // The place found last still answers a later question before it; no
    // place after an earlier question means none after a later one.
    if (from >= 0 && pos >= from && (found < 0 || pos <= found))
        return found;
    from = pos;
    found = text.indexOf(needle, pos);
    looked += (found < 0 ? text.size() : found + needle.size()) - pos;
    return found;
}

bool MarkupScan::step(qsizetype& pos, State& state) const
{
    const char c = text_[pos];
    const auto at = [&](QByteArrayView s) { return text_.sliced(pos).startsWith(s); };
    qsizetype next = pos + 1;
    switch (state) {
    case Decl:
        if (c == '>') {
            pos = next;
            return false;
        }
        state = c == '"' ? DeclQuote : c == '\'' ? DeclApos : c == '[' ? Subset : Decl;
        break;
    case DeclQuote:
    case DeclApos:
    case SubsetDeclQuote:
    case SubsetDeclApos:
        // A literal ends at its own quote, back in what it stands in.
        if (c == (state == DeclQuote || state == SubsetDeclQuote ? '"' : '\''))
            state = state == DeclQuote || state == DeclApos ? Decl : SubsetDecl;
        break;
    case Subset:
        // The subset's own comments, instructions and declarations; a "]"
        // elsewhere in it ends it.
        if (c == ']') {
            state = Decl;
        } else if (c == '<' && at("<!--")) {
            next = pos + 4;
            state = SubsetComment;
        } else if (c == '<' && at("<?")) {
            next = pos + 2;
            state = SubsetInstruction;
        } else if (c == '<' && at("<!")) {
            next = pos + 2;
            state = SubsetDecl;
        }
        break;
    case SubsetDecl:
        state = c == '>' ? Subset : c == '"' ? SubsetDeclQuote : c == '\'' ? SubsetDeclApos : SubsetDecl;
        break;
    case SubsetComment:
        if (c == '-' && at("-->")) {
            next = pos + 3;
            state = Subset;
        }
        break;
    case SubsetInstruction:
        if (c == '?' && at("?>")) {
            next = pos + 2;
            state = Subset;
        }
        break;
    case kStates: break;
    }
    pos = next;
    return true;
}

qsizetype MarkupScan::declarationEnd(qsizetype lt)
{
    // Read as XML reads it: a quoted literal whole, whatever it holds; the
    // internal subset from "[" to "]", with its own declarations, comments
    // and instructions whole; then ">".
    const auto run = [this, lt] {
        qsizetype pos = lt + 2;
        State state = Decl;
        while (pos < text_.size()) {
            quint16* seen = failed_.empty() ? nullptr : &failed_[size_t(pos)];
            if (seen && (*seen >> state & 1u))
                return kLeftOpen;  // on as one that never closed ran
            if (seen)
                *seen |= quint16(1u << state);
            ++looked_;
            if (!step(pos, state))
                return pos;
        }
        return kLeftOpen;
    };
    const bool marking = !failed_.empty();
    const qsizetype end = run();
    if (end == kLeftOpen && !marking) {
        // The first that never closes: its steps again, now marked.
        failed_.resize(size_t(text_.size()));
        run();
    }
    return end;
}

qsizetype MarkupScan::closeOf(qsizetype lt)
{
    const QByteArrayView rest = text_.sliced(lt);
    qsizetype end = -1;
    if (rest.startsWith("<!--")) {
        end = comment_.in(text_, lt + 4, looked_);
        return end < 0 ? kLeftOpen : end + 3;
    }
    if (rest.startsWith("<![CDATA[")) {
        end = cdata_.in(text_, lt + 9, looked_);
        return end < 0 ? kLeftOpen : end + 3;
    }
    if (rest.startsWith("<?")) {
        end = instruction_.in(text_, lt + 2, looked_);
        return end < 0 ? kLeftOpen : end + 2;
    }
    if (rest.startsWith("<!"))
        return declarationEnd(lt);
    return kNoMarkup;
}

bool MarkupScan::scanNext(qsizetype upTo)
{
    // Past the "<" of tags: only "<!" and "<?" open markup.
    const auto opensMarkup = [this](qsizetype lt) {
        return lt + 1 < text_.size() && (text_[lt + 1] == '!' || text_[lt + 1] == '?');
    };
    qsizetype lt = text_.indexOf('<', scanned_);
    while (lt >= 0 && lt <= upTo && !opensMarkup(lt))
        lt = text_.indexOf('<', lt + 1);
    looked_ += (lt < 0 ? text_.size() : lt + 1) - scanned_;
    if (lt < 0 || lt > upTo) {
        // No "<!" or "<?" in between.
        scanned_ = lt < 0 ? text_.size() : lt;
        return false;
    }
    const qsizetype end = closeOf(lt);
    if (end > lt) {
        spans_.push_back({lt, end});
        scanned_ = end;
        return true;
    }
    if (end == kLeftOpen)
        leftOpen_.push_back(lt);
    scanned_ = lt + 1;
    return true;
}

void MarkupScan::scanThrough(qsizetype pos)
{
    while (scanned_ <= pos && scanned_ < text_.size() && scanNext(pos)) {
    }
}

const MarkupScan::Span* MarkupScan::hiddenAt(qsizetype pos)
{
    scanThrough(pos);
    const auto after = std::upper_bound(spans_.begin(), spans_.end(), pos,
                                        [](qsizetype p, const Span& s) { return p < s.begin; });
    if (after == spans_.begin())
        return nullptr;
    const Span& s = *(after - 1);
    return pos < s.end ? &s : nullptr;
}

qsizetype MarkupScan::nextTag(qsizetype from)
{
    for (;;) {
        if (const Span* s = hiddenAt(from))
            from = s->end;
        const qsizetype lt = text_.indexOf('<', from);
        if (lt < 0)
            return -1;
        const Span* s = hiddenAt(lt);
        if (!s)
            return lt;
        from = s->end;
    }
}

const std::vector<MarkupScan::Span>& MarkupScan::all()
{
    scanThrough(text_.size());
    return spans_;
}

qsizetype MarkupScan::firstLeftOpen(qsizetype from)
{
    // Every opening before `scanned_` is known; scan on only until one at
    // or after `from` turns up.
    for (;;) {
        const auto open = std::lower_bound(leftOpen_.begin(), leftOpen_.end(), from);
        if (open != leftOpen_.end())
            return *open;
        if (scanned_ >= text_.size())
            return -1;
        const size_t known = leftOpen_.size();
        while (leftOpen_.size() == known && scanned_ < text_.size())
            scanNext(text_.size());
    }
}

}  // namespace plistXml
