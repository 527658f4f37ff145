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

namespace plistXml {

constexpr bool xmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
constexpr bool lineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// Files of earlier versions were written without escaping "&". A raw "&"
// that starts no reference (a name or a character number, then ";") is
// taken as "&": it is written "&amp;" before the parser reads the text.
// Comments, CDATA sections, processing instructions and the DOCTYPE keep
// theirs as they are. For texts in which "&" is one byte.
void escapeLoneAmpersands(QByteArray& text);

// The encoding of a text, as its first bytes and the encoding its XML
// declaration names tell.
enum class Encoding { Utf8, Utf16LE, Utf16BE, Latin1, Ascii, Windows1252, Other };
Encoding encodingOf(QByteArrayView bytes, QByteArrayView declared);
// The character windows-1252 gives a byte; -1 for the five it leaves out.
int windows1252(uchar byte);
// The text in UTF-8, so that a damaged file of another encoding is read on
// as one in UTF-8 is. What names no character in its encoding becomes a
// character XML refuses, where it stands; a byte order mark goes.
QByteArray toUtf8(QByteArrayView bytes, Encoding encoding);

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
