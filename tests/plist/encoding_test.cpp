// The encoding of a text is decided once, and as expat decides it: for each
// text, what expat hands over (or where it stops) against what the decision
// and the transcoding make of the same bytes.
#include "PlistTestSupport.h"
#include "plist/plistXmlText.h"

#include <QTemporaryDir>
#include <expat.h>
#include <gtest/gtest.h>

namespace {

using plistXml::TextEncoding;

// What plain expat, given no encoding and our handler, makes of a text: the
// encoding name it reported, the character data, whether it stopped.
struct ExpatReading {
    QByteArray declared;
    QByteArray text;
    bool error = false;
};

ExpatReading readWithExpat(const QByteArray& bytes)
{
    ExpatReading r;
    XML_Parser parser = XML_ParserCreate(nullptr);
    plistXml::readSingleByteEncodings(parser);
    XML_SetUserData(parser, &r);
    XML_SetXmlDeclHandler(parser, [](void* r, const char*, const char* encoding, int) {
        if (encoding)
            static_cast<ExpatReading*>(r)->declared = encoding;
    });
    XML_SetCharacterDataHandler(parser,
                                [](void* r, const char* s, int n) { static_cast<ExpatReading*>(r)->text.append(s, n); });
    r.error = XML_Parse(parser, bytes.constData(), int(bytes.size()), XML_TRUE) != XML_STATUS_OK;
    XML_ParserFree(parser);
    return r;
}

// What the reader makes of the text of "<a>...</a>" after the decision:
// the text in UTF-8, or nothing where expat must stop (the encoding
// refused, a character that is none or one XML does not allow).
std::optional<QByteArray> readWithDecision(const QByteArray& bytes, const TextEncoding& e)
{
    if (e.refused)
        return std::nullopt;
    const QByteArray utf8 = e.kind == TextEncoding::Utf8 ? bytes.sliced(e.mark) : plistXml::toUtf8(bytes, e);
    const qsizetype open = utf8.indexOf("<a>"), close = utf8.indexOf("</a>");
    if (open < 0 || close < open + 3)
        return std::nullopt;  // no markup in UTF-8
    const QByteArray text = utf8.sliced(open + 3, close - open - 3);
    const QString s = QString::fromUtf8(text);
    if (s.toUtf8() != text)
        return std::nullopt;
    for (const char32_t c : s.toUcs4())
        if (!plistText::xmlChar(c))
            return std::nullopt;
    return text;
}

// `ascii` in UTF-16, with `content` in the place of "@".
QByteArray wide(const QByteArray& ascii, const QString& content, bool littleEndian, bool mark)
{
    const QString text = QString::fromLatin1(ascii).replace(u"@"_qs, content);
    QByteArray out;
    if (mark)
        out = littleEndian ? "\xff\xfe" : "\xfe\xff";
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xff), high = char(c.unicode() >> 8);
        out += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1} : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return out;
}

QByteArray declaring(const char* name) { return R"(<?xml version="1.0" encoding=")" + QByteArray(name) + R"("?>)"; }

// The character data of every text in the table comes out of the reader as
// expat hands it over, and the reader counts the text damaged exactly where
// expat stops; where it stops, the decision says how the text is read on.
TEST(Encoding, TheDecisionIsExpats)
{
    const QByteArray mark = "\xef\xbb\xbf";
    const QString cafe = QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac");
    struct Case {
        const char* what;
        QByteArray bytes;
        TextEncoding::Kind kind;
        bool refused;
    };
    using K = TextEncoding::Kind;
    const std::vector<Case> cases = {
        // The first bytes.
        {"no mark, no declaration", "<a>caf\xc3\xa9</a>", K::Utf8, false},
        {"a UTF-8 mark", mark + "<a>caf\xc3\xa9</a>", K::Utf8, false},
        {"a UTF-16LE mark", wide("<a>@</a>", cafe, true, true), K::Utf16LE, false},
        {"a UTF-16BE mark", wide("<a>@</a>", cafe, false, true), K::Utf16BE, false},
        {"UTF-16LE without a mark: a first byte, then a zero", wide("<a>@</a>", cafe, true, false), K::Utf16LE, false},
        {"UTF-16BE without a mark: a zero first byte", wide("<a>@</a>", cafe, false, false), K::Utf16BE, false},
        {"UTF-16LE without a mark, beginning with a line end", wide("\n<a>@</a>", cafe, true, false), K::Utf16LE,
         false},
        // UTF-16 names.
        {"UTF-16LE without a mark declaring utf-16", wide(declaring("utf-16") + "<a>@</a>", cafe, true, false),
         K::Utf16LE, false},
        {"UTF-16BE with a mark declaring UTF-16BE", wide(declaring("UTF-16BE") + "<a>@</a>", cafe, false, true),
         K::Utf16BE, false},
        {"UTF-16LE with a mark declaring UTF-16BE", wide(declaring("UTF-16BE") + "<a>@</a>", cafe, true, true),
         K::Utf16LE, true},
        {"UTF-16BE without a mark declaring utf-16le", wide(declaring("utf-16le") + "<a>@</a>", cafe, false, false),
         K::Utf16BE, true},
        {"bytes declaring UTF-16", declaring("UTF-16") + "<a>x</a>", K::Utf8, true},
        {"bytes declaring UTF-16LE", declaring("UTF-16LE") + "<a>x</a>", K::Utf8, true},
        {"a UTF-8 mark declaring UTF-16", mark + declaring("UTF-16") + "<a>x</a>", K::Utf8, true},
        // A name of bytes in a text of two-byte units.
        {"UTF-16LE declaring UTF-8", wide(declaring("UTF-8") + "<a>@</a>", cafe, true, false), K::Utf16LE, true},
        {"UTF-16BE declaring ISO-8859-1", wide(declaring("ISO-8859-1") + "<a>@</a>", cafe, false, true), K::Utf16BE,
         true},
        {"UTF-16LE declaring latin1", wide(declaring("latin1") + "<a>@</a>", cafe, true, true), K::Utf16LE, true},
        // Expat's own names, in any letter case.
        {"UTF-8", declaring("UTF-8") + "<a>caf\xc3\xa9</a>", K::Utf8, false},
        {"utf-8 after a UTF-8 mark", mark + declaring("utf-8") + "<a>caf\xc3\xa9</a>", K::Utf8, false},
        {"ISO-8859-1", declaring("ISO-8859-1") + "<a>caf\xe9</a>", K::SingleByte, false},
        {"iso-8859-1", declaring("iso-8859-1") + "<a>caf\xe9</a>", K::SingleByte, false},
        {"US-ASCII", declaring("US-ASCII") + "<a>cafe</a>", K::SingleByte, false},
        {"us-ascii with a byte beyond ASCII", declaring("us-ascii") + "<a>caf\xe9</a>", K::SingleByte, false},
        // The declaration wins over a UTF-8 mark.
        {"a UTF-8 mark declaring ISO-8859-1", mark + declaring("ISO-8859-1") + "<a>caf\xe9</a>", K::SingleByte, false},
        {"a UTF-8 mark declaring windows-1252", mark + declaring("windows-1252") + "<a>\x80 caf\xe9</a>",
         K::SingleByte, false},
        {"a UTF-8 mark declaring KOI8-R", mark + declaring("KOI8-R") + "<a>\xf0\xd2</a>", K::SingleByte, false},
        // Names expat does not know: through our handler.
        {"windows-1252", declaring("windows-1252") + "<a>\x80</a>", K::SingleByte, false},
        {"windows-1252 with a byte it leaves out", declaring("windows-1252") + "<a>\x81</a>", K::SingleByte, false},
        {"cp1252", declaring("cp1252") + "<a>\x9c</a>", K::SingleByte, false},
        {"latin1", declaring("latin1") + "<a>caf\xe9</a>", K::SingleByte, false},
        {"Latin-1", declaring("Latin-1") + "<a>caf\xe9</a>", K::SingleByte, false},
        {"ISO-8859-15", declaring("ISO-8859-15") + "<a>\xa4</a>", K::SingleByte, false},
        {"iso8859_15", declaring("iso8859_15") + "<a>\xa4</a>", K::SingleByte, false},
        {"ISO_8859-2_1987", declaring("ISO_8859-2_1987") + "<a>\xb1</a>", K::SingleByte, false},
        {"KOI8-R", declaring("KOI8-R") + "<a>\xf0\xd2\xc9\xd7\xc5\xd4</a>", K::SingleByte, false},
        {"koi8_u", declaring("koi8_u") + "<a>\xa4</a>", K::SingleByte, false},
        {"windows-1251", declaring("windows-1251") + "<a>\xcf\xf0\xe8\xe2\xe5\xf2</a>", K::SingleByte, false},
        {"mac-roman", declaring("mac-roman") + "<a>caf\x8e</a>", K::SingleByte, false},
        {"MacRoman", declaring("MacRoman") + "<a>caf\x8e</a>", K::SingleByte, false},
        {"mac_latin2", declaring("mac_latin2") + "<a>\x87</a>", K::SingleByte, false},
        {"cp437", declaring("cp437") + "<a>\x82</a>", K::SingleByte, false},
        {"ptcp154", declaring("ptcp154") + "<a>\xc0</a>", K::SingleByte, false},
        // Read on as far as they are ASCII: multi-byte encodings, a stateful
        // one, UTF-8 under a name expat does not know, names the C library
        // does not know, and maps expat refuses (ASCII's bytes moved).
        {"Shift_JIS", declaring("Shift_JIS") + "<a>x</a>", K::SingleByte, true},
        {"EUC-JP", declaring("EUC-JP") + "<a>x</a>", K::SingleByte, true},
        {"UTF-7", declaring("UTF-7") + "<a>x</a>", K::SingleByte, true},
        {"ISO-2022-JP", declaring("ISO-2022-JP") + "<a>x</a>", K::SingleByte, true},
        {"utf8", declaring("utf8") + "<a>x</a>", K::SingleByte, true},
        {"a name nobody knows", declaring("x-no-such-encoding") + "<a>x</a>", K::SingleByte, true},
        {"EBCDIC", declaring("IBM037") + "<a>x</a>", K::SingleByte, true},
        {"ISO646-DE", declaring("ISO646-DE") + "<a>x</a>", K::SingleByte, true},
        {"a UTF-8 mark declaring Shift_JIS", mark + declaring("Shift_JIS") + "<a>x</a>", K::SingleByte, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExpatReading expat = readWithExpat(c.bytes);
        const TextEncoding e = plistXml::encodingOf(c.bytes, expat.declared);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.refused, c.refused);
        const std::optional<QByteArray> ours = readWithDecision(c.bytes, e);
        EXPECT_EQ(!ours, expat.error);
        if (ours && !expat.error) {
            EXPECT_EQ(QString::fromUtf8(*ours), QString::fromUtf8(expat.text));
        }
    }
}

// ISO-8859-1 and US-ASCII are expat's own; the C library's maps of them
// read every byte as expat does, and so does a map of the handler's.
TEST(Encoding, SingleByteMapsReadEveryByteAsExpatDoes)
{
    for (const char* name : {"ISO-8859-1", "US-ASCII", "windows-1252", "KOI8-R"}) {
        for (int b = 0; b < 256; ++b) {
            // Markup, and a line end expat hands over as another.
            if (b == '<' || b == '&' || b == '\r')
                continue;
            SCOPED_TRACE(std::string(name) + " byte " + std::to_string(b));
            const QByteArray bytes = declaring(name) + "<a>" + QByteArray(1, char(b)) + "</a>";
            const ExpatReading expat = readWithExpat(bytes);
            const TextEncoding e = plistXml::encodingOf(bytes, expat.declared);
            EXPECT_FALSE(e.refused);
            const std::optional<QByteArray> ours = readWithDecision(bytes, e);
            EXPECT_EQ(!ours, expat.error);
            if (ours && !expat.error) {
                EXPECT_EQ(*ours, expat.text);
            }
        }
    }
}

// A file in a single-byte encoding reads as Python's plistlib reads it,
// whatever name it goes by there: a value of every byte from A0h on that
// the encoding gives a character.
TEST(Encoding, ASingleByteFileReadsAsPlistlibReadsIt)
{
    // The C library's Mac Roman is an older table: U+0394 at C6h (U+2206 in
    // Python's), a character of its own at F0h (Python: U+F8FF).
    const QList<std::pair<const char*, QByteArray>> names = {
        {"latin1", ""},        {"ISO-8859-15", ""},  {"iso8859_2", ""},   {"KOI8-R", ""},    {"koi8_u", ""},
        {"windows-1250", ""},  {"windows-1251", ""}, {"cp1252", ""},      {"cp437", ""},     {"cp850", ""},
        {"mac-roman", "\xc6\xf0"}, {"mac_latin2", ""}, {"ptcp154", ""},   {"kz1048", ""},    {"hp-roman8", ""},
        {"windows-1255", ""},  {"windows-1258", ""}, {"l9", ""},          {"cyrillic", ""},  {"greek", ""},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.plist"_qs);
    QList<QByteArray> files;
    QList<QStringList> ours;
    for (const auto& [name, skip] : names) {
        std::array<int, 256> map;
        ASSERT_TRUE(plistXml::singleByteMap(name, map)) << name;
        QByteArray value;
        for (int b = 0xA0; b < 256; ++b)
            if (map[size_t(b)] >= 0 && !skip.contains(char(b)))
                value += char(b);
        const QByteArray file = declaring(name) + "\n<plist version=\"1.0\">\n<dict>\n\t<key>Name</key>\n\t<string>"
                              + value + "</string>\n</dict>\n</plist>\n";
        writeBytes(path, file);
        const plist doc(path);
        EXPECT_FALSE(doc.unreadable()) << name;
        files << file;
        ours << listOurs(*doc.root);
    }
    const auto theirs = listPlistlib(files);
    ASSERT_TRUE(theirs.has_value());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(ours[i], theirs->at(i)) << names[i].first;
}

}  // namespace
