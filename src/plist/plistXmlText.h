#pragma once
// What the text of an XML property list means around and below what the
// XML parser decides: the one rule for files of earlier versions, the
// encodings a damaged file is read on in, plist's element names and the
// value texts every plist reader takes. The reader (plistReader.h) builds
// on these.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

struct XML_ParserStruct;

namespace plistXml {

constexpr bool xmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
constexpr bool lineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// Files of earlier versions were written without escaping "&". A raw "&"
// that starts no reference (a name or a character number, then ";") is
// taken as "&": it is written "&amp;" before the parser reads the text.
// Comments, CDATA sections, processing instructions and the DOCTYPE keep
// theirs as they are. For texts in which "&" is one byte.
void escapeLoneAmpersands(QByteArray& text);

// The encoding of a text, decided once, up front, and as expat decides
// it, so that expat and the reader never read a text in two encodings: the
// four first bytes of UTF-32 (which expat reads in no way); else a byte
// order mark, a zero first byte (UTF-16BE) or second byte (UTF-16LE), else
// UTF-8; then the encoding the XML declaration names, which wins over a
// UTF-8 mark.
struct TextEncoding {
    enum Kind : quint8 {
        Utf8,
        Utf16LE,
        Utf16BE,
        SingleByte,
        // Every other encoding the C library knows (UTF-32, multi-byte and
        // stateful ones): the whole text converted through iconv.
        Converted,
    };
    Kind kind = Utf8;
    // Expat reads the text in no way: it stops at the declaration (a name
    // it reads in no way, or one the first bytes contradict), or at the
    // first characters (UTF-32). Such a text is damage from the start, read
    // on in `kind`: the bytes' own encoding, or as far as the text is ASCII.
    bool refused = false;
    // UTF-8 under another of the names Python reads it by ("utf8", "u8",
    // "cp65001"): expat, which knows none of them, is told it is UTF-8.
    bool utf8Alias = false;
    qsizetype mark = 0;  // bytes of the byte order mark expat passes over
    // SingleByte: each byte's character, -1 where it names none.
    std::array<int, 256> map{};
    // Converted: the name the C library knows the encoding by ("HZ", which
    // it lacks, is read through EUC-CN), and the bytes of its smallest
    // character (4 in UTF-32, else 1).
    QByteArray library;
    qsizetype unit = 1;

    bool wide() const { return kind == Utf16LE || kind == Utf16BE; }
    // The encoding a first reading of the text hands expat: "UTF-8" for
    // UTF-8 by another name; else none, and expat goes by the text as
    // decided here.
    const char* forExpat() const { return utf8Alias ? "UTF-8" : nullptr; }
};
// The name the XML declaration gives, as expat reads it; empty where there
// is none. Expat reads no further than the declaration, or than the first
// other markup or text where the text begins without one; `pieces`, where
// given, is set to the pieces of the text it was handed, which grow, and of
// which it hands no more than growing pieces take for the whole text.
QByteArray declaredEncoding(QByteArrayView bytes, int* pieces = nullptr);
// `declared` is the name the XML declaration gives, as expat reports it;
// empty where there is none.
TextEncoding encodingOf(QByteArrayView bytes, QByteArrayView declared);
inline TextEncoding encodingOf(QByteArrayView bytes) { return encodingOf(bytes, declaredEncoding(bytes)); }
// The characters a single-byte encoding gives each byte, from the C
// library: false for a name it does not know, or an encoding in which a
// byte does not stand for a character alone (multi-byte, stateful).
bool singleByteMap(const char* name, std::array<int, 256>& map);
// Lets expat read every single-byte encoding singleByteMap knows, through
// that map; it refuses every other name it does not know itself.
void readSingleByteEncodings(XML_ParserStruct* parser);
// The text in UTF-8, so that a damaged file of another encoding is read on
// as one in UTF-8 is. What names no character in its encoding becomes a
// character XML refuses, where it stands, and the rest is converted on; a
// byte order mark goes.
QByteArray toUtf8(QByteArrayView bytes, const TextEncoding& encoding);

// The elements of a property list, named exactly as plist names them:
// every other name, another letter case included, is no plist element.
enum class Element : quint8 { Key, True, False, Dict, Array, Data, String, Integer, Real, Date, Other };
Element classify(const char* name);  // a name ended by NUL
// The type name stored for an element ("boolean" for true and false).
const QString& typeName(Element kind);

// Whether every plist reader takes `text` as a value of the element's type
// (a number, a date, base64; nothing but blanks in true and false).
bool valueText(Element kind, QStringView text);

}  // namespace plistXml
