// The dump of a document or node to the clipboard.
#include "PlistTestSupport.h"
#include "plist/Clipboard.h"
#include "plist/QtClipboardText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordingClipboard : public ClipboardText {
public:
    QString text() const override { return value; }
    void setText(const QString& text) override
    {
        ++writes;
        value = text;
    }
    QString value;
    int writes = 0;
};

// The fixture owns the clipboard and lends out its address, so TearDown has to withdraw the
// pointer before the member is destroyed.
class DumpTest : public ::testing::Test {
protected:
    void SetUp() override { setClipboardText(&clipboard); }
    void TearDown() override { setClipboardText(nullptr); }

    // A document read back from a file written from `body` lines.
    std::unique_ptr<plist> readDoc(const QByteArray& body)
    {
        writeBytes(path, plistFile(body));
        return std::make_unique<plist>(path);
    }

    RecordingClipboard clipboard;
    QTemporaryDir dir;
    // Initialised from `dir`, so it must stay declared after it. The file does not exist until a
    // test writes it.
    QString path = dir.filePath("dump.plist");
};

// What Save writes, with the given mark after every key line and CR ends.
QString savedWithMarks(const QByteArray& saved, const QString& mark)
{
    QString out;
    // Skipping empty parts drops the piece after the last line end, which would otherwise add a
    // lone CR.
    for (const QString& line : QString::fromUtf8(saved).split(u'\n', Qt::SkipEmptyParts)) {
        out += line + u'\r';
        const QString trimmed = line.trimmed();
        // The mark takes the key line's own indentation, everything before its first "<":
        // "\t<key>s</key>" is followed by "\t" and the mark.
        if (trimmed.startsWith("<key>"))
            out += line.left(line.indexOf(u'<')) + mark + u'\r';
    }
    return out;
}

TEST_F(DumpTest, UnsearchedDocumentDumpsAsSaveWritesIt)
{
    plist source(path);
    fillSample(*source.root);
    source.Save();

    // Read back rather than reusing `source`, since keys stored through setters dump as
    // "<search/>" and keys merely read as "<nosearch/>".
    plist doc(path);
    clipboard.value = "whatever was there";
    doc.Dump();
    EXPECT_EQ(clipboard.value, savedWithMarks(readBytes(path), "<nosearch/>"));
}

TEST_F(DumpTest, LinesOfASmallTree)
{
    plist doc;
    // The root's opening "<dict>" comes from the headers, so it has to be among them; the dump
    // itself adds the closing lines.
    doc.headers = QStringList{"<h1>", "<dict>"};
    plistDict& root = *doc.root;
    root.SetString("s", "a<b>");
    root.child("d").SetBoolean("on", true);
    root.AddArray("list");
    root.child("list").AppendData("AAEC");
    root.child("list").AppendInteger(-5);
    // Asking for a name not yet there creates an empty dictionary, dumped as "<dict/>".
    root.child("empty");
    doc.Dump();
    EXPECT_EQ(clipboard.value, "<h1>\r<dict>\r"
                               "\t<key>s</key>\r\t<search/>\r\t<string>a&lt;b&gt;</string>\r"
                               "\t<key>d</key>\r\t<search/>\r\t<dict>\r"
                               "\t\t<key>on</key>\r\t\t<search/>\r\t\t<true/>\r"
                               "\t</dict>\r"
                               "\t<key>list</key>\r\t<search/>\r\t<array>\r"
                               "\t\t<data>\r\t\tAAEC\r\t\t</data>\r"
                               "\t\t<integer>-5</integer>\r"
                               "\t</array>\r"
                               "\t<key>empty</key>\r\t<search/>\r\t<dict/>\r"
                               "</dict>\r</plist>\r");
}

TEST_F(DumpTest, FindMarksEveryLeafKey)
{
    auto doc = readDoc("\t<key>a</key>\n\t<string>x</string>\n"
                       "\t<key>d</key>\n\t<dict>\n"
                       "\t\t<key>b</key>\n\t\t<integer>1</integer>\n\t</dict>\n");
    // The searched text occurs nowhere in the document: the leaves are marked for having been
    // visited, not for matching.
    doc->Find("nothing");
    doc->Dump();
    const QString expected = "\t<key>a</key>\r\t<search/>\r\t<string>x</string>\r"
                             "\t<key>d</key>\r\t<nosearch/>\r\t<dict>\r"  // read, never stored
                             "\t\t<key>b</key>\r\t\t<search/>\r\t\t<integer>1</integer>\r"
                             "\t</dict>\r</dict>\r</plist>\r";
    // Only the tail is compared, as the header lines come before it.
    EXPECT_TRUE(clipboard.value.endsWith(expected)) << clipboard.value.toStdString();
}

TEST_F(DumpTest, DocumentReplacesAndNodeAppends)
{
    auto doc = readDoc(QByteArray());
    clipboard.value = "old";
    doc->Dump();
    // An empty root still gets its closing tag. `join` puts CRs only between headers, hence the
    // leading one here.
    EXPECT_EQ(clipboard.value, plist::defaultHeaders().join(u'\r') + "\r</dict>\r</plist>\r");

    clipboard.value = "old\r";
    doc->root->SetString("k", "v");
    // The argument is the depth in tabs. A node writes its entries alone, without header or
    // closing lines, after the text already there.
    doc->root->Dump(2);
    EXPECT_EQ(clipboard.value, "old\r\t\t<key>k</key>\r\t\t<search/>\r\t\t<string>v</string>\r");
}

TEST_F(DumpTest, NoPlistDumpsTheHeaderASaveWouldWrite)
{
    writeBytes(path, "just text\n");
    plist doc(path);
    // Fatal, because the dump below only tests the fallback to default headers if loading has
    // failed this way.
    ASSERT_EQ(doc.errorMessage, "Not a plist file");
    doc.Dump();
    EXPECT_EQ(clipboard.value, plist::defaultHeaders().join(u'\r') + "\r</dict>\r</plist>\r");
}

TEST(ClipboardTest, DesktopClipboardHoldsTheText)
{
    QtClipboardText desktop;
    desktop.setText("dump\rlines\r");
    EXPECT_EQ(desktop.text(), "dump\rlines\r");
}

}  // namespace
