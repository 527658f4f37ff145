// The writer's layout, its exact bytes, and what other readers make of them.
#include "PlistTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pins down the text the plist writer produces and checks that it reads back unchanged. Small
// bodies are parsed from a temporary file and rendered through Write, while the larger tests save
// a document and reread it with plist, a strict XML parse and libplist. Trees from different
// parsers are compared as flat string lists, which listOurs, listXml and the libplist helpers
// build in the same form.
QString written(const plistDict& node, qint32 level = 1)
{
    QByteArray out;
    node.Write(out, level);
    return QString::fromUtf8(out);
}

// plistFile wraps the body into a whole document, so a case spells out just the root dict's
// entries. The directory belongs to the caller, because QTemporaryDir deletes its contents when it
// is destroyed.
std::unique_ptr<plist> readBody(QTemporaryDir& dir, const QByteArray& body)
{
    const QString path = dir.filePath("body.plist");
    writeBytes(path, plistFile(body));
    return std::make_unique<plist>(path);
}

TEST(Writer, GoldenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("golden.plist");
    {
        plist doc(path);
        fillSample(*doc.root);
        doc.Save();
        EXPECT_FALSE(doc.error);
    }
    const QByteArray golden = readBytes(QStringLiteral(PLIST_TEST_DATA "/golden.plist"));
    // Two empty arrays would compare equal, so an empty golden file has to end the test before the
    // comparison.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(readBytes(path).toStdString(), golden.toStdString());
}

TEST(Writer, Layout)
{
    struct Case {
        const char* what;
        QByteArray body;  // read from a file first
        // Number of tabs before the root's own entries; nested entries get one more per depth. A
        // negative level gives no tabs, just as 0 does.
        qint32 level;
        // Write emits only the entries, so the root's own dict tags are absent here.
        QString lines;
    };
    // Long and short forms of an empty element must both parse, and both come out short:
    // <false></false> is written as <false/>.
    const std::vector<Case> cases = {
        {"nested dict one tab deeper", "<key>a</key><dict><key>b</key><string>x</string></dict>", 1,
         "\t<key>a</key>\n\t<dict>\n\t\t<key>b</key>\n\t\t<string>x</string>\n\t</dict>\n"},
        {"array elements without keys", "<key>l</key><array><string>x</string><integer>2</integer></array>", 1,
         "\t<key>l</key>\n\t<array>\n\t\t<string>x</string>\n\t\t<integer>2</integer>\n\t</array>\n"},
        {"empty containers", "<key>d</key><dict></dict><key>a</key><array/>", 1,
         "\t<key>d</key>\n\t<dict/>\n\t<key>a</key>\n\t<array/>\n"},
        {"booleans", "<key>t</key><true/><key>f</key><false></false>", 0,
         "<key>t</key>\n<true/>\n<key>f</key>\n<false/>\n"},
        {"data on its own line", "<key>d</key><data>AAEC</data>", 2,
         "\t\t<key>d</key>\n\t\t<data>\n\t\tAAEC\n\t\t</data>\n"},
        {"a leaf on one line", "<key>u</key><date>2007-03-05T07:05:09Z</date>", -1,
         "<key>u</key>\n<date>2007-03-05T07:05:09Z</date>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const auto doc = readBody(dir, c.body);
        EXPECT_EQ(written(*doc->root, c.level), c.lines);
    }
}

TEST(Writer, DeepIndentation)
{
    plist doc;
    doc.root->SetData("d", "A");
    const QString t(100, u'\t');
    // Data carries the indentation four times: before the key, the opening tag, the text and the
    // closing tag. At level 100 each of them still needs its full 100 tabs.
    EXPECT_EQ(written(*doc.root, 100),
              t + "<key>d</key>\n" + t + "<data>\n" + t + "A\n" + t + "</data>\n");
}

TEST(Writer, BooleanTextsAndEscapes)
{
    plist doc;
    plistDict& root = *doc.root;
    root.SetData("b", "TRUE");
    // Only the "boolean" type writes tags; the text decides which one.
    EXPECT_EQ(written(root), "\t<key>b</key>\n\t<data>\n\tTRUE\n\t</data>\n");
    // The ampersand of a freshly made &lt; must not be escaped again, which would give &amp;lt;.
    // Quotes stay as they are, since XML text allows them.
    EXPECT_EQ(plistDict::BracketsToCode(u"<a&b>\"'"), "&lt;a&amp;b&gt;\"'");
    // CR and LF become references and the tab stays. The four code units left, 0x01, 0x1F, U+FFFE
    // and the lone surrogate, give one question mark each.
    EXPECT_EQ(plistDict::BracketsToCode(QString("\r\n\t\x01\x1f") + QChar(0xFFFE) + QChar(0xDC00)),
              "&#13;&#10;\t????");
    EXPECT_EQ(plistDict::BracketsToCode(QString::fromUtf8("\xf0\x9f\x98\x80")), QString::fromUtf8("\xf0\x9f\x98\x80"));
}

TEST(Writer, ValuesSurviveRoundTrips)
{
    // An XML parser turns a raw CR into LF, so these line ends survive only as references. The
    // texts must differ from each other, as each one also serves as a key.
    const QStringList values = {
        "plain",
        "a\rb\r\nc\n",
        "\r",
        "  lead and trail  ",
        "&amp; written raw by older files",
        "<tag>&lt;</tag>",
        QString::fromUtf8("\xf0\x9f\x98\x80 \xc3\xa4"),
        "\ttab first",
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("rt.plist");
    {
        plist doc(path);
        doc.root->AddArray("values");
        for (const QString& v : values) {
            doc.root->SetString(v, v);
            doc.root->child("values").AppendString(v);
        }
        doc.Save();
    }
    const QByteArray first = readBytes(path);
    // Escaping that piled up, such as &amp; growing to &amp;amp;, would change the bytes from one
    // round to the next.
    for (int round = 0; round < 3; ++round) {
        plist doc(path);
        ASSERT_FALSE(doc.error) << qPrintable(doc.errorMessage);
        for (qint32 i = 0; i < values.size(); ++i) {
            EXPECT_EQ(doc.root->GetString(values[i]), values[i]);
            EXPECT_EQ(doc.root->child("values").GetString(QString::number(i)), values[i]);
        }
        doc.Save();
        EXPECT_EQ(readBytes(path), first);
    }
    // libplist takes the line ends written as references as well.
    plist_t lib = nullptr;
    plist_from_xml(first.constData(), uint32_t(first.size()), &lib);
    ASSERT_NE(lib, nullptr);
    char* s = nullptr;
    // Item 1 holds CR, CRLF and LF. The string is a copy the caller frees, while the array and its
    // item belong to lib.
    plist_get_string_val(plist_array_get_item(plist_dict_get_item(lib, "values"), 1), &s);
    EXPECT_EQ(QString::fromUtf8(s), values[1]);
    free(s);
    plist_free(lib);
}

// A control character in a text (a name pasted into a field, a file from
// elsewhere) must not make a file no reader takes: what XML cannot hold is
// written as "?", in keys, values and array elements, in XML and binary files
// alike.
TEST(Writer, TextsXmlCannotHoldAreWrittenAsQuestionMarks)
{
    struct Case {
        const char* what;
        QString text;
        QString readBack;
    };
    // The SOH literal is split because a hex escape swallows every hex digit after it: \x01b would
    // be read as the single character 0x1B.
    const std::vector<Case> cases = {
        {"NUL", QString(QChar(0)), "?"},
        {"SOH", "a\x01" "b", "a?b"},
        {"ESC", "\x1b[0m", "?[0m"},
        {"DEL, which XML holds", "\x7f", "\x7f"},
        {"U+FFFE", QString(QChar(0xFFFE)) + QChar(0xFFFF), "??"},
        {"lone high surrogate", QString("x") + QChar(0xD800) + "y", "x?y"},
        {"lone low surrogate at the end", QString("z") + QChar(0xDC00), "z?"},
        {"a stray reference text", "&#;", "&#;"},
        {"tab, LF and CR", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"a surrogate pair", QString::fromUtf8("\xf0\x9f\x98\x80"), QString::fromUtf8("\xf0\x9f\x98\x80")},
    };
    QTemporaryDir dir;
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "XML");
        const QString path = dir.filePath(binary ? "hostile.bplist" : "hostile.plist");
        {
            plist doc(path);
            doc.isBinary = binary;
            plistDict& root = *doc.root;
            root.AddArray("elements");
            for (size_t i = 0; i < cases.size(); ++i) {
                root.child("values").SetString(QString::number(i) + "k", cases[i].text);
                // The index keeps the keys distinct whatever their texts turn into.
                root.child("keys").SetString(cases[i].text + QString::number(i), "v");
                root.child("elements").AppendString(cases[i].text);
            }
            // Cleared so that the assertion after Save speaks for Save alone.
            doc.error = false;
            doc.Save();
            ASSERT_FALSE(doc.error) << qPrintable(doc.errorMessage);
        }
        const QByteArray bytes = readBytes(path);
        plist reread(path);
        ASSERT_FALSE(reread.error) << qPrintable(reread.errorMessage);
        EXPECT_EQ(reread.isBinary, binary);
        plistDict& root = *reread.root;
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].what);
            EXPECT_EQ(root.child("values").GetString(QString::number(i) + "k"), cases[i].readBack);
            // Looking keys up by position also checks that the file keeps the order of insertion.
            EXPECT_EQ(root.child("keys").keyAt(qint32(i)), cases[i].readBack + QString::number(i));
            EXPECT_EQ(root.child("elements").GetString(QString::number(i)), cases[i].readBack);
        }
        if (!binary) {
            // A strict XML reader and libplist read what we read.
            const QStringList ours = listOurs(root);
            EXPECT_EQ(listXml(bytes), ours);
            EXPECT_EQ(listLibXml(bytes), ours);
        }
    }
}

TEST(Writer, OtherReadersReadOurOutput)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.plist");
    plist doc(path);
    fillSample(*doc.root);
    doc.Save();
    const QByteArray bytes = readBytes(path);
    // Listed from the document in memory, not from a reread, so plist's own reader has no part in
    // this comparison.
    const QStringList ours = listOurs(*doc.root);
    EXPECT_EQ(listLibXml(bytes), ours);
    EXPECT_EQ(listXml(bytes), ours);
}

TEST(Writer, WeReadLibplistOutput)
{
    plist source;
    fillSample(*source.root);
    // Let libplist write the same values in its own way.
    const QByteArray ourXml = documentText(*source.root);
    plist_t lib = nullptr;
    plist_from_xml(ourXml.constData(), uint32_t(ourXml.size()), &lib);
    ASSERT_NE(lib, nullptr);
    plist_dict_set_item(lib, "Many lines", plist_new_string("one\ntwo"));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(lib, &xml, &length);
    // The length constructor copies the buffer, so libplist's memory can be released right after.
    const QByteArray libXml(xml, qsizetype(length));
    plist_to_xml_free(xml);
    QStringList expected;
    listLib(lib, QString(), expected);
    plist_free(lib);

    QTemporaryDir dir;
    const QString path = dir.filePath("lib.plist");
    writeBytes(path, libXml);
    plist doc(path);
    EXPECT_FALSE(doc.error);
    // A raw line end inside an XML text reads as CR.
    expected.replaceInStrings("\r\n", "\r");
    // Must follow the CRLF replacement: done first, it would turn "\r\n" into "\r\r" instead of
    // one CR.
    expected.replaceInStrings("\n", "\r");
    EXPECT_EQ(listOurs(*doc.root), expected);
}

}  // namespace
