#pragma once
// The XML of a property list as expat reads it, one event at a time.
//
// Expat decides everything XML decides: the encoding (a byte order mark or
// UTF-16's zero bytes, then the XML declaration; the single-byte encodings
// it does not know itself through readSingleByteEncodings), the characters
// XML allows, names, the DOCTYPE, comments, CDATA, processing
// instructions, references, end tags that match, what may follow the root.
// It reports each error at its byte. The text is handed to it in pieces
// that grow as it reads, so that a reading that breaks off early costs
// little, and its events wait in a queue for the reader to take them.
//
// The text of a leaf comes as the layout reads it: the lines of a text run
// over join with CR, each further one without its leading control
// characters; those of "data" run together without their indentation. A
// line end counts as one where the file has one: a written "&#10;" is a
// character of the text.
#include "plist/plistXmlText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string>
#include <vector>

struct XML_ParserStruct;

namespace plistXml {

struct Event {
    enum Type : quint8 {
        Start,        // a start tag (an empty element gives Start and End)
        End,          // an end tag
        Text,         // character data
        Comment,      // a comment or a processing instruction
        Doctype,      // the DOCTYPE
        Skipped,      // a reference to an entity nothing declared
        Error,        // what XML refuses, where it stands; nothing follows
        Eof,          // the text ended as XML allows
    };
    Type type = Eof;
    Element element = Element::Other;  // Start and End: the element, named exactly as plist names it
    bool blank = true;                 // Text: blanks and line ends of the file only
    bool lineEnd = false;              // Text: holds a line end of the file
    bool subset = false;               // Doctype: it has an internal subset
    qsizetype at = 0;                  // where in the text it begins (not for Text)
    qsizetype end = 0;                 // just after it (not for Text)
    quint32 offset = 0;                // Start of another element: its name; Text: its text (UTF-8)
    quint32 size = 0;
};

class XmlEvents {
public:
    explicit XmlEvents(const QByteArray& text);
    // Reads the text from `from` on, in `encoding` (nullptr: as the text
    // says), from the first event on. A fragment is read as though
    // "<plist><dict>" stood in front of it. With a `limit`, expat is handed
    // the text only up to there, and reaching it is an Error there, as
    // though expat had stopped at it.
    void start(qsizetype from, bool fragment, const char* encoding, qsizetype limit = -1);
    ~XmlEvents();
    XmlEvents(const XmlEvents&) = delete;
    XmlEvents& operator=(const XmlEvents&) = delete;

    // The next event; Error and Eof repeat once reached.
    const Event& next();
    // An event's name or text, until the next call of next().
    QByteArrayView bytes(const Event& e) const { return QByteArrayView(pool_.data() + e.offset, e.size); }
    QString text(const Event& e) const { return QString::fromUtf8(bytes(e)); }
    // Bytes of the text handed to expat, over every reading.
    qsizetype handed() const { return handed_; }
    // The most pieces handed in a row in which expat read no token to its
    // end: it reads a token left open again from its start with each.
    int idlePieces() const { return idlePieces_; }
    // The longest piece handed: expat keeps a copy of it.
    qsizetype largestPiece() const { return largestPiece_; }

private:
    static void onStart(void* self, const char* name, const char** attributes);
    static void onEnd(void* self, const char* name);
    static void onCharacters(void* self, const char* s, int len);
    static void onComment(void* self, const char* data);
    static void onInstruction(void* self, const char* target, const char* data);
    static void onStartCdata(void* self);
    static void onEndCdata(void* self);
    static void onDoctype(void* self, const char* name, const char* sysid, const char* pubid, int subset);
    static void onEntityDecl(void* self, const char* name, int parameter, const char* value, int length,
                             const char* base, const char* sysid, const char* pubid, const char* notation);
    static void onSkipped(void* self, const char* name, int parameter);

    // Reads on until at least one event waits.
    void feed();
    Event& push(Event::Type type);
    void flushText();
    qsizetype position() const;
    bool leafContext() const;

    XML_ParserStruct* parser_ = nullptr;
    const QByteArray& text_;
    quint64 salt_;
    qsizetype base_ = 0;
    qsizetype prefix_ = 0;
    qsizetype fed_ = 0;
    qsizetype limit_ = -1;  // where the text handed to expat ends, -1 at the text's end
    qsizetype handed_ = 0;
    int idlePieces_ = 0;
    qsizetype largestPiece_ = 0;
    qsizetype piece_ = 0;
    bool read_ = false;  // expat called a handler during the piece handed last
    bool final_ = false;
    int unit_ = 1;  // bytes of the text's smallest character

    std::vector<Event> queue_;
    size_t taken_ = 0;
    std::string pool_;
    Event last_;  // Error or Eof, once reached

    // The text being read, between two tags.
    bool open_ = false;
    Event pending_;
    std::vector<Element> elements_;  // the open elements
    bool lineStart_ = false;
    bool cdata_ = false;
};

}  // namespace plistXml
