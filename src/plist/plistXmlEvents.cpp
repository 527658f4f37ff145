#include "plist/plistXmlEvents.h"

#include <QRandomGenerator>

#include <expat.h>

#include <algorithm>
#include <cstring>

namespace plistXml {

namespace {

constexpr char kFragmentPrefix[] = "<plist><dict>";
constexpr qsizetype kLargestPiece = 1 << 14;

bool leaf(Element e) { return e != Element::Dict && e != Element::Array && e != Element::Other; }

}  // namespace

// Expat salts its hash tables so that no file can make their lookups
// slow; one salt, drawn here, serves every reading of the text, so that a
// restart need not draw one again.
XmlEvents::XmlEvents(const QByteArray& text) : text_(text), salt_(QRandomGenerator::system()->generate64())
{
    // Room for the events of a piece, so that they rarely move.
    queue_.reserve(2048);
    pool_.reserve(kLargestPiece);
}

void XmlEvents::start(qsizetype from, bool fragment, const char* encoding, qsizetype limit)
{
    // A parser made once serves every reading of the text.
    if (parser_)
        XML_ParserReset(parser_, encoding);
    else
        parser_ = XML_ParserCreate(encoding);
    base_ = fed_ = from;
    limit_ = limit >= from ? limit : -1;
    prefix_ = 0;
    // A restart reads on in small pieces first: it may break off soon.
    piece_ = fragment ? 128 : kLargestPiece;
    final_ = false;
    queue_.clear();
    taken_ = 0;
    pool_.clear();
    last_ = Event{};
    open_ = false;
    elements_.clear();
    lineStart_ = cdata_ = false;
    // Two-byte units where expat goes by the first bytes and they tell UTF-16.
    unit_ = !encoding && encodingOf(QByteArrayView(text_).sliced(from), {}).wide() ? 2 : 1;
    XML_SetHashSalt(parser_, static_cast<unsigned long>(salt_));
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, onStart, onEnd);
    XML_SetCharacterDataHandler(parser_, onCharacters);
    XML_SetCommentHandler(parser_, onComment);
    XML_SetProcessingInstructionHandler(parser_, onInstruction);
    XML_SetCdataSectionHandler(parser_, onStartCdata, onEndCdata);
    XML_SetStartDoctypeDeclHandler(parser_, onDoctype);
    XML_SetEntityDeclHandler(parser_, onEntityDecl);
    XML_SetSkippedEntityHandler(parser_, onSkipped);
    readSingleByteEncodings(parser_);
    if (fragment) {
        prefix_ = qsizetype(sizeof kFragmentPrefix - 1);
        XML_Parse(parser_, kFragmentPrefix, int(prefix_), XML_FALSE);
    }
}

XmlEvents::~XmlEvents()
{
    if (parser_)
        XML_ParserFree(parser_);
}

const Event& XmlEvents::next()
{
    if (taken_ == queue_.size()) {
        if (last_.type == Event::Error || final_)
            return last_;
        feed();
    }
    const Event& e = queue_[taken_++];
    if (e.type == Event::Error || e.type == Event::Eof)
        last_ = e;
    return e;
}

void XmlEvents::feed()
{
    queue_.clear();
    taken_ = 0;
    // A text still being read keeps its bytes where they are: moving them
    // at every piece would cost a long text the square of its length.
    if (!open_)
        pool_.clear();
    const qsizetype stop = limit_ >= 0 ? limit_ : text_.size();
    for (int idle = 0; queue_.empty();) {
        const qsizetype n = std::min(piece_, stop - fed_);
        const bool final = limit_ < 0 && fed_ + n >= text_.size();
        read_ = false;
        const XML_Status status = XML_Parse(parser_, text_.constData() + fed_, int(n), final ? XML_TRUE : XML_FALSE);
        fed_ += n;
        handed_ += n;
        largestPiece_ = std::max(largestPiece_, n);
        // Expat keeps a copy of each piece, and reads a token left open
        // again from its start with each. A piece in which it read no token
        // to its end is followed by one twice as long, so that such a token
        // costs its length a few times over, not once per 16 K (no piece is
        // longer than expat takes at once). Once it reads on, pieces halve
        // back to 16 K, not at once, as another token may have opened in a
        // long piece: a long text, which expat reads as it comes, is handed
        // in pieces of 16 K and never copied whole.
        piece_ = read_ ? std::max(std::min(piece_ * 2, kLargestPiece), piece_ / 2)
                       : std::min<qsizetype>(piece_ * 2, 1 << 30);
        idle = read_ ? 0 : idle + 1;
        idlePieces_ = std::max(idlePieces_, idle);
        if (status == XML_STATUS_ERROR) {
            Event& e = push(Event::Error);
            e.at = e.end = base_ + qsizetype(XML_GetErrorByteIndex(parser_)) - prefix_;
            final_ = true;
        } else if (fed_ >= stop && !final) {
            // The limit: what follows is no more of the text for expat.
            Event& e = push(Event::Error);
            e.at = e.end = stop;
            final_ = true;
        } else if (final) {
            flushText();
            Event& e = push(Event::Eof);
            e.at = e.end = text_.size();
            final_ = true;
        }
    }
}

qsizetype XmlEvents::position() const { return base_ + qsizetype(XML_GetCurrentByteIndex(parser_)) - prefix_; }

bool XmlEvents::leafContext() const { return !elements_.empty() && leaf(elements_.back()); }

Event& XmlEvents::push(Event::Type type)
{
    read_ = true;
    Event& e = queue_.emplace_back();
    e.type = type;
    e.at = position();
    e.end = e.at + XML_GetCurrentByteCount(parser_);
    return e;
}

void XmlEvents::flushText()
{
    if (!open_)
        return;
    open_ = false;
    pending_.size = quint32(pool_.size() - pending_.offset);
    // Blanks between elements mean nothing.
    if (!pending_.blank || leafContext())
        queue_.push_back(pending_);
}

void XmlEvents::onStart(void* self, const char* name, const char**)
{
    auto& x = *static_cast<XmlEvents*>(self);
    x.flushText();
    const Element element = classify(name);
    Event& e = x.push(Event::Start);
    e.element = element;
    if (element == Element::Other) {
        const size_t size = std::strlen(name);
        e.offset = quint32(x.pool_.size());
        e.size = quint32(size);
        x.pool_.append(name, size);
    }
    x.elements_.push_back(element);
    x.lineStart_ = false;
}

void XmlEvents::onEnd(void* self, const char*)
{
    auto& x = *static_cast<XmlEvents*>(self);
    x.flushText();
    x.push(Event::End).element = x.elements_.back();
    x.elements_.pop_back();
    x.lineStart_ = false;
}

void XmlEvents::onCharacters(void* self, const char* s, int len)
{
    auto& x = *static_cast<XmlEvents*>(self);
    x.read_ = true;
    if (len <= 0)
        return;
    // Between elements only what is more than blanks counts.
    const bool collect = x.leafContext();
    if (!collect && (x.open_ || std::all_of(s, s + len, [](char c) { return c == ' ' || c == '\t' || c == '\n'; })))
        return;
    if (!x.open_) {
        x.open_ = true;
        x.pending_ = Event{};
        x.pending_.type = Event::Text;
        x.pending_.offset = quint32(x.pool_.size());
    }
    if (!collect) {
        x.pending_.blank = false;
        return;
    }
    const bool data = x.elements_.back() == Element::Data;
    // A reference is one character of its own, written in more bytes than
    // a line end of the file takes.
    if (len == 1 && uchar(s[0]) <= 0x20 && XML_GetCurrentByteCount(x.parser_) > 2 * x.unit_) {
        x.pending_.blank = false;
        x.lineStart_ = false;
        x.pool_ += s[0];
        return;
    }
    if (len == 1 && s[0] == '\n') {
        x.pending_.lineEnd = true;
        if (!data)
            x.pool_ += '\r';
        if (!x.cdata_)
            x.lineStart_ = true;
        return;
    }
    if (x.pending_.blank)
        x.pending_.blank = std::all_of(s, s + len, [](char c) { return c == ' ' || c == '\t'; });
    int from = 0;
    if (x.lineStart_ && !x.cdata_) {
        while (from < len && (uchar(s[from]) < 0x20 || (data && s[from] == ' ')))
            ++from;
        x.lineStart_ = from == len;
    }
    x.pool_.append(s + from, size_t(len - from));
}

void XmlEvents::onComment(void* self, const char*)
{
    auto& x = *static_cast<XmlEvents*>(self);
    x.flushText();
    x.push(Event::Comment);
}

void XmlEvents::onInstruction(void* self, const char*, const char*) { onComment(self, nullptr); }

void XmlEvents::onStartCdata(void* self)
{
    auto& x = *static_cast<XmlEvents*>(self);
    x.read_ = x.cdata_ = true;
}

void XmlEvents::onEndCdata(void* self)
{
    auto& x = *static_cast<XmlEvents*>(self);
    x.read_ = true;
    x.cdata_ = false;
    x.lineStart_ = false;
}

void XmlEvents::onDoctype(void* self, const char*, const char*, const char*, int subset)
{
    auto& x = *static_cast<XmlEvents*>(self);
    x.flushText();
    x.push(Event::Doctype).subset = subset != 0;
}

// Python's plistlib refuses a file that declares an entity; so does this
// reader, at the declaration.
void XmlEvents::onEntityDecl(void* self, const char*, int, const char*, int, const char*, const char*, const char*,
                             const char*)
{
    XML_StopParser(static_cast<XmlEvents*>(self)->parser_, XML_FALSE);
}

void XmlEvents::onSkipped(void* self, const char*, int)
{
    auto& x = *static_cast<XmlEvents*>(self);
    x.flushText();
    x.push(Event::Skipped);
}

}  // namespace plistXml
