#include "plist/plistXmlEvents.h"

#include <expat.h>

#include <algorithm>
#include <cstring>

namespace plistXml {

namespace {

constexpr char kFragmentPrefix[] = "<plist><dict>";
constexpr qsizetype kLargestPiece = 1 << 16;

bool leaf(Element e) { return e != Element::Dict && e != Element::Array && e != Element::Other; }

// windows-1252, as Python's plistlib reads it: expat knows it only through
// a table of ours.
int XMLCALL onUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    if (encodingOf({}, name) != Encoding::Windows1252)
        return XML_STATUS_ERROR;
    for (int b = 0; b < 256; ++b)
        info->map[b] = windows1252(uchar(b));
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

}  // namespace

XmlEvents::XmlEvents(const QByteArray& text, qsizetype from, bool fragment, const char* encoding)
    : parser_(XML_ParserCreate(encoding)), text_(text), base_(from), fed_(from)
{
    const Encoding found = encodingOf(QByteArrayView(text).sliced(from), {});
    unit_ = found == Encoding::Utf16LE || found == Encoding::Utf16BE ? 2 : 1;
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, onStart, onEnd);
    XML_SetCharacterDataHandler(parser_, onCharacters);
    XML_SetCommentHandler(parser_, onComment);
    XML_SetProcessingInstructionHandler(parser_, onInstruction);
    XML_SetCdataSectionHandler(parser_, onStartCdata, onEndCdata);
    XML_SetStartDoctypeDeclHandler(parser_, onDoctype);
    XML_SetEntityDeclHandler(parser_, onEntityDecl);
    XML_SetSkippedEntityHandler(parser_, onSkipped);
    XML_SetXmlDeclHandler(parser_, onXmlDecl);
    XML_SetUnknownEncodingHandler(parser_, onUnknownEncoding, nullptr);
    if (fragment) {
        prefix_ = qsizetype(sizeof kFragmentPrefix - 1);
        XML_Parse(parser_, kFragmentPrefix, int(prefix_), XML_FALSE);
    }
}

XmlEvents::~XmlEvents() { XML_ParserFree(parser_); }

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
    // A text still being read keeps its bytes.
    if (open_) {
        pool_.erase(0, pending_.offset);
        pending_.offset = 0;
    } else {
        pool_.clear();
    }
    while (queue_.empty()) {
        const qsizetype n = std::min(piece_, text_.size() - fed_);
        const bool final = fed_ + n >= text_.size();
        const XML_Status status = XML_Parse(parser_, text_.constData() + fed_, int(n), final ? XML_TRUE : XML_FALSE);
        fed_ += n;
        piece_ = std::min(piece_ * 2, kLargestPiece);
        if (status == XML_STATUS_ERROR) {
            Event& e = push(Event::Error);
            e.at = e.end = base_ + qsizetype(XML_GetErrorByteIndex(parser_)) - prefix_;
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
    Event& e = queue_.emplace_back();
    e.type = type;
    e.at = position();
    e.end = e.at + XML_GetCurrentByteCount(parser_);
    return e;
}

void XmlEvents::pushTag(Event::Type type, const char* name)
{
    const size_t size = std::strlen(name);
    Event& e = push(type);
    e.element = classify(QByteArrayView(name, qsizetype(size)));
    e.offset = quint32(pool_.size());
    e.size = quint32(size);
    pool_.append(name, size);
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
    x.pushTag(Event::Start, name);
    x.elements_.push_back(x.queue_.back().element);
    x.lineStart_ = false;
}

void XmlEvents::onEnd(void* self, const char* name)
{
    auto& x = *static_cast<XmlEvents*>(self);
    x.flushText();
    x.pushTag(Event::End, name);
    if (!x.elements_.empty())
        x.elements_.pop_back();
    x.lineStart_ = false;
}

void XmlEvents::onCharacters(void* self, const char* s, int len)
{
    auto& x = *static_cast<XmlEvents*>(self);
    if (len <= 0)
        return;
    if (!x.open_) {
        x.open_ = true;
        x.pending_ = Event{};
        x.pending_.type = Event::Text;
        x.pending_.at = x.position();
        x.pending_.offset = quint32(x.pool_.size());
    }
    const bool collect = x.leafContext();
    const bool data = collect && x.elements_.back() == Element::Data;
    // A reference is one character of its own, written in more bytes than
    // a line end of the file takes.
    if (len == 1 && uchar(s[0]) <= 0x20 && XML_GetCurrentByteCount(x.parser_) > 2 * x.unit_) {
        x.pending_.blank = false;
        x.lineStart_ = false;
        if (collect)
            x.pool_ += s[0];
        return;
    }
    if (len == 1 && s[0] == '\n') {
        x.pending_.lineEnd = true;
        if (collect && !data)
            x.pool_ += '\r';
        if (!x.cdata_)
            x.lineStart_ = true;
        return;
    }
    if (x.pending_.blank)
        x.pending_.blank = std::all_of(s, s + len, [](char c) { return c == ' ' || c == '\t'; });
    if (!collect)
        return;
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

void XmlEvents::onStartCdata(void* self) { static_cast<XmlEvents*>(self)->cdata_ = true; }

void XmlEvents::onEndCdata(void* self)
{
    auto& x = *static_cast<XmlEvents*>(self);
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

void XmlEvents::onXmlDecl(void* self, const char*, const char* encoding, int)
{
    if (encoding)
        static_cast<XmlEvents*>(self)->declared_ = encoding;
}

}  // namespace plistXml
