// Reading the XML text of a property list: the tokenizer below, the plist
// rules on top, one way of reading on past damage (plistReader.h).
#include "plist/plistReader.h"

#include "plist/plistDict.h"
#include "plist/plistDocument.h"
#include "plist/plistXmlText.h"

#include <algorithm>

using namespace plistXml;

namespace {

bool same(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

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

// Whether other readers take the DOCTYPE as the tokenizer read it: the
// tokenizer lets any name and public identifier pass.
bool plainDoctype(const QXmlStreamReader& xml)
{
    const QStringView name = xml.dtdName();
    const auto nameChar = [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u':' || c == u'-' || c == u'.';
    };
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_' || name[0] == u':')
        || !std::all_of(name.begin(), name.end(), nameChar))
        return false;
    const QStringView id = xml.dtdPublicId();
    return std::all_of(id.begin(), id.end(), [](QChar c) {
        return (c.unicode() < 128 && (c.isLetterOrNumber() || QStringView(u" \r\n-'()+,./:=?;!*#@$_%").contains(c)));
    });
}

}  // namespace

// --- Reading ----------------------------------------------------------------------

plistReader::plistReader(QByteArrayView bytes) : text_(decode(bytes)) { escapeLoneAmpersands(text_); }

void plistReader::startRun(qsizetype from, bool fragment)
{
    run_ = std::make_unique<Run>();
    run_->base = from;
    // The tokenizer does not look at every character everywhere (in the
    // DOCTYPE it takes any): it gets the text up to the first one XML does
    // not allow, and so breaks off there.
    run_->end = firstCharacterRefused(text_, from);
    fragment_ = fragment;
    if (fragment) {
        // The tokenizer reads on from the key line as the top dict's entries.
        // Pieces are handed over as it asks, so a restart that breaks off
        // soon costs little.
        const QString open = QStringLiteral("<plist><dict>");
        run_->prefix = open.size();
        run_->fed = from;
        run_->xml.addData(open);
    } else {
        // All at once: then the tokenizer also judges what follows the top
        // element.
        run_->fed = run_->end;
        run_->xml.addData(run_->end == text_.size() ? text_ : text_.left(run_->end));
    }
}

QXmlStreamReader::TokenType plistReader::next()
{
    Run& r = *run_;
    for (;;) {
        const QXmlStreamReader::TokenType token = r.xml.readNext();
        if (token != QXmlStreamReader::Invalid || r.xml.error() != QXmlStreamReader::PrematureEndOfDocumentError
            || r.fed >= r.end)
            return token;
        constexpr qsizetype kPiece = 1 << 16;
        qsizetype n = std::min(kPiece, r.end - r.fed);
        if (r.fed + n < r.end && text_[r.fed + n - 1].isHighSurrogate())
            --n;
        r.xml.addData(text_.mid(r.fed, n));
        r.fed += n;
    }
}

qsizetype plistReader::position() const
{
    return run_->base + qsizetype(run_->xml.characterOffset()) - run_->prefix;
}

qsizetype plistReader::tagStart() const { return text_.lastIndexOf(u'<', std::max<qsizetype>(position() - 1, 0)); }

void plistReader::skipElement()
{
    for (int open = 1; open > 0;) {
        const QXmlStreamReader::TokenType token = next();
        if (broken())
            return;
        if (token == QXmlStreamReader::StartElement)
            ++open;
        else if (token == QXmlStreamReader::EndElement)
            --open;
    }
}

QString plistReader::textBetween(qsizetype from, qsizetype to, bool data) const
{
    return to <= from ? QString() : leafText(QStringView(text_).mid(from, to - from), data);
}

bool plistReader::readText(QString& out, bool data, bool oneLine)
{
    const qsizetype from = position();
    bool whole = true;
    for (;;) {
        const QXmlStreamReader::TokenType token = next();
        if (broken())
            return false;
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::StartElement) {
            whole = false;  // an element inside a text
            skipElement();
        } else if (token == QXmlStreamReader::EntityReference) {
            whole = false;  // an entity the DOCTYPE may declare, which no reader here knows
        }
    }
    const qsizetype to = tagStart();
    if (oneLine && to > from && std::any_of(text_.cbegin() + from, text_.cbegin() + to, [](QChar c) {
            return lineEnd(c.unicode());
        }))
        whole = false;
    out = textBetween(from, to, data);
    return whole;
}

std::optional<plistReader::Value> plistReader::readValue(plistDict& parent, const QString& name)
{
    const Element kind = classify(run_->xml.name());
    if (kind == Element::Other || kind == Element::Key) {
        entryDamaged_ = true;
        skipElement();
        return std::nullopt;
    }
    if (kind == Element::Dict || kind == Element::Array) {
        if (depth_ >= plistDict::kMaxDepth) {
            stopped_ = true;
            damaged_ = true;
            if (document_) {
                document_->error = true;
                document_->errorMessage = QStringLiteral("Nesting deeper than %1 levels").arg(plistDict::kMaxDepth);
            }
            return std::nullopt;
        }
        auto node = std::make_unique<plistDict>();
        node->Load(this, name, kind == Element::Array, &parent, document_, true);
        if (broken() || stopped_)
            return std::nullopt;
        return Value{typeName(kind), QString(), std::move(node)};
    }
    QString text;
    // A value every reader takes as its type's.
    if (!readText(text, kind == Element::Data, false) || !valueText(kind, text)) {
        entryDamaged_ = true;
        return std::nullopt;
    }
    if (kind == Element::True || kind == Element::False)
        text = kind == Element::True ? QStringLiteral("true") : QStringLiteral("false");
    return Value{typeName(kind), std::move(text), nullptr};
}

void plistDict::readBody(plistReader& in)
{
    // A dict is keys and values in turn; an array, values only. Damage marks
    // the top-level entry this node lies in, which is then left out whole.
    QString key;
    bool keyed = false;
    for (;;) {
        const QXmlStreamReader::TokenType token = in.next();
        if (in.broken() || in.stopped_)
            return;
        switch (token) {
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: break;
        case QXmlStreamReader::Characters:
            if (!in.run_->xml.isWhitespace())
                in.entryDamaged_ = true;  // text between elements
            break;
        case QXmlStreamReader::EndElement:
            if (keyed)
                in.entryDamaged_ = true;  // a key without its value
            return;
        case QXmlStreamReader::StartElement: {
            if (in.run_->xml.name() == u"key") {
                if (keyed || isArray)
                    in.entryDamaged_ = true;
                if (!in.readText(key, false, true))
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
            const QString name = isArray ? plistText::indexKey(count()) : key;
            std::optional<plistReader::Value> value = in.readValue(*this, name);
            if (!value)
                break;
            if (!isArray && find(name) >= 0) {
                in.entryDamaged_ = true;  // a key repeated: the first stays
                break;
            }
            storeRead(name, value->type, std::move(value->text), std::move(value->node));
            if (isArray)
                indexOf = count() - 1;
            break;
        }
        default: in.entryDamaged_ = true;
        }
    }
}

void plistDict::storeRead(const QString& key, const QString& type, QString text, std::unique_ptr<plistDict> node)
{
    Entry& e = store(key, type);
    if (node)
        e.node = std::move(node);
    else
        e.value = std::move(text);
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
    // are whole and plist readers take them: one DOCTYPE, in front of the
    // root, "<plist>" and "<dict>" in lower case, nothing else in between.
    bool clean = true;
    bool otherEncoding = false;
    int doctypes = 0;
    int plists = 0;
    qsizetype plistStart = -1;
    for (;;) {
        const QXmlStreamReader::TokenType token = next();
        if (broken())
            break;
        switch (token) {
        case QXmlStreamReader::StartDocument: {
            const QStringView encoding = run_->xml.documentEncoding();
            otherEncoding = !encoding.isEmpty() && !same(encoding, u"UTF-8");
            break;
        }
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: break;
        case QXmlStreamReader::DTD:
            if (++doctypes > 1 || plists > 0 || !plainDoctype(run_->xml))
                clean = false;
            break;
        case QXmlStreamReader::Characters:
            if (!run_->xml.isWhitespace())
                clean = false;
            break;
        case QXmlStreamReader::StartElement: {
            const QStringView name = run_->xml.name();
            if (same(name, u"dict")) {
                if (name != u"dict")
                    clean = false;
                if (!clean)
                    damaged_ = true;
                if (clean && !otherEncoding)
                    keepHeaders(tagStart(), position(), plistStart);
                else
                    headers = plist::defaultHeaders();
                return true;
            }
            if (same(name, u"plist")) {
                // A "<plist>" in another letter case or a second one is
                // damage, and what it holds is read all the same.
                if (name != u"plist" || plists > 0)
                    clean = false;
                if (plists++ == 0)
                    plistStart = tagStart();
                break;
            }
            // A key: the top dict's start tag is lost, and its entries
            // are read from their key lines.
            if (name == u"key") {
                damaged_ = true;
                headers = plist::defaultHeaders();
                return false;
            }
            // Any other element in front of the top dict costs only itself.
            clean = false;
            skipElement();
            break;
        }
        case QXmlStreamReader::EndDocument: return false;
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
    QString head = text_.left(dictEnd);
    head.replace(dictStart + 1, 4, QStringLiteral("dict"));
    if (plistStart >= 0)
        head.replace(plistStart + 1, 5, QStringLiteral("plist"));
    QString tag = head.mid(dictStart);
    if (tag.endsWith(u"/>"))
        tag = QStringLiteral("<dict>");  // a save writes the entries inside it
    qsizetype lineBegin = dictStart;
    while (lineBegin > 0 && !lineEnd(head[lineBegin - 1].unicode()))
        --lineBegin;
    headers = splitLines(QStringView(head).left(lineBegin));
    // The start tag gets a line of its own unless only indentation stands
    // before it, so that a "<plist>" can go in front.
    const QStringView before = QStringView(head).mid(lineBegin, dictStart - lineBegin);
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

bool plistReader::atTopLevel(qsizetype tag) const
{
    return tag >= 1 && text_[tag - 1] == u'\t' && (tag == 1 || lineEnd(text_[tag - 2].unicode()));
}

bool plistReader::atKeyLevel(qsizetype keyEnd, qsizetype valueStart) const
{
    const QStringView between = QStringView(text_).mid(keyEnd, std::max<qsizetype>(valueStart - keyEnd, 0));
    if (std::none_of(between.begin(), between.end(), [](QChar c) { return lineEnd(c.unicode()); }))
        return true;
    return atTopLevel(valueStart);
}

qsizetype plistReader::readTop(plistDict& root)
{
    depth_ = 1;
    QString key;
    bool keyed = false;     // a key waits for its value
    bool doubtful = false;  // that key came right after a key without its value
    qsizetype keyEnd = 0;
    // Where the top-level entry read now begins, -1 between entries; and
    // where the last one read ended.
    qsizetype entryStart = -1;
    qsizetype resume = position();
    // The first top-level dict or array left out (one without its key, a
    // top dict line twice, a damaged table): it may have taken in
    // top-level entries, which are read again from their key lines.
    qsizetype rescanFrom = -1;
    QString lastDoubtful;  // the entry just stored from behind a key without its value
    const auto stop = [&](qsizetype at) {
        return rescanFrom >= 0 && (at < 0 || rescanFrom < at) ? rescanFrom : at;
    };
    for (;;) {
        const QXmlStreamReader::TokenType token = next();
        if (stopped_)
            return -1;
        if (broken()) {
            damaged_ = true;
            return stop(entryStart >= 0 ? entryStart : resume);
        }
        switch (token) {
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: break;
        case QXmlStreamReader::Characters:
            if (!run_->xml.isWhitespace()) {
                damaged_ = true;
                entryDamaged_ = true;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (keyed)
                damaged_ = true;  // a key without its value
            return stop(readTail(tagStart()));
        case QXmlStreamReader::StartElement: {
            const qsizetype start = tagStart();
            if (run_->xml.name() == u"key") {
                if (!fragment_ && placed_.isEmpty() && !keyed && !layoutKnown_) {
                    layoutKnown_ = true;
                    tabLayout_ = atTopLevel(start);
                }
                if (keyed)
                    damaged_ = true;  // the key before got no value
                doubtful = keyed;
                lastDoubtful.clear();
                entryStart = start;
                entryDamaged_ = !readText(key, false, true);
                keyed = true;
                keyEnd = position();
                break;
            }
            if (!keyed) {
                damaged_ = true;  // a value without its key
                entryStart = start;
                // Two keys, then two values (a key and a value changed
                // places): the second key's value is not known.
                if (!lastDoubtful.isEmpty() && doubtful_.remove(lastDoubtful.toCaseFolded())) {
                    root.eraseAt(root.find(lastDoubtful));
                    placed_.remove(lastDoubtful.toCaseFolded());
                }
                lastDoubtful.clear();
                if (rescanFrom < 0 && (run_->xml.name() == u"dict" || run_->xml.name() == u"array"))
                    rescanFrom = start;
                skipElement();
            } else {
                keyed = false;
                const bool atLevel = atKeyLevel(keyEnd, start);
                if (fragment_ && !atLevel) {
                    // Not the key's value: what follows the key is read
                    // again from the next key line.
                    damaged_ = true;
                    return stop(entryStart);
                }
                std::optional<Value> value = readValue(root, key);
                if (broken() || stopped_)
                    break;
                const bool inLine = !value || !value->node || endsInLine(start, tagStart());
                // A key taken from behind a key without its value stands
                // where a top-level key does, or it is some other key.
                const bool inLayout = atLevel && inLine && (!doubtful || atTopLevel(entryStart));
                if (!value || entryDamaged_) {
                    damaged_ = true;
                    if (rescanFrom < 0 && (!value || value->node))
                        rescanFrom = entryStart;
                } else if (!fragment_) {
                    // Whether it stands in the layout counts only once the
                    // text turns out damaged (read()).
                    if (storeTop(root, key, std::move(*value), doubtful || !inLayout)) {
                        placed_.insert(key.toCaseFolded(), {entryStart, inLayout});
                        if (doubtful)
                            lastDoubtful = key;
                    }
                } else if (!inLayout) {
                    // Out of the layout (a container whose end tag is not
                    // its own, a key from inside some other entry): what
                    // follows the key is read again from the next key line.
                    damaged_ = true;
                    return stop(entryStart);
                } else if (storeTop(root, key, std::move(*value), doubtful) && doubtful) {
                    lastDoubtful = key;
                }
            }
            if (!broken()) {
                entryStart = -1;
                resume = position();
            }
            break;
        }
        default: damaged_ = true;
        }
    }
}

bool plistReader::storeTop(plistDict& root, const QString& key, Value value, bool doubtful)
{
    const QString folded = key.toCaseFolded();
    if (root.find(key) >= 0) {
        // A key repeated: the first stays, unless it was only taken from
        // behind a key without its value, or out of its layout.
        damaged_ = true;
        if (doubtful || !doubtful_.remove(folded))
            return false;
    } else if (doubtful) {
        doubtful_.insert(folded);
    }
    root.storeRead(key, value.type, std::move(value.text), std::move(value.node));
    return true;
}

qsizetype plistReader::leaveOutOfLayout(plistDict& root, qsizetype stop)
{
    for (auto it = placed_.cbegin(); it != placed_.cend(); ++it) {
        if (it->inLayout)
            continue;
        if (const qint32 pos = root.find(it.key()); pos >= 0)
            root.eraseAt(pos);
        stop = stop < 0 ? it->keyStart : std::min(stop, it->keyStart);
    }
    return stop;
}

QStringView plistReader::indentOf(qsizetype pos) const
{
    qsizetype begin = pos;
    while (begin > 0 && !lineEnd(text_[begin - 1].unicode()))
        --begin;
    const QStringView before = QStringView(text_).mid(begin, pos - begin);
    return std::all_of(before.begin(), before.end(), [](QChar c) { return c == u'\t' || c == u' '; }) ? before
                                                                                                     : QStringView();
}

bool plistReader::endsInLine(qsizetype start, qsizetype end) const
{
    const QStringView a = indentOf(start), b = indentOf(end);
    return a.isNull() || b.isNull() || a == b;
}

qsizetype plistReader::readTail(qsizetype topEnd)
{
    // After the top dict: the end tags of what holds it, comments,
    // instructions and blanks, as the tokenizer allows them.
    for (;;) {
        const QXmlStreamReader::TokenType token = next();
        if (broken())
            break;
        switch (token) {
        case QXmlStreamReader::EndDocument:
            // A restart's reading ends with its own "<plist>": what follows
            // is read on the same way.
            if (fragment_)
                return position();
            if (run_->end == text_.size())
                return -1;
            break;  // a character XML does not allow after the end
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: continue;
        case QXmlStreamReader::Characters:
            if (run_->xml.isWhitespace())
                continue;
            break;
        default: break;
        }
        break;
    }
    // The top dict ended early: entries may follow it.
    damaged_ = true;
    return topEnd;
}

qsizetype plistReader::keyLineFrom(qsizetype from) const
{
    for (;;) {
        const qsizetype tab = text_.indexOf(u"\t<key", from);
        if (tab < 0)
            return -1;
        const qsizetype after = tab + 5;
        const bool keyTag = after < text_.size() && (text_[after] == u'>' || xmlSpace(text_[after].unicode()));
        if (keyTag && (tab == 0 || lineEnd(text_[tab - 1].unicode())))
            return tab;
        from = tab + 1;
    }
}

qsizetype plistReader::restartAfter(qsizetype at) const
{
    qsizetype from = at;
    while (from < text_.size() && !lineEnd(text_[from].unicode()))
        ++from;
    return keyLineFrom(from);
}

plistReader::Outcome plistReader::read(plistDict& root, plist* document)
{
    document_ = document;
    startRun(0, false);
    const bool top = readProlog();
    qsizetype at = -1;
    if (top) {
        qsizetype stop = readTop(root);
        // In a damaged text laid out as the writer lays it out, an entry
        // stands in that layout, or its value is not its own: its key at
        // the top, its value on the key's line or after one tab, a
        // container's end tag indented as its start tag.
        if (damaged_ && tabLayout_ && !stopped_)
            stop = leaveOutOfLayout(root, stop);
        at = stop < 0 ? -1 : restartAfter(stop);
    } else if (!stopped_) {
        // No top dict to begin with: its entries may still be found.
        at = keyLineFrom(0);
    }
    while (at >= 0 && !stopped_) {
        startRun(at, true);
        for (int token = 0; token < 3; ++token)  // the document, "<plist>" and "<dict>" put in front
            next();
        const qsizetype stop = readTop(root);
        at = stop < 0 ? -1 : restartAfter(stop);
    }
    run_.reset();
    if (!top && root.count() == 0) {
        headers = splitLines(text_);
        return Outcome::NotAPlist;
    }
    if (!top)
        headers = plist::defaultHeaders();
    return damaged_ ? Outcome::Damaged : Outcome::Whole;
}

