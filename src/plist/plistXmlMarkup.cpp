#include "plist/plistXmlMarkup.h"

#include <algorithm>

namespace plistXml {

qsizetype MarkupScan::Finder::in(QByteArrayView text, qsizetype pos)
{
    // The place found last still answers a later question before it; no
    // place after an earlier question means none after a later one.
    if (from >= 0 && pos >= from && (found < 0 || pos <= found))
        return found;
    from = pos;
    found = text.indexOf(needle, pos);
    return found;
}

qsizetype MarkupScan::closeOf(qsizetype lt)
{
    const QByteArrayView rest = text_.sliced(lt);
    qsizetype end = -1;
    if (rest.startsWith("<!--")) {
        end = comment_.in(text_, lt + 4);
        return end < 0 ? -1 : end + 3;
    }
    if (rest.startsWith("<![CDATA[")) {
        end = cdata_.in(text_, lt + 9);
        return end < 0 ? -1 : end + 3;
    }
    if (rest.startsWith("<?")) {
        end = instruction_.in(text_, lt + 2);
        return end < 0 ? -1 : end + 2;
    }
    if (!rest.startsWith("<!"))
        return -1;
    // A declaration: its ">", past an internal subset in brackets.
    for (qsizetype at = lt + 2;;) {
        const qsizetype gt = gt_.in(text_, at);
        const qsizetype open = open_.in(text_, at);
        if (gt < 0)
            return -1;
        if (open < 0 || gt < open)
            return gt + 1;
        const qsizetype close = close_.in(text_, open + 1);
        if (close < 0)
            return -1;
        at = close + 1;
    }
}

void MarkupScan::scanThrough(qsizetype pos)
{
    while (scanned_ <= pos && scanned_ < text_.size()) {
        const qsizetype lt = text_.indexOf('<', scanned_);
        if (lt < 0 || lt > pos) {
            // No "<" in between.
            scanned_ = lt < 0 ? text_.size() : lt;
            return;
        }
        const qsizetype end = closeOf(lt);
        if (end > lt) {
            spans_.push_back({lt, end});
            scanned_ = end;
        } else {
            scanned_ = lt + 1;
        }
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

}  // namespace plistXml
