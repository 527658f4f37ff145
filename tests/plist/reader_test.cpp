// Reading the body of a property-list file into the node tree.
#include "PlistTestSupport.h"
#include "plist/plistReader.h"
#include "plist/plistXmlEvents.h"
#include "plist/plistXmlLayout.h"
#include "plist/plistXmlMarkup.h"
#include "plist/plistXmlText.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

std::unique_ptr<plist> readFile(const QByteArray& text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.plist");
    writeBytes(path, text);
    return std::make_unique<plist>(path);
}

std::unique_ptr<plist> readBody(const QByteArray& body) { return readFile(plistFile(body)); }

// The text in UTF-16LE, with its byte order mark.
QByteArray utf16(const QByteArray& utf8)
{
    return "\xff\xfe" + QStringEncoder(QStringConverter::Utf16LE).encode(QString::fromUtf8(utf8));
}

TEST(Reader, Bodies)
{
    struct Case {
        const char* what;
        QByteArray body;
        QStringList entries;
    };
    const std::vector<Case> cases = {
        {"integer", "\t<key>Baud</key>\n\t<integer>19200</integer>\n", {"/Baud integer 19200"}},
        {"booleans",
         "\t<key>a</key><true/>\n\t<key>b</key>\n\t<false/>\n\t<key>c</key>\n\t<true></true>\n"
         "\t<key>d</key>\n\t<false> </false>\n",
         {"/a boolean true", "/b boolean false", "/c boolean true", "/d boolean false"}},
        {"entities and references",
         "\t<key>s</key>\n\t<string>&lt;a&gt; &amp; &quot;&apos; &#65;&#x42;&#x20ac;&#128512;</string>\n",
         {QString::fromUtf8("/s string <a> & \"' AB\xe2\x82\xac\xf0\x9f\x98\x80")}},
        {"a raw ampersand that starts no reference stays",
         "\t<key>s</key>\n\t<string>a & b &#; &#x; &amp &1;</string>\n", {"/s string a & b &#; &#x; &amp &1;"}},
        {"keys are decoded", "\t<key>a&lt;b&amp;</key>\n\t<string>x</string>\n", {"/a<b& string x"}},
        {"array of strings",
         "\t<key>l</key>\n\t<array>\n\t\t<string>a</string>\n\t\t<string>b</string>\n"
         "\t\t<string>c</string>\n\t</array>\n",
         {"/l array", "/l/0 string a", "/l/1 string b", "/l/2 string c"}},
        {"array of arrays",
         "\t<key>l</key>\n\t<array>\n\t\t<array>\n\t\t\t<string>a</string>\n\t\t\t<string>b</string>\n"
         "\t\t</array>\n\t\t<array>\n\t\t\t<string>c</string>\n\t\t</array>\n\t</array>\n",
         {"/l array", "/l/0 array", "/l/0/0 string a", "/l/0/1 string b", "/l/1 array",
          "/l/1/0 string c"}},
        {"self-closing containers",
         "\t<key>d</key>\n\t<dict/>\n\t<key>a</key>\n\t<array/>\n\t<key>x</key>\n\t<string>1</string>\n",
         {"/d dict", "/a array", "/x string 1"}},
        {"empty leaves",
         "\t<key>e</key>\n\t<string></string>\n\t<key>f</key>\n\t<string/>\n\t<key>g</key>\n\t<data/>\n",
         {"/e string ", "/f string ", "/g data "}},
        {"numbers, dates and data every reader takes",
         "\t<key>a</key><integer> -5 </integer>\n\t<key>b</key><integer>0x1F</integer>\n"
         "\t<key>c</key><real>-1.5e3</real>\n\t<key>d</key><real>.5</real>\n\t<key>e</key><real>inf</real>\n"
         "\t<key>f</key><date>2008-02-29Z</date>\n\t<key>g</key><date>2007-03-05T07:05Z</date>\n"
         "\t<key>h</key><data>AA EC\n\tAw==</data>\n",
         {"/a integer  -5 ", "/b integer 0x1F", "/c real -1500", "/d real 0.5", "/e real inf",
          "/f date 2008-02-29Z", "/g date 2007-03-05T07:05Z", "/h data AA ECAw=="}},
        {"data on three lines", "\t<key>d</key>\n\t<data>\n\tAAEC\n\t</data>\n", {"/d data AAEC"}},
        {"data on five lines",
         "\t<key>d</key>\n\t<data>\n\t\tAAEC\n\t\tAwQF\n    Bgc=\n\t</data>\n", {"/d data AAECAwQFBgc="}},
        {"string over three lines", "\t<key>m</key>\n\t<string>a\nb\n\tc</string>\n", {"/m string a\rb\rc"}},
        {"a string of one blank", "\t<key>s</key>\n\t<string> </string>\n", {"/s string  "}},
        {"continuation lines keep their blanks", "\t<key>m</key>\n\t<string>a\n  b\n\t c</string>\n",
         {"/m string a\r  b\r c"}},
        {"closing tag alone", "\t<key>m</key>\n\t<string>a\n</string>\n", {"/m string a\r"}},
        {"opening tag alone", "\t<key>m</key>\n\t<string>\nx\n</string>\n", {"/m string \rx\r"}},
        {"blank lines and two elements on a line",
         "\t<key>l</key>\n\t<array>\n\n\t\t<string>a</string><string>b</string>\n\n\t\t<integer>1</integer>\n\t</array>\n",
         {"/l array", "/l/0 string a", "/l/1 string b", "/l/2 integer 1"}},
        {"blank indentation",
         "  <key>k</key>\n    <string>v</string>\n  <key>n</key>\n  <dict>\n      <key>i</key>\n"
         "      <integer>1</integer>\n  </dict>\n",
         {"/k string v", "/n dict", "/n/i integer 1"}},
        {"container on one line",
         "\t<key>n</key><dict><key>a</key><string>x</string></dict>\n\t<key>b</key><string>y</string>\n",
         {"/n dict", "/n/a string x", "/b string y"}},
        {"empty container on one line",
         "\t<key>n</key>\n\t<dict></dict>\n\t<key>b</key>\n\t<string>y</string>\n", {"/n dict", "/b string y"}},
        {"comments", "\t<!-- note -->\n\t<key>a</key>\n\t<string>x</string>\n", {"/a string x"}},
        {"CDATA over lines keeps its indentation", "\t<key>m</key>\n\t<string><![CDATA[a\n\tb]]>\n\t</string>\n",
         {"/m string a\r\tb\r"}},
        {"a comment over lines inside a value", "\t<key>m</key>\n\t<string>a<!-- one\ntwo -->b</string>\n",
         {"/m string ab"}},
        // The rule for a raw "&" leaves a CDATA section as it is.
        {"a raw ampersand beside a CDATA section holding one",
         "\t<key>a</key>\n\t<string>R&D</string>\n\t<key>c</key>\n\t<string><![CDATA[x > y & z]]></string>\n",
         {"/a string R&D", "/c string x > y & z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto doc = readBody(c.body);
        EXPECT_FALSE(doc->error) << qPrintable(doc->errorMessage);
        EXPECT_EQ(listOurs(*doc->root), c.entries);
    }
}

// What XML allows in a property list besides the writer's layout reads as
// a plain XML reader reads it.
TEST(Reader, ValidXmlReadsAsXmlReadsIt)
{
    const struct {
        const char* what;
        QByteArray body;
    } cases[] = {
        {"blanks inside tags",
         "\t<key >a</key >\n\t<string\t>x</string\t>\n\t<key>b</key>\n\t<true />\n\t<key>c</key>\n\t<false\t/>\n"
         "\t<key>d</key>\n\t<dict >\n\t\t<key>i</key>\n\t\t<integer >5</integer >\n\t</dict >\n"
         "\t<key>l</key>\n\t<array >\n\t\t<string />\n\t\t<real >1.5</real >\n\t</array >\n"},
        {"CDATA sections",
         "\t<key>s</key>\n\t<string><![CDATA[a<b>&amp;]]></string>\n"
         "\t<key><![CDATA[k<1>]]></key>\n\t<string>x&lt;<![CDATA[<y>]]>z<![CDATA[]]></string>\n"},
        {"comments inside values and keys",
         "\t<key>a<!-- k -->b</key>\n\t<string>x<!-- note --><!---->y</string>\n"
         "\t<key>n</key>\n\t<integer><!-- lead -->42</integer>\n"},
        {"attributes", "\t<key id=\"1\">a</key>\n\t<string xml:lang='en' b = \"2\">x</string>\n"
                       "\t<key>d</key>\n\t<dict a=\"1\"/>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = plistFile(c.body);
        const auto doc = readFile(text);
        EXPECT_FALSE(doc->unreadable());
        EXPECT_FALSE(doc->error) << qPrintable(doc->errorMessage);
        const QStringList read = listOurs(*doc->root);
        EXPECT_FALSE(read.isEmpty());
        EXPECT_EQ(read, listXml(text));
    }
}

TEST(Reader, NodesKnowTheirPlace)
{
    const auto doc = readBody("\t<key>a</key>\n\t<dict>\n\t\t<key>b</key>\n\t\t<dict>\n"
                              "\t\t\t<key>c</key>\n\t\t\t<array>\n\t\t\t\t<string>x</string>\n"
                              "\t\t\t\t<string>y</string>\n\t\t\t</array>\n\t\t\t<key>z</key>\n"
                              "\t\t\t<string>last</string>\n\t\t</dict>\n\t</dict>\n");
    plistDict& root = *doc->root;
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(root.rootClass, doc.get());
    EXPECT_EQ(root.parent, nullptr);
    plistDict& a = root.child("a");
    plistDict& b = a.child("b");
    plistDict& c = b.child("c");
    EXPECT_EQ(b.name, "b");
    EXPECT_EQ(b.parent, &a);
    EXPECT_EQ(c.parent, &b);
    EXPECT_EQ(c.rootClass, doc.get());
    EXPECT_TRUE(c.isArray);
    EXPECT_EQ(c.indexOf, 1);
    EXPECT_EQ(b.keyAt(1), "z");
    EXPECT_EQ(root.count(), 1);
}

TEST(Reader, LineEndsOfEveryKind)
{
    const QByteArray body = "\t<key>a</key>\n\t<string>x\ny</string>\n\t<key>l</key>\n\t<array>\n"
                            "\t\t<integer>1</integer>\n\t</array>\n";
    const QStringList expected = {"/a string x\ry", "/l array", "/l/0 integer 1"};
    QByteArray crlf = plistFile(body);
    crlf.replace("\n", "\r\n");
    QByteArray cr = plistFile(body);
    cr.replace("\n", "\r");
    EXPECT_EQ(listOurs(*readFile(crlf)->root), expected);
    EXPECT_EQ(listOurs(*readFile(cr)->root), expected);
}

TEST(Reader, StopsAtTheRootsEnd)
{
    const auto doc = readFile(plistFile("\t<key>a</key>\n\t<string>x</string>\n")
                              + "<key>b</key>\n<string>y</string>\n");
    EXPECT_EQ(listOurs(*doc->root), QStringList({"/a string x"}));
}

// What was read whole stays; the top-level entry the text ends in is left
// out, so that no part of it passes for the whole.
TEST(Reader, AnUnfinishedFileKeepsWhatWasRead)
{
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                            "\t<key>z</key>\n\t<string>y</string>\n"
                            "\t<key>a</key>\n\t<array>\n\t\t<string>x</string>\n"
                            "\t\t<string>open\nmore";
    const auto doc = readFile(text);
    EXPECT_EQ(listOurs(*doc->root), QStringList({"/z string y"}));
}

// A dict is keys and values in turn, and an element is a plist type named
// as plist names it, with a text every reader takes: anything else is
// damage. The entry it lies in is left out, and only it: no value is ever
// stored under a key not its own.
TEST(Reader, DamageCostsOnlyItsEntry)
{
    const QByteArray a = "\t<key>a</key>\n\t<string>x</string>\n";
    const QByteArray z = "\t<key>z</key>\n\t<integer>1</integer>\n";
    const QStringList aL{"/a string x"}, zL{"/z integer 1"};
    struct Case {
        const char* what;
        QByteArray body;  // between a and z
        QStringList entries;
    };
    const std::vector<Case> cases = {
        {"a stray element after a value", "\t<foo/>\n", aL + zL},
        {"a stray value after a value", "\t<string>y</string>\n", aL + zL},
        {"a value without its key", "\t<key>b</key>\n\t<string>y</string>\n\t<integer>2</integer>\n",
         aL + QStringList{"/b string y"} + zL},
        {"a key followed by a key", "\t<key>b</key>\n\t<key>c</key>\n\t<string>y</string>\n",
         aL + QStringList{"/c string y"} + zL},
        // Only a value right after it voids the entry taken from behind a
        // key without its value.
        {"a value without its key, entries after one taken from behind a key without its value",
         "\t<key>b</key>\n\t<key>c</key>\n\t<string>y</string>\n\t<key>d</key>\n\t<string>w</string>\n"
         "\t<integer>2</integer>\n",
         aL + QStringList{"/c string y", "/d string w"} + zL},
        {"a key without its value at a dict's end",
         "\t<key>d</key>\n\t<dict>\n\t\t<key>i</key>\n\t\t<string>y</string>\n\t\t<key>j</key>\n\t</dict>\n", aL + zL},
        {"a key in an array", "\t<key>l</key>\n\t<array>\n\t\t<key>i</key>\n\t\t<string>y</string>\n\t</array>\n",
         aL + zL},
        {"a container without its key", "\t<array>\n\t\t<string>y</string>\n\t</array>\n", aL + zL},
        {"type names in capitals",
         "\t<key>b</key>\n\t<Integer>5</Integer>\n\t<key>c</key>\n\t<STRING>y</STRING>\n\t<key>d</key>\n"
         "\t<Real>1.5</Real>\n\t<key>e</key>\n\t<TRUE/>\n\t<key>f</key>\n\t<KEY>g</KEY>\n",
         aL + zL},
        {"an end tag in capitals", "\t<key>b</key>\n\t<string>y</STRING>\n", aL + zL},
        {"an element no plist has", "\t<key>b</key>\n\t<falsd/>\n\t<key>c</key>\n\t<foo>bar</foo>\n", aL + zL},
        {"a container in capitals",
         "\t<key>d</key>\n\t<Dict>\n\t\t<key>i</key>\n\t\t<string>y</string>\n\t</Dict>\n", aL + zL},
        {"texts other readers refuse",
         "\t<key>b</key>\n\t<integer/>\n\t<key>c</key>\n\t<integer>5a</integer>\n\t<key>d</key>\n"
         "\t<real>1,5</real>\n\t<key>e</key>\n\t<date>2007-13-05T00:00:00Z</date>\n\t<key>f</key>\n"
         "\t<date>2007-02-29Z</date>\n\t<key>g</key>\n\t<date>2007-03-05T07:05:09</date>\n\t<key>h</key>\n"
         "\t<data>AAE</data>\n\t<key>i</key>\n\t<true>yes</true>\n\t<key>j</key>\n\t<real/>\n",
         aL + zL},
        {"a key repeated in another letter case: the first stays",
         "\t<key>b</key>\n\t<string>y</string>\n\t<key>B</key>\n\t<integer>3</integer>\n",
         aL + QStringList{"/b string y"} + zL},
        {"references to nothing XML knows", "\t<key>b</key>\n\t<string>&bogus;</string>\n", aL + zL},
        {"references to characters XML cannot hold", "\t<key>b</key>\n\t<string>&#0;</string>\n", aL + zL},
        {"a bad row costs the whole table",
         "\t<key>t</key>\n\t<array>\n\t\t<array>\n\t\t\t<string>1</string>\n\t\t</array>\n\t\t<array>\n"
         "\t\t\t<String>2</String>\n\t\t</array>\n\t</array>\n",
         aL + zL},
    };
    // For Python's plistlib after the last case, in one run.
    QList<QByteArray> saves;
    QList<QStringList> expectations;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = plistFile(a + c.body + z);
        const auto doc = readFile(text);
        EXPECT_TRUE(doc->unreadable());
        EXPECT_EQ(listOurs(*doc->root), c.entries);
        // Its own value each: what a save writes, every reader reads alike.
        const QByteArray saved = documentText(*doc->root);
        EXPECT_EQ(listLibXml(saved), c.entries);
        saves << saved;
        expectations << c.entries;
    }
    if (const auto python = listPlistlib(saves)) {
        for (qsizetype i = 0; i < saves.size(); ++i)
            EXPECT_EQ(python->value(i), expectations[i]) << cases[i].what;
    }
}

// Whatever the damage, reading costs the text a few times over at most:
// no restart reads past what it needs, and no damage makes the reading
// start again from far back once per entry. Counted in bytes handed to the
// XML parser, so the verdict does not depend on the machine; no greater a
// share of the text at four times the entries, so the work grows with the
// text.
TEST(Reader, DamageInEveryOtherEntryCostsAFewReadingsOfTheText)
{
    using Entry = std::function<QByteArray(int, QByteArray)>;  // the i-th entry, from its key line
    const auto file = [](int entries, const Entry& entry, bool wide) {
        QByteArray body;
        for (int i = 0; i < entries; ++i)
            body += entry(i, "\t<key>K" + QByteArray::number(i) + "</key>\n");
        if (!wide)
            return plistFile(body);
        return utf16(plistFile(body).replace("UTF-8", "UTF-16"));
    };
    const QByteArray table = "\t<dict>\n\t\t<key>elements</key>\n\t\t<array>\n\t\t\t<string>1</string>\n\t\t</array>\n";
    const auto all = [](int n) { return n; };
    const auto half = [](int n) { return n / 2; };
    const struct {
        const char* what;
        Entry entry;
        std::function<int(int)> read;  // of so many entries, those read whole
        double readings = 3;  // the text's size handed to expat, at most
        bool wide = false;    // in UTF-16, read on in UTF-8
    } cases[] = {
        {"whole", [](int, QByteArray key) { return key + "\t<integer>1</integer>\n"; }, all},
        {"a tag cut short", [](int i, QByteArray key) { return key + (i % 2 ? "\t<integer>1</integ\n" : "\t<integer>1</integer>\n"); },
         half},
        {"a value two tabs in, beside one damaged entry",
         [](int i, QByteArray key) {
             return key + (i == 0 ? "\t<integer>1</integ\n" : i % 2 ? "\t\t<integer>1</integer>\n" : "\t<integer>1</integer>\n");
         },
         [](int n) { return n / 2 - 1; }},
        // Read on after the first entry: each table left open would take in
        // every entry after it.
        {"a table without its end tag, after a damaged entry",
         [&](int i, QByteArray key) {
             return key + (i == 0 ? QByteArray("\t<integer>1</integ\n") : table + (i % 2 ? "" : "\t</dict>\n"));
         },
         [](int n) { return n / 2 - 1; }},
        {"a table with a stray element",
         [&](int i, QByteArray key) { return key + table + (i % 2 ? "\t\t<foo/>\n" : "") + "\t</dict>\n"; }, half},
        // What a comment hides is looked through once, however often
        // reading goes on past it.
        {"a tag cut short, then an old value commented out",
         [](int i, QByteArray key) {
             return key + (i % 2 ? "\t<integer>1</integ\n\t<!--\n\t<key>Old</key>\n\t<integer>2</integer>\n\t-->\n"
                                 : "\t<integer>1</integer>\n");
         },
         half},
        // Expat would look for the close of what never closes to the end of
        // the text, or to the next comment's "--": it reads only up to
        // where it opens.
        {"comments left open",
         [](int i, QByteArray key) { return key + (i % 2 ? "\t<!--<integer>1</integer>\n" : "\t<integer>1</integer>\n"); },
         half, 1},
        {"an instruction left open before every tenth entry, a tag cut short in every other one",
         [](int i, QByteArray key) {
             return (i % 10 ? "" : "\t<?old\n") + key + (i % 2 ? "\t<integer>1</integer>\n" : "\t<integer>1</integ\n");
         },
         half, 2},
        // Its first reading, of UTF-16, looks for the first instruction's
        // close to the end of the text; the reading on in UTF-8 stops at each.
        {"in UTF-16, an instruction left open before every tenth entry, a tag cut short in every other one",
         [](int i, QByteArray key) {
             return (i % 10 ? "" : "\t<?old\n") + key + (i % 2 ? "\t<integer>1</integer>\n" : "\t<integer>1</integ\n");
         },
         half, 2, true},
        {"CDATA sections left open",
         [](int i, QByteArray key) {
             return key + (i % 2 ? "\t<string><![CDATA[1</string>\n" : "\t<integer>1</integer>\n");
         },
         half, 1},
        {"all on one line, a tag cut short",
         [](int i, QByteArray key) { return key.trimmed() + (i % 2 ? "<integer>1</integ" : "<integer>1</integer>"); },
         [](int) { return 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double share[2] = {};
        for (const int k : {0, 1}) {
            const int entries = k ? 8000 : 2000;
            const QByteArray text = file(entries, c.entry, c.wide);
            plistReader reader(text);
            plistDict root;
            root.Load(nullptr, QStringLiteral("root"), false, nullptr, nullptr, false);
            reader.read(root, nullptr);
            EXPECT_EQ(root.count(), c.read(entries)) << entries;
            share[k] = double(reader.handed()) / double(text.size());
            EXPECT_LE(share[k], c.readings) << entries;
        }
        EXPECT_LE(share[1], share[0] + 0.05);
    }
}

// What never closes or runs long costs a reading about what a whole file
// of its size costs: counted below where the cost is expat's, and in
// TheLayoutCostsAFewStepsPerByte where it is the layout's (a long line of
// blanks before many tags, tables nested deep, tags crossing); timed
// against a whole file by bench/read_cost_bench.

// Expat reads a token left open again from its start with every piece of
// the text it is handed: however long the token, it takes a few pieces, not
// one per 16 K; so does the probe for the XML declaration, which reads the
// first token. A comment that never closes is handed to expat only up to
// where it opens. Counted, so the verdict does not depend on the machine.
TEST(Reader, ATokenLeftOpenIsHandedToTheParserInAFewPieces)
{
    QByteArray instructions;
    for (int i = 0; i < 128000; ++i)
        instructions += (i % 10 ? "" : "\t<?old\n") + ("\t<key>K" + QByteArray::number(i) + "</key>\n")
            + (i % 2 ? "\t<integer>1</integer>\n" : "\t<integer>1</integ\n");
    const QByteArray notes = QByteArray(16 << 20, 'x').replace("xxxxxxxxxxxxxxx", "\tan old note\n");
    const struct {
        const char* what;
        QByteArray text;
        int entries;      // read
        double readings;  // the text's size handed to expat, at most
    } cases[] = {
        {"in UTF-16, an instruction left open before every tenth entry, a tag cut short in every other one",
         utf16(plistFile(instructions).replace("UTF-8", "UTF-16")), 64000, 3},
        {"a comment of 4 MB",
         plistFile("\t<!-- old\n" + notes.left(4 << 20) + "-->\n\t<key>a</key>\n\t<integer>1</integer>\n"), 1, 1},
        // Reads nothing: expat is handed nothing of the comment.
        {"no XML declaration, a comment left open first", "<!-- old\n" + notes, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plistReader reader(c.text);
        plistDict root;
        root.Load(nullptr, QStringLiteral("root"), false, nullptr, nullptr, false);
        reader.read(root, nullptr);
        EXPECT_EQ(root.count(), c.entries);
        EXPECT_LE(reader.handed(), c.readings * double(c.text.size()));
        EXPECT_LE(reader.idlePieces(), 40);
        int probe = 0;
        plistXml::declaredEncoding(c.text, &probe);
        EXPECT_LE(probe, 40);
    }
}

// Expat keeps a copy of each piece of the text it is handed, and reads a
// long value as it comes: it is handed the value in pieces of 16 K, and
// holds no second copy of it. Counted, so the verdict does not depend on
// the machine.
TEST(Reader, ALongValueIsHandedToTheParserInSmallPieces)
{
    const auto entry = [](const QByteArray& value) { return "\t<key>a</key>\n\t" + value + "\n"; };
    const QByteArray text = "<string>" + QByteArray(4 << 20, 'x') + "</string>";
    QByteArray data = "<data>\n";
    for (int i = 0; i < (4 << 20) / 68; ++i)
        data += "\t" + QByteArray(68, 'A') + "\n";
    data += "\t</data>";
    const QByteArray damaged = "\t<key>b</key>\n\t<integer>1</integ\n";
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"a text of 4 MB", plistFile(entry(text))},
        {"4 MB of data", plistFile(entry(data))},
        {"in UTF-16, a text of 4 MB", utf16(plistFile(entry(text)).replace("UTF-8", "UTF-16"))},
        {"a text of 4 MB after a damaged entry", plistFile(damaged + entry(text))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plistReader reader(c.text);
        plistDict root;
        root.Load(nullptr, QStringLiteral("root"), false, nullptr, nullptr, false);
        reader.read(root, nullptr);
        EXPECT_EQ(root.count(), 1);
        EXPECT_LE(reader.largestPiece(), 1 << 16);
    }
}

// The pieces grown to read a token left open halve back to 16 K once expat
// reads on past it: the entries after it are handed in pieces of 16 K, not
// of the token's length, each of which expat keeps a copy of. Counted piece
// by piece from where the halving is done: the piece that closed the token
// ends before twice the token's end, and the halving hands less than that.
TEST(Reader, GrownPiecesHalveBackOnceTheParserReadsOn)
{
    QByteArray entries;
    for (int i = 0; i < 60000; ++i)
        entries += "\t<key>K" + QByteArray::number(i) + "</key>\n\t<integer>1</integer>\n";
    const QByteArray note = QByteArray(256 << 10, 'x');
    const struct {
        const char* what;
        QByteArray token;  // left open over many pieces
        bool wide = false;  // in UTF-16
    } cases[] = {
        {"a comment of 256 K", "\t<!-- " + note + " -->\n"},
        {"an instruction of 256 K", "\t<?old " + note + "?>\n"},
        {"a start tag of 256 K", "\t<key old=\"" + note + "\">a</key>\n\t<true/>\n"},
        {"in UTF-16, a comment of 256 K", "\t<!-- " + note + " -->\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text =
            c.wide ? utf16(plistFile(c.token + entries).replace("UTF-8", "UTF-16")) : plistFile(c.token + entries);
        const qsizetype tokenEnd = c.wide ? 2 + 2 * (plistFile(c.token).indexOf(c.token) + c.token.size())
                                          : plistFile(c.token).indexOf(c.token) + c.token.size();
        const qsizetype halved = 4 * tokenEnd;
        ASSERT_GT(text.size(), 2 * halved);
        plistXml::XmlEvents events(text);
        events.start(0, false, nullptr);
        qsizetype largest = 0;  // of the pieces handed from `halved` on
        int pieces = 0;
        plistXml::Event::Type type = plistXml::Event::Eof;
        do {
            const qsizetype before = events.handed();
            type = events.next().type;
            if (before >= halved && events.handed() > before) {
                largest = std::max(largest, events.handed() - before);
                ++pieces;
            }
        } while (type != plistXml::Event::Eof && type != plistXml::Event::Error);
        EXPECT_EQ(type, plistXml::Event::Eof);
        EXPECT_GT(events.largestPiece(), c.token.size() / 4);  // the token grew them
        EXPECT_GT(pieces, 0);
        EXPECT_LE(largest, 16 << 10);
    }
}

// A whole file is read to its end, once: markup that holds what would open
// markup of its own, read as markup, never stops the reading early.
TEST(Reader, AWholeFileIsReadOnceToItsEnd)
{
    const QByteArray entry = "\t<key>a</key>\n\t<string>x</string>\n";
    // U+3F3C and U+213C: in UTF-16LE the bytes of "<?" and "<!".
    const QString openers = QString(QChar(0x3F3C)) + QChar(0x213C);
    const QByteArray wide =
        utf16(plistFile(entry + "\t<key>b</key>\n\t<string>" + openers.toUtf8() + "</string>\n").replace("UTF-8", "UTF-16"));
    const struct {
        const char* what;
        QByteArray text;
        QStringList entries;
    } cases[] = {
        {"markup inside comments, instructions and CDATA",
         plistFile("\t<!-- <? <![CDATA[ <!x -->\n\t<?pi <!-- <![CDATA[ <!x ?>\n" + entry
                   + "\t<key>s</key>\n\t<string><![CDATA[<!-- <? <!x]]></string>\n"),
         {"/a string x", "/s string <!-- <? <!x"}},
        {"a DOCTYPE whose system identifier holds \">\", \"[\" and \"<!--\"",
         QByteArray(plistFile(entry)).replace(".dtd\">", ".dtd?a>b[<!--c\">"), {"/a string x"}},
        {"UTF-16 holding the bytes of \"<?\" and \"<!\"", wide, {"/a string x", "/b string " + openers}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plistReader reader(c.text);
        plistDict root;
        root.Load(nullptr, QStringLiteral("root"), false, nullptr, nullptr, false);
        EXPECT_EQ(reader.read(root, nullptr), plistReader::Outcome::Whole);
        EXPECT_EQ(listOurs(root), c.entries);
        EXPECT_EQ(reader.handed(), c.text.size());
    }
}

TEST(Reader, NestingIsBounded)
{
    const auto nested = [](int levels) {
        QByteArray body;
        for (int i = 0; i < levels; ++i)
            body += "<key>k</key><dict>\n";
        body += "<key>leaf</key><string>x</string>\n";
        for (int i = 0; i < levels; ++i)
            body += "</dict>\n";
        return body + "<key>after</key><string>y</string>\n";
    };
    // The root is the first level.
    const auto deepest = readBody(nested(plistDict::kMaxDepth - 1));
    EXPECT_FALSE(deepest->error);
    EXPECT_TRUE(deepest->root->Exists("after"));

    // Too deep a value costs its entry, and only it.
    const auto tooDeep = readBody(nested(plistDict::kMaxDepth));
    EXPECT_TRUE(tooDeep->error);
    EXPECT_TRUE(tooDeep->unreadable());
    EXPECT_EQ(tooDeep->errorMessage, "Nesting deeper than 256 levels");
    EXPECT_EQ(listOurs(*tooDeep->root), QStringList({"/after string y"}));

    const auto hostile = readBody(nested(100000));
    EXPECT_TRUE(hostile->error);
    EXPECT_EQ(listOurs(*hostile->root), QStringList({"/after string y"}));
}

// Where a text puts its top-level keys and values: what most of its
// top-level entries share, whatever one line does; and the tables whose
// keys stand as top-level ones do.
TEST(Reader, TopLevelLayout)
{
    const QByteArray entries = "\t<key>a</key>\n\t<string>x</string>\n\t<key>b</key>\n\t<integer>1</integer>\n"
                               "\t<key>c</key>\n\t<true/>\n";
    const QByteArray table = "\t<key>t</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string>1</string>\n\t</dict>\n";
    const QByteArray flat = "\t<key>f</key>\n\t<dict>\n\t<key>default</key>\n\t<string>1</string>\n\t</dict>\n";
    // The first entry alone; a table of two; two entries after the rest.
    const QByteArray one = entries.first(entries.indexOf("\t<key>b"));
    const QByteArray two = "\t<key>t</key>\n\t<dict>\n\t\t<key>p</key>\n\t\t<string>1</string>\n\t\t<key>q</key>\n"
                           "\t\t<string>2</string>\n\t</dict>\n";
    const QByteArray after = "\t<key>d</key>\n\t<false/>\n\t<key>e</key>\n\t<true/>\n";
    // A table whose keys and rows stand as its own key does.
    const QByteArray rows = "\t<key>f</key>\n\t<dict>\n\t<key>default</key>\n\t<string>1</string>\n\t<key>elements</key>\n"
                            "\t<array>\n\t<array>\n\t<string>1</string>\n\t</array>\n\t</array>\n\t</dict>\n";
    // An array of two dicts.
    const QByteArray dicts = "\t<key>r</key>\n\t<array>\n\t\t<dict>\n\t\t\t<key>n</key>\n\t\t\t<string>A</string>\n\t\t</dict>\n"
                             "\t\t<dict>\n\t\t\t<key>n</key>\n\t\t\t<string>B</string>\n\t\t</dict>\n\t</array>\n";
    // The same, showing its levels, as the program writes its tables.
    const QByteArray rowsShown = "\t<key>m</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string>1</string>\n"
                                 "\t\t<key>elements</key>\n\t\t<array>\n\t\t\t<array>\n\t\t\t\t<string>1</string>\n"
                                 "\t\t\t</array>\n\t\t</array>\n\t</dict>\n";
    const struct {
        const char* what;
        QByteArray text;
        QByteArray keys, values;
        QList<QByteArray> flat;  // what each table not showing its levels begins with
        QList<QByteArray> exact = {};  // or each such table whole
        QList<QByteArray> lone = {};  // what each top-level key line indented otherwise begins with
    } cases[] = {
        {"as the writer writes it", plistFile(entries + table), "\t", "\t", {}},
        {"the first key line a tab deeper", plistFile("\t" + entries + table), "\t", "\t", {}},
        {"the first key line a blank deeper", plistFile(" " + entries), "\t", "\t", {}},
        {"a stray key line in front of the top dict",
         plistFile(entries).replace("<dict>\n", "<key>b</key>\n<dict>\n"), "\t", "\t", {}},
        {"a stray key line first in the top dict", plistFile("<key>b</key>\n" + entries), "\t", "\t", {}},
        {"the top dict's line twice", plistFile(entries).replace("<dict>\n", "<dict>\n<dict>\n"), "\t", "\t", {}},
        {"the top dict's line lost", plistFile(table + entries).replace("<dict>\n\t<key>t", "\t<key>t"), "\t", "\t",
         {}},
        {"a table's keys outnumbering the top-level ones",
         plistFile("\t<key>t</key>\n\t<dict>\n" + QByteArray(entries).replace("\t", "\t\t") + "\t</dict>\n"), "\t",
         "\t", {}},
        {"keys at the line start, values a tab in", plistFile(entries + table).replace("\n\t<key>", "\n<key>"), "",
         "\t", {}},
        {"values on their keys' lines", plistFile(QByteArray(entries).replace("</key>\n\t", "</key>")), "\t", "\t",
         {}},
        {"two and two: the least", plistFile(entries.first(entries.indexOf("\t<key>c")) + "  <key>d</key>\n  <true/>\n"
                                             + "  <key>e</key>\n  <true/>\n"),
         "\t", "\t", {}},
        {"a table whose keys stand as its own key does", plistFile(entries + flat + table), "\t", "\t",
         {"<dict>\n\t<key>default"}},
        // A container of no key is none: its key lines are top-level ones.
        {"the same without its key line", plistFile(entries + flat.mid(flat.indexOf("\t<dict>")) + table), "\t", "\t",
         {}},
        {"a stray array line, closed by nothing", plistFile(QByteArray(entries).replace("\t<key>b", "\t<array>\n\t<key>b")),
         "\t", "\t", {}},
        {"a table on one line and an empty one",
         plistFile(entries + "\t<key>o</key>\n\t<dict><key>i</key><true/></dict>\n\t<key>e</key>\n\t<dict>\n\t</dict>\n"),
         "\t", "\t", {}},
        {"no indentation at all", plistFile(entries + flat + table).replace("\t", ""), "", "",
         {"<dict>\n<key>default", "<dict>\n<key>default"}},
        // A table counts only where both its ends show: a start tag whose
        // end never comes hides nothing.
        {"a boolean's tag with a bit flipped, before a top-level key line",
         plistFile(QByteArray(entries).replace("<true/>", "<true.>") + table), "\t", "\t", {}},
        {"a string's line reduced to its start tag", plistFile(QByteArray(entries).replace("\t<string>x</string>", "\t<strin>")),
         "\t", "\t", {}},
        {"a stray dict line between a key and its value", plistFile(QByteArray(entries).replace("b</key>\n", "b</key>\n\t<dict>\n")),
         "\t", "\t", {}},
        {"a table whose end tag is lost", plistFile(QByteArray(flat).replace("\t</dict>\n", "") + entries), "\t", "\t", {}},
        {"the top dict's line and the first key line swapped",
         plistFile(entries + table).replace("<dict>\n\t<key>a</key>\n", "\t<key>a</key>\n<dict>\n"), "\t", "\t", {}},
        {"a stray end tag of another name inside a table", plistFile(entries + QByteArray(flat).replace("\t<string>1", "\t</foo>\n\t<string>1")),
         "\t", "\t", {"<dict>\n\t<key>default"}},
        {"a table's start and end tags damaged alike",
         plistFile(entries + QByteArray(flat).replace("dict>", "dicx>")), "\t", "\t", {}, {"<dicx>\n\t<key>default</key>\n\t<string>1</string>\n\t</dicx>"}},
        // A tag lost deeper inside a table does not carry its end along.
        {"a table holding a dict that shows its levels, its end tag lost",
         plistFile(entries + "\t<key>f</key>\n\t<dict>\n\t<key>i</key>\n\t<dict>\n\t\t<key>x</key>\n\t\t<true/>\n"
                   "\t<key>j</key>\n\t<true/>\n\t</dict>\n" + table),
         "\t", "\t", {}, {"<dict>\n\t<key>i</key>\n\t<dict>\n\t\t<key>x</key>\n\t\t<true/>\n\t<key>j</key>\n\t<true/>\n\t</dict>"}},
        {"a table holding a dict's end tag without its start",
         plistFile(entries + QByteArray(flat).replace("\t<string>1</string>\n", "\t<string>1</string>\n\t\t</dict>\n") + table),
         "\t", "\t", {}, {"<dict>\n\t<key>default</key>\n\t<string>1</string>\n\t\t</dict>\n\t</dict>"}},
        {"a table inside another",
         plistFile(entries + "\t<key>f</key>\n\t<dict>\n\t<key>i</key>\n\t<dict>\n\t<key>x</key>\n\t<true/>\n\t</dict>\n"
                   "\t<key>j</key>\n\t<true/>\n\t</dict>\n" + table),
         "\t", "\t", {}, {"<dict>\n\t<key>i</key>\n\t<dict>\n\t<key>x</key>\n\t<true/>\n\t</dict>\n\t<key>j</key>\n\t<true/>\n\t</dict>"}},
        // No stray line outvotes the file's own entries.
        {"stray key lines two tabs in, one more than the entries",
         plistFile("\t\t<key>X</key>\n" + QByteArray(entries).replace("\t<key>", "\t\t<key>X</key>\n\t<key>") + "\t\t<key>X</key>\n"),
         "\t", "\t", {}},
        {"two stray key lines in front of the top dict of two entries",
         plistFile(entries.first(entries.indexOf("\t<key>b")) + table).replace("<dict>\n\t<key>a", "<key>X</key>\n<key>Y</key>\n<dict>\n\t<key>a"),
         "\t", "\t", {}},
        {"a stray value at the line start after the first of two keys",
         plistFile(entries.first(entries.indexOf("\t<key>b")) + table).replace("a</key>\n", "a</key>\n<true/>\n"), "\t", "\t", {}},
        {"old key lines in a comment left open, more than the file's own",
         plistFile(entries.first(entries.indexOf("\t<key>b")) + "<!--\n<key>o1</key>\n<true/>\n<key>o2</key>\n<true/>\n"
                   "<key>o3</key>\n<true/>\n" + entries.mid(entries.indexOf("\t<key>b"))),
         "\t", "\t", {}},
        {"a stray key line at the line start between the first of two keys and its value",
         plistFile(entries.first(entries.indexOf("\t<key>b")) + table).replace("a</key>\n", "a</key>\n<key>X</key>\n"), "\t",
         "\t", {}},
        {"a table's start line lost in a file of two entries",
         plistFile(entries.first(entries.indexOf("\t<key>b")) + table).replace("\t<dict>\n", ""), "\t", "\t", {}},
        {"a stray key line in front of the top dict of two entries, an end tag too many between them",
         plistFile(entries.first(entries.indexOf("\t<key>b")) + "</dict>\n" + table)
             .replace("<dict>\n\t<key>a", "<key>X</key>\n<dict>\n\t<key>a"),
         "\t", "\t", {}},
        {"a stray plist end tag before the first key, a table not showing its levels",
         plistFile(flat + entries).replace("<dict>\n\t<key>f", "</plist>\n<dict>\n\t<key>f"), "\t", "\t", {"<dict>\n\t<key>default"}},
        // A table's end tag is its own where tags lost inside it leave it
        // open, and only where it stands as its start tag.
        {"a table not showing its levels, its rows' last two end tags lost",
         plistFile(entries + QByteArray(rows).replace("\t</array>\n\t</array>\n\t</dict>", "\t</dict>") + table), "\t", "\t",
         {"<dict>\n\t<key>default"}},
        {"a table not showing its levels, its end tag at the line start",
         plistFile(entries + QByteArray(flat).replace("\t</dict>", "</dict>") + table), "\t", "\t", {}},
        // A table belongs to its key past stray tags between them.
        {"a stray element line between a table's key and its start tag",
         plistFile(entries + QByteArray(flat).replace("f</key>\n", "f</key>\n\t<foo>\n") + table), "\t", "\t",
         {"<dict>\n\t<key>default"}},
        {"a stray end tag between a table's key and its start tag",
         plistFile(entries + QByteArray(flat).replace("f</key>\n", "f</key>\n\t</foo>\n") + table), "\t", "\t",
         {"<dict>\n\t<key>default"}},
        // Its start tag stands on its key's line or as the top-level values.
        {"keys at the line start, values a tab in, a table whose keys stand as its own key does",
         plistFile(entries + flat + table).replace("\n\t<key>", "\n<key>"), "", "\t", {"<dict>\n<key>default"}},
        {"no indentation, a table's key on the line of the value before it",
         plistFile(entries + flat + table).replace("\t", "").replace("<true/>\n<key>f", "<true/><key>f"), "", "",
         {"<dict>\n<key>default", "<dict>\n<key>default"}},
        // With no indentation, a table ending with the document begins with a key.
        {"no indentation, a stray dict line between a key and its value",
         plistFile(entries + flat + table).replace("\t", "").replace("<key>a</key>\n", "<key>a</key>\n<dict>\n"), "", "",
         {"<dict>\n<key>default", "<dict>\n<key>default"}},
        // An end tag that closes nothing else closes the table left open
        // where it stands: the entries after it are no table's.
        {"no indentation, a first table's start tag a tab in, its end tag damaged",
         plistFile(rows + entries)
             .replace("\t", "")
             .replace("f</key>\n<dict>", "f</key>\n\t<dict>")
             .replace("</array>\n</dict>", "</array>\n</dicx>"),
         "", "", {}, {"<array>\n<string>1</string>\n</array>"}},
        // A stray line adds no level to what follows the table it stands in,
        // and an end tag too many closes no table.
        {"the top dict's line lost, a stray dict line at the end of a table of three",
         plistFile(one + QByteArray(two).replace("\t</dict>", "\t\t<key>r</key>\n\t\t<string>3</string>\n\t\t<dict>\n\t</dict>")
                   + after)
             .replace("<dict>\n\t<key>a", "\t<key>a"),
         "\t", "\t", {}},
        {"the top dict's line moved into the first table, one not showing its levels",
         plistFile(QByteArray(rows).replace("elements</key>\n", "elements</key>\n<dict>\n") + entries)
             .replace("<dict>\n\t<key>f", "\t<key>f"),
         "\t", "\t", {"<dict>\n\t<key>default"}},
        {"the top dict's line moved into the rows of a table whose key line is lost",
         plistFile(one
                   + QByteArray(rowsShown).replace("\t<key>m</key>\n", "").replace("<array>\n\t\t\t<array>", "<array>\n<dict>\n\t\t\t<array>")
                   + after)
             .replace("<dict>\n\t<key>a", "\t<key>a"),
         "\t", "\t", {}},
        {"the top dict's line moved into the rows of the first table, whose key line is lost",
         plistFile(QByteArray(rowsShown).replace("\t<key>m</key>\n", "").replace("<array>\n\t\t\t<array>", "<array>\n<dict>\n\t\t\t<array>")
                   + entries)
             .replace("<dict>\n\t<dict>", "\t<dict>"),
         "\t", "\t", {}},
        {"an end tag too many at a table's start, its keys outnumbering the top-level ones",
         plistFile("\t<key>t</key>\n\t<dict>\n\t\t</dict>\n" + QByteArray(entries).replace("\t", "\t\t") + "\t</dict>\n"), "\t",
         "\t", {}},
        {"a stray dict line two tabs in between the first key and its value",
         plistFile(QByteArray(entries).replace("a</key>\n", "a</key>\n\t\t<dict>\n") + table + after), "\t", "\t", {}},
        // A file of two entries, its table holding two keys: the table's
        // lines damaged, or the top dict's.
        {"a table's key line lost in a file of two entries", plistFile(one + QByteArray(two).replace("\t<key>t</key>\n", "")),
         "\t", "\t", {}},
        {"a table's start line lost in a file of two entries", plistFile(one + QByteArray(two).replace("\t<dict>\n", "")),
         "\t", "\t", {}},
        {"a table's start tag a tab deeper than its key in a file of two entries",
         plistFile(one + QByteArray(two).replace("\t<dict>\n", "\t\t<dict>\n")), "\t", "\t", {}},
        {"the top dict's line lost in a file of two entries", plistFile(one + two).replace("<dict>\n\t<key>a", "\t<key>a"), "\t",
         "\t", {}},
        {"the top dict's line lost in a file of two entries, the first key line at the line start",
         plistFile(one + two).replace("<dict>\n\t<key>a", "<key>a"), "\t", "\t", {}},
        {"the top dict's line moved between a table's key line and its start tag in a file of two entries",
         plistFile(one + two).replace("<dict>\n\t<key>a", "\t<key>a").replace("t</key>\n", "t</key>\n<dict>\n"), "\t",
         "\t", {}},
        {"a stray key line in front of the top dict, another at the line start after the first entry",
         plistFile(one + "<key>Y</key>\n" + two + after).replace("<dict>\n\t<key>a", "<key>X</key>\n<dict>\n\t<key>a"), "\t",
         "\t", {}},
        {"a stray key line in front of the top dict, another at the line start after a table",
         plistFile(one + two + "<key>Y</key>\n" + after).replace("<dict>\n\t<key>a", "<key>X</key>\n<dict>\n\t<key>a"), "\t",
         "\t", {}},
        // A key line deeper than the top-level ones, alone between entries
        // of leaf values, its value where top-level values stand: a
        // top-level key line indented otherwise. Not one of two in a row,
        // not one whose value stands as it does, not a table's first key.
        {"a key line a tab deeper between entries", plistFile(QByteArray(entries).replace("\t<key>b", "\t\t<key>b") + table),
         "\t", "\t", {}, {}, {"<key>b"}},
        {"the last key line a tab deeper", plistFile(QByteArray(entries).replace("\t<key>c", "\t\t<key>c")), "\t", "\t", {}, {},
         {"<key>c"}},
        {"two key lines a tab deeper in a row",
         plistFile(QByteArray(entries).replace("\t<key>b", "\t\t<key>b").replace("\t<key>c", "\t\t<key>c") + table), "\t",
         "\t", {}},
        {"a key line indented with blanks between entries indented with tabs",
         plistFile(QByteArray(entries).replace("\t<key>b", "    <key>b") + table), "\t", "\t", {}},
        {"a key line and its value a tab deeper between entries",
         plistFile(QByteArray(entries).replace("\t<key>b</key>\n\t<integer>", "\t\t<key>b</key>\n\t\t<integer>") + table), "\t",
         "\t", {}},
        {"a table of one entry, its value a tab out, between entries",
         plistFile(entries + QByteArray(table).replace("\t\t<string>1", "\t<string>1") + one), "\t", "\t", {}},
        {"a table not showing its levels, a key line inside it a tab deeper",
         plistFile(entries
                   + QByteArray(flat).replace("1</string>\n", "1</string>\n\t\t<key>g</key>\n\t<true/>\n\t<key>h</key>\n\t<true/>\n")
                   + table),
         "\t", "\t", {"<dict>\n\t<key>default"}},
        // With no indentation too, past a stray line between its key and its start tag.
        {"no indentation, a stray value between a table's key and its start tag",
         plistFile(entries + QByteArray(flat).replace("f</key>\n", "f</key>\n<string>x</string>\n") + table).replace("\t", ""),
         "", "", {"<dict>\n<key>default", "<dict>\n<key>default"}},
        {"no indentation, a stray element line between a table's key and its start tag",
         plistFile(entries + QByteArray(flat).replace("f</key>\n", "f</key>\n<foo>\n") + table).replace("\t", ""), "", "",
         {"<dict>\n<key>default", "<dict>\n<key>default"}},
        // A key's array of dicts stands as a table does, whole.
        {"no indentation, an array of dicts after a stray plist end tag",
         plistFile(one + dicts + after).replace("\t", "").replace("<dict>\n<key>a", "</plist>\n<dict>\n<key>a"), "", "",
         {}, {dicts.mid(dicts.indexOf("<array>")).replace("\t", "").chopped(1)}},
        // Key lines outside the top dict, or outside the document, vote for nothing.
        {"a stray key line in front of the top dict, three after its end, in a file of two entries",
         plistFile(one + table)
             .replace("<dict>\n\t<key>a", "<key>X</key>\n<dict>\n\t<key>a")
             .replace("</dict>\n</plist>", "</dict>\n<key>Y</key>\n<key>Z</key>\n<key>W</key>\n</plist>"),
         "\t", "\t", {}},
        {"an entry in front of the document and one past it, the one inside its value a tab deeper",
         "<key>X</key><string>y</string>\n" + plistFile("\t<key>a</key>\n\t\t<string>x</string>\n")
             + "<key>X</key><string>y</string>\n",
         "\t", "\t\t", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plistXml::MarkupScan markup{QByteArrayView(c.text)};
        const plistXml::TopLayout layout = plistXml::topLayout(c.text, markup);
        EXPECT_TRUE(layout.shown);
        EXPECT_EQ(layout.keyIndent, c.keys);
        EXPECT_EQ(layout.valueIndent, c.values);
        const QList<QByteArray>& expected = c.exact.isEmpty() ? c.flat : c.exact;
        ASSERT_EQ(layout.flat.size(), size_t(expected.size()));
        for (size_t i = 0; i < layout.flat.size(); ++i) {
            const QByteArrayView span = QByteArrayView(c.text).sliced(layout.flat[i].begin,
                                                                      layout.flat[i].end - layout.flat[i].begin);
            if (c.exact.isEmpty()) {
                EXPECT_TRUE(span.startsWith(c.flat[qsizetype(i)])) << span.toByteArray().toStdString();
                EXPECT_TRUE(span.endsWith("</dict>")) << span.toByteArray().toStdString();
            } else {
                EXPECT_EQ(span.toByteArray(), c.exact[qsizetype(i)]);
            }
        }
        ASSERT_EQ(layout.lone.size(), size_t(c.lone.size()));
        for (size_t i = 0; i < layout.lone.size(); ++i) {
            const QByteArrayView line = QByteArrayView(c.text).sliced(layout.lone[i]);
            EXPECT_TRUE(line.startsWith(c.lone[qsizetype(i)])) << line.first(std::min<qsizetype>(line.size(), 40)).toByteArray().toStdString();
        }
    }
}

// Finding the layout takes a few steps per tag in every phase, whatever the
// text: no indentation looked at once per tag, each container opened and
// closed once, however its tags nest or cross, no key line, container or
// vote looked at again for each other. Counted, at two sizes, so that work
// that grows faster than the text shows.
TEST(Reader, TheLayoutCostsAFewStepsPerByte)
{
    const QByteArray damage = "\t<key>a</key>\n\t<integer>1</integ\n\t<key>b</key>\n";
    const struct {
        const char* what;
        std::function<QByteArray(int)> body;  // of about n tags
        std::function<QByteArray(const QByteArray&)> file = plistFile;  // around it
    } cases[] = {
        {"start and end tags paired across two indentations",
         [&](int n) {
             return damage + QByteArray("\t<array>\n").repeated(n / 4) + QByteArray("\t\t<array>\n").repeated(n / 4)
                 + QByteArray("\t</array>\n").repeated(n / 4) + QByteArray("\t\t</array>\n").repeated(n / 4);
         }},
        {"tables nested in one another",
         [](int n) { return QByteArray("\t<key>k</key>\n\t<dict>\n").repeated(n / 3) + QByteArray("\t</dict>\n").repeated(n / 3); }},
        {"a line of blanks, then empty arrays",
         [&](int n) { return damage + QByteArray(n * 16, ' ') + QByteArray("<array></array>").repeated(n / 2) + "\n"; }},
        {"start tags whose end never comes, among entries",
         [&](int n) {
             return damage + QByteArray("\t<key>k</key>\n\t<dict>\n\t<array>\n\t<key>j</key>\n\t<true/>\n").repeated(n / 5);
         }},
        // An end tag looks for its start tag among the three innermost.
        {"end tags of another name under start tags whose end never comes",
         [&](int n) { return damage + QByteArray("\t<dict>\n").repeated(n / 2) + QByteArray("\t</foo>\n").repeated(n / 2); }},
        // With no indentation, each dict of no key may be a table from the
        // one key line in it without its value on: that line found once.
        {"dicts of no key nested in one another, no indentation, one key line without its value innermost",
         [](int n) {
             return QByteArray("<dict>\n<key>a</key>\n<true/>\n").repeated(n / 16) + QByteArray("<key>k</key>\n<true/>\n").repeated(n / 4)
                 + "<key>x</key>\n" + QByteArray("</dict>\n").repeated(n / 16);
         },
         [](const QByteArray& body) { return plistFile(body).replace("\t", ""); }},
        // The top dict's end looked for from the file's end back to its end
        // tag too many.
        {"a stray key line in front of the top dict, an end tag too many after its first entry, its own lost",
         [](int n) { return "\t<key>a</key>\n\t<true/>\n</dict>\n" + QByteArray("\t<key>k</key>\n\t<true/>\n").repeated(n / 4); },
         [](const QByteArray& body) {
             return plistFile(body).replace("<dict>\n", "<key>X</key>\n<dict>\n").replace("</dict>\n</plist>", "</plist>");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double perByte[2] = {};
        for (const int k : {0, 1}) {
            const QByteArray text = c.file(c.body(k ? 160000 : 40000));
            plistXml::MarkupScan markup{QByteArrayView(text)};
            const plistXml::TopLayout layout = plistXml::topLayout(text, markup);
            perByte[k] = double(layout.work) / double(text.size());
            EXPECT_LE(perByte[k], 4) << text.size() << " bytes";
        }
        EXPECT_LE(perByte[1], perByte[0] + 0.05);
    }
}

// What a comment, a CDATA section, an instruction or a declaration hides,
// as far as it closes; and where one never closes, past which XML reads
// nothing.
TEST(Reader, HiddenMarkup)
{
    const struct {
        const char* text;
        std::vector<std::pair<qsizetype, qsizetype>> hidden;
        std::vector<qsizetype> leftOpen = {};  // the "<" of each part that never closes
    } cases[] = {
        {"<a><!-- <b> --><c>", {{3, 15}}},
        {"<!-- open <a> <?x ?>", {{14, 20}}, {0}},      // a comment left open hides nothing
        {"<![CDATA[ <!-- ]]> -->", {{0, 18}}},          // a comment opened inside CDATA is none
        {"<!-- <![CDATA[ --> ]]>", {{0, 18}}},
        {"<?pi <a> ?><a>", {{0, 11}}},
        {"<!DOCTYPE p [ <!ENTITY x \">\"> ]><a>", {{0, 32}}},  // a ">" in the internal subset
        {"<!DOCTYPE p [ <a>", {}, {0}},                  // a subset left open
        {"<a><!----><b><!-- x -- y -->", {{3, 10}, {13, 28}}},
        {"<?x <a> <![CDATA[ <b>", {}, {0, 8}},
        // "<!-->" opens a comment and closes none.
        {"<!-->x-->", {{0, 9}}},
        {"<!--> <a>", {}, {0}},
        // A quoted literal of the DOCTYPE is passed over whole.
        {"<!DOCTYPE p SYSTEM \"a>b\"><a>", {{0, 25}}},
        {"<!DOCTYPE p SYSTEM \"x?[x\"><a>]>", {{0, 26}}},
        {"<!DOCTYPE p SYSTEM \"a>b<!--c\"><a><!-- d -->", {{0, 30}, {33, 43}}},
        {"<!DOCTYPE p SYSTEM 'a\">b'><a>", {{0, 26}}},
        // So is each literal, comment and instruction of the internal subset.
        {"<!DOCTYPE p [ <!ENTITY x \"]\"> ]><a>", {{0, 32}}},
        {"<!DOCTYPE p [ <!ENTITY x \"]>\"> ]><a>", {{0, 33}}},
        {"<!DOCTYPE p [ <!ENTITY x '\"]>'> ]><a>", {{0, 34}}},
        {"<!DOCTYPE p [ <!-- ]> --> ]><a>", {{0, 28}}},
        {"<!DOCTYPE p [ <?pi ]> ?> ]><a>", {{0, 27}}},
        // A DOCTYPE left open in a literal hides nothing after it.
        {"<!DOCTYPE p SYSTEM \"a><b><!-- c -->", {{25, 35}}, {0}},
        // A comment left open in a subset left open: both never close.
        {"<!DOCTYPE p [ <!-- ]> <a>", {}, {0, 14}},
        // A declaration that runs on into another's literal never closes;
        // the other one does.
        {"<!a \"<!b \"x\">", {{5, 13}}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const qsizetype size = qsizetype(std::strlen(c.text));
        plistXml::MarkupScan scan{QByteArrayView(c.text)};
        std::vector<std::pair<qsizetype, qsizetype>> found;
        for (const auto& span : scan.all())
            found.emplace_back(span.begin, span.end);
        EXPECT_EQ(found, c.hidden);
        // Asked piecemeal, from the start on, it answers the same.
        plistXml::MarkupScan piecemeal{QByteArrayView(c.text)};
        for (qsizetype at = 0; at < size; ++at) {
            const bool inside = std::any_of(c.hidden.begin(), c.hidden.end(),
                                            [at](auto h) { return at >= h.first && at < h.second; });
            EXPECT_EQ(piecemeal.hiddenAt(at) != nullptr, inside) << at;
        }
        // Where XML stops, asked from each place on, before and after the
        // whole text is scanned.
        plistXml::MarkupScan asked{QByteArrayView(c.text)};
        for (qsizetype at = 0; at <= size; ++at) {
            const auto open = std::lower_bound(c.leftOpen.begin(), c.leftOpen.end(), at);
            const qsizetype expected = open == c.leftOpen.end() ? -1 : *open;
            EXPECT_EQ(asked.firstLeftOpen(at), expected) << at;
            EXPECT_EQ(scan.firstLeftOpen(at), expected) << at;
        }
    }
}

// However many parts never close, the scan looks through the text a few
// times at most: each closing string is looked for forward only, and a
// declaration gives up where one before it ran on the same way to the
// text's end. (Fewer declarations: read each to the end, byte by byte,
// they would take minutes, not seconds, to fail.)
TEST(Reader, MarkupLeftOpenCostsTheScanAFewReadingsOfTheText)
{
    const struct {
        const char* what;
        QByteArray part;
        int parts;
        int readings;  // the text's size looked through, at most
    } cases[] = {
        {"comments", "<!-- a\n", 32000, 2},
        {"CDATA sections", "<![CDATA[ a\n", 32000, 2},
        {"instructions", "<?old a\n", 32000, 2},
        // Each in the literal the one before opened, and the next in its own.
        {"declarations with a literal", "<!x 'a\n", 4000, 4},
        {"internal subsets", "<!DOCTYPE p [ <!ENTITY x \"a\n", 4000, 6},
        {"comments in internal subsets", "<!DOCTYPE p [ <!-- ]>\n", 4000, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = c.part.repeated(c.parts);
        const qsizetype last = text.size() - c.part.size();
        plistXml::MarkupScan scan{QByteArrayView(text)};
        EXPECT_EQ(scan.firstLeftOpen(last), last);
        EXPECT_EQ(scan.firstLeftOpen(0), 0);
        EXPECT_EQ(scan.hiddenAt(last), nullptr);
        EXPECT_LE(scan.looked(), c.readings * text.size());
    }
}

TEST(Reader, Entities)
{
    EXPECT_EQ(plistDict::CodeToBrackets(u"&lt;&gt;&amp;lt;"), "<>&lt;");
    EXPECT_EQ(plistDict::CodeToBrackets(u"&#13;&#10;&#x9;&#X41;"), "\r\n\tA");
    EXPECT_EQ(plistDict::CodeToBrackets(u"&#x110000;&#-1;&#+1;&#1a;&"), "&#x110000;&#-1;&#+1;&#1a;&");
    // A reference to a character XML cannot hold, or to none, stands for a
    // lost character.
    EXPECT_EQ(plistDict::CodeToBrackets(u"a&#;b&#x;&#0;&#1;&#x1B;&#31;&#xFFFE;&#65535;&#xD800;&#xdfff;c"),
              "a?b?????????c");
    EXPECT_EQ(plistDict::CodeToBrackets(u"&#x7F;&#xE000;&#x10FFFF;"), QString::fromUcs4(U"\x7f\xe000\U0010ffff"));
    EXPECT_EQ(plistDict::StripAll(u"\t\r\n x\ty"), " x\ty");
    EXPECT_EQ(plistDict::StripAll(u"\t\t"), "");
}

}  // namespace
