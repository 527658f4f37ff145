// The encoding of a text is decided once, and as expat decides it: for each
// text, what expat hands over (or where it stops) against what the decision
// and the transcoding make of the same bytes.
#include "PlistTestSupport.h"
#include "plist/plistXmlText.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <expat.h>
#include <gtest/gtest.h>

namespace {

using plistXml::TextEncoding;

// What plain expat, given the encoding the decision hands it (mostly none)
// and our handler, makes of a text: the encoding name it reported, the
// character data, whether it stopped.
struct ExpatReading {
    QByteArray declared;
    QByteArray text;
    bool error = false;
};

ExpatReading readWithExpat(const QByteArray& bytes, const char* encoding)
{
    ExpatReading r;
    XML_Parser parser = XML_ParserCreate(encoding);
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

// `utf8` in UTF-32.
QByteArray utf32(const QByteArray& utf8, bool littleEndian, bool mark)
{
    QByteArray out;
    const auto put = [&](char32_t c) {
        for (int i = 0; i < 4; ++i)
            out += char(c >> (8 * (littleEndian ? i : 3 - i)));
    };
    if (mark)
        put(0xFEFF);
    for (const char32_t c : QString::fromUtf8(utf8).toUcs4())
        put(c);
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
        // UTF-32, which expat takes for UTF-16 and stops at, told by its
        // four first bytes whatever the declaration says: read on in it.
        {"UTF-32BE with a mark", utf32("<a>x</a>", false, true), K::Converted, true},
        {"UTF-32LE with a mark", utf32("<a>x</a>", true, true), K::Converted, true},
        {"UTF-32LE without a mark", utf32("<a>x</a>", true, false), K::Converted, true},
        {"UTF-32BE without a mark", utf32("<a>x</a>", false, false), K::Converted, true},
        {"UTF-32LE declaring UTF-8", utf32(declaring("UTF-8") + "<a>x</a>", true, false), K::Converted, true},
        // Multi-byte and stateful encodings the C library knows: read on in
        // them, the first bytes reading as the declaration there too.
        {"Shift_JIS", declaring("Shift_JIS") + "<a>\x93\xfa\x96{</a>", K::Converted, true},
        {"shift-jis", declaring("shift-jis") + "<a>x</a>", K::Converted, true},
        {"EUC-JP", declaring("EUC-JP") + "<a>x</a>", K::Converted, true},
        {"GBK", declaring("GBK") + "<a>x</a>", K::Converted, true},
        {"Big5", declaring("Big5") + "<a>x</a>", K::Converted, true},
        {"UTF-7", declaring("UTF-7") + "<a>x</a>", K::Converted, true},
        {"ISO-2022-JP", declaring("ISO-2022-JP") + "<a>x</a>", K::Converted, true},
        {"a UTF-8 mark declaring Shift_JIS", mark + declaring("Shift_JIS") + "<a>x</a>", K::Converted, true},
        // A spelling Python does not read as UTF-8, one the C library does.
        {"utf.8", declaring("utf.8") + "<a>x</a>", K::Converted, true},
        // UTF-8 by the other names Python reads it under: expat is told.
        {"utf8", declaring("utf8") + "<a>caf\xc3\xa9</a>", K::Utf8, false},
        {"UTF8", declaring("UTF8") + "<a>x</a>", K::Utf8, false},
        {"utf_8", declaring("utf_8") + "<a>x</a>", K::Utf8, false},
        {"u8", declaring("u8") + "<a>x</a>", K::Utf8, false},
        {"utf", declaring("utf") + "<a>x</a>", K::Utf8, false},
        {"cp65001", declaring("cp65001") + "<a>x</a>", K::Utf8, false},
        {"UTF8-UCS2", declaring("UTF8-UCS2") + "<a>x</a>", K::Utf8, false},
        {"utf8.ucs4", declaring("utf8.ucs4") + "<a>x</a>", K::Utf8, false},
        {"utf-8-sig after a UTF-8 mark", mark + declaring("utf-8-sig") + "<a>x</a>", K::Utf8, false},
        // No name of bytes, however spelt, in a text of two-byte units.
        {"UTF-16LE declaring utf8", wide(declaring("utf8") + "<a>@</a>", cafe, true, false), K::Utf16LE, true},
        // HZ, which the C library lacks, read on through EUC-CN.
        {"HZ", declaring("HZ") + "<a>~{Dc:C~}</a>", K::Converted, true},
        {"hz-gb-2312", declaring("hz-gb-2312") + "<a>~{Dc:C~}</a>", K::Converted, true},
        // Read on as far as they are ASCII: names the C library does not
        // know, maps expat refuses (ASCII's bytes moved), and names of
        // multi-byte encodings the text is not in.
        {"a name nobody knows", declaring("x-no-such-encoding") + "<a>x</a>", K::SingleByte, true},
        {"EBCDIC", declaring("IBM037") + "<a>x</a>", K::SingleByte, true},
        {"ISO646-DE", declaring("ISO646-DE") + "<a>x</a>", K::SingleByte, true},
        {"UTF-32 in an ASCII text", declaring("UTF-32") + "<a>x</a>", K::SingleByte, true},
        {"UCS-2 in an ASCII text", declaring("UCS-2") + "<a>x</a>", K::SingleByte, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray declared = plistXml::declaredEncoding(c.bytes);
        const TextEncoding e = plistXml::encodingOf(c.bytes, declared);
        const ExpatReading expat = readWithExpat(c.bytes, e.forExpat());
        EXPECT_EQ(declared, expat.declared);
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
            const TextEncoding e = plistXml::encodingOf(bytes);
            const ExpatReading expat = readWithExpat(bytes, e.forExpat());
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

// A text converted whole through the C library: a byte sequence that names
// no character becomes a character XML refuses (U+0001) where it stands,
// and what follows it is converted on, in UTF-32 unit by unit.
TEST(Encoding, AConvertedTextGoesOnPastWhatNamesNoCharacter)
{
    const QByteArray sjis = declaring("Shift_JIS");
    const QByteArray eucjp = declaring("EUC-JP");
    const struct {
        const char* what;
        QByteArray bytes;
        QByteArray utf8;
    } cases[] = {
        {"UTF-32LE, a unit beyond Unicode",
         utf32("<a>x", true, false) + QByteArray("\x00\x00\x11\x00", 4) + utf32("\xc3\xa9</a>", true, false),
         "<a>x\x01\xc3\xa9</a>"},
        {"UTF-32BE with its mark, a surrogate",
         utf32("<a>x", false, true) + QByteArray("\x00\x00\xd8\x00", 4) + utf32("\xf0\x9d\x84\x9e</a>", false, false),
         "<a>x\x01\xf0\x9d\x84\x9e</a>"},
        {"UTF-32LE cut short", utf32("<a>x</a>", true, false) + QByteArray("\x0a\x00", 2), "<a>x</a>\x01"},
        {"Shift_JIS, a byte it leaves out", sjis + "<a>\x93\xfa\xa0\x96{</a>",
         sjis + "<a>\xe6\x97\xa5\x01\xe6\x9c\xac</a>"},
        {"Shift_JIS, a lead byte without its second", sjis + "<a>\x81 \x93\xfa</a>", sjis + "<a>\x01 \xe6\x97\xa5</a>"},
        {"EUC-JP cut short", eucjp + "<a>\xc6\xfc\xcb", eucjp + "<a>\xe6\x97\xa5\x01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextEncoding e = plistXml::encodingOf(c.bytes);
        ASSERT_EQ(e.kind, TextEncoding::Converted);
        EXPECT_EQ(plistXml::toUtf8(c.bytes, e), c.utf8);
    }
}

// A file in an encoding the C library knows and expat reads in no way is
// damage, as Python's plistlib refuses it too; it is read on in its own
// encoding: every value comes back as written, the one damaged left out,
// and what a save writes plistlib reads whole.
TEST(Encoding, AFileInAnEncodingExpatDoesNotReadIsReadOnInItsOwn)
{
    // Two values around a value whose end tag is lost.
    const auto plistOf = [](const QByteArray& declaration, const QByteArray& first, const QByteArray& second) {
        return (declaration.isEmpty() ? QByteArray() : declaration + '\n')
             + "<plist version=\"1.0\">\n<dict>\n\t<key>Name</key>\n\t<string>" + first
             + "</string>\n\t<key>PortName</key>\n\t<string>ttyS0</string>\n\t<key>Baud</key>\n\t<integer>10\n"
               "\t<key>Ticks</key>\n\t<integer>3</integer>\n\t<key>Note</key>\n\t<string>" + second
             + "</string>\n</dict>\n</plist>\n";
    };
    const auto entries = [](const char* first, const char* second) {
        return QStringList{u"/Name string "_qs + QString::fromUtf8(first), u"/PortName string ttyS0"_qs,
                           u"/Ticks integer 3"_qs, u"/Note string "_qs + QString::fromUtf8(second)};
    };
    const char* gruesse = "Gr\xc3\xbc\xc3\x9f" "e 73";
    const char* nihongo = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";  // 日本語
    const char* clef = "\xf0\x9d\x84\x9e \xe6\x97\xa5";             // 𝄞 日
    struct Case {
        QString what;
        QByteArray bytes;
        QStringList whole;
    };
    QList<Case> cases = {
        {u"UTF-7"_qs, plistOf(declaring("UTF-7"), "Gr+APwA3w-e 73", "+ZeVnLA- 1+-1"),
         entries(gruesse, "\xe6\x97\xa5\xe6\x9c\xac 1+1")},
        // Second bytes that are ASCII's "{" and "\", single-byte katakana.
        {u"Shift_JIS"_qs, plistOf(declaring("Shift_JIS"), "\x93\xfa\x96{\x8c\xea", "\x95\\\xc3\xbd\xc4"),
         entries(nihongo, "\xe8\xa1\xa8\xef\xbe\x83\xef\xbd\xbd\xef\xbe\x84")},
        {u"EUC-JP"_qs, plistOf(declaring("EUC-JP"), "\xc6\xfc\xcb\xdc\xb8\xec", "\x8e\xc3\x8e\xbd\x8e\xc4"),
         entries(nihongo, "\xef\xbe\x83\xef\xbd\xbd\xef\xbe\x84")},
        {u"GBK"_qs, plistOf(declaring("GBK"), "\xc4\xe3\xba\xc3", "\xd6\xd0\xce\xc4"),
         entries("\xe4\xbd\xa0\xe5\xa5\xbd", "\xe4\xb8\xad\xe6\x96\x87")},
        {u"Big5"_qs, plistOf(declaring("Big5"), "\xa4\xa4\xa4\xe5", "\xb3\\\xa5\\\xbb\\"),
         entries("\xe4\xb8\xad\xe6\x96\x87", "\xe8\xa8\xb1\xe5\x8a\x9f\xe8\x93\x8b")},
        // No HZ in the C library: read through EUC-CN. "~{" and "~}" shift,
        // "~~" is "~".
        {u"HZ"_qs, plistOf(declaring("HZ-GB-2312"), "~{Dc:C~}", "~{VPND~} 1~~2"),
         entries("\xe4\xbd\xa0\xe5\xa5\xbd", "\xe4\xb8\xad\xe6\x96\x87 1~2")},
        // "~" and a line end are nothing.
        {u"HZ, a line end after \"~\""_qs, plistOf(declaring("HZ"), "~{Dc~}~\n:C", "1~\n2"),
         entries("\xe4\xbd\xa0:C", "12")},
        // Shifted in and out of JIS X 0208 by escapes, a control character XML refuses.
        {u"ISO-2022-JP"_qs, plistOf(declaring("ISO-2022-JP"), "\x1b$BF|K\\8l\x1b(B", "\x1b$B%F%9%H\x1b(B"),
         entries(nihongo, "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88")},
    };
    // UTF-32 in both orders, with and without its mark, with and without a
    // declaration: each of the four first-byte forms; a character beyond
    // sixteen bits.
    for (const bool le : {true, false})
        for (const bool mark : {true, false})
            for (const bool declared : {true, false})
                cases.push_back({u"UTF-32%1%2%3"_qs.arg(le ? u"LE"_qs : u"BE"_qs, mark ? u" with a mark"_qs : QString(),
                                                        declared ? u" declared"_qs : QString()),
                                 utf32(plistOf(declared ? declaring("UTF-32") : "", gruesse, clef), le, mark),
                                 entries(gruesse, clef)});

    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.plist"_qs);
    QList<QByteArray> texts;  // each file, then what a save wrote over it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        writeBytes(path, c.bytes);
        QFile::remove(path + ".damaged");
        {
            plist doc(path);
            EXPECT_TRUE(doc.unreadable());
            EXPECT_EQ(listOurs(*doc.root), c.whole);
            doc.Save();
        }
        EXPECT_EQ(readBytes(path + ".damaged"), c.bytes);
        const QByteArray saved = readBytes(path);
        const plist again(path);
        EXPECT_FALSE(again.unreadable());
        EXPECT_EQ(listOurs(*again.root), c.whole);
        texts << c.bytes << saved;
    }
    const auto theirs = listPlistlib(texts);
    ASSERT_TRUE(theirs.has_value());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what.toStdString());
        const QStringList& file = theirs->at(2 * i);
        EXPECT_TRUE(file.size() == 1 && file.front().startsWith(u"<plistlib refused"_qs))
            << file.join(u'|').toStdString();
        EXPECT_EQ(theirs->at(2 * i + 1), cases[i].whole);
    }
}

// UTF-8 by the other names Python reads it under is UTF-8: a file of them
// plistlib reads whole is whole, no copy is kept, and a save writes the
// usual header lines rather than the name.
TEST(Encoding, UTF8ByAnotherNameIsUTF8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.plist"_qs);
    QByteArray header;
    for (const QString& line : plist::defaultHeaders())
        header += line.toUtf8() + '\n';
    QList<QByteArray> files;
    QList<QStringList> ours;
    for (const char* name : {"utf8", "utf_8", "u8", "cp65001", "UTF8"}) {
        SCOPED_TRACE(name);
        const QByteArray file = declaring(name)
                              + "\n<plist version=\"1.0\">\n<dict>\n\t<key>PortName</key>\n\t<string>ttyS0</string>\n"
                                "\t<key>Baud</key>\n\t<integer>9600</integer>\n</dict>\n</plist>\n";
        writeBytes(path, file);
        QFile::remove(path + ".damaged");
        {
            plist doc(path);
            EXPECT_FALSE(doc.unreadable());
            ours << listOurs(*doc.root);
            doc.root->SetInteger("Baud", 4800);
            doc.Save();
            EXPECT_TRUE(doc.keptCopy().isEmpty());
        }
        EXPECT_FALSE(QFileInfo::exists(path + ".damaged"));
        EXPECT_TRUE(readBytes(path).startsWith(header)) << readBytes(path).toStdString();
        files << file;
    }
    const auto theirs = listPlistlib(files);
    ASSERT_TRUE(theirs.has_value());
    for (qsizetype i = 0; i < files.size(); ++i) {
        EXPECT_EQ(ours[i], theirs->at(i));
        EXPECT_EQ(ours[i], (QStringList{u"/PortName string ttyS0"_qs, u"/Baud integer 9600"_qs}));
    }
}

}  // namespace
