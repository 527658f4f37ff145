// Reading the XML text of a property list: expat below, the plist rules on
// top, one way of reading on past damage (plistReader.h).
#include "plist/plistReader.h"

#include "plist/plistDict.h"
#include "plist/plistDocument.h"

#include <algorithm>

using namespace plistXml;

namespace {

bool same(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Whether s holds more than blanks and control characters.
bool holdsText(QStringView s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 32; });
}

// The lines of s; a line end at its very end begins no further line.
QStringList splitLines(QStringView s)
{
    QStringList lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!lineEnd(s[i].unicode()))
            continue;
        lines += s.mid(from, i - from).toString();
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    if (from < s.size())
        lines += s.mid(from).toString();
    return lines;
}

}  // namespace

// --- Reading ----------------------------------------------------------------------

plistReader::plistReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

void plistReader::startRun(qsizetype from, bool fragment)
{
    // A fragment is in UTF-8: a text in another encoding is read on only
    // once it is. A first reading goes by the text, as decided up front.
    if (!run_)
        run_ = std::make_unique<XmlEvents>(text_);
    // For XML, everything after a comment, CDATA section, instruction or
    // declaration that never closes is inside it, and expat would look for
    // its close to the text's end at every reading that comes to it: it is
    // handed the text up to that opening only, where XML stops too. A whole
    // text has none. Not where expat reads two-byte units (the first
    // reading of a UTF-16 text), which the markup scan does not read.
    const bool utf8 = fragment || transcoded_;
    const bool bytes = utf8 || !encoding_.wide();
    run_->start(from, fragment, utf8 ? "UTF-8" : encoding_.forExpat(), bytes ? markup().firstLeftOpen(from) : -1);
    event_ = &before_;
    fragment_ = fragment;
    open_ = 0;
    cut_ = false;
}

const Event& plistReader::next()
{
    event_ = &run_->next();
    if (event_->type == Event::Start) {
        // After a restart, a value that holds a top-level key line has
        // taken in the entries after it: reading goes on from that line.
        if (++open_ > 3 && fragment_ && event_->element == Element::Key && topKeyLine(event_->at))
            cut_ = true;
    } else if (event_->type == Event::End) {
        --open_;
    }
    return *event_;
}

void plistReader::skipElement()
{
    for (int open = 1; open > 0;) {
        const Event::Type type = next().type;
        if (broken() || type == Event::Eof)
            return;
        if (type == Event::Start)
            ++open;
        else if (type == Event::End)
            --open;
    }
}

bool plistReader::readText(QString& out, bool oneLine)
{
    out.clear();
    bool whole = true;
    for (;;) {
        const Event& e = next();
        if (broken() || e.type == Event::Eof)
            return false;
        switch (e.type) {
        case Event::End: return whole;
        case Event::Start:
            whole = false;  // an element inside a text
            skipElement();
            if (broken())
                return false;
            break;
        case Event::Skipped: whole = false; break;  // an entity nothing declared
        case Event::Text:
            if (oneLine && e.lineEnd)
                whole = false;
            out += run_->text(e);
            break;
        default: break;
        }
    }
}

std::optional<plistReader::Value> plistReader::readValue(plistDict& parent, const QString* key)
{
    const Element kind = event_->element;
    if (kind == Element::Other || kind == Element::Key) {
        entryDamaged_ = true;
        skipElement();
        return std::nullopt;
    }
    if (kind == Element::Dict || kind == Element::Array) {
        if (depth_ >= plistDict::kMaxDepth) {
            // Deeper than the node stack may go: the value costs its entry,
            // and reading goes on after it.
            entryDamaged_ = true;
            if (document_) {
                document_->error = true;
                document_->errorMessage = QStringLiteral("Nesting deeper than %1 levels").arg(plistDict::kMaxDepth);
            }
            skipElement();
            return std::nullopt;
        }
        auto node = std::make_unique<plistDict>();
        node->Load(this, key ? *key : plistText::indexKey(parent.count()), kind == Element::Array, &parent, document_,
                   true);
        if (broken())
            return std::nullopt;
        return Value{typeName(kind), QString(), std::move(node)};
    }
    std::optional<QString> text = readLeaf(kind);
    if (!text) {
        entryDamaged_ = true;
        return std::nullopt;
    }
    return Value{typeName(kind), std::move(*text), nullptr};
}

std::optional<QString> plistReader::readLeaf(Element kind)
{
    QString text;
    // A value every reader takes as its type's.
    if (!readText(text, false) || !valueText(kind, text))
        return std::nullopt;
    if (kind == Element::True || kind == Element::False)
        text = kind == Element::True ? QStringLiteral("true") : QStringLiteral("false");
    return text;
}

void plistDict::readBody(plistReader& in)
{
    // A dict is keys and values in turn; an array, values only. Damage marks
    // the top-level entry this node lies in, which is then left out whole.
    QString key;
    bool keyed = false;
    for (;;) {
        const plistXml::Event& e = in.next();
        if (in.broken() || e.type == plistXml::Event::Eof)
            return;
        switch (e.type) {
        case plistXml::Event::Text:     // text between elements
        case plistXml::Event::Skipped: in.entryDamaged_ = true; break;
        case plistXml::Event::End:
            if (keyed)
                in.entryDamaged_ = true;  // a key without its value
            return;
        case plistXml::Event::Start: {
            if (e.element == plistXml::Element::Key) {
                if (keyed || isArray)
                    in.entryDamaged_ = true;
                if (!in.readText(key, true))
                    in.entryDamaged_ = true;
                keyed = !isArray;
                break;
            }
            if (!keyed && !isArray) {
                in.entryDamaged_ = true;  // a value without its key
                in.skipElement();
                break;
            }
            keyed = false;
            std::optional<plistReader::Value> value = in.readValue(*this, isArray ? nullptr : &key);
            if (!value)
                break;
            if (isArray) {
                Entry& e = entries_.emplace_back();
                e.indexKey = true;
                e.type = value->type;
                fill(e, std::move(value->text), std::move(value->node));
                indexOf = count() - 1;
            } else if (find(key) >= 0) {
                in.entryDamaged_ = true;  // a key repeated: the first stays
            } else {
                fill(append(key, value->type), std::move(value->text), std::move(value->node));
            }
            break;
        }
        default: break;  // comments and processing instructions
        }
    }
}

void plistDict::fill(Entry& e, QString text, std::unique_ptr<plistDict> node)
{
    if (node)
        e.node = std::move(node);
    else
        e.value = std::move(text);
}

void plistDict::storeRead(const QString& key, const QString& type, QString text, std::unique_ptr<plistDict> node)
{
    fill(store(key, type), std::move(text), std::move(node));
}

void plistDict::Load(plistReader* in, const QString& nodeName, bool array, plistDict* parentNode, plist* document,
                     bool read)
{
    entries_.clear();
    rebuildIndex();
    name = nodeName;
    parent = parentNode;
    rootClass = document;
    isArray = array;
    indexOf = -1;
    if (!read || !in)
        return;
    ++in->depth_;
    readBody(*in);
    --in->depth_;
}

// --- The top of the document -----------------------------------------------------

bool plistReader::readProlog()
{
    // A save writes the lines in front of the top dict again only when they
    // are whole and plist readers take them: a DOCTYPE without declarations
    // of its own, "<plist>" and "<dict>" in lower case, nothing else in
    // between.
    bool clean = true;
    int plists = 0;
    qsizetype plistStart = -1;
    for (;;) {
        const Event& e = next();
        if (e.type == Event::Eof)
            return false;
        if (broken())
            break;
        switch (e.type) {
        case Event::Comment: break;
        case Event::Doctype:
            if (e.subset)
                clean = false;
            break;
        case Event::Start: {
            const QByteArrayView tag = e.element == Element::Dict ? QByteArrayView("dict") : name();
            if (same(tag, "dict")) {
                if (e.element != Element::Dict)
                    clean = false;
                if (!clean)
                    damaged_ = true;
                // UTF-8 by another name gets the usual lines, which call it UTF-8.
                if (clean && !otherEncoding_ && !encoding_.utf8Alias)
                    keepHeaders(e.at, e.end, plistStart);
                else
                    headers = plist::defaultHeaders();
                return true;
            }
            if (same(tag, "plist")) {
                // A "<plist>" in another letter case or a second one is
                // damage, and what it holds is read all the same.
                if (tag != "plist" || plists > 0)
                    clean = false;
                if (plists++ == 0)
                    plistStart = e.at;
                break;
            }
            // A key: the top dict's start tag is lost, and its entries
            // are read from their key lines.
            if (e.element == Element::Key) {
                damaged_ = true;
                headers = plist::defaultHeaders();
                return false;
            }
            // Any other element in front of the top dict costs only itself.
            clean = false;
            skipElement();
            break;
        }
        default: clean = false;
        }
        if (broken())
            break;
    }
    damaged_ = true;
    return false;
}

void plistReader::keepHeaders(qsizetype dictStart, qsizetype dictEnd, qsizetype plistStart)
{
    // A UTF-8 byte order mark is no part of the first line.
    const qsizetype skip = text_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QString head = QString::fromUtf8(QByteArrayView(text_).sliced(skip, dictEnd - skip));
    const qsizetype start = QString::fromUtf8(QByteArrayView(text_).sliced(skip, dictStart - skip)).size();
    QString tag = head.mid(start);
    if (tag.endsWith(u"/>"))
        tag = QStringLiteral("<dict>");  // a save writes the entries inside it
    qsizetype lineBegin = start;
    while (lineBegin > 0 && !lineEnd(head[lineBegin - 1].unicode()))
        --lineBegin;
    headers = splitLines(QStringView(head).left(lineBegin));
    // The start tag gets a line of its own unless only indentation stands
    // before it, so that a "<plist>" can go in front.
    const QStringView before = QStringView(head).mid(lineBegin, start - lineBegin);
    if (holdsText(before))
        headers << before.toString() << tag;
    else
        headers << before.toString() + tag;
    // Every property list has its "<plist>"; readers tell one by how it
    // begins, with the XML declaration or "<plist>".
    if (plistStart < 0)
        headers.insert(headers.size() - 1, QStringLiteral(R"(<plist version="1.0">)"));
    if (!headers.front().startsWith(u"<?xml") && !headers.front().startsWith(u"<plist"))
        headers.prepend(plist::defaultHeaders().front());
}

bool plistReader::keyTagAt(qsizetype at) const
{
    // "<key" in any letter case, and then no more of a name.
    const QByteArrayView rest = QByteArrayView(text_).sliced(at + 1);
    return rest.size() > 3 && same(rest.first(3), "key") && (rest[3] == '>' || rest[3] == '/' || xmlSpace(rest[3]));
}

qsizetype plistReader::nextKeyTag(qsizetype from)
{
    for (qsizetype at = markup().nextTag(from); at >= 0; at = markup().nextTag(at + 1))
        if (keyTagAt(at))
            return at;
    return -1;
}

MarkupScan& plistReader::markup()
{
    if (!markup_)
        markup_ = std::make_unique<MarkupScan>(text_);
    return *markup_;
}

const TopLayout& plistReader::layout()
{
    if (!layout_)
        layout_ = topLayout(text_, markup());
    return *layout_;
}

bool plistReader::topKeyLine(qsizetype tag)
{
    const QByteArrayView indent = indentOf(tag);
    return !indent.isNull()
        && ((indent == layout().keyIndent && !layout().flatTableAt(tag))
            || std::binary_search(layout().lone.begin(), layout().lone.end(), tag));
}

bool plistReader::deeperKeyLine(qsizetype tag)
{
    const QByteArrayView indent = indentOf(tag);
    const QByteArray& top = layout().keyIndent;
    return !indent.isNull() && deeperIndent(indent, top)
        && !std::binary_search(layout().lone.begin(), layout().lone.end(), tag);
}

bool plistReader::atKeyLevel(qsizetype keyStart, qsizetype keyEnd, qsizetype valueStart)
{
    const QByteArrayView between = QByteArrayView(text_).sliced(keyEnd, std::max<qsizetype>(valueStart - keyEnd, 0));
    if (std::none_of(between.begin(), between.end(), [](char c) { return lineEnd(c); }))
        return true;
    const QByteArrayView indent = indentOf(valueStart);
    return !indent.isNull() && (indent == layout().valueIndent || indent == indentOf(keyStart));
}

bool plistReader::endsInLine(qsizetype start, qsizetype end) const
{
    const QByteArrayView a = indentOf(start), b = indentOf(end);
    return a.isNull() || b.isNull() || a == b;
}

qsizetype plistReader::readTop(plistDict& root)
{
    depth_ = 1;
    TopRead t;
    t.fragment = fragment_;
    t.resume = event_->end;
    for (;;) {
        const Event& e = next();
        if (broken() || e.type == Event::Eof) {
            damaged_ = true;
            return t.stop(t.entryStart >= 0 ? t.entryStart : t.resume);
        }
        switch (e.type) {
        case Event::Text:
        case Event::Skipped:
            damaged_ = true;
            entryDamaged_ = true;
            break;
        case Event::End:
            if (t.keyed)
                damaged_ = true;  // a key without its value
            return t.stop(readTail(e.at));
        case Event::Start:
            if (e.element == Element::Key) {
                readTopKey(t);
                break;
            }
            if (!t.keyed) {
                skipValueWithoutKey(t, root);
            } else if (!readTopValue(t, root)) {
                // What follows the key is read again from the next key line.
                damaged_ = true;
                return t.stop(t.entryStart);
            }
            if (!broken()) {
                t.entryStart = -1;
                t.resume = event_->end;
            }
            break;
        default: break;  // comments and processing instructions
        }
    }
}

qsizetype plistReader::TopRead::stop(qsizetype at) const
{
    return rescanFrom >= 0 && (at < 0 || rescanFrom < at) ? rescanFrom : at;
}

void plistReader::TopRead::leftOutContainer(qsizetype at)
{
    // The earliest: a container left out after another may show that the
    // one before it took in what follows it.
    if (!fragment && at >= 0 && (rescanFrom < 0 || at < rescanFrom))
        rescanFrom = at;
}

void plistReader::readTopKey(TopRead& t)
{
    if (t.keyed)
        damaged_ = true;  // the key before got no value
    t.doubtful = t.keyed;
    t.last = -1;
    t.entryStart = event_->at;
    entryDamaged_ = !readText(t.key, true);
    t.keyed = true;
    t.keyEnd = event_->end;
}

void plistReader::skipValueWithoutKey(TopRead& t, const plistDict& root)
{
    damaged_ = true;
    t.entryStart = event_->at;
    const Element kind = event_->element;
    const bool container = kind == Element::Dict || kind == Element::Array;
    std::optional<QString> text;  // a leaf's, where every reader takes it
    if (container || kind == Element::Other) {
        // It may have taken in the entries after it.
        t.leftOutContainer(event_->at);
        skipElement();
    } else {
        text = readLeaf(kind);
    }
    // A key followed by two values: which one is its own is not known where
    // the first came from behind a key without its value (a key and a value
    // changed places), or stood off its key's level (a stray line between a
    // key and its value) and the two differ. Neither is taken. A key tag
    // damaged in its letter case is the next entry's key, not a value.
    if (t.last >= 0 && !keyTagAt(t.entryStart)) {
        Top& last = top_[size_t(t.last)];
        const bool same = text && root.typeAt(t.last) == typeName(kind) && root.valueAt(t.last) == *text;
        if (last.doubtful || (!t.fragment && !same && !atKeyLevel(t.lastKeyStart, t.lastKeyEnd, t.lastValue))) {
            // A container whose end tag was not its own may have taken in
            // the entries after it: they are read again from their key lines.
            if (!last.inLayout && root.childAt(t.last))
                t.leftOutContainer(last.keyStart);
            last.doubtful = false;
            last.leftOut = true;
            last.keyStart = -1;
        }
    }
    t.last = -1;
}

bool plistReader::readTopValue(TopRead& t, plistDict& root)
{
    t.keyed = false;
    const qsizetype start = event_->at;
    // What the first reading reads whole before the first damage stands
    // whatever its indentation: the layout is looked at only past damage.
    // A container whose end tag does not stand as its start tag does may
    // have taken in what follows it, before the damage showed too.
    const bool beforeDamage = !fragment_ && !damaged_;
    const bool atLevel = beforeDamage || atKeyLevel(t.entryStart, t.keyEnd, start);
    if (fragment_ && !atLevel)
        return false;  // not the key's value
    std::optional<Value> value = readValue(root, &t.key);
    if (broken())
        return true;
    if (!value || entryDamaged_) {
        damaged_ = true;
        if (!value || value->node)
            t.leftOutContainer(t.entryStart);
        return true;
    }
    // A container's end tag stands as its start tag does; past the damage,
    // a key line stands no deeper than the top-level ones (it may be a
    // table's), and a key taken from behind a key without its value stands
    // where a top-level key does, or it is some other key.
    const bool inLayout = (!value->node || endsInLine(start, event_->at))
        && (beforeDamage
            || (atLevel && !deeperKeyLine(t.entryStart) && (!t.doubtful || topKeyLine(t.entryStart))));
    if (fragment_ && !inLayout)
        return false;  // a container whose end tag is not its own, a key from inside another entry
    // A key repeated, its first value off its key's level and this one at
    // it (a stray value line after the first key): this one is its own.
    if (const qint32 first = root.find(t.key); first >= 0 && !t.doubtful && inLayout) {
        Top& was = top_[size_t(first)];
        if (!was.leftOut && !was.doubtful && was.keyStart >= 0 && !atKeyLevel(was.keyStart, was.keyEnd, was.value)
            && atKeyLevel(t.entryStart, t.keyEnd, start))
            was.doubtful = true;
    }
    const qint32 pos = storeTop(root, t.key, std::move(*value), t.doubtful || !inLayout);
    if (pos < 0)
        return true;
    if (!fragment_) {
        top_[size_t(pos)].keyStart = t.entryStart;
        top_[size_t(pos)].keyEnd = t.keyEnd;
        top_[size_t(pos)].value = start;
        top_[size_t(pos)].valueEnd = event_->at;
        top_[size_t(pos)].inLayout = inLayout;
    }
    t.last = pos;
    t.lastKeyStart = t.entryStart;
    t.lastKeyEnd = t.keyEnd;
    t.lastValue = start;
    return true;
}

qint32 plistReader::storeTop(plistDict& root, const QString& key, Value value, bool doubtful)
{
    qint32 pos = root.find(key);
    if (pos >= 0 && !top_[size_t(pos)].leftOut) {
        // A key repeated: the first stays, unless it was only taken from
        // behind a key without its value, or out of its layout.
        damaged_ = true;
        if (doubtful || !top_[size_t(pos)].doubtful) {
            // Kept aside, whole: should the first be of a shape its key
            // never holds, this one may stand instead.
            if (!doubtful && !entryDamaged_) {
                auto& alone = repeated.emplace_back(std::make_unique<plistDict>());
                alone->Load(nullptr, key, false, nullptr, nullptr, false);
                if (value.node)
                    value.node->parent = alone.get();
                alone->storeRead(key, value.type, std::move(value.text), std::move(value.node));
            }
            return -1;
        }
    }
    if (pos < 0) {
        pos = root.count();
        plistDict::fill(root.append(key, value.type), std::move(value.text), std::move(value.node));
        top_.resize(size_t(pos) + 1);
    } else {
        // In the place of the entry it replaces, under its own key.
        plistDict::Entry& e = root.entries_[size_t(pos)];
        e.key = key;
        e.type = value.type;
        e.value.clear();
        e.node.reset();
        plistDict::fill(e, std::move(value.text), std::move(value.node));
    }
    top_[size_t(pos)] = Top{};
    top_[size_t(pos)].doubtful = doubtful;
    return pos;
}

qsizetype plistReader::leaveOutOfLayout(qsizetype stop)
{
    // Key lines deeper than the top-level ones right after an entry left
    // out of the layout (a container whose end tag is not its own) are
    // what that entry held.
    bool afterLeftOut = false;
    for (Top& t : top_) {
        if (t.keyStart < 0)
            continue;
        const bool deeper = deeperKeyLine(t.keyStart);
        if (t.inLayout && !((earlyEnd_ || afterLeftOut || inLostTable(t.keyStart)) && deeper) && !cutShort(t)
            && !takesTopKeyLine(t)) {
            afterLeftOut = afterLeftOut && deeper;
            continue;
        }
        afterLeftOut = afterLeftOut || !t.inLayout;
        t.leftOut = true;
        stop = stop < 0 ? t.keyStart : std::min(stop, t.keyStart);
    }
    return stop;
}

bool plistReader::inLostTable(qsizetype keyStart)
{
    return std::binary_search(layout().lostTables.begin(), layout().lostTables.end(), keyStart);
}

bool plistReader::takesTopKeyLine(const Top& t)
{
    if (atKeyLevel(t.keyStart, t.keyEnd, t.value))
        return false;
    for (qsizetype key = nextKeyTag(t.value); key >= 0 && key < t.valueEnd; key = nextKeyTag(key + 1))
        if (topKeyLine(key))
            return true;
    return false;
}

bool plistReader::cutShort(const Top& t)
{
    const MarkupScan::Span* table = layout().flatTableAt(t.value);
    return table && table->begin == t.value && table->end <= t.valueEnd;
}

qsizetype plistReader::readTail(qsizetype topEnd)
{
    // After the top dict: the end tags of what holds it, comments,
    // instructions and blanks, as XML allows them.
    for (;;) {
        const Event& e = next();
        if (e.type == Event::Eof)
            return -1;
        if (broken() || (e.type != Event::End && e.type != Event::Comment))
            break;
    }
    damaged_ = true;
    // The top dict ended while what holds it goes on (an element, an end
    // tag too many): entries may follow it, and those read may be a
    // table's whose start tag closed itself or whose end tag came early.
    // (Expat tells an end tag that matches nothing at its name.)
    const bool endTag = event_->at >= 2 && QByteArrayView(text_).sliced(event_->at - 2).startsWith("</");
    if (!fragment_ && (!broken() || endTag))
        earlyEnd_ = true;
    return topEnd;
}

qsizetype plistReader::keyLineFrom(qsizetype from)
{
    // Only where XML reads a key (never inside a comment, an instruction or
    // a CDATA section), and never inside a table that does not show its
    // levels.
    for (qsizetype key = nextKeyTag(from); key >= 0; key = nextKeyTag(key + 1)) {
        if (const MarkupScan::Span* table = layout().flatTableAt(key)) {
            key = nextKeyTag(table->end);
            if (key < 0)
                break;
        }
        if (topKeyLine(key))
            return key - indentOf(key).size();
    }
    return -1;
}

qsizetype plistReader::restartAfter(qsizetype at)
{
    qsizetype from = at;
    while (from < text_.size() && !lineEnd(text_[from]))
        ++from;
    return keyLineFrom(from);
}

bool plistReader::readAll(plistDict& root)
{
    startRun(0, false);
    const bool top = readProlog();
    qsizetype stop = top ? readTop(root) : -1;
    // A damaged text in another encoding is read on once it is in UTF-8.
    if (!transcoded_ && damaged_ && otherEncoding_)
        return top;
    qsizetype at = -1;
    if (top) {
        // In a damaged text laid out as the writer lays it out, an entry
        // stands in that layout, or its value is not its own: its key at
        // the top, its value on the key's line or as indented as the key, a
        // container's end tag indented as its start tag.
        if (damaged_ && layout().shown)
            stop = leaveOutOfLayout(stop);
        at = stop < 0 ? -1 : restartAfter(stop);
    } else {
        // No top dict to begin with: its entries may still be found.
        at = keyLineFrom(0);
    }
    while (at >= 0) {
        startRun(at, true);
        next();  // the "<plist>" and "<dict>" put in front
        next();
        stop = readTop(root);
        at = stop < 0 ? -1 : restartAfter(stop);
    }
    return top;
}

void plistReader::clear(plistDict& root)
{
    root.Load(nullptr, root.name, root.isArray, root.parent, root.rootClass, false);
    headers.clear();
    damaged_ = entryDamaged_ = false;
    top_.clear();
    repeated.clear();
    earlyEnd_ = false;
    markup_.reset();
    layout_.reset();
}

plistReader::Outcome plistReader::read(plistDict& root, plist* document)
{
    document_ = document;
    // The encoding, decided once from the first bytes and the declaration,
    // before any reading: a reading that breaks off early (a top dict line
    // lost) must not leave it to the first bytes alone.
    encoding_ = encodingOf(bytes_);
    otherEncoding_ = encoding_.kind != TextEncoding::Utf8;
    // Where expat reads a text in another encoding than UTF-8 in no way, a
    // first reading would stop at the declaration: the text is damage, read
    // on in its own encoding straight away.
    const bool readFirst = !(encoding_.refused && otherEncoding_);
    bool top = false;
    if (readFirst) {
        // The rule for "&" holds where "&" is one byte.
        text_ = bytes_;
        if (!encoding_.wide())
            escapeLoneAmpersands(text_);
        top = readAll(root);
    }
    if (otherEncoding_ && (damaged_ || !readFirst)) {
        clear(root);
        transcoded_ = true;
        text_ = toUtf8(bytes_, encoding_);
        escapeLoneAmpersands(text_);
        top = readAll(root);
        damaged_ = true;  // as the first reading found, or the encoding told
    }
    handed_ = run_ ? run_->handed() : 0;
    idlePieces_ = run_ ? run_->idlePieces() : 0;
    largestPiece_ = run_ ? run_->largestPiece() : 0;
    run_.reset();
    std::vector<bool> leftOut(top_.size());
    std::transform(top_.begin(), top_.end(), leftOut.begin(), [](const Top& t) { return t.leftOut; });
    root.eraseMarked(leftOut);
    if (!top && root.count() == 0) {
        headers = splitLines(QString::fromUtf8(text_));
        return Outcome::NotAPlist;
    }
    if (!top)
        headers = plist::defaultHeaders();
    return damaged_ ? Outcome::Damaged : Outcome::Whole;
}
