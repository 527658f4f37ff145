#pragma once
// What the text of an XML property list means, below its structure: its
// bytes as text, the one rule for files of earlier versions, plist's
// element names, the value texts every plist reader takes, and the text of
// a leaf as the layout reads it. The reader (plistReader.h) builds on these.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace plistXml {

constexpr bool xmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
constexpr bool lineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// The text is UTF-8, whatever its declaration says (a save writes UTF-8).
// A byte that is no UTF-8 becomes U+0001, which XML does not allow: reading
// stops where the byte stands, not where decoding began. A byte order mark
// is dropped.
QString decode(QByteArrayView bytes);

// Files of earlier versions were written without escaping "&". A raw "&"
// that starts no reference (a name or a character number, then ";") is
// taken as "&": it is written "&amp;" before the tokenizer reads the text.
// Comments, CDATA sections, processing instructions and the DOCTYPE keep
// theirs as they are.
void escapeLoneAmpersands(QString& text);

// Where from `from` on the first character stands that XML does not allow
// anywhere (a control character, U+FFFE, U+FFFF, a lone surrogate); the
// text's size when there is none.
qsizetype firstCharacterRefused(QStringView text, qsizetype from);

// The elements of a property list, named exactly as plist names them:
// every other name, another letter case included, is no plist element.
enum class Element { Key, True, False, Dict, Array, Data, String, Integer, Real, Date, Other };
Element classify(QStringView name);
// The type name stored for an element ("boolean" for true and false).
const QString& typeName(Element kind);

// Whether every plist reader takes `text` as a value of the element's type
// (a number, a date, base64; nothing but blanks in true and false).
bool valueText(Element kind, QStringView text);

// The text of a leaf from what stands between its tags, as the layout
// reads it: the lines of a text run over join with CR, each further one
// without its leading control characters; those of "data" run together
// without their indentation. References are decoded, comments and
// processing instructions left out, CDATA sections taken as they stand.
// `raw` is well-formed (the tokenizer has read it).
QString leafText(QStringView raw, bool data);

}  // namespace plistXml
