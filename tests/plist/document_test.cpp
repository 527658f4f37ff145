// The document: reading a file at construction, header lines, saving,
// binary files, and what happens when the file is missing or no plist.
#include "FakeUi.h"
#include "FileSizeLimit.h"
#include "PlistTestSupport.h"
#include "plist/plistBinary.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

namespace {

// The text of a document down to and with the line "<dict>\n", so a test appends entries of one
// tab and then the two closing tags. Those seven last bytes are what chopped(7) takes off where a
// test needs another top dict. It must equal what a save writes for a file that was not there.
// Many cases spoil it with replace on "UTF-8", "<dict>\n", "<plist version" or "plist PUBLIC";
// replace does nothing when the text is not found, so a reworded header would leave those cases
// unspoilt.
const QByteArray kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\">\n<dict>\n";

// Turns a libplist tree into the bytes of a binary property list. The tree is only read and stays
// the caller's, who frees it with plist_free once the bytes are made. The result owns its memory
// and has no tie to the tree or to libplist any more.
QByteArray toBinary(plist_t root)
{
    // Both start out empty, so where libplist writes no output the function returns an empty array
    // instead of building one from an unset pointer and length.
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    // The length has to be given, since a binary file holds zero bytes at which a C string would
    // end. This constructor makes a deep copy, which is needed because the buffer belongs to
    // libplist and is given back on the next line; QByteArray::fromRawData here would leave the
    // result pointing at freed memory.
    QByteArray bytes(bin, qsizetype(length));
    plist_to_bin_free(bin);
    return bytes;
}

// The sample tree as libplist reads it from our XML; the caller frees it.
plist_t sampleInLibplist()
{
    // A document made without a path serves as a mere container: its root can be filled and
    // written out as text with no file taking part. The tree goes through our own XML and
    // libplist's reader, so what the binary tests start from is libplist's view of the sample and
    // not a second tree built by hand that could drift from fillSample.
    plist source;
    fillSample(*source.root);
    const QByteArray xml = documentText(*source.root);
    // Stays null when libplist refuses the XML, and is then returned as it is. The tests therefore
    // check the result with ASSERT_NE before they go on, as neither writing nor freeing a tree
    // that was not read would say what went wrong.
    plist_t lib = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &lib);
    return lib;
}

// Lists the entries of a binary file as libplist sees them, one text for each node such as "/Baud
// integer 9600", in the same form as listOurs gives for our own tree. Two lists can so be compared
// as a whole, and a failing test shows the entry that differs.
QStringList listBinary(const QByteArray& bytes)
{
    plist_t root = nullptr;
    plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
    // An unreadable file has to differ from an empty dict, which gives an empty list and is a
    // result one of the tests expects. The marker text begins with no "/", as the paths of real
    // entries do, so it cannot be taken for one of them.
    if (!root)
        return {"<not binary>"};
    // The empty path handed to listLib is the root's own, so the entries come out with paths that
    // start at the top: "/Application", not "/root/Application". The tree is freed here because
    // plist_from_bin made it for this call; the list holds its own strings and outlives it.
    QStringList out;
    listLib(root, QString(), out);
    plist_free(root);
    return out;
}

// A binary property list of one dict, made by hand: libplist cannot write a
// string holding a NUL or a lone surrogate. Keys are ASCII; a value given
// as UTF-16 units is a UTF-16 string, as bytes an ASCII one.
using BinaryValue = std::variant<QByteArray, std::u16string>;
// Object 0 is the dict, objects 1 to n are the keys and n+1 to 2n the values, so the reference to
// a value is that of its key plus n. References, offsets and counts are written as one byte each,
// so what stands in front of the offset table must stay under 256 bytes. The ten entries of the
// string test put the table at byte 203; a few longer ones more would make offsets wrap round and
// spoil the file.
QByteArray handMadeBinary(const QList<std::pair<QByteArray, BinaryValue>>& entries)
{
    // Makes the marker in front of an object: the type in the high four bits, the length in the
    // low four. An ASCII string of ten bytes gets 0x5A, a dict of two entries 0xD2. What the
    // length counts depends on the type: bytes for ASCII, 16-bit units for UTF-16, pairs for a
    // dict.
    auto head = [](int type, qsizetype length) {
        QByteArray h;
        // The largest length the marker itself can hold is 14. The value 15 in the low four bits
        // is reserved as the sign that the length follows as a number of its own, so a length of
        // exactly 15 already needs the long form.
        if (length < 15) {
            h += char(type << 4 | int(length));
        } else {
            // The long form: the marker with 15 in its low half, then an integer object, where
            // 0x10 announces one byte of integer, then that byte. The 16 units of the LongWide
            // value become 0x6F 0x10 0x10. One byte reaches to 255; a greater length would be cut
            // to its low eight bits.
            h += char(type << 4 | 0x0F);
            h += char(0x10);
            h += char(length);
        }
        return h;
    };
    QList<QByteArray> objects;
    // The dict's object holds no keys or values, only references to them by number, all the keys
    // first and then all the values, as the format orders them. With two entries its bytes are D2
    // 01 02 03 04: the first key is object 1 and its value object 3.
    QByteArray dict = head(0xD, entries.size());
    const int n = int(entries.size());
    for (int i = 0; i < n; ++i)
        dict += char(1 + i);  // the keys
    for (int i = 0; i < n; ++i)
        dict += char(1 + n + i);  // the values
    objects << dict;
    // The list must grow in exactly the order the references above were counted in: every key,
    // then every value. An object put in between would shift the ones after it, and each later
    // reference would point one object too early.
    for (const auto& e : entries)
        objects << head(0x5, e.first.size()) + e.first;
    for (const auto& e : entries) {
        // Type 5 is an ASCII string of one byte a character. Since its length is stored in front,
        // a NUL in it is an ordinary byte here, which is how a value such as the four bytes of
        // "\0abc" gets into the file whole.
        if (const auto* ascii = std::get_if<QByteArray>(&e.second)) {
            objects << head(0x5, ascii->size()) + *ascii;
            continue;
        }
        // With the byte array ruled out above, the variant holds the UTF-16 string, so get cannot
        // throw. The length in the marker counts units and not bytes: 'a', 0xD800, 'b' gives the
        // marker 0x63 and then six bytes.
        const std::u16string& wide = std::get<std::u16string>(e.second);
        QByteArray o = head(0x6, qsizetype(wide.size()));
        // The format stores UTF-16 with the high byte first on every machine, so 0xD800 is written
        // as D8 00. Taking the units one at a time lets a surrogate without its partner through
        // unchanged, which a way round by UTF-8 would not do, as UTF-8 has no form for it.
        for (char16_t u : wide)
            o += char(u >> 8), o += char(u & 0xFF);
        objects << o;
    }
    // Six letters of mark and two digits of version, eight bytes in all. Nothing stands between
    // them and the first object, so the dict is at offset 8.
    QByteArray file = "bplist00";
    QByteArray offsets;
    for (const QByteArray& o : objects) {
        // The size so far, taken before the object is added, is the place where that object
        // starts. For the two entries of the damaged file test the offsets come out as 8, 13, 18,
        // 23 and 28: a dict of five bytes, two keys of five, an ASCII value of five and then the
        // wide one of seven.
        offsets += char(file.size());
        file += o;
    }
    // Has to be taken before the offsets are appended, for the trailer gives the place where the
    // table begins, not where it ends. In the example of two entries it is 35; five offset bytes
    // and 32 bytes of trailer follow and the file is 72 bytes long.
    const int table = int(file.size());
    file += offsets;
    // The trailer is found from the end of the file, so it must be its last 32 bytes. Its large
    // numbers are eight bytes each with the high byte first, so for values under 256 it is enough
    // to set the last byte of each. Bytes 16 to 23 give the number of the top object and stay
    // zero, because the dict is object 0.
    QByteArray trailer(32, '\0');
    trailer[6] = 1;  // offset size
    trailer[7] = 1;  // reference size
    // The count is 2n+1, the dict and each key and value: 5 for two entries, 21 for ten. It also
    // tells a reader how long the offset table is, at one byte an object.
    trailer[15] = char(objects.size());
    trailer[31] = char(table);
    return file + trailer;
}

// Gives each test a fresh folder of its own, removed with all it holds when the fixture goes.
// Several tests list the whole folder to show that a save left nothing beside the file, so a test
// that needs further files there must count them in its own expectation.
class DocumentTest : public ::testing::Test {
protected:
    // Declared before path on purpose: members are initialised in the order of their declaration,
    // and path is built from this folder. With the two lines swapped, filePath would be called on
    // a folder not yet made.
    QTemporaryDir dir;
    // Only a name at first: the file does not exist until a test writes it or a document saves to
    // it. Reading a document from it straight away is therefore the case of a missing file.
    QString path = dir.filePath("Quendix746.plist");
};

// A missing file is reported through error, yet the document is ready for use: its root has a name
// and is tied to the document through rootClass. That is how it differs from a file that was there
// but could not be read, whose root has neither. The save needs no special step after such an
// error and writes a file with the usual header.
TEST_F(DocumentTest, MissingFileGivesAnEmptyDocumentThatSaves)
{
    plist doc(path);
    EXPECT_TRUE(doc.error);
    // The message gives the absolute path, so the expectation goes through QFileInfo as well
    // instead of taking path as it stands. Both sides are then made the same way, whatever the
    // temporary folder's path looks like.
    EXPECT_EQ(doc.errorMessage, QFileInfo(path).absoluteFilePath() + " does not exist");
    EXPECT_EQ(doc.headers, plist::defaultHeaders());
    EXPECT_EQ(doc.root->name, "root");
    EXPECT_EQ(doc.root->rootClass, &doc);
    EXPECT_EQ(doc.root->count(), 0);
    EXPECT_FALSE(doc.isBinary);

    // Asking for a child that is not there makes it, a dict here, so a nested value can be set in
    // one expression. The entries are written in the order in which they were set, Ticks before
    // Sub, and not sorted by name.
    doc.root->SetInteger("Ticks", 6);
    doc.root->child("Sub").SetBoolean("On", true);
    doc.Save();
    // Compares every byte, which also pins the layout: one tab for each level, the key and its
    // value on lines of their own, a boolean as an empty element and one line end after the last
    // tag. Other tests build their input by hand in this same layout and count on it.
    EXPECT_EQ(readBytes(path), kHeader + "\t<key>Ticks</key>\n\t<integer>6</integer>\n"
                                         "\t<key>Sub</key>\n\t<dict>\n\t\t<key>On</key>\n"
                                         "\t\t<true/>\n\t</dict>\n</dict>\n</plist>\n");
}

// The header lines come back as they were, but for the top dict's tag
// name, which the save closes in lower case.
TEST_F(DocumentTest, HeaderLinesComeBackAndTheTailIsReplaced)
{
    // Five lines with things in them that a save could lose: a comment, an empty line and a
    // DOCTYPE that is not the usual one. They end with the plist tag; the top dict's line is added
    // below, where the file is written.
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!-- written by hand -->\n\n"
                            "<!DOCTYPE plist SYSTEM \"other.dtd\">\n"
                            "<plist version=\"1.0\">\n";
    // The comment and the empty line behind "</plist>" are there to be dropped. They do no harm to
    // the reading, but the document keeps header lines only, and the save writes its own end after
    // the entries.
    writeBytes(path, head + "<dict>\n\t<key>a</key>\n\t<string>x</string>\n</dict>\n</plist>\n<!-- tail -->\n\n");
    plist doc(path);
    EXPECT_FALSE(doc.error);
    // The header count takes in each line down to and with the top dict's: the declaration, the
    // comment, the empty line, the DOCTYPE, the plist tag and "<dict>" make six. The empty line
    // counts like any other, else the saved file would close up there.
    EXPECT_EQ(doc.headers.size(), 6);
    doc.Save();
    const QByteArray once = readBytes(path);
    EXPECT_EQ(once, head + "<dict>\n\t<key>a</key>\n\t<string>x</string>\n</dict>\n</plist>\n");
    // Reading the saved file and saving it again must change nothing. A save that added or lost a
    // line each time would pass the first comparison if the expectation had the same slip, but not
    // this one.
    plist again(path);
    again.Save();
    EXPECT_EQ(readBytes(path), once);
}

// A top dict without the "<plist>" around it is saved with one.
TEST_F(DocumentTest, FirstLineDict)
{
    // The file starts with the top dict itself, with no declaration and no plist tag, so there are
    // no lines in front from which the document could take its header.
    writeBytes(path, "<dict>\n\t<key>a</key>\n\t<string>x</string>\n</dict>\n");
    {
        plist doc(path);
        EXPECT_FALSE(doc.error);
        // The plist tag is added on reading and not at the save, so the header already has two
        // lines although the file had one. Without it the saved file would end in a "</plist>"
        // that nothing opened.
        EXPECT_EQ(doc.headers, QStringList({"<plist version=\"1.0\">", "<dict>"}));
        EXPECT_EQ(doc.root->GetString("a"), "x");
        doc.root->SetString("b", "y");
        doc.Save();
    }
    EXPECT_EQ(readBytes(path), "<plist version=\"1.0\">\n<dict>\n\t<key>a</key>\n\t<string>x</string>\n"
                               "\t<key>b</key>\n\t<string>y</string>\n</dict>\n</plist>\n");
    // The file now has its plist tags, so this second reading goes the ordinary way. It has to
    // find both entries, the one read at first before the one that was set later.
    plist doc(path);
    EXPECT_FALSE(doc.error);
    EXPECT_EQ(listOurs(*doc.root), QStringList({"/a string x", "/b string y"}));
}

// Each file here exists and holds no property list a document can be read from. The document then
// has a bare root, without a name and without a tie to the document, but it takes values and can
// be saved. The save after it must not carry anything over from the old content.
TEST_F(DocumentTest, NotAPlistFile)
{
    // One file to be refused. The number of header lines tells how much of the text the document
    // still holds after refusing it, and the binary flag tells in which of the two formats a later
    // save writes.
    struct Case {
        const char* what;
        QByteArray bytes;
        qsizetype headerLines;
        bool binary;
    };
    // The texts keep their lines as header lines, five for the array and two for the plain text,
    // while a binary file has none. The mark of a binary file is found whatever its letter case:
    // "BPLIST00" counts as a damaged binary file and not as text, so the save after it writes
    // binary.
    const std::vector<Case> cases = {
        {"empty file", "", 0, false},
        {"array root", "<plist version=\"1.0\">\n<array>\n\t<string>x</string>\n</array>\n</plist>\n", 5, false},
        {"text", "just some\ntext", 2, false},
        {"broken binary", "bplist00 and then nothing sensible", 0, true},
        {"upper-case binary mark", "BPLIST00\x01\x02", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        {
            plist doc(path);
            // The two answers are not the same thing. A missing file sets error as well but is not
            // unreadable, since there is no content a save could destroy; here there is a file, so
            // both have to be true.
            EXPECT_TRUE(doc.unreadable());
            EXPECT_TRUE(doc.error);
            EXPECT_EQ(doc.errorMessage, "Not a plist file");
            EXPECT_EQ(doc.headers.size(), c.headerLines);
            EXPECT_EQ(doc.isBinary, c.binary);
            // An empty name and a null rootClass are the signs of a root that came from no file.
            // Code that goes from a node to its document through rootClass has to expect null
            // after such a read.
            EXPECT_TRUE(doc.root->name.isEmpty());
            EXPECT_EQ(doc.root->rootClass, nullptr);

            // A save writes a fresh, valid document with what was set since.
            doc.root->SetString("Application", "QUEndix746");
            // The read has set error, and the check after the save is to show the outcome of the
            // save alone. The saving itself does not need this: other tests save with error still
            // set and find the file written.
            doc.error = false;
            doc.Save();
            EXPECT_FALSE(doc.error);
        }
        const QByteArray saved = readBytes(path);
        const QStringList expected = {"/Application string QUEndix746"};
        // The saved format follows what the refused file looked like. A binary one is compared by
        // its entries as libplist lists them, because the order of objects inside the file is
        // libplist's business; an XML one is compared byte by byte and must have the usual header,
        // with none of the refused lines left.
        if (c.binary) {
            EXPECT_EQ(listBinary(saved), expected);
        } else {
            EXPECT_EQ(saved, kHeader + "\t<key>Application</key>\n\t<string>QUEndix746</string>\n"
                                       "</dict>\n</plist>\n");
        }
        // Reads back through our own reader what was just written, so that the two formats meet
        // the same check. For the binary files this is the only step that shows our reader taking
        // the new file.
        plist reread(path);
        EXPECT_FALSE(reread.error) << qPrintable(reread.errorMessage);
        EXPECT_EQ(listOurs(*reread.root), expected);
    }
}

// A string of a binary file keeps its text: a NUL or a lone surrogate
// becomes "?" in its place and the rest stays, as an XML file reads them.
TEST_F(DocumentTest, BinaryStringsKeepTheirTextAroundCharactersXmlCannotHold)
{
    // A row holds the stored form of a string and the text it must be read as. Each character XML
    // cannot hold gives exactly one "?", so the length in characters stays the same and the rest
    // keeps its place.
    const struct {
        const char* key;
        BinaryValue value;
        QString read;
    } cases[] = {
        {"LeadingNul", QByteArray("\0abc", 4), "?abc"},
        {"InnerNul", QByteArray("ab\0c", 4), "ab?c"},
        {"WideNul", std::u16string{0, u'a', u'b'}, "?ab"},
        {"LoneHigh", std::u16string{u'a', 0xD800, u'b'}, "a?b"},
        {"LoneLow", std::u16string{u'a', 0xDC00, u'b'}, "a?b"},
        {"HighAtEnd", std::u16string{u'a', 0xD83D}, "a?"},
        {"Pair", std::u16string{u'a', 0xD83D, 0xDE00, u'b'}, QString::fromUtf8("a\U0001F600b")},
        {"LongWide", std::u16string{0, u'7', u'0', u'5', u'0', u'.', u'0', u'0', u'0', u' ', u'k', u'H', u'z', u'!',
                                     u'!', u'!'}, "?7050.000 kHz!!!"},
        {"Plain", QByteArray("QUEndix746"), "QUEndix746"},
    };
    // All the rows go into one file, so a string that is mended with the wrong length would also
    // show in its neighbours. The two values of type QByteArray that hold a NUL are given with
    // their length, as the plain constructor would stop at it.
    QList<std::pair<QByteArray, BinaryValue>> entries;
    for (const auto& c : cases)
        entries << std::pair{QByteArray(c.key), c.value};
    // The same rule for a key: three bytes with a NUL in the middle, of which a C string would
    // hold only "K". It is looked up below as "K?y", so an entry with such a key can still be
    // reached by a name that XML can write.
    entries << std::pair{QByteArray("K\0y", 3), BinaryValue(QByteArray("key"))};
    writeBytes(path, handMadeBinary(entries));

    plist doc(path);
    // Stops the test here when the file was not read at all. Each lookup below would otherwise
    // fail as well, and ten messages about missing texts would hide the one that gives the cause.
    ASSERT_FALSE(doc.error) << qPrintable(doc.errorMessage);
    EXPECT_TRUE(doc.isBinary);
    // The row Pair is the counterpart of the lone surrogates: 0xD83D and 0xDE00 belong together
    // and make U+1F600, so they must come through as one character and not as two question marks.
    // HighAtEnd has its high half as the last unit, where looking for the partner must not run
    // into the next object.
    for (const auto& c : cases)
        EXPECT_EQ(doc.root->GetString(c.key), c.read) << c.key;
    EXPECT_EQ(doc.root->GetString("K?y"), "key") << "a key keeps its text too";
}

// A damaged binary file (cut short, any byte spoilt) is read or refused,
// and never read past its end: the strings are mended in place from the
// file's own offsets and lengths.
TEST(BinaryFile, DamagedFilesAreNeverReadPastTheirEnd)
{
    // A small file is enough, as it holds each kind of part that gets mended: an ASCII string with
    // a NUL and a wide one with a lone surrogate. At 72 bytes every position can be tried.
    const QByteArray whole = handMadeBinary({{"Name", BinaryValue(QByteArray("\0abc", 4))},
                                             {"Wide", BinaryValue(std::u16string{u'a', 0xD800, u'b'})}});
    // Makes sure the file is good to begin with. Were it refused at once, the loops below would
    // test nothing but that refusal and pass for the wrong reason.
    ASSERT_TRUE(plistBinary::toXml(whole).has_value());
    // Starts at 8 so that the mark and version are still there and the bytes are taken for a
    // binary file. The results are not looked at, since either answer is allowed: what counts is
    // that no call crashes or trips a memory checker. The 64 cuts from 8 to 71 take the trailer
    // away first, then the offset table, then the objects.
    for (qsizetype cut = 8; cut < whole.size(); ++cut)
        plistBinary::toXml(whole.first(cut));
    // Each byte after the mark is spoilt alone, in four ways. Zero gives lengths and offsets of
    // nothing, and 0x0F, 0x7F and 0xFF have 15 in the low four bits, which in a marker means that
    // the length is to be read from the next bytes. 0xFF as an offset points far behind a file of
    // 72 bytes.
    for (qsizetype at = 8; at < whole.size(); ++at)
        for (char spoilt : {'\x00', '\x0F', '\x7F', '\xFF'}) {
            // A fresh copy for each try, so that just one byte is wrong at a time. Carrying the
            // damage on would soon leave a file refused at its first check, with the later
            // positions untested.
            QByteArray bytes = whole;
            bytes[at] = spoilt;
            plistBinary::toXml(bytes);
        }
}

// libplist writes an empty root dict as "<dict/>", so does a binary file
// the program saved with nothing in it.
TEST_F(DocumentTest, AnEmptyRootDictReadsAsAnEmptyDocument)
{
    // The header without its last seven bytes, so that the empty element stands where "<dict>"
    // was. The dict opens and closes in one tag here, and the reader must not look for an end tag
    // or take the next line for an entry.
    writeBytes(path, kHeader.chopped(7) + "<dict/>\n</plist>\n");
    {
        plist doc(path);
        EXPECT_FALSE(doc.error) << qPrintable(doc.errorMessage);
        EXPECT_EQ(doc.root->count(), 0);
        // Adding an entry to what was an empty element checks that the save opens the dict
        // properly: the comparison below wants the usual "<dict>" line, not the "<dict/>" that was
        // read.
        doc.root->SetInteger("Ticks", 6);
        doc.Save();
    }
    EXPECT_EQ(readBytes(path), kHeader + "\t<key>Ticks</key>\n\t<integer>6</integer>\n</dict>\n</plist>\n");

    ASSERT_TRUE(QFile::remove(path));
    {
        plist doc(path);
        // The file has just been removed, so this document starts from nothing and would be saved
        // as XML. Setting the flag by hand turns the save to the binary format; error is cleared
        // because the missing file had set it.
        doc.isBinary = true;
        doc.error = false;
        doc.Save();
        EXPECT_FALSE(doc.error);
    }
    ASSERT_TRUE(readBytes(path).startsWith("bplist00"));
    // The list has to be empty and not hold the marker for a file that could not be read. The
    // check of the mark above says only that the file begins as a binary one should, this one that
    // libplist reads a dict without entries from it.
    EXPECT_EQ(listBinary(readBytes(path)), QStringList());
    {
        // The binary file with nothing in it counts as whole: no error, no entries, and the
        // document stays binary. What is set now goes out in the same format, as the last check
        // shows.
        plist doc(path);
        EXPECT_FALSE(doc.error) << qPrintable(doc.errorMessage);
        EXPECT_TRUE(doc.isBinary);
        EXPECT_EQ(doc.root->count(), 0);
        doc.root->SetString("Application", "QUEndix746");
        doc.error = false;
        doc.Save();
        EXPECT_FALSE(doc.error);
    }
    EXPECT_EQ(listBinary(readBytes(path)), QStringList{"/Application string QUEndix746"});
}

// Goes through the three ways a document can fail: a file that is missing, one that is no property
// list and a path that cannot be written. All of them have to be reported through error and
// errorMessage, with nothing shown to the user, even with debug switched on.
TEST_F(DocumentTest, DocumentFailuresShowNoMessageBox)
{
    // The fake takes the place of the real user interface for this test and collects the messages
    // it would show. It has to be set before the first document is made, for the reading in the
    // constructor is already one of the steps watched.
    FakeUi fake;
    setUi(&fake);
    {
        plist missing(path);
        missing.debug = true;
        missing.Save();  // creates the file
    }
    writeBytes(path, "no plist");
    // The reading has happened in the constructor, before debug can be set on the next line. So
    // for this document the check covers the reading itself with the flag as it is at the start.
    plist notPlist(path);
    notPlist.debug = true;
    // A folder given as the file's path can be neither read nor replaced, which gives a save that
    // fails on every run without touching permissions. Those would be of no use when the tests run
    // as root.
    plist unwritable(dir.path());
    unwritable.debug = true;
    unwritable.Save();
    EXPECT_EQ(unwritable.errorMessage, "Could not open file for saving");
    EXPECT_TRUE(fake.messages.isEmpty());
    // Takes the pointer back before fake goes out of scope at the end of the test. It is a local
    // object, and a later test that showed a message would otherwise reach an object that no
    // longer exists.
    setUi(nullptr);
}

// A save must not open the old file for writing and then find that it cannot go on. The test makes
// the first step fail, the new file beside the old one, and then looks for three things: the error
// is reported, the old bytes are the same and the folder holds nothing new.
TEST_F(DocumentTest, AFailedSaveLeavesTheOldFile)
{
    // A name so long that no temporary file can be made beside it.
    const QString longPath = dir.filePath(QString(243, u'n') + ".plist");
    // The name of 243 letters and ".plist" is 249 characters long, which file systems with the
    // usual limit of 255 still take. Anything of seven characters or more added to it makes 256
    // and is refused, so the old file can exist while no temporary one can be made from its name.
    const QByteArray old = plistFile("\t<key>a</key>\n\t<string>old</string>\n");
    writeBytes(longPath, old);
    // Shows that the long name itself is accepted. If the file could not even be written, the test
    // would end up checking a missing file, which also keeps its bytes.
    ASSERT_EQ(readBytes(longPath), old);

    plist doc(longPath);
    ASSERT_FALSE(doc.error);
    doc.root->SetString("a", "new");
    doc.Save();
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "Could not open file for saving");
    EXPECT_EQ(readBytes(longPath), old);
    // Hidden files are listed too, because a temporary file whose name starts with a dot would be
    // missed otherwise. The expected name is taken from the path, as it is too long to be spelt
    // out.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QFileInfo(longPath).fileName()}));

    // A directory cannot be read or replaced.
    plist onDir(dir.path());
    // For a folder the answer is that it is no plist file, not that it does not exist. The save
    // then replaces that message by its own, so errorMessage tells about the last step that
    // failed.
    EXPECT_EQ(onDir.errorMessage, "Not a plist file");
    onDir.Save();
    EXPECT_EQ(onDir.errorMessage, "Could not open file for saving");
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// Every way a whole file can be cut short leaves a document that says so:
// a cut inside a tag, a value or the header, after the root's "</dict>"
// without "</plist>", an empty file. Only a cut of the last line end keeps
// the file whole.
TEST_F(DocumentTest, AFileCutShortAnywhereIsUnreadable)
{
    // Takes the full sample, so that the cuts fall into each kind of value it has, and tries every
    // length. A document cut short that passed for whole would be saved again without its missing
    // entries and without a word.
    plist source;
    fillSample(*source.root);
    // Adds a value with a line end in it to the sample, so that cuts also fall around one inside a
    // text.
    source.root->SetString("Lines", "one\ntwo");
    const QByteArray whole = documentText(*source.root);
    // The loop below leaves out the last position because only the final line end is missing
    // there. That holds only while the text really ends with one line end after the closing tag,
    // so it is checked before anything is built on it.
    ASSERT_TRUE(whole.endsWith("</plist>\n"));
    writeBytes(path, whole);
    EXPECT_FALSE(plist(path).unreadable());
    // Runs from the empty file to the one that has lost the ">" of its last tag as well as the
    // line end. The next length, with all but the line end, is whole and is tried after the loop
    // with the opposite expectation.
    for (qsizetype cut = 0; cut < whole.size() - 1; ++cut) {
        writeBytes(path, whole.first(cut));
        plist doc(path);
        // The message shows the last twenty bytes before the cut. Near the start the position
        // handed to mid is negative, and mid then gives just the part that exists: cut 5 asks for
        // twenty bytes from -15 and gets the first five.
        EXPECT_TRUE(doc.unreadable()) << "cut at " << cut << ": ..." << whole.mid(cut - 20, 20).toStdString();
        EXPECT_TRUE(doc.error) << cut;
    }
    writeBytes(path, whole.chopped(1));
    EXPECT_FALSE(plist(path).unreadable());
}

// The trailer that leads to all the rest stands at the very end of a binary file. A cut takes it
// away, and bytes added behind move it from the place where it is looked for, so both must be
// noticed even though every object is still in the file.
TEST_F(DocumentTest, ABinaryFileCutShortOrWithGarbageAfterIsUnreadable)
{
    plist_t lib = sampleInLibplist();
    ASSERT_NE(lib, nullptr);
    // The tree is needed only for its bytes, so it is freed on the next line and the cuts are all
    // made from this one array.
    const QByteArray binary = toBinary(lib);
    plist_free(lib);
    // The cuts lie at places of different meaning: 6 leaves the letters of the mark without its
    // version, 8 the mark and version alone, the half falls somewhere into the content. 33 from
    // the end takes the 32 bytes of the trailer and the last byte in front of it, and 1 leaves a
    // trailer that is one byte short.
    for (qsizetype cut : {qsizetype(6), qsizetype(8), binary.size() / 2, binary.size() - 33, binary.size() - 1}) {
        writeBytes(path, binary.first(cut));
        plist doc(path);
        EXPECT_TRUE(doc.unreadable()) << cut;
        // Even six bytes are enough to tell the format. This matters for what comes after: a save
        // over such a file writes a binary one again, where a wrong guess would turn the user's
        // file into XML.
        EXPECT_TRUE(doc.isBinary) << cut;
    }
    // A single zero byte is the smallest addition and easily overlooked. Forty of them are more
    // than a trailer's length, so the last 32 bytes are all zero and look like a trailer that
    // counts no objects.
    for (const QByteArray& after : {QByteArray("garbage"), QByteArray(1, '\0'), QByteArray(40, '\0')}) {
        writeBytes(path, binary + after);
        EXPECT_TRUE(plist(path).unreadable()) << "garbage after: " << after.size();
    }
    // The uncut file closes the test: it shows that the refusals above come from the cuts and
    // additions and not from something in the sample that our reader cannot take.
    writeBytes(path, binary);
    EXPECT_FALSE(plist(path).unreadable());
}

// Text no property list holds, and what a reader may meet in a whole one.
TEST_F(DocumentTest, OnlyAWellFormedFileIsReadWhole)
{
    // Two entries with a text and a number, used in nearly every row, so that a row differs from a
    // good file in just the one thing its name says. A row may use them twice or leave them out
    // where the damage needs it.
    const QByteArray entries = "\t<key>a</key>\n\t<string>x</string>\n\t<key>n</key>\n\t<integer>1</integer>\n";
    const QByteArray head = kHeader;
    // The name appears in the failure message, the bytes are written to the file as they are, and
    // the flag is the only thing judged. What is still read from a damaged file is the matter of
    // other tests.
    struct Case {
        const char* what;
        QByteArray bytes;
        bool unreadable;
    };
    // The rows with false come first and mark how much freedom a whole file has: other line ends,
    // a missing last one, comments, an empty dict. The rows with true often differ by a single
    // tag. Zero bytes are added by way of QByteArray(count, '\0'), since they cannot stand in a
    // plain literal that is read as a C string.
    const std::vector<Case> cases = {
        {"as written", plistFile(entries), false},
        {"line ends CRLF", QByteArray(plistFile(entries)).replace("\n", "\r\n"), false},
        {"no last line end", plistFile(entries).chopped(1), false},
        {"blank lines, a comment and an instruction after the end",
         plistFile(entries) + "\n  \n<!-- saved\n by hand -->\n<?done?>\n", false},
        {"a comment over lines inside", head + "\t<!-- a\n b -->\n" + entries + "</dict>\n</plist>\n", false},
        {"closing tags on one line", head + entries + "</dict></plist>\n", false},
        {"empty root", kHeader.chopped(7) + "<dict/>\n</plist>\n", false},
        {"a top dict without the plist tags", "<dict>\n" + entries + "</dict>\n", false},
        {"garbage after the end", plistFile(entries) + "garbage\n", true},
        {"an element after the end", plistFile(entries) + "<key>b</key>\n", true},
        {"two closing plist tags", plistFile(entries) + "</plist>\n", true},
        {"no closing plist tag, but something else", head + entries + "</dict>\n</dict>\n", true},
        {"a string left open", head + "\t<key>a</key>\n\t<string>x\n\t<key>n</key>\n\t<integer>1</integer>\n"
                               "</dict>\n</plist>\n", true},
        {"a string left open to the end", head + "\t<key>a</key>\n\t<string>x\n</dict>\n</plist>\n", true},
        {"a dict left open", head + "\t<key>d</key>\n\t<dict>\n" + entries + "</dict>\n</plist>\n", true},
        {"a closing tag that closes nothing", head + entries + "\t</array>\n</dict>\n</plist>\n", true},
        {"text between elements", head + "\t<key>a</key> junk <string>x</string>\n</dict>\n</plist>\n", true},
        {"a tag cut short", head + "\t<key>a</key>\n\t<string\n</dict>\n</plist>\n", true},
        {"a key over two lines", head + "\t<key>a\n</key>\n\t<string>x</string>\n</dict>\n</plist>\n", true},
        {"a comment never closed", head + entries + "<!-- open\n</dict>\n</plist>\n", true},
        {"a header cut short", "<?xm", true},
        {"blanks only", " \n\n", true},
        {"a binary mark and nothing else", "bplist00", true},
        {"a NUL after the end", plistFile(entries) + QByteArray(1, '\0'), true},
        {"NULs on the line after the end", plistFile(entries) + QByteArray(8, '\0') + "\n", true},
        {"a NUL after a top dict without the plist tags", "<dict>\n" + entries + "</dict>\n" + QByteArray(2, '\0'),
         true},
        {"a stray closing dict tag between entries", head + entries + "\t</dict>\n" + entries + "</dict>\n</plist>\n",
         true},
        {"a tag XML does not allow", head + entries + "\t<key>o</key>\n\t<a/ />\n</dict>\n</plist>\n", true},
        {"an end tag with more than blanks after its name",
         head + "\t<key>a</key>\n\t<string>x</string y>\n</dict>\n</plist>\n", true},
        // No property list at all, or one whose top is no dict: nothing of
        // it can be read.
        {"text", "just some\ntext", true},
        {"array root", "<plist version=\"1.0\">\n<array>\n\t<string>x</string>\n</array>\n</plist>\n", true},
        {"other XML", "<?xml version=\"1.0\"?>\n<svg>\n</svg>\n", true},
        {"a dict inside another element", "<plist>\n<array>\n<dict>\n</dict>\n</array>\n</plist>\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row replaces the file of the one before, and a new document reads it. Nothing is
        // saved here, so no copies of damaged files pile up in the folder.
        writeBytes(path, c.bytes);
        plist doc(path);
        EXPECT_EQ(doc.unreadable(), c.unreadable);
        // The second part leaves aside a document whose root is not tied to it, for such a root is
        // what a refused file leaves. For the others a whole file must give no error at all, so
        // that error and unreadable cannot drift apart.
        if (!c.unreadable && doc.root->rootClass) {
            EXPECT_FALSE(doc.error) << qPrintable(doc.errorMessage);
        }
        // One direction only: unreadable must always come with error. The reverse does not hold,
        // as a missing file shows, which sets error without being unreadable.
        if (c.unreadable) {
            EXPECT_TRUE(doc.error);
        }
    }
    // A missing file is no unreadable one.
    ASSERT_TRUE(QFile::remove(path));
    // Nothing was there that a save could overwrite, so a missing file needs none of the care a
    // damaged one gets. The folder in the line after it does exist, and not being able to open it
    // tells nothing about its content, so it counts as unreadable.
    EXPECT_FALSE(plist(path).unreadable());
    // A file that cannot be opened (here a folder) is.
    EXPECT_TRUE(plist(dir.path()).unreadable());
}

// A full disk: writes past 100 bytes fail. A save smaller than the file's
// write buffer and one larger than it both report the failure, and the old
// file stays byte for byte, with nothing left beside it.
TEST_F(DocumentTest, ASaveOntoAFullDiskFailsAndKeepsTheOldFile)
{
    // The old file is longer than the 100 bytes of the limit set below. It was written before, and
    // the limit stops writing and not reading, so the document still reads it whole and only its
    // save fails.
    const QByteArray old = plistFile("\t<key>PortName</key>\n\t<string>ttyUSB0</string>\n"
                                     "\t<key>Ticks</key>\n\t<integer>6</integer>\n");
    // Used for the probe and for the save under the limit alike, so that the size measured without
    // the limit is the size of the text that is then written with it.
    const auto fill = [](plist& doc, int entries) {
        for (int i = 0; i < entries; ++i)
            doc.root->SetString(QString("Filterwidth.%1").arg(i), "a value of some length");
    };
    // The size a buffered write has to pass before data reach the disk ahead of the closing flush.
    // Below it a failure shows only when the file is flushed or closed, above it during the
    // writing, and a save has to notice both.
    const qsizetype buffer = 16384;
    // An entry takes 67 bytes while its number has one digit. Four of them with the header stay
    // far under 16384, and a thousand make more than 67000, over four times that size.
    for (const int entries : {4, 1000}) {
        SCOPED_TRACE(entries);
        writeBytes(path, old);
        {
            plist probe(path);
            fill(probe, entries);
            const qsizetype size = documentText(*probe.root).size();
            // Checks that the two numbers of entries still mean what they were chosen for. Were
            // the text of an entry to change, both rounds could end up on the same side of the
            // buffer and the test would pass with half of it gone.
            EXPECT_TRUE(entries < 10 ? size < buffer : size > 2 * buffer) << size;
        }
        // The lambda makes no checks itself but packs the outcome into one text, which is compared
        // after the call. The ASSERT on told then catches the case that nothing came back, so that
        // the dereference in the comparison is allowed.
        const auto told = underFileSizeLimit(100, [&] {
            plist doc(path);
            fill(doc, entries);
            doc.Save();
            return QByteArray(doc.error ? "failed: " : "saved: ") + doc.errorMessage.toUtf8();
        });
        ASSERT_TRUE(told);
        // A write that fails is reported with the same words as a file that cannot be opened. Code
        // that shows the message cannot tell the two apart by it.
        EXPECT_EQ(*told, "failed: Could not open file for saving");
        EXPECT_EQ(readBytes(path), old);
        // Looked at for each size: the failed new file has to be gone both when nothing of it was
        // written before the end and when a part of it already had been.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Quendix746.plist"});
    }
}

// The first save over a file that could not be read whole, or that held no
// property list, first keeps it beside as "<name>.damaged", byte for byte;
// an earlier copy is never overwritten, the next free "-2", "-3", ... is
// taken. A second save of the same document, and a save of the file it
// wrote, keep nothing more.
TEST_F(DocumentTest, TheFirstSaveOverADamagedFileKeepsItBeside)
{
    // Two numbers whose texts differ at their ends, 9600 and 6. The first row below replaces
    // "6</integer>", which occurs once, as the other number ends in "0</integer>"; so just the end
    // tag of Ticks is lost.
    const QByteArray whole = plistFile("\t<key>Baud</key>\n\t<integer>9600</integer>\n"
                                       "\t<key>Ticks</key>\n\t<integer>6</integer>\n");
    // Files damaged in different ways, texts and a binary one. They all go through the same steps,
    // as the copy is of the bytes and has nothing to do with what could be read from them.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"value left open", QByteArray(whole).replace("6</integer>", "6")},
        {"cut short", whole.first(whole.indexOf("<key>Ticks"))},
        {"text", "no property list at all\n"},
        {"array root", "<plist version=\"1.0\">\n<array>\n\t<string>x</string>\n</array>\n</plist>\n"},
        {"broken binary", "bplist00 and then nothing sensible"},
    };
    // Takes the plain name before the first case, so no copy made in this test may use it. Its
    // content is compared at the very end, after five more copies were made around it.
    const QString earlier = path + ".damaged";
    writeBytes(earlier, "an earlier copy");
    // Holds the paths of all copies so far, the earlier one at the start. It serves twice: its
    // size gives the next number, and with the file itself it is the list of all that may be in
    // the folder.
    QStringList copies{earlier};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        // With the one earlier copy in the list the size is 1 and the first case must get "-2",
        // the next "-3" and so on to "-6". The numbers start at 2 because the plain name counts as
        // the first.
        const QString copy = path + ".damaged-" + QString::number(copies.size() + 1);
        {
            plist doc(path);
            doc.root->SetInteger("Ticks", 7);
            doc.error = false;  // what the read found
            doc.Save();
            EXPECT_FALSE(doc.error) << qPrintable(doc.errorMessage);
            // The save reports the path of the copy it made, which is the only way a caller learns
            // the name, as the number depends on what the folder held. It answers for the last
            // save alone, as the second one shows.
            EXPECT_EQ(doc.keptCopy(), copy);
            copies << copy;
            EXPECT_EQ(readBytes(copy), c.bytes);
            // The file on disk is now the document's own, written a moment ago, so there is
            // nothing left to keep. Without this rule every further save of a document that was
            // once damaged would add a copy of a good file.
            doc.Save();
            EXPECT_EQ(doc.keptCopy(), QString());
        }
        // A new document on the same path knows nothing of the damage. It reads the file as whole
        // and finds the changed value, and its own save must make no copy either.
        plist saved(path);
        EXPECT_FALSE(saved.error) << qPrintable(saved.errorMessage);
        EXPECT_EQ(saved.root->GetInteger("Ticks"), 7);
        saved.Save();
        EXPECT_EQ(saved.keptCopy(), QString());
        // Collects what the folder really holds, with full paths to match the other list. Hidden
        // files are included, so that a half-made copy under another name cannot stay unseen.
        QStringList present;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            present << dir.filePath(name);
        // The copies were added in the order in which they were made, with the file itself last,
        // so the list is sorted before the comparison; the folder's list came sorted by name
        // already.
        QStringList expected = copies;
        expected << path;
        expected.sort();
        EXPECT_EQ(present, expected);
    }
    EXPECT_EQ(readBytes(earlier), "an earlier copy");

    // A file whose read was whole, a missing one and an empty one leave no copy.
    for (const QByteArray& bytes : {whole, QByteArray()}) {
        // The empty file is the special one here: it counts as unreadable like the damaged ones,
        // but it has no content that could be lost, so a copy of it would help nobody.
        writeBytes(path, bytes);
        plist doc(path);
        doc.Save();
        EXPECT_EQ(doc.keptCopy(), QString());
    }
    // With the file gone the next document starts from a missing one. Its save makes the file
    // anew, and there is no old content to keep.
    QFile::remove(path);
    plist missing(path);
    missing.Save();
    EXPECT_EQ(missing.keptCopy(), QString());
    // The last three saves may have added nothing: the six copies, the earlier one among them, and
    // the file itself make seven.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), copies.size() + 1);
}

// Where the damaged file cannot be copied, it is not replaced either; a save
// that fails after the copy was made takes the copy away again.
TEST_F(DocumentTest, ADamagedFileThatCannotBeKeptIsNotReplaced)
{
    // Baud is left open, so the file counts as damaged and a save has to keep it first. The rest
    // of the test makes that keeping, or the step after it, impossible.
    const QByteArray damaged = plistFile("\t<key>Baud</key>\n\t<integer>9600\n");
    // A name that leaves room for the save's temporary file beside it, but
    // not for ".damaged".
    const QString longPath = dir.filePath(QString(242, u'n') + ".plist");
    // The name is 248 characters long. An addition of seven still gives 255, the usual limit for a
    // name, while ".damaged" has eight and gives 256. One letter more or less would move the
    // failure to another step or take it away.
    writeBytes(longPath, plistFile(""));
    {
        // The counter-check: a whole file under this long name is saved without trouble. The
        // failure that follows can therefore come only from the copy, and not from the temporary
        // file of the save.
        plist whole(longPath);
        whole.Save();
        ASSERT_FALSE(whole.error);
    }
    writeBytes(longPath, damaged);
    {
        // Keeping the copy comes before replacing the file, and where it fails the save goes no
        // further. The other order would destroy the only record of the damaged content before it
        // is known whether it can be kept.
        plist doc(longPath);
        doc.Save();
        EXPECT_TRUE(doc.error);
        EXPECT_EQ(doc.errorMessage, "Could not open file for saving");
        EXPECT_EQ(doc.keptCopy(), QString());
        EXPECT_EQ(readBytes(longPath), damaged);
    }
    QFile::remove(longPath);

    // A full disk: the copy fits, the new file does not.
    writeBytes(path, damaged);
    // The limit is ten bytes more than the damaged file, so a copy of it can be written in full.
    // The new file holds a hundred entries of at least 58 bytes each and passes the limit by far,
    // which makes the save fail after the copy was made.
    const auto told = underFileSizeLimit(rlim_t(damaged.size()) + 10, [&] {
        plist doc(path);
        // These entries have the sole purpose of making the new file large. They go into the
        // document in memory, where the limit does not count.
        for (int i = 0; i < 100; ++i)
            doc.root->SetString(QString("Key%1").arg(i), "a value of some length");
        doc.Save();
        return QByteArray(doc.error ? "failed" : "saved") + " [" + doc.keptCopy().toUtf8() + "]";
    });
    ASSERT_TRUE(told);
    // The empty brackets say that the document names no copy. One that stayed behind after a
    // failed save would be a second copy of a file that is still in its place, and each new try
    // would add another.
    EXPECT_EQ(*told, "failed []");
    EXPECT_EQ(readBytes(path), damaged);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Quendix746.plist"});
}

// The copy's own write failing stops the save, also where the new file,
// smaller than the damaged one, would have fitted: nothing is replaced and
// nothing is left behind.
TEST_F(DocumentTest, NoCopyNoSave)
{
    // The long text has no end tag, so Notes is the damaged entry and will be left out. This gives
    // a large damaged file of over 20000 bytes and a new one of a few hundred with just Baud in
    // it, the sizes the test needs.
    const QByteArray damaged = plistFile("\t<key>Baud</key>\n\t<integer>9600</integer>\n"
                                         "\t<key>Notes</key>\n\t<string>" + QByteArray(20000, 'x') + "\n");
    writeBytes(path, damaged);
    // Half the size of the damaged file, over 10000 bytes: too little for the copy and plenty for
    // the new file. A save that went on without its copy would succeed here, and that is what the
    // test would catch.
    const auto told = underFileSizeLimit(rlim_t(damaged.size()) / 2, [&] {
        plist doc(path);
        // Guards the idea behind the sizes. Had the reader taken Notes as read, the new file would
        // be as large as the old one and fail for its own size, and the test would say nothing
        // about the copy. The text returned then makes the comparison below fail with the reason
        // in it.
        if (!doc.unreadable() || doc.root->Exists("Notes"))
            return QByteArray("not read as damaged");
        doc.Save();
        return QByteArray(doc.error ? "failed" : "saved") + " [" + doc.keptCopy().toUtf8() + "]";
    });
    ASSERT_TRUE(told);
    EXPECT_EQ(*told, "failed []");
    EXPECT_EQ(readBytes(path), damaged);
    // Also lists what the system counts as special, such as links that lead nowhere, which the
    // other two filters leave out. Nothing of any kind may remain beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"Quendix746.plist"});

    // With room for both, the same save keeps the copy and writes the file.
    plist doc(path);
    doc.error = false;  // what the read found
    // The same save without the limit goes through and uses the plain name for its copy, which is
    // free since the failed try left nothing. So it was the limit that stopped it and not the
    // file.
    doc.Save();
    EXPECT_FALSE(doc.error) << qPrintable(doc.errorMessage);
    EXPECT_EQ(readBytes(path + ".damaged"), damaged);
}

// A save killed while it copies the damaged file (here by the file size
// limit's signal, halfway through the copy) leaves no copy under the
// copy's name, no copy that others may read, and the file as it was; the
// next save keeps a whole copy under the first name.
TEST_F(DocumentTest, ASaveKilledWhileItCopiesLeavesNoCutCopy)
{
    // Starts a value that is never closed, so the file is damaged however long it gets. The entry
    // before it is whole and only makes the file look like a real one.
    QByteArray damaged = plistFile("\t<key>Baud</key>\n\t<integer>9600</integer>\n\t<key>Notes</key>\n\t<string>");
    // Lets the file grow to at least 256 KiB, so that half of it is still far more than one
    // buffer. The signal then comes in the middle of the copying, when a part of the copy is on
    // the disk already.
    while (damaged.size() < 256 * 1024)
        damaged += "a line of text that is never closed\n";
    writeBytes(path, damaged);
    // Readable and writable by the owner alone. The copy must not be more open than this, neither
    // when finished nor while it is being written, so the permissions are set to something that
    // can be told from the default of a new file.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // The save has to die for real, which takes a process of its own. The child works on the same
    // folder through the same path, and the parent looks at what it left there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Sets the default action again, which is to end the process. A signal that is ignored
        // stays ignored across fork, and then the write would fail with an error and the save
        // would tidy up after itself, which is another test's case.
        std::signal(SIGXFSZ, SIG_DFL);
        // The soft and the hard limit are the same half of the file's size. Only the child is held
        // to it, so the parent can write the whole file again later on.
        const rlimit limit{rlim_t(damaged.size() / 2), rlim_t(damaged.size() / 2)};
        // Leaves by _exit on each path, so the child does not flush output buffers it shares with
        // the parent in content or run its exit handlers. It must not leave the block either, or
        // it would go on as a second run of the tests and remove the folder along with its
        // fixture.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(2);
        plist doc(path);
        doc.Save();
        // Reached only when the signal did not come. The parent does not accept this exit any more
        // than the code 2 for a limit that could not be set, since it asks for a death by this
        // very signal.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Without this the checks that follow could pass on a child that did nothing at all: a file
    // left as it was and no copy beside it look the same either way.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

    EXPECT_EQ(readBytes(path), damaged);
    // A copy gets its final name only once it is complete. Something under that name that held
    // half the file would be taken for the rescued content by whoever finds it.
    EXPECT_FALSE(QFileInfo::exists(path + ".damaged"));
    // The mask covers the read, write and execute bits of the group and of others. A partly
    // written file under another name is allowed to remain, as a killed process cannot remove it,
    // but it holds the user's data and must be closed to others from its first moment.
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(f.permissions() & 0x0077, 0) << qPrintable(f.fileName());

    // A new document meets whatever the killed save left behind. This must not stand in its way,
    // and the copy still gets the plain name, since that was never taken.
    plist doc(path);
    doc.error = false;  // what the read found
    doc.Save();
    EXPECT_FALSE(doc.error) << qPrintable(doc.errorMessage);
    EXPECT_EQ(doc.keptCopy(), path + ".damaged");
    EXPECT_EQ(readBytes(path + ".damaged"), damaged);
    // The mask looks at owner, group and others and leaves out the bits Qt reports for the current
    // user, which stand between them and repeat rights already counted. The finished copy has to
    // have just the two rights the original was given.
    EXPECT_EQ(QFileInfo(path + ".damaged").permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
}

// A save over a file cut short keeps the entries read whole and leaves out
// the one the cut lies in: a memory table cut after its first row does not
// come back as a whole table of one row.
TEST_F(DocumentTest, ASaveOverAFileCutShortLeavesOutTheEntryCut)
{
    // The value of ListMem.0 has two rows of one string each, with an entry before it and one
    // behind it. The three stand for what is whole, what is hit by the cut and what is lost
    // altogether.
    const QByteArray whole = plistFile("\t<key>Baud</key>\n\t<integer>9600</integer>\n"
                                       "\t<key>ListMem.0</key>\n\t<array>\n\t\t<array>\n"
                                       "\t\t\t<string>1</string>\n\t\t</array>\n\t\t<array>\n"
                                       "\t\t\t<string>2</string>\n\t\t</array>\n\t</array>\n"
                                       "\t<key>Ticks</key>\n\t<integer>6</integer>\n");
    // The cut falls inside the second row, right in front of its string. The first row is complete
    // at that point, so a reader that closed all that was open would give a table that looks whole
    // and has lost a row.
    const qsizetype cut = whole.indexOf("<string>2");
    // indexOf gives -1 for a text that is not there, and first must not be called with that. The
    // check also keeps the cut from silently moving if the sample above is edited.
    ASSERT_GT(cut, 0);
    writeBytes(path, whole.first(cut));
    {
        plist doc(path);
        ASSERT_TRUE(doc.unreadable());
        // Baud ended before the cut and is kept with its value. The table is missing as a whole
        // and not in part, so the program sees that it has none, where a shortened one would look
        // like the user's own choice.
        EXPECT_EQ(doc.root->GetInteger("Baud"), 9600);
        EXPECT_FALSE(doc.root->Exists("ListMem.0"));
        // Ticks stood behind the cut and is unknown to the document, so this makes a new entry.
        // The save is made with the error of the read still set, which does not hold it back.
        doc.root->SetInteger("Ticks", 7);
        doc.Save();
    }
    // Reads the result with a fresh document, as the old one would only repeat what it has in
    // memory. The file is whole now, and the table must not have come back in any form.
    plist again(path);
    EXPECT_FALSE(again.unreadable());
    EXPECT_EQ(again.root->GetInteger("Baud"), 9600);
    EXPECT_FALSE(again.root->Exists("ListMem.0"));
    EXPECT_EQ(again.root->GetInteger("Ticks"), 7);
}

// The same bytes for a seed each time: no property list at all.
// The text in UTF-16 with its byte order mark.
QByteArray utf16(const QByteArray& utf8, bool littleEndian)
{
    QByteArray out = littleEndian ? "\xff\xfe" : "\xfe\xff";
    // Goes over the 16-bit units and not over characters, so one outside the first 65536 comes out
    // as its two surrogates, as UTF-16 wants it. The euro sign U+20AC gives AC 20 with the low
    // byte first and 20 AC with the high byte first.
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char16_t u = c.unicode();
        const char low = char(u & 0xff), high = char(u >> 8);
        // Each byte is wrapped together with its length because one of the two is zero for all of
        // ASCII. Added as a C string it would be empty and the unit would lose half of itself.
        out += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1} : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return out;
}

// The text in UTF-32 with its byte order mark.
QByteArray utf32(const QByteArray& utf8, bool littleEndian)
{
    QByteArray out;
    const auto put = [&](char32_t c) {
        // The shift picks the bytes from the low end or from the high end. For U+1D11E the order
        // with the low byte first is 1E D1 01 00, and the other one has the same bytes turned
        // round.
        for (int i = 0; i < 4; ++i)
            out += char(c >> (8 * (littleEndian ? i : 3 - i)));
    };
    put(0xFEFF);
    // Converting to UCS-4 joins surrogate pairs, so each character gives one unit of four bytes.
    // Iterating over the QString itself would write the halves of a pair as two units, which
    // UTF-32 does not allow.
    for (const char32_t c : QString::fromUtf8(utf8).toUcs4())
        put(c);
    return out;
}

// Its own small generator instead of the library's makes the bytes the same on each machine and in
// each run, so a failure can be repeated. The seed is passed by value and changes only in here.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray out;
    for (qsizetype i = 0; i < size; ++i) {
        // The arithmetic is unsigned, so it wraps at 32 bits by definition and is no overflow. The
        // byte is taken from the top of the number, since the low bits of such a generator repeat
        // after a short while: the lowest one merely alternates.
        seed = seed * 1664525u + 1013904223u;
        out += char(seed >> 24);
    }
    return out;
}

// Whatever a file holds, a save over it writes a whole property list that
// libplist, a plain XML reader and our own reader read alike: the top-level
// entries read whole and the change. Each damaged entry is left out, and
// only it: a stray closing tag ends nothing, a value left open does not
// swallow the entries after it.
TEST_F(DocumentTest, WhatASaveWritesOverAnyFileReadsBackWhole)
{
    // From here on the test collects parts to put files together from: whole entries first, then
    // the same entries with one fault each. A part ends with its line end and starts with its
    // indentation, so parts can be joined with + in any order and the lines still fit.
    const QByteArray port = "\t<key>PortName</key>\n\t<string>ttyS0</string>\n";
    const QByteArray baud = "\t<key>Baud</key>\n\t<integer>10</integer>\n";
    const QByteArray ticks = "\t<key>Ticks</key>\n\t<integer>3</integer>\n";
    // The entry with the most levels: a dict with a plain value and an array of rows, each an
    // array of strings. Its inner keys are indented deeper than those of the top level, and this
    // is the sign by which a reader can tell them apart after damage. Many cases take the
    // indentation away to see how far it gets without it.
    const QByteArray table = "\t<key>ListMem.0</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string>1</string>\n"
                             "\t\t<key>elements</key>\n\t\t<array>\n\t\t\t<array>\n\t\t\t\t<string>1</string>\n"
                             "\t\t\t\t<string>145.000</string>\n\t\t\t</array>\n\t\t</array>\n\t</dict>\n";
    // The memory table, its end tag lost.
    const QByteArray tableEndLost = QByteArray(table).replace("\t\t</array>\n\t</dict>\n", "\t\t</array>\n");
    // Two entries to stand behind the damage. They show that reading went on to the end of the
    // file and did not stop with the entry that happened to follow.
    const QByteArray later = "\t<key>AGC.1</key>\n\t<integer>2</integer>\n\t<key>Sharp.1</key>\n\t<true/>\n";
    const QByteArray tail = "</dict>\n</plist>\n";
    // The end tag is missing and the line end is still there, so the number runs into the line of
    // the next key. That key line is the place where reading can start again, and the entries from
    // there on must not be lost.
    const QByteArray baudLeftOpen = "\t<key>Baud</key>\n\t<integer>10\n";
    // A string's end tag with nothing to close, between the rows and the end of the dict. The
    // table around it is what gets left out, as the fault lies inside it.
    const QByteArray strayInTable = QByteArray(table).replace("\t\t</array>\n\t</dict>",
                                                              "\t\t</array>\n\t\t</string>\n\t</dict>");
    // The new name is as long as the old one, so a position found in table is right in the renamed
    // copy too. The cut falls in front of the second string of the row and leaves the dict, its
    // array and the row open.
    const QByteArray otherTableCut =
        QByteArray(table).replace("ListMem.0", "ListVFO.0").first(table.indexOf("\t\t\t\t<string>145"));
    // Each list gives what its part reads as, in the order of the nodes, and the expected content
    // of a case is joined from them just as its file is from the parts. Leaving a list out of the
    // sum says that this entry is to be given up.
    const QStringList portL{"/PortName string ttyS0"}, baudL{"/Baud integer 10"}, ticksL{"/Ticks integer 3"};
    const QStringList tableL{"/ListMem.0 dict",           "/ListMem.0/default string 1",
                             "/ListMem.0/elements array", "/ListMem.0/elements/0 array",
                             "/ListMem.0/elements/0/0 string 1", "/ListMem.0/elements/0/1 string 145.000"};
    const QStringList laterL{"/AGC.1 integer 2", "/Sharp.1 boolean true"};
    // Here the end tag is there but has lost a letter. Unlike a value with no end tag at all it
    // closes under another name, and the reader must not accept it as the end of the string.
    const QByteArray portCut = "\t<key>PortName</key>\n\t<string>ttyS0</strin>\n";
    const QByteArray agcLeftOpen = "\t<key>AGC.1</key>\n\t<integer>2\n";
    const QByteArray sharp = "\t<key>Sharp.1</key>\n\t<true/>\n";
    const QStringList sharpL{"/Sharp.1 boolean true"};
    const QByteArray application = "\t<key>Application</key>\n\t<string>QUEndix746</string>\n";
    const QStringList applicationL{"/Application string QUEndix746"};
    // A table whose keys stand as its own key does.
    const QByteArray flatTable = "\t<key>ListVFO.0</key>\n\t<dict>\n\t<key>default</key>\n\t<string>7</string>\n"
                                 "\t<key>elements</key>\n\t<array>\n\t<array>\n\t<string>1</string>\n\t</array>\n"
                                 "\t</array>\n\t</dict>\n";
    // A mixture of the two: the dict's own keys stand flat, but its rows are indented level by
    // level. What is lost inside the rows can be told by the indentation, what is lost of the dict
    // itself cannot.
    const QByteArray flatTableRows =
        "\t<key>ListVFO.0</key>\n\t<dict>\n\t<key>default</key>\n\t<string>7</string>\n\t<key>elements</key>\n"
        "\t<array>\n\t\t<array>\n\t\t\t<string>1</string>\n\t\t</array>\n\t\t<array>\n\t\t\t<string>2</string>\n"
        "\t\t</array>\n\t</array>\n\t</dict>\n";
    const QStringList flatTableL{"/ListVFO.0 dict", "/ListVFO.0/default string 7", "/ListVFO.0/elements array",
                                 "/ListVFO.0/elements/0 array", "/ListVFO.0/elements/0/0 string 1"};
    // One level of indentation less on every line: the top-level keys at the line start.
    const auto unindented = [](QByteArray text) {
        return text.replace("\n\t", "\n");
    };
    // A file of no indentation at all: PortName, the memory table spoilt as
    // `from` becomes `to`, Ticks and the later entries.
    const auto noIndentTable = [&](const char* from, const char* to) {
        return QByteArray(kHeader + port + QByteArray(table).replace(from, to) + ticks + later + tail).replace("\t", "");
    };
    // A file of no indentation at all whose top dict's line is lost: the
    // header without it, then `body`.
    const auto noIndentNoTopLine = [&](const QByteArray& body) {
        return QByteArray(QByteArray(kHeader).replace("<dict>\n", "") + body).replace("\t", "");
    };
    // For nesting that is too deep to be followed: tables that never end, each with an ordinary
    // entry after it. As no table closes, the tags alone put each one inside the one before it.
    QByteArray openTables;
    QStringList untouchedL;
    // 260 tables make as many open levels. The entries between them stand at the top-level
    // indentation and are expected back, every one, while the tables are left out.
    for (int i = 0; i < 260; ++i) {
        openTables += "\t<key>T" + QByteArray::number(i) + "</key>\n\t<dict>\n\t\t<key>a</key>\n\t\t<string>x</string>\n"
                      "\t<key>U" + QByteArray::number(i) + "</key>\n\t<integer>" + QByteArray::number(i) + "</integer>\n";
        // The same number is the end of the name and the value, so an entry that got the value of
        // its neighbour would show. A single arg call fills both places, since it replaces each
        // marker of the lowest number.
        untouchedL << QStringLiteral("/U%1 integer %1").arg(i);
    }
    // A header with neither a declaration nor a DOCTYPE, so that nothing in the text names an
    // encoding. The cases in UTF-16 without a mark use it, as only the first bytes are left there
    // to tell by.
    const QByteArray plainPlist = "<plist version=\"1.0\">\n<dict>\n";
    const QByteArray nameCafe = "\t<key>Name</key>\n\t<string>caf\xe9</string>\n";  // in a single-byte encoding
    const QByteArray nameCafeEuro = "\t<key>Name</key>\n\t<string>caf\xc3\xa9 \xe2\x82\xac</string>\n";
    const QStringList cafeL{QString::fromUtf8("/Name string caf\xc3\xa9")};
    const QStringList cafeEuroL{QString::fromUtf8("/Name string caf\xc3\xa9 \xe2\x82\xac")};
    // References and a line end inside a value: in two-byte units, where no
    // "&" is one byte.
    const QByteArray linesRefs = "\t<key>Lines</key>\n\t<string>one\r\n\ttwo&#10;R&amp;D</string>\n";
    const QStringList linesRefsL{"/Lines string one\rtwo\nR&D"};
    // A comment and a text holding brackets, as any file may have them.
    const QByteArray notes = "\t<!-- notes -->\n\t<key>Note</key>\n\t<string>[1] -> 2</string>\n";
    const QStringList notesL{"/Note string [1] -> 2"};
    // One word for two encodings: the KOI8-R and the windows-1251 case have different bytes for it
    // and must come to this same text. Bytes read in the wrong one of the two would give other
    // letters, not an error.
    const QStringList privetL{QString::fromUtf8("/Name string \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82")};
    // A file's entries, and the same with no indentation at all.
    const QByteArray all = port + baud + ticks + table + later;
    const QByteArray allFlat = QByteArray(all).replace("\t", "");
    const QStringList allL = portL + baudL + ticksL + tableL + laterL;
    // A key without a value at a place where no key belongs. It must neither become an entry nor
    // take the first value of the top dict for its own.
    const QByteArray strayInFront = QByteArray(kHeader).replace("<dict>\n", "<key>Stray0</key>\n<dict>\n");
    // An array of dicts, whose keys are never top-level ones.
    QByteArray dictRows = "\t<key>Rows</key>\n\t<array>\n";
    QStringList dictRowsL{"/Rows array"};
    // The values are different in each row, so the listing shows when a row was joined with
    // another or an entry went to the wrong one.
    const std::pair<const char*, int> dictRowValues[] = {{"A", 7000}, {"B", 14000}, {"C", 21000}};
    for (int i = 0; i < 3; ++i) {
        const auto& [name, freq] = dictRowValues[i];
        dictRows += "\t\t<dict>\n\t\t\t<key>Name</key>\n\t\t\t<string>" + QByteArray(name) + "</string>\n"
                    "\t\t\t<key>Freq</key>\n\t\t\t<integer>" + QByteArray::number(freq) + "</integer>\n\t\t</dict>\n";
        // Three lines for each dict, so the whole list has ten with the array's own at its head.
        // One case takes the first seven of them, for an array that ends before its last dict.
        dictRowsL << QStringLiteral("/Rows/%1 dict").arg(i) << QStringLiteral("/Rows/%1/Name string %2").arg(i).arg(name)
                  << QStringLiteral("/Rows/%1/Freq integer %2").arg(i).arg(freq);
    }
    dictRows += "\t</array>\n";
    // The same written flat: every line at the top-level indentation.
    const QByteArray flatDictRows = QByteArray(dictRows).replace("\t\t\t", "\t").replace("\t\t", "\t");
    const QStringList nihonL{QString::fromUtf8("/Name string \xe6\x97\xa5\xe6\x9c\xac")};
    // The file of a case, whether it has to count as unreadable, and the entries that must be
    // found in it. The last is given for whole files as well as for damaged ones, so that a case
    // shows not just that something was kept but exactly what.
    struct Case {
        const char* what;
        QByteArray bytes;
        // True also for some files from which not a single entry is lost, such as one with a stray
        // end tag between two entries. The flag says that the file is not as it should be, and
        // with it a save keeps a copy of it first.
        bool unreadable;
        QStringList whole;  // what the document holds, and a save keeps
    };
    // The lists are in the order in which the document holds the entries, and this is not in every
    // case the order of the file. With a stray dict and its end tag around Baud and Ticks, those
    // two are read again from their key lines after the rest and stand last. A case that expects
    // an empty list still gets a save that has to be a whole property list.
    const std::vector<Case> cases = {
        {"as written", kHeader + port + baud + ticks + table + later + tail, false,
         portL + baudL + ticksL + tableL + laterL},
        // Damaged.
        {"a value's end tag removed", kHeader + port + baudLeftOpen + ticks + table + later + tail, true,
         portL + ticksL + tableL + laterL},
        {"a stray closing dict tag after Ticks", kHeader + port + baud + ticks + "\t</dict>\n" + table + later + tail,
         true, portL + baudL + ticksL + tableL + laterL},
        {"a stray tag inside one table, another table cut short",
         kHeader + port + strayInTable + ticks + later + otherTableCut, true, portL + ticksL + laterL},
        {"a value left open and a table with a stray tag", kHeader + port + baudLeftOpen + strayInTable + ticks + tail,
         true, portL + ticksL},
        // A node left open ends at the end tag of one further out.
        {"a table's row left open",
         kHeader + port + QByteArray(table).replace("145.000</string>\n\t\t\t</array>\n", "145.000</string>\n") + ticks
             + later + tail, true, portL + ticksL + laterL},
        {"a table's rows left open",
         kHeader + port + QByteArray(table).replace("\t\t</array>\n\t</dict>", "\t</dict>") + ticks + later + tail,
         true, portL + ticksL + laterL},
        {"a tag XML does not allow as a value", kHeader + port + "\t<key>Odd</key>\n\t<a/ />\n" + ticks + tail, true,
         portL + ticksL},
        {"a tag XML does not allow between entries", kHeader + port + "\t<a/ />\n" + ticks + tail, true,
         portL + ticksL},
        {"a key left open", kHeader + "\t<key>Baud\n\t<integer>10</integer>\n" + ticks + tail, true, ticksL},
        {"a value closed by another name", kHeader + port + "\t<key>Baud</key>\n\t<integer>10</string>\n" + ticks + tail,
         true, portL + ticksL},
        {"NULs after the end", kHeader + port + tail + QByteArray(4, '\0'), true, portL},
        {"random bytes", randomBytes(600, 7), true, {}},
        {"an array at the top",
         "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<array>\n\t<string>x</string>\n</array>\n</plist>\n", true,
         {}},
        {"an empty file", "", true, {}},
        // Whole, in the forms XML allows.
        {"no plist tags around the top dict", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dict>\n" + port + ticks
                                                  + "</dict>\n", false, portL + ticksL},
        {"an indented top dict", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n  <dict>\n" + port + "  </dict>\n"
                                     "</plist>\n", false, portL},
        {"all on one line", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PortName</key>"
                            "<string>ttyS0</string></dict></plist>", false, portL},
        {"a comment and blanks in the tags in front", "<plist version=\"1.0\" ><!-- c --><dict >\n" + port
                                                          + "</dict >\n</plist >\n", false, portL},
        {"an empty top dict", "<plist version=\"1.0\"><dict/></plist>\n", false, {}},
        {"blanks inside tags and CDATA", kHeader + "\t<key >PortName</key >\n\t<string ><![CDATA[tty<S0>&amp;]]>"
                                                   "</string >\n\t<key>On</key>\n\t<true />\n" + tail, false,
         {"/PortName string tty<S0>&amp;", "/On boolean true"}},
        {"a byte order mark", "\xef\xbb\xbf" + kHeader + port + tail, false, portL},
        // Tags XML does not match, and names plist readers do not know.
        {"tag names in capitals in front", "<PLIST version=\"1.0\">\n<Dict>\n" + port + "</DICT>\n</Plist>\n", true,
         portL},
        // Lines in front that a save cannot write again give way to the
        // usual ones; those XML does not allow are damage.
        {"a NUL in the DOCTYPE", QByteArray(kHeader).replace("PUBLIC", QByteArray("PUB\0LIC", 7)) + port + tail, true,
         portL},
        {"a declaration XML does not allow", "<?xml vershon=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n" + port
                                                 + tail, true, portL},
        {"a DOCTYPE name other readers refuse", QByteArray(kHeader).replace("plist PUBLIC", "pl\\st PUBLIC") + port + tail,
         true, portL},
        {"a character lost in the DOCTYPE", QByteArray(kHeader).replace("plist PUBLIC", "pl\xffst PUBLIC") + port + tail,
         true, portL},
        // Other readers tell a property list by its first characters.
        {"a comment first", "<!-- saved by hand -->\n<plist version=\"1.0\">\n<dict>\n" + port + tail, false, portL},
        // The encoding is the file's own; a save writes UTF-8.
        {"UTF-16, little-endian",
         utf16(QByteArray(kHeader).replace("UTF-8", "UTF-16") + port + "\t<key>Name</key>\n\t<string>caf\xc3\xa9 \xe2\x82\xac"
               "</string>\n" + tail, true), false, portL + QStringList{QString::fromUtf8("/Name string caf\xc3\xa9 \xe2\x82\xac")}},
        {"UTF-16, big-endian, without a declaration",
         utf16("<plist version=\"1.0\">\n<dict>\n" + port + "\t<key>Name</key>\n\t<string>\xe2\x82\xac</string>\n" + tail,
               false), false, portL + QStringList{QString::fromUtf8("/Name string \xe2\x82\xac")}},
        {"ISO-8859-1", QByteArray(kHeader).replace("UTF-8", "ISO-8859-1") + port
                           + "\t<key>Name</key>\n\t<string>caf\xe9</string>\n" + tail, false,
         portL + QStringList{QString::fromUtf8("/Name string caf\xc3\xa9")}},
        {"windows-1252", QByteArray(kHeader).replace("UTF-8", "windows-1252") + port
                             + "\t<key>Name</key>\n\t<string>\x80 caf\xe9</string>\n" + tail, false,
         portL + QStringList{QString::fromUtf8("/Name string \xe2\x82\xac caf\xc3\xa9")}},
        // A damaged file in another encoding is read on as one in UTF-8 is.
        {"UTF-16 with a value's end tag removed",
         utf16(QByteArray(kHeader).replace("UTF-8", "UTF-16") + port + baudLeftOpen + ticks
                   + "\t<key>Name</key>\n\t<string>\xe2\x82\xac</string>\n" + tail, true),
         true, portL + ticksL + QStringList{QString::fromUtf8("/Name string \xe2\x82\xac")}},
        {"ISO-8859-1 with a value's end tag removed",
         QByteArray(kHeader).replace("UTF-8", "ISO-8859-1") + port + baudLeftOpen
             + "\t<key>Name</key>\n\t<string>caf\xe9</string>\n" + tail,
         true, portL + QStringList{QString::fromUtf8("/Name string caf\xc3\xa9")}},
        {"a byte windows-1252 leaves out", QByteArray(kHeader).replace("UTF-8", "windows-1252") + port
                                               + "\t<key>Name</key>\n\t<string>\x81</string>\n" + ticks + tail,
         true, portL + ticksL},
        // UTF-16 without a mark or a declaration: expat tells it by its first
        // "<" and a zero byte, and so does the reader.
        {"UTF-16, little-endian, without a mark or a declaration",
         utf16(plainPlist + port + nameCafeEuro + linesRefs + tail, true).sliced(2), false,
         portL + cafeEuroL + linesRefsL},
        {"UTF-16, big-endian, without a mark or a declaration",
         utf16(plainPlist + port + nameCafeEuro + linesRefs + tail, false).sliced(2), false,
         portL + cafeEuroL + linesRefsL},
        {"UTF-16, little-endian, without a mark or a declaration, a value's end tag removed",
         utf16(plainPlist + port + baudLeftOpen + ticks + nameCafeEuro + tail, true).sliced(2), true,
         portL + ticksL + cafeEuroL},
        {"UTF-16, big-endian, without a mark or a declaration, a value's end tag removed",
         utf16(plainPlist + nameCafeEuro + port + baudLeftOpen + ticks + tail, false).sliced(2), true,
         cafeEuroL + portL + ticksL},
        // The declaration wins over a UTF-8 mark.
        {"a UTF-8 byte order mark and ISO-8859-1",
         "\xef\xbb\xbf" + QByteArray(kHeader).replace("UTF-8", "ISO-8859-1") + port + nameCafe + tail, false,
         portL + cafeL},
        {"a UTF-8 byte order mark and windows-1252",
         "\xef\xbb\xbf" + QByteArray(kHeader).replace("UTF-8", "windows-1252") + port
             + "\t<key>Name</key>\n\t<string>\x80 caf\xe9</string>\n" + tail,
         false, portL + QStringList{QString::fromUtf8("/Name string \xe2\x82\xac caf\xc3\xa9")}},
        // Every single-byte encoding Python's plistlib reads, read as it reads them.
        {"latin1", QByteArray(kHeader).replace("UTF-8", "latin1") + port + nameCafe + tail, false, portL + cafeL},
        {"ISO-8859-15", QByteArray(kHeader).replace("UTF-8", "ISO-8859-15") + port
                            + "\t<key>Name</key>\n\t<string>\xa4</string>\n" + tail,
         false, portL + QStringList{QString::fromUtf8("/Name string \xe2\x82\xac")}},
        {"KOI8-R", QByteArray(kHeader).replace("UTF-8", "KOI8-R") + port
                       + "\t<key>Name</key>\n\t<string>\xf0\xd2\xc9\xd7\xc5\xd4</string>\n" + tail,
         false, portL + privetL},
        {"windows-1251", QByteArray(kHeader).replace("UTF-8", "windows-1251") + port
                             + "\t<key>Name</key>\n\t<string>\xcf\xf0\xe8\xe2\xe5\xf2</string>\n" + tail,
         false, portL + privetL},
        {"mac-roman", QByteArray(kHeader).replace("UTF-8", "mac-roman") + port
                          + "\t<key>Name</key>\n\t<string>caf\x8e</string>\n" + tail,
         false, portL + cafeL},
        // A damaged file in another encoding is read again from its start in
        // UTF-8: the values before the damage are decoded once, as those after it.
        {"ISO-8859-1 with a value's end tag removed after a value in it",
         QByteArray(kHeader).replace("UTF-8", "ISO-8859-1") + nameCafe + port + baudLeftOpen + ticks + tail, true,
         cafeL + portL + ticksL},
        {"KOI8-R with a value's end tag removed between two values in it",
         QByteArray(kHeader).replace("UTF-8", "KOI8-R") + "\t<key>Before</key>\n\t<string>\xf0\xd2\xc9\xd7\xc5\xd4"
             "</string>\n" + port + baudLeftOpen + ticks + "\t<key>Name</key>\n\t<string>\xf0\xd2\xc9\xd7\xc5\xd4"
             "</string>\n" + tail,
         true, QStringList{QString::fromUtf8("/Before string \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82")}
                   + portL + ticksL + privetL},
        {"a UTF-8 byte order mark and windows-1252, a value's end tag removed",
         "\xef\xbb\xbf" + QByteArray(kHeader).replace("UTF-8", "windows-1252") + nameCafe + port + baudLeftOpen
             + ticks + tail,
         true, cafeL + portL + ticksL},
        // A multi-byte encoding other than UTF-8 and UTF-16 is damage, as
        // plistlib refuses it, and is read on in its own encoding.
        {"Shift_JIS", QByteArray(kHeader).replace("UTF-8", "Shift_JIS") + port
                          + "\t<key>Name</key>\n\t<string>\x93\xfa\x96\x7b</string>\n" + ticks + tail,
         true, portL + nihonL + ticksL},
        {"Shift_JIS with a value's end tag removed between two values in it",
         QByteArray(kHeader).replace("UTF-8", "Shift_JIS") + "\t<key>Before</key>\n\t<string>\x93\xfa\x96\x7b"
             "</string>\n" + port + baudLeftOpen + ticks + "\t<key>Name</key>\n\t<string>\x93\xfa\x96\x7b</string>\n"
             + tail,
         true, QStringList{QString::fromUtf8("/Before string \xe6\x97\xa5\xe6\x9c\xac")} + portL + ticksL + nihonL},
        // UTF-32, told by its first bytes, the same way.
        {"UTF-32, little-endian, with a value's end tag removed between two values in it",
         utf32(QByteArray(kHeader).replace("UTF-8", "UTF-32") + nameCafeEuro + port + baudLeftOpen + ticks
                   + "\t<key>Note</key>\n\t<string>\xf0\x9d\x84\x9e \xe6\x97\xa5\xe6\x9c\xac</string>\n" + tail,
               true),
         true, cafeEuroL + portL + ticksL
                   + QStringList{QString::fromUtf8("/Note string \xf0\x9d\x84\x9e \xe6\x97\xa5\xe6\x9c\xac")}},
        // UTF-8 under another name Python reads it by is whole; a save writes
        // the usual header lines, which every reader takes.
        {"UTF-8 declared as utf8", QByteArray(kHeader).replace("UTF-8", "utf8") + port + ticks + tail, false,
         portL + ticksL},
        // The encoding comes from the declaration though the top dict's line
        // is lost: the values before and after a damaged one in it.
        {"KOI8-R without the top dict's line",
         QByteArray(kHeader).replace("UTF-8", "KOI8-R").replace("<dict>\n", "")
             + "\t<key>Before</key>\n\t<string>\xf0\xd2\xc9\xd7\xc5\xd4</string>\n" + port + baudLeftOpen + ticks
             + "\t<key>Name</key>\n\t<string>\xf0\xd2\xc9\xd7\xc5\xd4</string>\n" + tail,
         true, QStringList{QString::fromUtf8("/Before string \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82")}
                   + portL + ticksL + privetL},
        // The rule for "&" holds when a damaged file is read again in UTF-8.
        {"ISO-8859-1 with a raw ampersand, a value's end tag removed",
         QByteArray(kHeader).replace("UTF-8", "ISO-8859-1") + "\t<key>Name</key>\n\t<string>caf\xe9 R&D</string>\n"
             + port + baudLeftOpen + ticks + tail,
         true, QStringList{QString::fromUtf8("/Name string caf\xc3\xa9 R&D")} + portL + ticksL},
        // Entities: plist readers declare none and know none but XML's own.
        {"an entity declared and used",
         QByteArray(kHeader).replace("PropertyList-1.0.dtd\">", "PropertyList-1.0.dtd\" [ <!ENTITY port \"ttyS7\"> ]>")
             + "\t<key>PortName</key>\n\t<string>&port;</string>\n" + ticks + tail,
         true, ticksL},
        {"an entity declared and not used",
         QByteArray(kHeader).replace("PropertyList-1.0.dtd\">", "PropertyList-1.0.dtd\" [ <!ENTITY port \"ttyS7\"> ]>")
             + port + ticks + tail,
         true, portL + ticksL},
        {"an entity nothing declared", kHeader + "\t<key>Name</key>\n\t<string>a&nbsp;b</string>\n" + ticks + tail,
         true, ticksL},
        {"an entity nothing declared, in a file without a DOCTYPE",
         "<plist version=\"1.0\">\n<dict>\n\t<key>Name</key>\n\t<string>a&nbsp;b</string>\n" + ticks + tail, true,
         ticksL},
        // A raw "&" of an earlier version leaves every reference as XML reads it.
        {"a raw ampersand beside references",
         kHeader + "\t<key>A</key>\n\t<string>R&D</string>\n\t<key>B</key>\n\t<string>&lt;x&gt; &amp; y&#10;z"
                   "&#x41;</string>\n" + tail, false, {"/A string R&D", "/B string <x> & y\nzA"}},
        {"an attribute name XML does not allow in the plist tag",
         QByteArray(kHeader).replace("<plist version", "<plist }ersion") + port + tail, true, portL},
        // Indented with blanks: after damage, reading goes on at the key lines
        // indented as the first one.
        {"indented with blanks, a value's end tag removed",
         QByteArray(kHeader + port + baudLeftOpen + ticks + table + later + tail).replace("\t", "  "), true,
         portL + ticksL + tableL + laterL},
        // After damage, reading goes on only where XML reads a key: a key
        // line inside a comment, an instruction or a CDATA section is none.
        {"an old value commented out after damage",
         kHeader + portCut + "\t<!--\n\t<key>Baud</key>\n\t<integer>1200</integer>\n\t-->\n" + baud + ticks + table
             + later + tail, true, baudL + ticksL + tableL + laterL},
        {"an old value in an instruction after damage",
         kHeader + portCut + "\t<?old\n\t<key>Baud</key>\n\t<integer>1200</integer>\n\t?>\n" + baud + ticks + tail,
         true, baudL + ticksL},
        {"a CDATA section closing inside a damaged entry",
         kHeader + port + "\t<key>Note</key>\n\t<string>a\x01<![CDATA[\n\t<key>Baud</key>\n\t<integer>1200</integer>\n"
                          "]]></string>\n" + baud + ticks + tail,
         true, portL + baudL + ticksL},
        // A comment that never closes hides nothing after it.
        {"a comment left open after damage", kHeader + portCut + "\t<!-- old\n" + baud + ticks + tail, true,
         baudL + ticksL},
        // The file's own indentation of its top-level keys, whatever it is.
        {"top-level keys at the line start, a value's end tag removed",
         unindented(kHeader + port + baudLeftOpen + ticks + table + later + tail), true,
         portL + ticksL + tableL + laterL},
        {"top-level keys at the line start, a table's start tag lost",
         unindented(kHeader + port + baud + QByteArray(table).replace("\t<dict>\n", "") + ticks + later + tail), true,
         portL + baudL + ticksL + laterL},
        // A memory bank: the table's keys are never read as top-level ones.
        {"the first key damaged in its name, the table's key three tabs in",
         kHeader + "\t<kEy>Application</key>\n\t<string>QUEndix746</string>\n"
             + QByteArray(table).replace("\t<key>ListMem.0", "\t\t\t<key>ListMem.0") + tail,
         true, {}},
        // A table whose keys stand as its own key does: reading on never
        // starts inside it, and goes on after it.
        {"no indentation at all, a value's end tag removed",
         QByteArray(kHeader + port + baudLeftOpen + ticks + table + later + tail).replace("\t", ""), true,
         portL + ticksL + tableL + laterL},
        // No single line decides where the top-level keys stand: most of
        // them do. An entry read whole before the first damage stands
        // whatever its indentation.
        {"the first key line a tab deeper, a value's end tag removed far below",
         kHeader + "\t" + port + baud + ticks + table + agcLeftOpen + sharp + tail, true,
         portL + baudL + ticksL + tableL + sharpL},
        {"the first key line a blank deeper, a value's end tag removed far below",
         kHeader + " " + port + baud + ticks + table + agcLeftOpen + sharp + tail, true,
         portL + baudL + ticksL + tableL + sharpL},
        {"an entry indented with four blanks in a tab file, a value's end tag removed far below",
         kHeader + QByteArray(port).replace("\t", "    ") + baud + ticks + table + agcLeftOpen + sharp + tail, true,
         portL + baudL + ticksL + tableL + sharpL},
        {"a stray key line in front of the top dict",
         QByteArray(kHeader).replace("<dict>\n", "<key>Baud</key>\n<dict>\n") + port + baud + ticks + table + later
             + tail, true, portL + baudL + ticksL + tableL + laterL},
        {"a stray key line in front of the top dict, top-level keys at the line start",
         unindented(QByteArray(kHeader).replace("<dict>\n", "<key>Baud</key>\n<dict>\n") + port + baud + ticks
                    + table + later + tail), true, portL + baudL + ticksL + tableL + laterL},
        {"a stray key line first in the top dict",
         kHeader + "<key>Baud</key>\n" + port + baud + ticks + table + later + tail, true,
         portL + baudL + ticksL + tableL + laterL},
        {"a stray key line first in the top dict, top-level keys at the line start",
         unindented(kHeader + "\t<key>Baud</key>\n" + port + baud + ticks + table + later + tail), true,
         portL + baudL + ticksL + tableL + laterL},
        {"a stray key line two tabs in first in the top dict",
         kHeader + "\t\t<key>Baud</key>\n" + port + baud + ticks + table + later + tail, true,
         portL + baudL + ticksL + tableL + laterL},
        {"the first table's key line lost", kHeader + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + port
                                                + baud + ticks + later + tail,
         true, portL + baudL + ticksL + laterL},
        {"a comment left open first in the top dict, holding a key line three tabs in",
         kHeader + "\t<!-- old\n\t\t\t<key>Baud</key>\n\t\t\t<integer>1200</integer>\n" + port + baud + ticks + table
             + later + tail,
         true, portL + baudL + ticksL + tableL + laterL},
        {"keys at the line start, their values a tab in, a value's end tag removed",
         QByteArray(kHeader + port + baudLeftOpen + ticks + table + later + tail).replace("\n\t<key>", "\n<key>"), true,
         portL + ticksL + tableL + laterL},
        {"the first key on the top dict's line, a value's end tag removed",
         QByteArray(kHeader).replace("<dict>\n", "<dict>") + port.mid(1) + baudLeftOpen + ticks + table + later + tail,
         true, portL + ticksL + tableL + laterL},
        {"an array's end tag after an element on its line, after damage",
         kHeader + port + baudLeftOpen + "\t<key>L</key>\n\t<array>\n\t\t<string>a</string></array>\n" + ticks
             + tail, true, portL + QStringList{"/L array", "/L/0 string a"} + ticksL},
        // Past the damage a key line deeper than the top-level ones may be
        // a table's: never a top-level entry, its value on its line too.
        {"a key line deeper than the top-level ones, its value on its line, after damage",
         kHeader + port + baudLeftOpen + ticks + "\t\t<key>default</key><string>1</string>\n" + later + tail, true,
         portL + ticksL + laterL},
        // Whether a key line lies inside a table is told table by table.
        {"a table not showing its levels beside one that does, a value's end tag removed before it",
         kHeader + port + baudLeftOpen + flatTable + ticks + table + later + tail, true,
         portL + flatTableL + ticksL + tableL + laterL},
        {"a table not showing its levels, damaged inside",
         kHeader + port + baud + QByteArray(flatTable).replace("<string>7</string>", "<string>7</strin>") + ticks + table
             + later + tail, true, portL + baudL + ticksL + tableL + laterL},
        // A container of no key that holds a table written flat, as its rows
        // are, is a table written flat that lost its key line: nothing it
        // holds is a top-level entry.
        {"a table not showing its levels without its key line, a value's end tag removed before it",
         kHeader + port + baudLeftOpen + QByteArray(flatTable).replace("\t<key>ListVFO.0</key>\n", "") + ticks + table
             + later + tail,
         true, portL + ticksL + tableL + laterL},
        {"a table not showing its levels whose rows show theirs, a row's start tag lost",
         kHeader + port + baud + QByteArray(flatTableRows).replace("\t\t<array>\n\t\t\t<string>2", "\t\t\t<string>2")
             + ticks + table + later + tail,
         true, portL + baudL + ticksL + tableL + laterL},
        {"a table not showing its levels whose rows show theirs, its rows' end tag lost",
         kHeader + port + baud + QByteArray(flatTableRows).replace("\t</array>\n\t</dict>", "\t</dict>") + ticks + table
             + later + tail,
         true, portL + baudL + ticksL + tableL + laterL},
        {"a table not showing its levels, its rows' last two end tags lost",
         kHeader + port + baud + QByteArray(flatTable).replace("\t</array>\n\t</array>\n\t</dict>", "\t</dict>") + ticks
             + table + later + tail,
         true, portL + baudL + ticksL + tableL + laterL},
        {"a table on one line and an empty one, a value's end tag removed before them",
         kHeader + port + baudLeftOpen + "\t<key>One</key>\n\t<dict><key>a</key><string>x</string></dict>\n"
             + "\t<key>Empty</key>\n\t<dict>\n\t</dict>\n" + ticks + later + tail,
         true, portL + QStringList{"/One dict", "/One/a string x", "/Empty dict"} + ticksL + laterL},
        // A dict's start tag that closes itself: the keys of its table are
        // never top-level entries.
        {"a table's start tag closing itself",
         kHeader + port + QByteArray(table).replace("\t<dict>\n", "\t<dict/>\n") + ticks + later + tail, true,
         portL + QStringList{"/ListMem.0 dict"} + ticksL + laterL},
        // Too deep a value costs its own entry.
        {"a value nested deeper than the reader goes",
         kHeader + port + "\t<key>Deep</key>\n" + QByteArray(300 * 8, 'x').replace("xxxxxxxx", "<array>\n")
             + QByteArray(300 * 9, 'x').replace("xxxxxxxxx", "</array>\n") + baud + tail,
         true, portL + baudL},
        {"tables without their end tags, deeper than the reader goes", kHeader + openTables + tail, true,
         untouchedL},
        // The last top-level entry left out: a key and a value changed places.
        {"the last two keys before their values",
         kHeader + port + "\t<key>A</key>\n\t<key>B</key>\n\t<string>x</string>\n\t<string>y</string>\n" + tail, true,
         portL},
        {"a top plist tag in capitals", QByteArray(kHeader).replace("<plist version", "<PLIST version") + port
                                            + "</dict>\n</PLIST>\n", true, portL},
        // An encoding XML readers do not know is damage, read on in it where
        // the C library knows it ("+" begins a run of base64 in UTF-7, "+-"
        // is "+"), else as far as it is ASCII.
        {"an encoding the save does not write",
         "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>Sum</key>\n"
         "\t<string>1+-1 Gr+APwA3w-e</string>\n" + tail,
         true, {QString::fromUtf8("/Sum string 1+1 Gr\xc3\xbc\xc3\x9f" "e")}},
        {"an encoding nobody knows",
         "<?xml version=\"1.0\" encoding=\"x-no-such-encoding\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>Sum</key>\n\t<string>1+1</string>\n" + tail, true, {"/Sum string 1+1"}},
        // The DOCTYPE ends as XML ends it, past its quoted literals and its
        // internal subset: a key line inside it is none, and markup quoted
        // in it opens nothing, whatever "]", ">" or "-->" comes later.
        {"a system identifier holding \"?[x\", a damaged entry below",
         QByteArray(kHeader).replace(".dtd\">", ".dtd?[x\">") + portCut + baud + ticks + table + later + notes + tail,
         true, baudL + ticksL + tableL + laterL + notesL},
        {"a system identifier holding \"a>b<!--c\", a damaged entry below",
         QByteArray(kHeader).replace(".dtd\">", ".dtd?a>b<!--c\">") + portCut + baud + ticks + table + later + notes
             + tail,
         true, baudL + ticksL + tableL + laterL + notesL},
        {"an old value in an entity literal of the internal subset",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist [ <!ENTITY old \"[was] ->\n\t<key>Baud</key>\n"
         "\t<integer>1200</integer>\n\"> ]>\n<plist version=\"1.0\">\n<dict>\n" + port + ticks + baud + table
             + later + notes + tail,
         true, portL + ticksL + baudL + tableL + laterL + notesL},
        // A damaged or stray line costs at most the entry it stands in: a
        // start tag whose end never comes hides nothing after it.
        {"a boolean's tag with a bit flipped, before a top-level key line",
         kHeader + port + baud + "\t<key>On</key>\n\t<true.>\n" + ticks + table + later + tail, true,
         portL + baudL + ticksL + tableL + laterL},
        {"a string's line reduced to its start tag, a letter lost",
         kHeader + port + baud + "\t<key>Name</key>\n\t<strin>\n" + ticks + table + later + tail, true,
         portL + baudL + ticksL + tableL + laterL},
        {"a stray dict line between a key and its value",
         kHeader + port + QByteArray(baud).replace("</key>\n", "</key>\n\t<dict>\n") + ticks + table + later + tail,
         true, portL + ticksL + tableL + laterL},
        {"a stray array line at the line start between a key and its value",
         kHeader + port + QByteArray(baud).replace("</key>\n", "</key>\n<array>\n") + ticks + table + later + tail,
         true, portL + ticksL + tableL + laterL},
        {"a stray key line and a dict line between entries",
         kHeader + port + baud + "<key>X</key>\n\t<dict>\n" + ticks + table + later + tail, true,
         portL + baudL + ticksL + tableL + laterL},
        {"a table's rows and end tag deleted",
         kHeader + port + baud + ticks + table.first(table.indexOf("\t\t<key>default")) + later + tail, true,
         portL + baudL + ticksL + laterL},
        // Where the top dict begins and what is a table is not told by a
        // key line in front of it.
        {"the top dict's line and the first key line swapped",
         QByteArray(kHeader).replace("<dict>\n", "\t<key>PortName</key>\n<dict>\n") + "\t<string>ttyS0</string>\n"
             + baud + ticks + table + later + tail,
         true, baudL + ticksL + tableL + laterL},
        {"a stray key line in front of the top dict, an end tag too many between entries",
         QByteArray(kHeader).replace("<dict>\n", "<key>X</key>\n<dict>\n") + port + baud + "</dict>\n" + ticks + table
             + later + tail,
         true, portL + baudL + ticksL + tableL + laterL},
        {"a stray key line in front of the top dict of two entries, an end tag too many between them",
         QByteArray(kHeader).replace("<dict>\n", "<key>X</key>\n<dict>\n") + port + "</dict>\n" + table + tail, true,
         portL + tableL},
        // No stray line outvotes the entries, in a file of two of them too.
        {"six stray key lines two tabs in, between five entries",
         kHeader + "\t\t<key>X</key>\n" + port + "\t\t<key>X</key>\n" + baud + "\t\t<key>X</key>\n" + ticks
             + "\t\t<key>X</key>\n" + later.first(later.indexOf("\t<key>Sharp")) + "\t\t<key>X</key>\n" + sharp
             + "\t\t<key>X</key>\n" + tail,
         true, portL + baudL + ticksL + laterL},
        {"two stray key lines in front of the top dict of two entries",
         QByteArray(kHeader).replace("<dict>\n", "<key>X</key>\n<key>Y</key>\n<dict>\n") + port + table + tail, true,
         portL + tableL},
        {"a stray value at the line start after the first key of two entries",
         kHeader + QByteArray(port).replace("</key>\n", "</key>\n<true/>\n") + table + tail, true, tableL},
        {"a stray value two tabs in after a key",
         kHeader + port + QByteArray(baud).replace("</key>\n", "</key>\n\t\t<false/>\n") + ticks + table + later
             + tail,
         true, portL + ticksL + tableL + laterL},
        {"old values in a comment left open, more of them than the entries after it",
         kHeader + port + "\t\t<!--\n\t\t<key>old0</key>\n\t\t<integer>0</integer>\n\t\t<key>old1</key>\n"
             "\t\t<integer>1</integer>\n\t\t<key>old2</key>\n\t\t<integer>2</integer>\n" + baud + ticks + tail,
         true, portL + baudL + ticksL},
        // A stray end tag ends no table and no top dict.
        {"a stray plist end tag before the first key, a table not showing its levels",
         kHeader + "</plist>\n" + port + baud + flatTable + ticks + table + later + tail, true,
         portL + baudL + flatTableL + ticksL + tableL + laterL},
        {"an end tag of another name inside a table not showing its levels",
         kHeader + port + baud + QByteArray(flatTable).replace("\t<key>elements", "\t</foo>\n\t<key>elements") + ticks
             + table + later + tail,
         true, portL + baudL + ticksL + tableL + laterL},
        // Where its end never comes, a table's keys cannot be told from
        // top-level ones: those are kept, and its own at the top.
        {"a table not showing its levels without its end tag",
         kHeader + port + baud + QByteArray(flatTable).replace("\t</array>\n\t</dict>\n", "\t</array>\n") + ticks
             + table + later + tail,
         true,
         portL + baudL + QStringList{"/default string 7", "/elements array", "/elements/0 array", "/elements/0/0 string 1"}
             + ticksL + tableL + laterL},
        {"a key after a key without its value, not first on its line, after damage",
         kHeader + port + baudLeftOpen + "\t<key>C</key><key>D</key>\n\t<string>x</string>\n" + ticks + table + later
             + tail,
         true, portL + ticksL + tableL + laterL},
        // Read again in UTF-8, where each "\xe9" takes two bytes: the layout
        // found in the first reading, of the bytes, holds no more.
        {"ISO-8859-1, damage before a table not showing its levels",
         QByteArray(kHeader).replace("UTF-8", "ISO-8859-1") + "\t<key>Name</key>\n\t<string>" + QByteArray(30, '\xe9')
             + "</string>\n\t<key>Odd</key>\n\t<foo/>\n" + port + ticks + baudLeftOpen + flatTable + later + tail,
         true,
         QStringList{"/Name string " + QString(30, QChar(0xe9))} + portL + ticksL + flatTableL + laterL},
        // Two values after one key: where both are the same, it is known.
        {"a stray value at the line start after a key, alike its value",
         kHeader + port + baud + ticks + table + QByteArray(later).replace("Sharp.1</key>\n", "Sharp.1</key>\n<true/>\n")
             + tail,
         true, portL + baudL + ticksL + tableL + laterL},
        // An element that holds entries and belongs to no key holds none of
        // them: they are read again from their key lines, after the rest.
        {"a stray element of another name around entries",
         kHeader + port + "\t\t<foo>\n" + baud + ticks + "\t\t</foo>\n" + table + later + tail, true,
         portL + tableL + laterL + baudL + ticksL},
        {"a stray dict line in front of the plist line",
         QByteArray(kHeader).replace("<plist version", "\t\t<dict>\n<plist version") + port + baud + ticks + table + later
             + tail,
         true, portL + baudL + ticksL + tableL + laterL},
        // A table whose end tag came early: its keys after it are no
        // top-level entries.
        {"an end tag too many at a table's first key",
         kHeader + port + QByteArray(table).replace("\t\t<key>default", "</dict>\n\t\t<key>default") + tail, true,
         portL},
        // Other layouts: keys at the line start, or no indentation at all.
        {"keys at the line start, a stray dict line at the line start between entries",
         QByteArray(kHeader + port + "<dict>\n" + baud + ticks + table + later + tail).replace("\n\t<key>", "\n<key>"),
         true, portL + baudL + ticksL + tableL + laterL},
        {"keys at the line start, a stray element line between a key and its value",
         QByteArray(kHeader + QByteArray(port).replace("</key>\n", "</key>\n\t<foo>\n") + baud + ticks + table + later
                    + tail)
             .replace("\n\t<key>", "\n<key>"),
         true, baudL + ticksL + tableL + laterL},
        {"keys at the line start, a value at the line start, a value's end tag removed before it",
         QByteArray(kHeader + port + baudLeftOpen + ticks + later + tail)
             .replace("\n\t<key>", "\n<key>")
             .replace("\t<integer>3", "<integer>3"),
         true, portL + ticksL + laterL},
        {"no indentation, a key line a tab in, a value's end tag removed before it",
         QByteArray(kHeader + port + baudLeftOpen + ticks + later + tail).replace("\t", "").replace("<key>Ticks", "\t<key>Ticks"),
         true, portL + ticksL + laterL},
        {"no indentation, a stray plist end tag after a table, a value's end tag removed before it",
         QByteArray(kHeader + port + baudLeftOpen + flatTable + ticks + later + tail)
             .replace("\t", "")
             .replace("</dict>\n<key>Ticks", "</dict>\n\t\t</plist>\n<key>Ticks"),
         true, portL + flatTableL + ticksL + laterL},
        {"a table's start tag a blank in, the DOCTYPE damaged",
         QByteArray(kHeader).replace("plist PUBLIC", "plist!PUBLIC") + port + QByteArray(table).replace("\t<dict>\n", " <dict>\n")
             + later + tail,
         true, portL + laterL},
        // A stray start tag and a stray end tag of its name further down
        // make no table of what stands between them.
        {"a stray element line between a key and its value, its end tag further down",
         kHeader + port + QByteArray(baud).replace("</key>\n", "</key>\n\t<foo>\n") + ticks + "\t</foo>\n" + table
             + later + tail,
         true, portL + tableL + laterL + ticksL},
        {"a stray array line between a key and its value, an array end tag further down",
         kHeader + port + QByteArray(baud).replace("</key>\n", "</key>\n\t<array>\n") + ticks + "\t</array>\n" + table
             + later + tail,
         true, portL + tableL + laterL + ticksL},
        {"a stray dict line before an entry, a stray value inside a table's rows",
         kHeader + port + "\t<dict>\n" + baud + ticks
             + QByteArray(table).replace("\t\t\t</array>\n", "\t\t\t</array>\n\t<dict/>\n") + later + tail,
         true, portL + baudL + ticksL + tableL + QStringList{"/ListMem.0/elements/1 dict"} + laterL},
        // Hand edits and a second slip: never less than an earlier version kept.
        {"the top dict's line moved into a table row",
         QByteArray(kHeader).replace("<dict>\n", "") + port + baud + ticks
             + QByteArray(table).replace("\t\t\t\t<string>1</string>\n", "\t\t\t\t<string>1</string>\n<dict>\n") + later
             + tail,
         true, portL + baudL + ticksL + laterL},
        {"the top dict's line moved into the first entry, a table, its end tag lost",
         QByteArray(kHeader).replace("<dict>\n", "")
             + QByteArray(table)
                   .replace("\t\t<key>elements</key>\n", "\t\t<key>elements</key>\n<dict>\n")
                   .replace("\t</dict>\n", "")
             + ticks + later + tail,
         true, ticksL + laterL},
        {"the top dict's line moved into the first entry, a table, its start tag lost",
         QByteArray(kHeader).replace("<dict>\n", "")
             + QByteArray(table)
                   .replace("\t\t<key>elements</key>\n", "\t\t<key>elements</key>\n<dict>\n")
                   .replace("\t<dict>\n", "")
             + ticks + tail,
         true, ticksL},
        {"the top dict's line moved down between the first entry's key line and its table, the table's end tag lost",
         QByteArray(kHeader).replace("<dict>\n", "")
             + QByteArray(table)
                   .replace("\t<key>ListMem.0</key>\n", "\t<key>ListMem.0</key>\n<dict>\n")
                   .replace("\t</dict>\n", "")
             + ticks + tail,
         true, ticksL},
        {"the top dict's line moved into a table's rows, the table's key line lost",
         QByteArray(kHeader).replace("<dict>\n", "") + port
             + QByteArray(table)
                   .replace("\t<key>ListMem.0</key>\n", "")
                   .replace("\t\t<array>\n\t\t\t<array>", "\t\t<array>\n<dict>\n\t\t\t<array>")
             + ticks + later + tail,
         true, portL + ticksL + laterL},
        // The moved line closes with the rows it stands in: it adds no level
        // to the entries after them. What the table held, without its key,
        // is read from its key lines.
        {"the top dict's line moved into the first table's rows, the table's key line lost",
         QByteArray(kHeader).replace("<dict>\n", "")
             + QByteArray(table)
                   .replace("\t<key>ListMem.0</key>\n", "")
                   .replace("\t\t<array>\n\t\t\t<array>", "\t\t<array>\n<dict>\n\t\t\t<array>")
             + ticks + later + tail,
         true, ticksL + laterL},
        {"a value at the line start, the next key's tag damaged in its letter case",
         kHeader + port + "\t<key>Baud</key>\n<integer>10</integer>\n\t<keY>Ticks</key>\n\t<integer>3</integer>\n" + table
             + later + tail,
         true, portL + baudL + tableL + laterL},
        {"a memory bank: a stray key line in front of the top dict, a stray end tag after the first key line",
         QByteArray(kHeader).replace("<dict>\n", "<key>X</key>\n<dict>\n")
             + QByteArray(application).replace("</key>\n", "</key>\n</string>\n") + table + tail,
         true, tableL},
        {"a memory bank: three stray key lines",
         kHeader + "<key>X</key>\n" + application + "<key>Y</key>\n\t<key>Z</key>\n" + table + tail, true,
         applicationL + tableL},
        {"a memory bank: the first key line a tab deeper, an instruction left open in front of the table",
         kHeader + "\t" + application + "<?old\n" + table + tail, true, applicationL + tableL},
        {"the top dict's line and a table's key line lost, an instruction left open inside the table",
         QByteArray(kHeader).replace("<dict>\n", "")
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "").replace("\t\t\t<array>", "<?old\n\t\t\t<array>")
             + ticks + later + tail,
         true, QStringList{"/default string 1"} + ticksL + laterL},
        {"a memory bank: the first key tag damaged, the table's key line two tabs deeper",
         kHeader + QByteArray(application).replace("<key>", "<kex>") + "\t\t" + table + tail, true, tableL},
        {"a memory bank: the first key line lost, the table's key line two tabs deeper",
         kHeader + "\t<string>QUEndix746</string>\n\t\t" + table + tail, true, tableL},
        {"a table not showing its levels, a key line inside it a tab deeper, after damage",
         kHeader + port + baudLeftOpen
             + "\t<key>T</key>\n\t<dict>\n\t<key>p</key>\n\t<string>1</string>\n\t\t<key>q</key>\n\t<string>2</string>\n"
               "\t<key>r</key>\n\t<string>3</string>\n\t</dict>\n"
             + ticks + tail,
         true, portL + QStringList{"/T dict", "/T/p string 1", "/T/q string 2", "/T/r string 3"} + ticksL},
        {"a key line twice, a stray value two tabs in between",
         kHeader + port + "\t<key>CheckXon</key>\n\t\t<string>x</string>\n\t<key>CheckXon</key>\n\t<false/>\n" + ticks
             + tail,
         true, portL + QStringList{"/CheckXon boolean false"} + ticksL},
        // Blanks where the others have a tab stand no deeper than they do.
        {"two key lines indented with blanks where the others have a tab, after damage",
         kHeader + port + baudLeftOpen + ticks + QByteArray(later).replace("\t<key>", "    <key>") + table + tail, true,
         portL + ticksL + laterL + tableL},
        // A table left out leaves its keys out where the indentation tells them.
        {"a table not showing its levels, its start tag damaged in its name",
         kHeader + port + QByteArray(flatTable).replace("\t<dict>", "\t<dicx>") + ticks + tail, true, portL + ticksL},
        {"a table not showing its levels, its end tag damaged in its name",
         kHeader + port + QByteArray(flatTable).replace("\t</dict>", "\t</dzct>") + ticks + tail, true, portL + ticksL},
        {"a table not showing its levels, a stray end tag of another name in its rows",
         kHeader + port + QByteArray(flatTable).replace("\t<key>elements", "\t</foo>\n\t<key>elements") + ticks + tail,
         true, portL + ticksL},
        {"a table's value lines moved a level out, after damage",
         kHeader + port + baudLeftOpen + QByteArray(table).replace("\n\t", "\n")
             + ticks + tail,
         true, portL + ticksL},
        {"a table one level out, damaged inside, after damage",
         kHeader + portCut + baud + "<key>ListMem.0</key>\n<dict>\n\t<key>default</key>\n\t<string>1</strin>\n"
             "\t<key>elements</key>\n\t<array>\n\t\t<array>\n\t\t\t<string>1</string>\n\t\t</array>\n\t</array>\n</dict>\n"
             + ticks + tail,
         true, baudL + ticksL},
        // With no indentation, a table that lost its end tag ends with its
        // rows where entries follow; a memory bank's last one stands.
        {"no indentation at all, a table's end tag lost",
         QByteArray(kHeader + port + baud + table + ticks + later + tail).replace("\t", "").replace("</array>\n</dict>\n<key>Ticks", "</array>\n<key>Ticks"),
         true, portL + baudL + ticksL + laterL},
        {"no indentation at all, a table's end tag lost and a stray dict end tag past the plist end tag",
         QByteArray(kHeader + port + baud + table + ticks + later + tail + "</dict>\n").replace("\t", "").replace("</array>\n</dict>\n<key>Ticks", "</array>\n<key>Ticks"),
         true, portL + baudL + ticksL + laterL},
        // Half the entries moved to another indentation: no level tells
        // which half the top-level one is, and past damage both stand.
        {"half the entries at the line start, the first of them damaged, the others a tab in after them",
         kHeader + unindented("\n" + agcLeftOpen + sharp + table).mid(1) + port + baud + ticks + tail, true,
         sharpL + tableL + portL + baudL + ticksL},
        {"half the entries at the line start, the first damaged; among the others a key lost its value, one stands deeper",
         kHeader + unindented("\n" + agcLeftOpen + sharp + table).mid(1) + port + "\t<key>CheckXon</key>\n"
             + QByteArray(application).replace("\t", "\t\t\t") + ticks + baud + tail,
         true, sharpL + tableL + portL + applicationL + ticksL + baudL},
        {"half the key lines at the line start, their values a tab in, a table's among them, the first damaged",
         kHeader + QByteArray(agcLeftOpen + sharp + table).replace("\t<key>AGC", "<key>AGC").replace("\t<key>Sharp", "<key>Sharp")
             .replace("\t<key>ListMem", "<key>ListMem") + portCut + baud + ticks + tail,
         true, sharpL + tableL + baudL + ticksL},
        {"half the entries at the line start, the first damaged, the last lost its value; a deeper one first of the others",
         kHeader + unindented("\n" + agcLeftOpen + sharp + table).mid(1) + "<key>CheckXon</key>\n"
             + QByteArray(application).replace("\t", "\t\t\t") + port + baud + ticks + tail,
         true, sharpL + tableL + applicationL + portL + baudL + ticksL},
        {"four entries moved a tab deeper, three a tab in after them, the first of those damaged",
         kHeader + QByteArray("\n" + table + application + later).replace("\n\t", "\n\t\t").mid(1) + portCut + baud
             + ticks + tail,
         true, tableL + applicationL + laterL + baudL + ticksL},
        {"no indentation at all, the first entry a table whose key line is lost",
         QByteArray(kHeader + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + ticks + later + tail)
             .replace("\t", ""),
         true, ticksL + laterL},
        // The table whose start tag is lost shows its keys as top-level
        // ones: no line tells them apart.
        {"no indentation at all, the top dict's line moved down into the second entry, a later table's start tag lost",
         noIndentNoTopLine(port + QByteArray(ticks).replace("\t<integer>", "<dict>\n<integer>")
             + baud + later + QByteArray(table).replace("\t<dict>\n", "") + tail),
         true,
         portL + baudL + laterL
             + QStringList{"/default string 1", "/elements array", "/elements/0 array", "/elements/0/0 string 1",
                           "/elements/0/1 string 145.000"}},
        {"no indentation at all, the top dict's line repeated and its end tag moved up before the last entry",
         QByteArray(kHeader + "<dict>\n" + port + baud + table + "</dict>\n" + ticks + "</plist>\n").replace("\t", ""),
         true, ticksL + portL + baudL + tableL},  // read again from their key lines, after the last
        {"no indentation at all, the first entry a table whose key line is lost, the top dict's end tag inside a declaration",
         QByteArray(kHeader + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + ticks + later + "<!DOCTYPE x\n"
                    + tail)
             .replace("\t", ""),
         true, ticksL + laterL},
        {"no indentation at all, the top dict's line moved after the first entry's key line, a table's",
         noIndentNoTopLine(table.first(table.indexOf('\n') + 1) + "<dict>\n"
             + table.mid(table.indexOf('\n') + 1) + ticks + later + tail),
         true, ticksL + laterL},
        {"no indentation at all, a table's start tag damaged in its name",
         noIndentTable("\t<dict>", "\t<zict>"),
         true, portL + ticksL + laterL},
        {"no indentation at all, a table's key line lost and a stray value line in its place",
         noIndentTable("\t<key>ListMem.0</key>\n", "<string>x</string>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, the first table's key line lost and a stray value line in its place",
         QByteArray(kHeader + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "<string>x</string>\n") + ticks
                    + later + tail)
             .replace("\t", ""),
         true, ticksL + laterL},
        {"no indentation at all, a table's key line lost, a stray key end tag after a key line in it",
         noIndentTable("\t<key>ListMem.0</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string>1</string>\n"
                       "\t\t<key>elements</key>\n",
                       "\t<dict>\n\t\t<key>default</key>\n\t\t<string>1</string>\n\t\t<key>elements</key>\n</key>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, the top dict's line moved to the end, a table's end tag lost, a stray key end tag in it",
         noIndentNoTopLine(port + baud
             + QByteArray(tableEndLost).replace("<key>elements</key>\n", "<key>elements</key>\n</key>\n") + later
             + "</dict>\n<dict>\n</plist>\n"),
         true, portL + baudL + laterL},
        {"no indentation at all, a table's key line lost and its start tag indented",
         noIndentTable("\t<key>ListMem.0</key>\n\t<dict>\n", "    <dict>\n"), true, portL + ticksL + laterL},
        {"no indentation at all, the first table's key line turned into a stray end tag",
         QByteArray(kHeader + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "</plist>\n") + ticks + later + tail)
             .replace("\t", ""),
         true, ticksL + laterL},
        {"no indentation at all, a table's start tag indented, its key's end tag damaged",
         noIndentTable("\t<key>ListMem.0</key>\n\t<dict>\n", "\t<key>ListMem.0</keY>\n    <dict>\n"), true,
         portL + ticksL + laterL},
        {"no indentation at all, a table's key line lost and its first key line indented",
         noIndentTable("\t<key>ListMem.0</key>\n\t<dict>\n\t\t<key>default</key>", "\t<dict>\n    <key>default</key>"),
         true, portL + ticksL + laterL},
        {"no indentation at all, the top dict's line moved down behind a comment left open, the first key line after it indented",
         noIndentNoTopLine(port + "<!--\n<dict>\n    <key>Ticks</key>\n<integer>3</integer>\n"
             + table + later + tail),
         true, portL + ticksL + tableL + laterL},
        {"no indentation at all, a table's end tag damaged in its name",
         noIndentTable("\t</dict>", "\t</dixt>"),
         true, portL + ticksL + laterL},
        {"no indentation at all, a memory bank's table's end tag lost",
         QByteArray(kHeader + application + table + tail).replace("\t", "").replace("</array>\n</dict>\n</dict>", "</array>\n</dict>"),
         true, applicationL + tableL},
        {"the top dict's line moved after a table, in a file of two entries",
         QByteArray(kHeader).replace("<dict>\n", "") + table + "<dict>\n" + ticks + tail, true, tableL + ticksL},
        {"the top dict's line moved between a table's key line and its start tag, in a file of two entries",
         QByteArray(kHeader).replace("<dict>\n", "") + port + QByteArray(table).replace("</key>\n\t<dict>", "</key>\n<dict>\n\t<dict>")
             + tail,
         true, portL},
        {"no indentation at all, the top dict's end tag moved up between two entries",
         QByteArray(kHeader + port + baud + "</dict>\n" + ticks + table + "</plist>\n").replace("\t", ""), true,
         portL + baudL + ticksL + tableL},
        {"no indentation at all, the top dict's line moved in front of a table's rows, its end tag up past entries",
         noIndentNoTopLine(application
             + QByteArray(table).replace("<key>elements</key>\n", "<key>elements</key>\n<dict>\n") + ticks + later
             + "</dict>\n" + port + baud + "</plist>\n"),
         true, applicationL + QStringList{"/default string 1"} + ticksL + laterL + portL + baudL},
        {"no indentation at all, a table's key line swapped with its start tag",
         noIndentTable("\t<key>ListMem.0</key>\n\t<dict>\n", "\t<dict>\n\t<key>ListMem.0</key>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, a stray array end tag first in a table",
         noIndentTable("\t<dict>\n", "\t<dict>\n\t</array>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, the first entry's table's start tag moved up in front of the plist line",
         QByteArray(QByteArray(kHeader).replace("<plist version=\"1.0\">\n", "<dict>\n<plist version=\"1.0\">\n")
                    + QByteArray(table).replace("\t<dict>\n", "") + ticks + later + tail)
             .replace("\t", ""),
         true, ticksL + laterL},
        {"a table's key line lost and its start tag moved up in front of the plist line",
         QByteArray(kHeader).replace("<plist version", "\t<dict>\n<plist version") + port
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n\t<dict>\n", "") + tail,
         true, portL},
        {"a table's key line in front of the plist line, the top dict's line moved down into that table",
         QByteArray(kHeader).replace("<plist version=\"1.0\">\n<dict>\n", "\t<key>ListMem.0</key>\n<plist version=\"1.0\">\n")
             + QByteArray(table)
                   .replace("\t<key>ListMem.0</key>\n", "")
                   .replace("\t\t<key>elements", "<dict>\n\t\t<key>elements")
             + ticks + later + tail,
         true, ticksL + laterL},
        {"the top dict's line lost, and the last entry's table's key line and start tag",
         QByteArray(kHeader).replace("<dict>\n", "") + port
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n\t<dict>\n", "") + tail,
         true, portL},
        {"the top dict's line lost, and a table's key line and end tag",
         QByteArray(kHeader).replace("<dict>\n", "") + baud
             + QByteArray(tableEndLost)
                   .replace("\t<key>ListMem.0</key>\n", "")
             + ticks + tail,
         true, baudL + ticksL},
        {"the top dict's line moved down into a table whose key line and end tag are lost",
         QByteArray(kHeader).replace("<dict>\n", "") + application
             + QByteArray(tableEndLost)
                   .replace("\t<key>ListMem.0</key>\n", "")
                   .replace("\t\t<key>elements</key>\n", "\t\t<key>elements</key>\n<dict>\n")
             + tail,
         true, applicationL},
        {"the top dict's line lost, a table's key line lost, the top dict's end tag moved up into it with its line after",
         QByteArray(kHeader).replace("<dict>\n", "") + application
             + QByteArray(table)
                   .replace("\t<key>ListMem.0</key>\n", "")
                   .replace("\t\t\t\t<string>145.000</string>\n",
                            "\t\t\t\t<string>145.000</string>\n</dict>\n<dict>\n")
             + "</plist>\n",
         true, applicationL},
        {"the top dict's line lost, the first entry's table's end tag lost and an instruction left open in it",
         QByteArray(kHeader).replace("<dict>\n", "")
             + QByteArray(tableEndLost)
                   .replace("\t\t<array>\n\t\t\t<array>", "\t\t<array>\n\t<?x\n\t\t\t<array>")
             + ticks + tail,
         true, ticksL},
        {"the first entry's table's key line and end tag lost",
         kHeader
             + QByteArray(tableEndLost)
                   .replace("\t<key>ListMem.0</key>\n", "")
             + ticks + tail,
         true, ticksL},
        {"a stray dict line a tab deeper first in the top dict, a table's start tag lost",
         kHeader + "\t\t<dict>\n" + port + baud + QByteArray(table).replace("\t<dict>\n", "") + ticks + tail, true,
         ticksL + portL + baudL},
        {"the top dict's line moved past its end tag, the first entry's table's key line and start tag lost",
         QByteArray(kHeader).replace("<dict>\n", "")
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n\t<dict>\n", "") + ticks + "</dict>\n<dict>\n</plist>\n",
         true, ticksL},
        {"no indentation at all, a table's start tag moved up past the entries before it",
         QByteArray(kHeader + "<dict>\n" + port + baud + QByteArray(table).replace("\t<dict>\n", "") + ticks + later + tail)
             .replace("\t", ""),
         true, ticksL + laterL + portL + baudL},
        {"no indentation at all, the top dict's line moved down between a key and its value, the next table's key line lost",
         noIndentNoTopLine(port + "<key>Baud</key>\n<dict>\n<integer>10</integer>\n"
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + ticks + tail),
         true, portL + ticksL},
        {"no indentation at all, the top dict's line moved down behind the first entry, whose value's start tag is damaged",
         noIndentNoTopLine("<key>PortName</key>\n<strinx>ttyS0</string>\n<dict>\n"
             + table + tail),
         true, tableL},
        {"no indentation at all, the top dict's line moved down behind the first entry, a later table's start tag lost",
         noIndentNoTopLine(port + "<dict>\n" + table + ticks
             + QByteArray(table).replace("ListMem.0", "ListVFO.0").replace("\t<dict>\n", "") + later + tail),
         true, portL + tableL + ticksL + laterL},
        {"no indentation at all, a stray start tag of another name between a table's entries",
         noIndentTable("\t\t<key>elements</key>\n", "<foo>\n\t\t<key>elements</key>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, a table's start tag with a sign in place of a letter of its name",
         noIndentTable("\t<dict>\n", "\t<dic|>\n"), true, portL + ticksL + laterL},
        {"no indentation at all, a stray array start tag between a table's entries",
         noIndentTable("\t\t<key>elements</key>\n", "<array>\n\t\t<key>elements</key>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, a stray start tag of another name first in a table",
         noIndentTable("\t<dict>\n\t\t<key>default</key>", "\t<dict>\n<foo>\n\t\t<key>default</key>"),
         true, portL + ticksL + laterL},
        {"no indentation at all, a stray plist end tag first in a table",
         noIndentTable("\t<dict>\n", "\t<dict>\n</plist>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, a stray plist end tag between a table's key line and its start tag",
         noIndentTable("\t<dict>\n", "</plist>\n\t<dict>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, a stray array start tag first in a table",
         noIndentTable("\t<dict>\n", "\t<dict>\n<array>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, a table's array line moved up first into it",
         noIndentTable("\t<dict>\n\t\t<key>default</key>\n\t\t<string>1</string>\n\t\t<key>elements</key>\n\t\t<array>\n",
                       "\t<dict>\n\t\t<array>\n\t\t<key>default</key>\n\t\t<string>1</string>\n\t\t<key>elements</key>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, the top dict's line moved into the first table after its first entry, a stray dict end "
         "tag after the last entry",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "")
                    + QByteArray(table).replace("\t\t<key>elements", "<dict>\n\t\t<key>elements") + ticks + later + "</dict>\n"
                    + tail)
             .replace("\t", ""),
         true, ticksL + laterL},
        {"no indentation at all, the top dict's line moved between the first table's first key and its value, a later "
         "table's start tag lost",
         noIndentNoTopLine(application
             + QByteArray(table).replace("\t\t<string>1</string>\n", "<dict>\n\t\t<string>1</string>\n") + ticks
             + QByteArray(table).replace("ListMem.0", "ListVFO.0").replace("\t<dict>\n", "") + later + tail),
         true, applicationL + ticksL
                   + QStringList{"/default string 1", "/elements array", "/elements/0 array", "/elements/0/0 string 1",
                                 "/elements/0/1 string 145.000"}
                   + laterL},
        {"no indentation at all, the top dict's line moved into the first table, another table's start tag indented",
         noIndentNoTopLine(application
             + QByteArray(table).replace("\t\t<key>elements</key>\n", "<dict>\n\t\t<key>elements</key>\n") + ticks
             + QByteArray(table).replace("ListMem.0", "ListVFO.0").replace("\t<dict>\n", "    <dict>\n") + later + tail),
         true, applicationL + QStringList{"/default string 1"} + ticksL + laterL},
        {"no indentation at all, a stray dict line after an entry holding a table, a dict end tag repeated at the end",
         QByteArray(kHeader + port + "<dict>\n" + table + ticks + "</dict>\n" + tail).replace("\t", ""), true,
         portL + tableL + ticksL},
        {"no indentation at all, a stray dict line and its end tag around the first entry, a table",
         QByteArray(kHeader + "<dict>\n" + table + "</dict>\n" + port + ticks + tail).replace("\t", ""), true,
         portL + ticksL + tableL},
        {"no indentation at all, the top dict's line moved down past the first entry, the only table after it, a dict "
         "end tag repeated at the end",
         noIndentNoTopLine(port + "<dict>\n" + table + "</dict>\n" + tail), true, portL + tableL},
        {"no indentation at all, the top dict's line moved down past the first entries, a stray dict end tag in the "
         "only table after them",
         noIndentNoTopLine(port + baud + "<dict>\n"
             + QByteArray(table).replace("<key>default</key>\n", "<key>default</key>\n</dict>\n") + "</dict>\n"
             + "</plist>\n"),
         true, portL + baudL},
        {"no indentation at all, a table's start tag moved into its first row, a stray key line past the plist end tag",
         noIndentTable("\t<dict>\n\t\t<key>default", "\t\t<key>default")
                 .replace("<array>\n<array>\n", "<array>\n<array>\n<dict>\n")
             + "<key>Stray</key>\n",
         true, portL + QStringList{"/default string 1"} + ticksL + laterL},
        {"no indentation at all, a table's end tag lost, the plist end tag moved up into its rows",
         QByteArray(kHeader + port
                    + QByteArray(table).replace("\t\t\t</array>\n\t\t</array>\n\t</dict>\n",
                                                "</plist>\n\t\t\t</array>\n\t\t</array>\n")
                    + ticks + "</dict>\n")
             .replace("\t", ""),
         true, portL + ticksL},
        {"no indentation, a stray key line in front of the top dict, the last table's rows' end tag moved down past "
         "the top dict's end tag",
         QByteArray(strayInFront + port + ticks + QByteArray(table).replace("\t\t</array>\n\t</dict>\n", "\t</dict>\n")
                    + "</dict>\n</array>\n</plist>\n")
             .replace("\t", ""),
         true, portL + ticksL},
        {"no indentation, a stray key line in front of the top dict, a comment left open between them",
         QByteArray(QByteArray(strayInFront).replace("<dict>\n", "<!--\n<dict>\n") + port + ticks + table + tail)
             .replace("\t", ""),
         true, portL + ticksL + tableL},
        {"no indentation, a stray key line in front of the top dict, its end tag lost, a table's first key line lost",
         QByteArray(strayInFront + port + baud + QByteArray(table).replace("\t\t<key>default</key>\n", "") + ticks
                    + "</plist>\n")
             .replace("\t", ""),
         true, portL + baudL + ticksL},
        {"no indentation, a stray array line and its end tag around the entries, a table first",
         QByteArray(kHeader + "<array>\n" + table + ticks + port + "</array>\n" + tail).replace("\t", ""), true,
         tableL + ticksL + portL},
        {"an array of dicts written flat, its start tag and key line swapped, its first dict's end tag lost",
         kHeader + port
             + QByteArray(flatDictRows)
                   .replace("\t<key>Rows</key>\n\t<array>\n", "\t<array>\n\t<key>Rows</key>\n")
                   .replace("</integer>\n\t</dict>\n\t<dict>\n\t<key>Name</key>\n\t<string>B",
                            "</integer>\n\t<dict>\n\t<key>Name</key>\n\t<string>B")
             + ticks + tail,
         true, portL + ticksL},
        {"no indentation at all, the top dict's line moved down between the second key and its value, a stray array "
         "end tag after its end",
         noIndentNoTopLine(baud + "<key>PortName</key>\n<dict>\n<string>ttyS0</string>\n" + table + ticks + later
                           + "</dict>\n</array>\n</plist>\n"),
         true, baudL + tableL + ticksL + laterL},
        {"no indentation at all, the top dict's line moved into the first table after its first entry, a stray array "
         "end tag after its end",
         noIndentNoTopLine(QByteArray(table).replace("\t\t<key>elements</key>\n", "<dict>\n\t\t<key>elements</key>\n")
                           + ticks + "</dict>\n</array>\n</plist>\n"),
         true, ticksL},
        {"no indentation at all, a table's rows' start tag moved up in front of its start tag, their end tag down "
         "between a later key and its value",
         QByteArray(kHeader + port + "<key>ListMem.0</key>\n<array>\n<dict>\n<key>default</key>\n<string>1</string>\n"
                    + "<key>elements</key>\n<array>\n<string>1</string>\n<string>145.000</string>\n</array>\n</dict>\n"
                    + baud + "<key>Ticks</key>\n</array>\n<integer>3</integer>\n" + later + tail)
             .replace("\t", ""),
         true, portL + laterL + baudL},
        {"an array of dicts written flat, the top dict's line moved down into its first dict between a key and its "
         "value, a stray dict end tag in the second",
         QByteArray(kHeader).replace("<dict>\n", "") + port + baud
             + QByteArray(flatDictRows)
                   .replace("\t<key>Name</key>\n\t<string>A", "\t<key>Name</key>\n<dict>\n\t<string>A")
                   .replace("\t<string>B</string>\n", "\t<string>B</string>\n\t</dict>\n")
             + ticks + tail,
         true, portL + baudL + ticksL},
        {"no indentation at all, an array of dicts, a dict end tag repeated after its second dict, its end tag moved "
         "down past the next entry",
         QByteArray(kHeader + port
                    + QByteArray(dictRows)
                          .replace("14000</integer>\n\t\t</dict>\n", "14000</integer>\n\t\t</dict>\n\t\t</dict>\n")
                          .replace("\t</array>\n", "")
                    + ticks + "\t</array>\n" + baud + tail)
             .replace("\t", ""),
         true, portL + ticksL + baudL},
        {"no indentation at all, an array of dicts, its last dict's start tag moved up into the one before, its end "
         "tag lost",
         QByteArray(kHeader + port
                    + QByteArray(dictRows)
                          .replace("\t\t<dict>\n\t\t\t<key>Name</key>\n\t\t\t<string>C",
                                   "\t\t\t<key>Name</key>\n\t\t\t<string>C")
                          .replace("\t\t<dict>\n\t\t\t<key>Name</key>\n\t\t\t<string>B",
                                   "\t\t<dict>\n\t\t<dict>\n\t\t\t<key>Name</key>\n\t\t\t<string>B")
                          .replace("21000</integer>\n\t\t</dict>\n", "21000</integer>\n")
                    + ticks + tail)
             .replace("\t", ""),
         true, portL + ticksL},
        {"no indentation at all, the top dict's line repeated, a stray dict end tag after its end, an array of dicts",
         QByteArray(kHeader + "<dict>\n" + port + dictRows + ticks + "</dict>\n" + tail).replace("\t", ""), true,
         portL + dictRowsL + ticksL},
        {"no indentation at all, a table's key line lost, a stray dict line first in its rows",
         noIndentTable("\t<key>ListMem.0</key>\n", "").replace("<array>\n<array>\n", "<array>\n<dict>\n<array>\n"), true,
         portL + ticksL + laterL},
        {"no indentation at all, a table's key line and end tag lost, the top dict's end tag moved up past the entries "
         "after it",
         QByteArray(kHeader + port + QByteArray(tableEndLost).replace("\t<key>ListMem.0</key>\n", "") + ticks
                    + "</dict>\n" + later + "</plist>\n")
             .replace("\t", ""),
         true, portL + laterL + ticksL},
        {"the top dict's line lost, a stray line of another name in front of the first table's start tag, the last "
         "entry behind markup left open",
         QByteArray(kHeader).replace("<dict>\n", "")
             + QByteArray(table).replace("</key>\n\t<dict>", "</key>\n<foo>\n\t<dict>") + "<![CDATA[\n" + ticks + tail,
         true, ticksL},
        {"a table's key line a tab deeper, its end tags swapped, the plist end tag moved up in front of the last entry",
         kHeader
             + QByteArray(table)
                   .replace("\t<key>ListMem.0</key>", "\t\t<key>ListMem.0</key>")
                   .replace("\t\t</array>\n\t</dict>\n", "\t</dict>\n\t\t</array>\n</plist>\n")
             + ticks + "</dict>\n",
         true, ticksL},
        {"no indentation at all, the top dict's line moved down after the first entry, a stray dict end tag in a table",
         noIndentNoTopLine(port + "<dict>\n" + baud
             + QByteArray(table).replace("<key>elements</key>\n", "<key>elements</key>\n</dict>\n") + ticks + tail),
         true, portL + baudL + ticksL},
        {"no indentation at all, the top dict's line moved down between the first key and its value, a stray end tag "
         "past its end tag",
         noIndentNoTopLine("<key>PortName</key>\n<dict>\n<string>ttyS0</string>\n" + baud + table + ticks
             + "</dict>\n</array>\n</plist>\n"),
         true, baudL + tableL + ticksL},
        {"no indentation at all, the top dict's line moved down between the first key and its value, the last table's "
         "start tag lost",
         noIndentNoTopLine("<key>PortName</key>\n<dict>\n<string>ttyS0</string>\n" + baud
             + QByteArray(table).replace("\t<dict>\n", "") + tail),
         true, baudL},
        {"no indentation at all, a table's end tag lost and its rows' end tag moved past the plist end tag",
         QByteArray(kHeader + baud + QByteArray(table).replace("\t\t</array>\n\t</dict>\n", "") + ticks
                    + "</dict>\n</plist>\n\t\t</array>\n")
             .replace("\t", ""),
         true, baudL + QStringList{"/default string 1"} + ticksL},
        {"a table's key end tag damaged in a letter and its end tag lost",
         kHeader
             + QByteArray(tableEndLost).replace("ListMem.0</key>", "ListMem.0</cey>")
             + ticks + tail,
         true, ticksL},
        {"no indentation at all, the last table's start tag indented and its end tag lost",
         QByteArray(kHeader + port + QByteArray(tableEndLost).replace("\t<dict>\n", "    <dict>\n") + tail).replace("\t", ""),
         true, portL},
        {"no indentation at all, the last table's key line of its rows moved up in front of the top dict, its start tag lost",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "<key>elements</key>\n<dict>\n") + port
                    + QByteArray(table).replace("\t<dict>\n", "").replace("\t\t<key>elements</key>\n", "") + tail)
             .replace("\t", ""),
         true, portL},
        {"no indentation at all, the top dict's line moved down between the first key and its value, a table's end tag "
         "repeated behind a section left open",
         noIndentNoTopLine("<key>PortName</key>\n<dict>\n<string>ttyS0</string>\n" + baud
             + QByteArray(table).replace("\t\t\t<array>\n", "<![CDATA[\n\t\t\t<array>\n").replace("\t</dict>\n", "\t</dict>\n\t</dict>\n")
             + ticks + flatTable + tail),
         true, baudL + ticksL + flatTableL},
        {"no indentation at all, the top dict's line moved to its end and a table's key line lost, an entry after it",
         noIndentNoTopLine(port + baud
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + ticks + "</dict>\n<dict>\n</plist>\n"),
         true, portL + baudL + ticksL},
        {"no indentation at all, the top dict's line moved to its end and a table's key line lost, another table after it",
         noIndentNoTopLine(port + baud
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + ticks + flatTable + sharp
             + "</dict>\n<dict>\n</plist>\n"),
         true, portL + baudL + ticksL + flatTableL + sharpL},
        {"no indentation at all, the top dict's line lost and a table's key line lost",
         noIndentNoTopLine(application
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + tail),
         true, applicationL},
        {"no indentation at all, the top dict's line moved after the first entry, a stray dict end tag in a table's rows",
         noIndentNoTopLine(port + "<dict>\n" + ticks
             + QByteArray(table).replace("\t\t\t</array>\n\t\t</array>", "\t\t\t</array>\n</dict>\n\t\t</array>") + tail),
         true, portL + ticksL},
        {"no indentation at all, the top dict's line moved into the last table after its first entry",
         noIndentNoTopLine(application
             + QByteArray(table).replace("\t\t<key>elements</key>\n", "<dict>\n\t\t<key>elements</key>\n") + tail),
         true, applicationL},
        {"no indentation at all, the top dict's line moved into the last table after its first entry, its end tag lost",
         noIndentNoTopLine(application
             + QByteArray(tableEndLost)
                   .replace("\t\t<key>elements</key>\n", "<dict>\n\t\t<key>elements</key>\n")
             + tail),
         true, applicationL},
        {"no indentation at all, the top dict's line moved between a key and its value in the last table, its end tag lost",
         noIndentNoTopLine(application
             + QByteArray(tableEndLost)
                   .replace("\t\t<key>default</key>\n", "\t\t<key>default</key>\n<dict>\n")
             + tail),
         true, applicationL},
        {"the top dict's line moved down first into a table whose key line and end tag are lost",
         QByteArray(kHeader).replace("<dict>\n", "") + port
             + QByteArray(tableEndLost)
                   .replace("\t<key>ListMem.0</key>\n", "")
                   .replace("\t<dict>\n", "\t<dict>\n<dict>\n")
             + tail,
         true, portL},
        {"the top dict's line moved down into the rows of a table whose key line and start tag are lost, an entry "
         "before that table",
         QByteArray(kHeader).replace("<dict>\n", "") + application
             + QByteArray(table)
                   .replace("\t<key>ListMem.0</key>\n\t<dict>\n", "")
                   .replace("\t\t\t<array>\n", "<dict>\n\t\t\t<array>\n")
             + tail,
         true, applicationL},
        {"the top dict's line moved down into the rows of a table whose start tag is lost, the entries after that "
         "table behind an instruction left open",
         QByteArray(kHeader).replace("<dict>\n", "")
             + QByteArray(table)
                   .replace("\t<dict>\n", "")
                   .replace("\t\t\t<array>\n", "<dict>\n\t\t\t<array>\n")
                   .replace("\t\t\t\t<string>145.000</string>\n", "<?x\n\t\t\t\t<string>145.000</string>\n")
             + port + baud + tail,
         true, portL + baudL},
        {"the plist line and the top dict's line moved down together behind the key line of a table, the first entries "
         "in front of them",
         QByteArray(kHeader).replace("<plist version=\"1.0\">\n<dict>\n", "") + port + baud
             + "\t<key>ListMem.0</key>\n<dict>\n<plist version=\"1.0\">\n"
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + tail,
         true, portL + baudL},
        {"no indentation at all, a stray dict end tag in front of the top dict's line, markup left open in place of "
         "its end tag after a table",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "</dict>\n<dict>\n") + application + table
                    + "<!DOCTYPE x\n</plist>\n")
             .replace("\t", ""),
         true, applicationL + tableL},
        {"the last table's key line and start tag lost, a value in its rows damaged in its end tag",
         kHeader + port + baud
             + QByteArray(table)
                   .replace("\t<key>ListMem.0</key>\n\t<dict>\n", "")
                   .replace("145.000</string>", "145.000</strinx>")
             + tail,
         true, portL + baudL},
        {"the first key line a tab deeper, a stray array end tag after its value",
         kHeader + "\t\t<key>PortName</key>\n\t<string>ttyS0</string>\n\t</array>\n" + baud + ticks + tail,
         true, portL + baudL + ticksL},
        {"a stray dict end tag first in a table, a stray string end tag in its rows",
         kHeader + port
             + QByteArray(table)
                   .replace("\t<dict>\n", "\t<dict>\n\t\t</dict>\n")
                   .replace("\t\t\t</array>\n", "\t\t\t</array>\n</string>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"the first table's key line lost, the top dict's line moved down into it, an entry after it",
         QByteArray(kHeader).replace("<dict>\n", "")
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n\t<dict>\n", "\t<dict>\n<dict>\n") + port + tail,
         true, portL},
        {"four blanks, the first table's key line lost, the top dict's line moved down into it past its first entry",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "")
                    + QByteArray(table)
                          .replace("\t<key>ListMem.0</key>\n", "")
                          .replace("\t\t<key>elements</key>\n", "<dict>\n\t\t<key>elements</key>\n")
                    + port + tail)
             .replace("\t", "    "),
         true, portL},
        {"no indentation at all, a table's start tag indented and its first key's end tag damaged",
         noIndentTable("\t<dict>\n\t\t<key>default</key>", "    <dict>\n\t\t<key>default</kei>"),
         true, portL + ticksL + laterL},
        {"no indentation at all, a table's key line moved down into it past its first entry",
         noIndentTable("\t<key>ListMem.0</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string>1</string>\n",
                       "\t<dict>\n\t\t<key>default</key>\n\t\t<string>1</string>\n\t<key>ListMem.0</key>\n"),
         true, portL + ticksL + laterL},
        {"no indentation at all, the last table's key line and the top dict's end tag lost",
         QByteArray(kHeader + port + baud + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + "</plist>\n")
             .replace("\t", ""),
         true, portL + baudL},
        {"four blanks, a table's key line and start tag lost, a stray dict end tag in its rows",
         QByteArray(kHeader + baud
                    + QByteArray(table)
                          .replace("\t<key>ListMem.0</key>\n\t<dict>\n", "")
                          .replace("\t\t\t</array>\n", "\t\t\t</array>\n\t\t\t</dict>\n")
                    + port + tail)
             .replace("\t", "    "),
         true, baudL + portL},
        {"the first table's key line lost and its start tag at the line start, a value in its rows damaged",
         kHeader
             + QByteArray(table)
                   .replace("\t<key>ListMem.0</key>\n\t<dict>\n", "<dict>\n")
                   .replace("<string>145.000</string>", "<strinx>145.000</string>")
             + port + tail,
         true, portL},
        {"four blanks, a table's key line lost, the value of the one entry after it moved up into its rows",
         QByteArray(kHeader
                    + QByteArray(table)
                          .replace("\t<key>ListMem.0</key>\n", "")
                          .replace("\t\t\t</array>\n", "\t<string>ttyS0</string>\n\t\t\t</array>\n")
                    + "\t<key>PortName</key>\n" + tail)
             .replace("\t", "    "),
         true, {}},
        {"a table's key line and start tag lost, and the start tag of its rows",
         kHeader + port
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n\t<dict>\n", "").replace("\t\t<array>\n", "")
             + tail,
         true, portL},
        {"the last table written flat, its key line and its rows' end tag lost",
         kHeader + port
             + "\t<dict>\n\t<key>default</key>\n\t<string>1</string>\n\t<key>elements</key>\n\t<array>\n\t\t<array>\n"
               "\t\t\t<string>1</string>\n\t\t</array>\n\t</dict>\n"
             + tail,
         true, portL},
        {"the first table's key line moved out in front of the plist line, its start tag lost",
         QByteArray(kHeader).replace("<plist", "\t<key>ListMem.0</key>\n<plist")
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n\t<dict>\n", "") + ticks + tail,
         true, ticksL},
        {"a table's key line at the line start, its start tag lost",
         kHeader + port + QByteArray(table).replace("\t<key>ListMem.0</key>\n\t<dict>\n", "<key>ListMem.0</key>\n") + tail,
         true, portL},
        {"four blanks, the first table's start and end tags lost, a stray array line at the line start before a value",
         QByteArray(kHeader
                    + QByteArray(tableEndLost)
                          .replace("\t<dict>\n", "")
                          .replace("\t\t<key>elements</key>\n", "\t\t<key>elements</key>\n<array>\n")
                    + ticks + tail)
             .replace("\t", "    "),
         true, ticksL},
        {"four blanks, the last table's start tag lost and the top dict's end tag lost",
         QByteArray(kHeader + port + QByteArray(table).replace("\t<dict>\n", "") + "</plist>\n").replace("\t", "    "),
         true, portL},
        {"a table's start tag turned into a stray key line at the line start, the top dict's end tag moved up behind it",
         kHeader + QByteArray(table).replace("\t<dict>\n", "<key>Stray1</key>\n") + "</dict>\n" + baud + ticks
             + "</plist>\n",
         true, baudL + ticksL},
        {"no indentation at all, a row's start tag repeated in the last table, its end tag lost",
         QByteArray(kHeader + port
                    + QByteArray(tableEndLost)
                          .replace("\t\t\t<array>\n", "\t\t\t<array>\n\t\t\t<array>\n")
                    + tail)
             .replace("\t", ""),
         true, portL},
        {"no indentation at all, the last table's end tag turned into a dict's start tag",
         QByteArray(kHeader + port + QByteArray(table).replace("\t\t</array>\n\t</dict>\n", "\t\t</array>\n<dict>\n")
                    + tail)
             .replace("\t", ""),
         true, portL},
        {"no indentation at all, the first table's key line lost and its end tag indented",
         QByteArray(kHeader
                    + QByteArray(table)
                          .replace("\t<key>ListMem.0</key>\n", "")
                          .replace("\t\t</array>\n\t</dict>\n", "\t\t</array>\n    </dict>\n")
                    + ticks + later + tail)
             .replace("\t", ""),
         true, ticksL + laterL},
        {"no indentation at all, a table's key line lost and its end tag indented",
         QByteArray(kHeader + port + baud
                    + QByteArray(table)
                          .replace("\t<key>ListMem.0</key>\n", "")
                          .replace("\t\t</array>\n\t</dict>\n", "\t\t</array>\n    </dict>\n")
                    + ticks + later + tail)
             .replace("\t", ""),
         true, portL + baudL + ticksL + laterL},
        {"no indentation at all, a table's key line with its end tag damaged",
         QByteArray(kHeader + port + QByteArray(table).replace("ListMem.0</key>", "ListMem.0=/key>") + ticks + tail)
             .replace("\t", ""),
         true, portL + ticksL},
        {"a table's key line lost and a comment left open in its rows, the first entry",
         kHeader + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "")
                       .replace("\t\t\t\t<string>145.000</string>\n", "\t<!--\n\t\t\t\t<string>145.000</string>\n")
             + ticks + later + tail,
         true, ticksL + laterL},
        {"the plist line moved down into a table, the last entry",
         QByteArray(kHeader).replace("<plist version=\"1.0\">\n", "") + port
             + QByteArray(table).replace("\t<dict>\n", "\t<dict>\n<plist version=\"1.0\">\n") + tail,
         true, portL},
        {"a table's end tag lost and a stray array line after the top dict's end",
         kHeader + port + tableEndLost + baud + later
             + "</dict>\n\t<array>\n</plist>\n",
         true, portL + baudL + laterL},
        {"no indentation at all, the plist line moved down between a table's key line and its start tag",
         QByteArray(QByteArray(kHeader).replace("<plist version=\"1.0\">\n", "") + port
                    + QByteArray(table).replace("</key>\n\t<dict>\n", "</key>\n<plist version=\"1.0\">\n\t<dict>\n")
                    + ticks + later + tail)
             .replace("\t", ""),
         true, portL + ticksL + laterL},
        {"no indentation at all, the plist line moved down first into a table",
         QByteArray(QByteArray(kHeader).replace("<plist version=\"1.0\">\n", "") + port
                    + QByteArray(table).replace("</key>\n\t<dict>\n", "</key>\n\t<dict>\n<plist version=\"1.0\">\n")
                    + ticks + later + tail)
             .replace("\t", ""),
         true, portL + ticksL + laterL},
        {"a memory bank's table written flat, its end tag lost",
         kHeader + application + flatTableRows.chopped(int(strlen("\t</dict>\n"))) + tail, true, applicationL},
        {"a stray dict line between a key and its value, a table the last entry",
         kHeader + QByteArray(port).replace("</key>\n", "</key>\n\t<dict>\n") + table + tail, true, tableL},
        {"a table's key line and end tag lost, the last entry",
         kHeader + port
             + QByteArray(tableEndLost).replace("\t<key>ListMem.0</key>\n", "")
             + tail,
         true, portL},
        {"a table's start tag lost and a comment left open in its rows, the first entry",
         kHeader + QByteArray(table).replace("\t<dict>\n", "")
                       .replace("\t\t\t\t<string>145.000</string>\n", "\t\t<!--\n\t\t\t\t<string>145.000</string>\n")
             + ticks + tail,
         true, ticksL},
        {"a table's key line and start tag lost, the last entry",
         kHeader + port + QByteArray(table).replace("\t<key>ListMem.0</key>\n\t<dict>\n", "") + tail, true, portL},
        {"a table's start and end tags lost, the last entry",
         kHeader + port + QByteArray(table).replace("\t<dict>\n", "").replace("\t</dict>\n", "") + tail, true, portL},
        {"a table's start and end tags lost, the first entry, one after it",
         kHeader + QByteArray(table).replace("\t<dict>\n", "").replace("\t</dict>\n", "") + ticks + tail, true, ticksL},
        {"the top dict's line lost and a table's start and end tags lost, an entry after it",
         QByteArray(kHeader).replace("<dict>\n", "") + QByteArray(table).replace("\t<dict>\n", "").replace("\t</dict>\n", "")
             + ticks + tail,
         true, ticksL},
        {"a table's start tag moved up between the entry before and its value",
         kHeader + port + QByteArray(baud).replace("\t<integer>", "\t<dict>\n\t<integer>") + ticks
             + QByteArray(table).replace("\t<dict>\n", "") + later + tail,
         true, portL + laterL + ticksL},  // Ticks read again from its key line, after the rest
        {"a key damaged in its end tag and the entries after it a tab deeper",
         kHeader + port + "\t<key>Baud<=key>\n\t<integer>10</integer>\n\t\t<key>Ticks</key>\n\t\t<integer>3</integer>\n"
             + QByteArray(later).replace("\t", "\t\t") + sharp + tail,
         true, portL + ticksL + laterL},
        {"stray key lines at the line start between entries",
         kHeader + port + "<key>Stray0</key>\n" + baud + ticks + "<key>Stray1</key>\n" + later + tail, true,
         portL + baudL + ticksL + laterL},
        {"a key lost its value, the key lines of the entries after it a tab deeper, as are others further on",
         kHeader + port + "\t<key>CheckXon</key>\n" + QByteArray(baud + ticks).replace("\t<key>", "\t\t<key>") + later
             + "\t\t<key>N</key>\n\t<integer>1</integer>\n\t<key>M</key>\n\t<integer>2</integer>\n" + tail,
         true, portL + baudL + ticksL + laterL + QStringList{"/N integer 1", "/M integer 2"}},
        {"a stray key line two tabs in before the top dict's line, the only other entry a table after a key that lost its value",
         QByteArray(kHeader).replace("<dict>\n", "\t\t<key>Stray0</key>\n<dict>\n")
             + "\t<key>Application</key>\n\t\t<key>Stray1</key>\n" + table + tail,
         true, tableL},
        {"the top dict's line moved down between the first entry's key line and its value, the next table's key line lost",
         QByteArray(kHeader).replace("<dict>\n", "") + QByteArray(application).replace("\t<string>", "<dict>\n\t<string>")
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + tail,
         true, {}},
        {"a table's key line moved in front of the XML declaration",
         QByteArray(table).first(table.indexOf('\n') + 1) + kHeader + QByteArray(table).mid(table.indexOf('\n') + 1)
             + ticks + tail,
         true, ticksL},
        // A container of no key among the entries is no table: what it holds
        // is read again from its key lines.
        {"a stray dict line and its end tag around entries",
         kHeader + port + "\t<dict>\n" + baud + ticks + "\t</dict>\n" + table + later + tail, true,
         portL + tableL + laterL + baudL + ticksL},
        {"an element of another name and its end tag around entries, after damage",
         kHeader + portCut + "\t<foo>\n" + baud + ticks + "\t</foo>\n" + table + later + tail, true,
         baudL + ticksL + tableL + laterL},
        // A DOCTYPE libplist does not read is saved as a new file's.
        {"a single-quoted system identifier holding a quote",
         QByteArray(kHeader).replace("\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"",
                                     "'http://www.apple.com/DTDs/Property\"List-1.0.dtd'")
             + port + baud + tail,
         false, portL + baudL},
        // Stray key lines outside the top dict, in front of it and past its
        // end: no entry is read as the value of the first one. One past the
        // end with a value, standing as the top-level keys do, is an entry.
        {"a stray key line in front of the top dict, another at the line start after its end",
         strayInFront + all + "</dict>\n<key>Stray1</key>\n</plist>\n", true, allL},
        {"a stray key line in front of the top dict, another with a value at the line start after its end",
         strayInFront + all + "</dict>\n<key>Stray1</key>\n<string>x</string>\n</plist>\n", true, allL},
        {"a stray key line in front of the top dict, another with a value a tab in after its end",
         strayInFront + all + "</dict>\n\t<key>Stray1</key>\n\t<string>x</string>\n</plist>\n", true,
         allL + QStringList{"/Stray1 string x"}},
        {"no indentation, a stray key line in front of the top dict, another a tab in after its end",
         strayInFront + allFlat + "</dict>\n\t<key>Stray1</key>\n</plist>\n", true, allL},
        {"no indentation, a stray key line in front of the top dict, another with a value a tab in after its end",
         strayInFront + allFlat + "</dict>\n\t<key>Stray1</key>\n\t<string>x</string>\n</plist>\n", true, allL},
        {"no indentation, a stray key line in front of the top dict, another with a value after its end",
         strayInFront + allFlat + "</dict>\n<key>Stray1</key>\n<string>x</string>\n</plist>\n", true,
         allL + QStringList{"/Stray1 string x"}},
        {"a stray key line in front of the top dict, two at the line start after its end",
         strayInFront + all + "</dict>\n<key>Stray1</key>\n<key>Stray2</key>\n</plist>\n", true, allL},
        {"a stray key line in front of the top dict, three a tab in after its end",
         strayInFront + all + "</dict>\n\t<key>Stray1</key>\n\t<key>Stray2</key>\n\t<key>Stray3</key>\n</plist>\n", true,
         allL},
        {"no indentation, a stray key line in front of the top dict, three after its end",
         strayInFront + allFlat + "</dict>\n<key>Stray1</key>\n<key>Stray2</key>\n<key>Stray3</key>\n</plist>\n", true,
         allL},
        {"no indentation, a stray key line in front of the top dict, two a tab in after its end",
         strayInFront + allFlat + "</dict>\n\t<key>Stray1</key>\n\t<key>Stray2</key>\n</plist>\n", true, allL},
        // A stray dict line with a key line after it in front of the
        // document closes nowhere: the top dict's own line follows the plist
        // line.
        {"a stray dict line and key line in front of the XML declaration",
         "<dict>\n<key>Stray0</key>\n" + kHeader + all + tail, true, allL},
        {"a stray dict line and key line in front of the plist line",
         QByteArray(kHeader).replace("<plist", "<dict>\n<key>Stray0</key>\n<plist") + all + tail, true, allL},
        {"a stray dict line in front of the plist line, a stray key line right after it",
         QByteArray(kHeader).replace("<plist version=\"1.0\">\n<dict>\n",
                                     "<dict>\n<plist version=\"1.0\">\n<key>Stray0</key>\n<dict>\n")
             + all + tail,
         true, allL},
        {"no indentation, a stray dict line in front of the plist line, a stray key line right after it",
         QByteArray(QByteArray(kHeader).replace("<plist version=\"1.0\">\n<dict>\n",
                                                "<dict>\n<plist version=\"1.0\">\n<key>Stray0</key>\n<dict>\n")
                    + all + tail)
             .replace("\t", ""),
         true, allL},
        {"no indentation, a stray dict line in front of the plist line, a stray key line right after it, an array of "
         "dicts",
         QByteArray(QByteArray(kHeader).replace("<plist version=\"1.0\">\n<dict>\n",
                                                "<dict>\n<plist version=\"1.0\">\n<key>Stray0</key>\n<dict>\n")
                    + port + dictRows + ticks + tail)
             .replace("\t", ""),
         true, portL + dictRowsL + ticksL},
        // ... but where the first entry is a table whose end tag is lost, the
        // plist line moved down past the top dict's: no table key at the top.
        {"no indentation, the plist line moved down behind the top dict's, the first table's end tag lost",
         QByteArray(QByteArray(kHeader).replace("<plist version=\"1.0\">\n<dict>\n", "<dict>\n<plist version=\"1.0\">\n")
                    + tableEndLost + ticks + tail)
             .replace("\t", ""),
         true, ticksL},
        {"no indentation, a stray dict line in front of the plist line, the top dict's line moved into the first table",
         QByteArray(QByteArray(kHeader).replace("<plist version=\"1.0\">\n<dict>\n", "<dict>\n<plist version=\"1.0\">\n")
                    + QByteArray(table).replace("\t\t<key>elements</key>\n", "\t\t<key>elements</key>\n<dict>\n") + ticks
                    + tail)
             .replace("\t", ""),
         true, ticksL},
        {"four blanks, a table's key line moved in front of the top dict's line, the last key line past the plist end "
         "tag",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "\t<key>ListMem.0</key>\n<dict>\n") + baud
                    + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + "\t<true/>\n</dict>\n</plist>\n"
                    + "\t<key>Sharp.1</key>\n")
             .replace("\t", "    "),
         true, baudL},
        {"four blanks, the top dict's line moved down behind the first key, the table's key line in front of the XML "
         "declaration: no table key saved at the top",
         QByteArray(QByteArray(kHeader).replace("<?xml", "\t<key>ListMem.0</key>\n<?xml").replace("<dict>\n", "")
                    + QByteArray(port).replace("</key>\n", "</key>\n<dict>\n")
                    + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "") + tail)
             .replace("\t", "    "),
         true, {}},
        {"a stray key line in front of the top dict, a stray dict end tag a tab in after its end",
         strayInFront + all + "</dict>\n\t</dict>\n</plist>\n", true, allL},
        {"no indentation, the first table's start tag moved up in front of the XML declaration, the top dict's end tag "
         "lost",
         QByteArray("<dict>\n" + kHeader + QByteArray(table).replace("\t<dict>\n", "") + ticks + "</plist>\n")
             .replace("\t", ""),
         true, ticksL},
        {"no indentation, the first table's start tag moved up in front of the document type, a stray array end tag "
         "after the plist line",
         QByteArray(QByteArray(kHeader)
                        .replace("<!DOCTYPE", "<dict>\n<!DOCTYPE")
                        .replace("<plist version=\"1.0\">\n", "<plist version=\"1.0\">\n</array>\n")
                    + QByteArray(table).replace("\t<dict>\n", "") + ticks + tail)
             .replace("\t", ""),
         true, ticksL},
        {"the top dict's line lost, the plist line moved down between the last table's key line and its start tag",
         QByteArray(kHeader).replace("<plist version=\"1.0\">\n<dict>\n", "") + port + baud
             + QByteArray(table).replace("</key>\n\t<dict>\n", "</key>\n<plist version=\"1.0\">\n\t<dict>\n") + tail,
         true, portL + baudL},
        {"the plist line moved down into the last table, a stray array line in front of the top dict's",
         QByteArray(kHeader).replace("<plist version=\"1.0\">\n", "<array>\n") + port + baud
             + QByteArray(table).replace("\t\t<key>default</key>\n", "\t\t<key>default</key>\n<plist version=\"1.0\">\n")
             + tail,
         true, portL + baudL},
        {"the plist line moved down into the last table, a stray key line in front of the top dict's",
         QByteArray(kHeader).replace("<plist version=\"1.0\">\n<dict>\n", "<key>Stray0</key>\n<dict>\n") + port + baud
             + QByteArray(table).replace("\t\t<key>default</key>\n", "\t\t<key>default</key>\n<plist version=\"1.0\">\n")
             + tail,
         true, portL + baudL},
        // ... but not a table's key line and start tag, indented, the top
        // dict's line lost.
        {"the top dict's line lost, the plist line moved down behind the first table's key line and start tag",
         QByteArray(kHeader).replace("<plist version=\"1.0\">\n<dict>\n", "")
             + QByteArray(table).replace("</key>\n\t<dict>\n", "</key>\n\t<dict>\n<plist version=\"1.0\">\n") + ticks
             + tail,
         true, ticksL},
        {"the plist line moved down into the first table, a stray value line in front of the XML declaration",
         "<true/>\n" + QByteArray(kHeader).replace("<plist version=\"1.0\">\n", "") + port
             + QByteArray(table).replace("\t\t<key>default</key>\n", "\t\t<key>default</key>\n<plist version=\"1.0\">\n")
             + tail,
         true, portL},
        {"a stray key line in front of the top dict, a stray array end tag at the line start after its end",
         strayInFront + all + "</dict>\n</array>\n</plist>\n", true, allL},
        {"no indentation, a stray key line in front of the top dict, a stray dict end tag after its end",
         strayInFront + allFlat + "</dict>\n</dict>\n</plist>\n", true, allL},
        {"no indentation, a stray key line in front of the top dict, a stray array end tag after its end",
         strayInFront + allFlat + "</dict>\n</array>\n</plist>\n", true, allL},
        {"no indentation, the top dict's line moved down past the first entries, a stray key line in front of it",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "") + port + baud + "<key>Stray0</key>\n<dict>\n" + ticks
                    + sharp + table + tail)
             .replace("\t", ""),
         true, portL + baudL + ticksL + QStringList{"/Sharp.1 boolean true"} + tableL},
        // ... but not a table, the last entry, the top dict's line and end
        // tag lost.
        {"no indentation, the top dict's line and end tag lost, the last entry a table",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "") + port + baud + table + "</plist>\n").replace("\t", ""),
         true, portL + baudL + tableL},
        {"no indentation, the top dict's line moved into the first table after its elements key, a comment left open "
         "in its row, later tables",
         noIndentNoTopLine(application
             + QByteArray(table)
                   .replace("\t\t<key>elements</key>\n", "\t\t<key>elements</key>\n<dict>\n")
                   .replace("<string>1</string>\n\t\t\t\t<string>145", "<string>1</string>\n<!--\n\t\t\t\t<string>145")
             + ticks + QByteArray(table).replace("ListMem.0", "ListVFO.0") + later + tail),
         true,
         applicationL + ticksL
             + QStringList{"/ListVFO.0 dict", "/ListVFO.0/default string 1", "/ListVFO.0/elements array",
                           "/ListVFO.0/elements/0 array", "/ListVFO.0/elements/0/0 string 1",
                           "/ListVFO.0/elements/0/1 string 145.000"}
             + laterL},
        {"no indentation, a key line moved up in front of the top dict, a stray array end tag after its end",
         QByteArray(kHeader).replace("<dict>\n", "<key>Baud</key>\n<dict>\n")
             + QByteArray(allFlat).replace("<key>Baud</key>\n", "") + "</dict>\n</array>\n</plist>\n",
         true, portL + ticksL + tableL + laterL},
        // With no indentation, a stray array line right after the plist
        // line that never closes holds nothing: the top dict follows it.
        {"no indentation, a stray array line right after the plist line, a stray key line in front of the top dict",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "<array>\n<key>Stray0</key>\n<dict>\n") + allFlat + tail)
             .replace("\t", ""),
         true, allL},
        {"no indentation, a stray array line right after the plist line, a stray dict end tag in the table's row",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "<array>\n<dict>\n") + port + baud
                    + QByteArray(table).replace("<string>145.000</string>\n", "<string>145.000</string>\n</dict>\n")
                    + later + tail)
             .replace("\t", ""),
         true, portL + baudL + laterL},
        {"no indentation, a stray array line around the top dict",
         QByteArray(kHeader).replace("<dict>\n", "<array>\n<dict>\n") + allFlat + "</dict>\n</array>\n</plist>\n", true,
         allL},
        {"four blanks, a stray dict line in front of the top dict's, a stray key line at the line start after its end",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "<dict>\n<dict>\n") + all + "</dict>\n<key>Stray1</key>\n</plist>\n")
             .replace("\t", "    "),
         true, allL},
        {"a stray key line in front of the top dict's line, the top dict's line repeated in front of it",
         QByteArray(kHeader).replace("<dict>\n", "<dict>\n\t<key>Stray0</key>\n<dict>\n") + all + tail, true, allL},
        {"four blanks, a stray dict line and key line in front of the top dict's line",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "\t<dict>\n\t<key>Stray0</key>\n<dict>\n") + all + tail)
             .replace("\t", "    "),
         true, allL},
        // With no indentation, a stray line between a table's key and its
        // start tag leaves the table's keys inside it: a value there is the
        // key's, an element of another name costs the entry.
        {"no indentation, a stray value between a table's key line and its start tag",
         QByteArray(kHeader + port + baud + QByteArray(table).replace("</key>\n", "</key>\n<string>x</string>\n") + ticks
                    + later + tail)
             .replace("\t", ""),
         true, portL + baudL + QStringList{"/ListMem.0 string x"} + ticksL + laterL},
        {"no indentation, a stray boolean between a table's key line and its start tag",
         QByteArray(kHeader + port + baud + QByteArray(table).replace("</key>\n", "</key>\n<true/>\n") + ticks + later
                    + tail)
             .replace("\t", ""),
         true, portL + baudL + QStringList{"/ListMem.0 boolean true"} + ticksL + laterL},
        {"no indentation, a stray element line between a table's key line and its start tag",
         QByteArray(kHeader + port + baud + QByteArray(table).replace("</key>\n", "</key>\n<foo>\n") + ticks + later + tail)
             .replace("\t", ""),
         true, portL + baudL + ticksL + laterL},
        {"no indentation, a stray value between the first entry's key line, a table's, and its start tag",
         QByteArray(kHeader + QByteArray(table).replace("</key>\n", "</key>\n<string>x</string>\n") + port + baud + ticks
                    + later + tail)
             .replace("\t", ""),
         true, QStringList{"/ListMem.0 string x"} + portL + baudL + ticksL + laterL},
        // A memory bank: a stray key line between the first key and its
        // value costs that entry, not the table after it. Standing as the
        // top-level keys do, it takes the value.
        {"a memory bank: a stray key line first in the top dict, another a tab in after the first key line",
         kHeader + "<key>X</key>\n" + QByteArray(application).replace("</key>\n", "</key>\n\t<key>Y</key>\n") + table
             + tail,
         true, QStringList{"/Y string QUEndix746"} + tableL},
        {"a memory bank: a stray key line first in the top dict, another two tabs in after the first key line",
         kHeader + "<key>X</key>\n" + QByteArray(application).replace("</key>\n", "</key>\n\t\t<key>Y</key>\n") + table
             + tail,
         true, tableL},
        // Two slips with no indentation cost the table they lie in, and
        // nothing after it; its keys, no longer told from top-level ones, stand.
        {"no indentation, the top dict's line moved before the plist end tag, a table's end tag lost",
         noIndentNoTopLine(port + baud
             + QByteArray(table).replace("\t</array>\n\t</dict>\n", "\t</array>\n") + later
             + "</dict>\n<dict>\n</plist>\n"),
         true,
         portL + baudL
             + QStringList{"/default string 1", "/elements array", "/elements/0 array", "/elements/0/0 string 1",
                           "/elements/0/1 string 145.000"}
             + laterL},
        // The keys of an array's dicts are never top-level ones, after damage too.
        {"no indentation, an array of dicts after a stray plist end tag",
         QByteArray(QByteArray(kHeader).replace("<dict>\n", "</plist>\n<dict>\n") + port + dictRows + ticks + tail)
             .replace("\t", ""),
         true, portL + dictRowsL + ticksL},
        {"no indentation, an array of dicts after a value's tag damaged in its name",
         QByteArray(kHeader + port + QByteArray(baud).replace("<integer>10</integer>", "<strinx>10</string>") + dictRows
                    + ticks + tail)
             .replace("\t", ""),
         true, portL + dictRowsL + ticksL},
        {"an array of dicts written flat, its key line lost",
         kHeader + port + QByteArray(flatDictRows).replace("\t<key>Rows</key>\n", "")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, its key line and its end tag lost",
         kHeader + port + QByteArray(flatDictRows).replace("\t<key>Rows</key>\n", "").replace("\t</array>\n", "")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, its key line and its start tag lost",
         kHeader + port + QByteArray(flatDictRows).replace("\t<key>Rows</key>\n\t<array>\n", "")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, the top dict's line, its key line and its start tag lost",
         QByteArray(kHeader).replace("<dict>\n", "") + port + baud
             + QByteArray(flatDictRows).replace("\t<key>Rows</key>\n\t<array>\n", "") + ticks + tail,
         true, portL + baudL + ticksL},
        {"an array of dicts written flat, the top dict's line lost and its first dict's start tag moved up between the first key and its value",
         QByteArray(kHeader).replace("<dict>\n", "") + "\t<key>PortName</key>\n\t<dict>\n\t<string>ttyS0</string>\n" + baud
             + flatDictRows.first(flatDictRows.indexOf("\t<dict>\n"))
             + flatDictRows.mid(flatDictRows.indexOf("\t<dict>\n") + 8) + ticks + tail,
         true, baudL + ticksL},
        {"a stray dict line a tab deeper between a key and its value, a later table's start tag lost",
         kHeader + "\t<key>PortName</key>\n\t\t<dict>\n\t<string>ttyS0</string>\n" + baud
             + QByteArray(table).replace("\t<dict>\n", "") + ticks + tail,
         true, ticksL + baudL},  // the entry after the stray line read again from its key line, after the last
        {"the top dict's line moved down in front of the last entry's table, a stray dict end tag at the line start in it",
         QByteArray(kHeader).replace("<dict>\n", "") + port
             + QByteArray(table).replace("\t<dict>\n\t\t<key>default</key>\n",
                                         "<dict>\n\t<dict>\n\t\t<key>default</key>\n</dict>\n")
             + tail,
         true, portL},
        {"an array of dicts written flat, a stray dict line at the line start between its dicts",
         kHeader + port + flatDictRows.first(flatDictRows.indexOf("\t</dict>\n") + 9) + "<dict>\n"
             + flatDictRows.mid(flatDictRows.indexOf("\t</dict>\n") + 9) + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, its start tag moved up between the first key and its value",
         kHeader + "\t<key>PortName</key>\n\t<array>\n\t<string>ttyS0</string>\n" + baud
             + QByteArray(flatDictRows).replace("\t<array>\n", "") + ticks + tail,
         true,  // the entries after the array's start tag read again from their key lines, after the last
         ticksL + baudL + QStringList{"/Rows dict", "/Rows/Name string A", "/Rows/Freq integer 7000"}},
        {"an array of dicts written flat, its start tag lost",
         kHeader + port + QByteArray(flatDictRows).replace("\t<array>\n", "")
             + ticks + tail,
         true, portL + QStringList{"/Rows dict", "/Rows/Name string A", "/Rows/Freq integer 7000"} + ticksL},
        {"an array of dicts written flat, the top dict's line and its start and end tags lost",
         QByteArray(kHeader).replace("<dict>\n", "") + port
             + QByteArray(flatDictRows).replace("\t<array>\n", "").replace("\t</array>\n", "") + ticks + tail,
         true, portL + QStringList{"/Rows dict", "/Rows/Name string A", "/Rows/Freq integer 7000"} + ticksL},
        {"an array of dicts written flat, its start tag damaged in its name",
         kHeader + port + QByteArray(flatDictRows).replace("\t<array>\n", "\t<qrray>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, a stray key line a tab deeper between a row's key and its value",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t<key>Freq</key>\n\t<integer>14000", "\t<key>Freq</key>\n\t\t<key>Stray1</key>\n\t<integer>14000")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, its first dict's start tag lost",
         kHeader + port + QByteArray(flatDictRows).replace("\t<array>\n\t<dict>\n", "\t<array>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, a dict's start tag moved down past its first entry",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t<dict>\n\t<key>Name</key>\n\t<string>B</string>\n",
                                       "\t<key>Name</key>\n\t<string>B</string>\n\t<dict>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, a stray key line at the line start first in its first dict",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t<dict>\n", "\t<dict>\n<key>Stray1</key>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, a stray dict line a tab deeper first in its first dict",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t<array>\n\t<dict>\n", "\t<array>\n\t<dict>\n\t\t<dict>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, a stray array end tag in its first dict",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t<string>A</string>\n", "\t<string>A</string>\n\t</array>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, its end tag lost, a stray dict end tag in front of its first dict's last value",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t</array>\n", "")
                              .replace("\t<integer>7000", "\t</dict>\n\t<integer>7000")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, a value repeated in its first dict, its last dict's end tag at the line start",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t<string>A</string>\n", "\t<string>A</string>\n\t<string>A</string>\n")
                              .replace("\t</dict>\n\t</array>\n", "</dict>\n\t</array>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, the top dict's line moved down in place of its start tag",
         QByteArray(kHeader).replace("<dict>\n", "") + port + QByteArray(flatDictRows).replace("\t<array>\n", "<dict>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, its end tag lost, a stray dict end tag in front of its first dict's last entry",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t</array>\n", "")
                              .replace("\t<key>Freq</key>\n\t<integer>7000", "\t</dict>\n\t<key>Freq</key>\n\t<integer>7000")
             + ticks + tail,
         true,  // the entry the stray end tag cut off the first dict stands among the top-level ones
         portL + QStringList{"/Freq integer 7000"} + ticksL},
        {"an array of dicts written flat, the top dict's line moved down right after its start tag, its end tag up "
         "right after the array's",
         QByteArray(kHeader).replace("<dict>\n", "") + port + baud
             + QByteArray(flatDictRows).replace("\t<array>\n", "\t<array>\n<dict>\n") + "</dict>\n" + ticks + sharp
             + "</plist>\n",
         true, portL + baudL + ticksL + sharpL},
        {"an array of dicts written flat, its start tag moved down into its first dict",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t<array>\n", "").replace("\t<string>A</string>\n", "\t<array>\n\t<string>A</string>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"no indentation at all, an array of dicts whose start and end tags are both lost",
         QByteArray(kHeader + port + QByteArray(dictRows).replace("\t<array>\n", "").replace("\t</array>\n", "")
                    + ticks + tail)
             .replace("\t", ""),
         true, portL + QStringList{"/Rows dict", "/Rows/Name string A", "/Rows/Freq integer 7000"} + ticksL},
        {"the top dict's line lost and an array of dicts' start tag lost",
         QByteArray(kHeader).replace("<dict>\n", "") + port + QByteArray(dictRows).replace("\t<array>\n", "") + ticks
             + tail,
         true, portL + ticksL},
        {"an array of dicts written flat, its start and end tags both lost",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t<array>\n", "").replace("\t</array>\n", "")
             + ticks + tail,
         true, portL + QStringList{"/Rows dict", "/Rows/Name string A", "/Rows/Freq integer 7000"} + ticksL},
        {"an array of dicts written flat, the top dict's line moved down in front of its first dict",
         QByteArray(kHeader).replace("<dict>\n", "") + port
             + QByteArray(flatDictRows)
                   .replace("\t<array>\n\t<dict>\n", "\t<array>\n<dict>\n\t<dict>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"no indentation at all, an array of dicts, a dict's end tag damaged in its name",
         QByteArray(kHeader + port + QByteArray(dictRows).replace("<integer>14000</integer>\n\t\t</dict>",
                                                                   "<integer>14000</integer>\n\t\t</dicu>")
                    + ticks + tail)
             .replace("\t", ""),
         true, portL + ticksL},
        {"no indentation at all, an array of dicts whose end tag moved up above its last dict, which is no top-level entry",
         QByteArray(kHeader + port + QByteArray(dictRows).replace("\t\t</dict>\n\t</array>\n", "\t\t</dict>\n")
                                                          .replace("\t\t<dict>\n\t\t\t<key>Name</key>\n\t\t\t<string>C",
                                                                   "\t</array>\n\t\t<dict>\n\t\t\t<key>Name</key>\n\t\t\t<string>C")
                    + ticks + tail)
             .replace("\t", ""),
         true, portL + dictRowsL.mid(0, 7) + ticksL},
        {"an array of dicts, its start tag moved up in front of the value of the entry before",
         kHeader + QByteArray(port).replace("\t<string>", "\t<array>\n\t<string>") + baud
             + QByteArray(dictRows).replace("\t<array>\n", "") + ticks + tail,
         true, ticksL + baudL},  // Baud read again from its key line, after the rest
        {"no indentation at all, an array of dicts, its start tag moved up in front of the value of the entry before",
         QByteArray(kHeader + QByteArray(port).replace("\t<string>", "\t<array>\n\t<string>") + baud
                    + QByteArray(dictRows).replace("\t<array>\n", "") + ticks + tail)
             .replace("\t", ""),
         true, ticksL + baudL + QStringList{"/Rows dict", "/Rows/Name string A", "/Rows/Freq integer 7000"}},
        {"no indentation at all, an array of dicts, its first dict's start tag and first key line moved down past its entries",
         QByteArray(kHeader + port
                    + QByteArray(dictRows).replace(
                        "\t\t<dict>\n\t\t\t<key>Name</key>\n\t\t\t<string>A</string>\n\t\t\t<key>Freq</key>\n\t\t\t<integer>7000</integer>\n",
                        "\t\t\t<string>A</string>\n\t\t\t<key>Freq</key>\n\t\t\t<integer>7000</integer>\n\t\t\t<key>Name</key>\n\t\t<dict>\n")
                    + ticks + tail)
             .replace("\t", ""),
         true, portL + ticksL},
        {"an array of dicts written flat, its first dict's start tag moved up in front of the entry before",
         kHeader + port + "\t<dict>\n" + baud
             + QByteArray(flatDictRows).replace("\t<array>\n\t<dict>\n", "\t<array>\n")
             + ticks + tail,
         true, portL + baudL + ticksL},
        {"a stray key line in front of the top dict's line, whose end tag moved up into a row of the last table",
         strayInFront + baud + QByteArray(table).replace("\t\t\t\t<string>1</string>\n", "\t\t\t\t<string>1</string>\n</dict>\n")
             + ticks + "</plist>\n",
         true, baudL + ticksL},
        {"a stray key line in front of the top dict's line, whose end tag moved up into a row of a table, entries after it",
         strayInFront + baud + QByteArray(table).replace("\t\t\t\t<string>1</string>\n", "\t\t\t\t<string>1</string>\n</dict>\n")
             + ticks + later + "</plist>\n",
         true, baudL + ticksL + laterL},
        {"the top dict's line moved down into a table whose key line is lost",
         QByteArray(kHeader).replace("<dict>\n", "") + port
             + QByteArray(table).replace("\t<key>ListMem.0</key>\n", "").replace("\t<dict>\n", "\t<dict>\n<dict>\n") + tail,
         true, portL},
        {"a table written flat, a stray end tag of another name first in it, indented deeper",
         kHeader + port + QByteArray(flatTable).replace("\t<dict>\n", "\t<dict>\n\t\t</foo>\n") + ticks + tail,
         true, portL + ticksL},
        {"the top dict's start and end tags lost, a key line that lost its value, then a table",
         QByteArray(kHeader).replace("<dict>\n", "") + "\t<key>Application</key>\n" + table + "</plist>\n",
         true, tableL},
        {"a table written flat, its start tag damaged in its name and an array's end tag in it lost",
         kHeader + port
             + QByteArray(flatTable).replace("\t<dict>\n", "\t<zict>\n").replace("\t</array>\n\t</array>\n", "\t</array>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"the top dict's line moved down in place of a table's start tag, an entry after the table",
         QByteArray(kHeader).replace("<dict>\n", "") + port + QByteArray(table).replace("\t<dict>\n", "<dict>\n") + ticks + tail,
         true, portL + ticksL},
        {"the top dict's line moved down in place of the first entry's table's start tag, an entry after the table",
         QByteArray(kHeader).replace("<dict>\n", "") + QByteArray(table).replace("\t<dict>\n", "<dict>\n") + ticks + tail,
         true, ticksL},
        {"the top dict's line lost, a stray key line at the line start in front of the entries",
         QByteArray(kHeader).replace("<dict>\n", "<key>Stray0</key>\n") + port + baud + table + ticks + tail,
         true, portL + baudL + tableL + ticksL},
        {"the top dict's line moved down in place of the last table's start tag",
         QByteArray(kHeader).replace("<dict>\n", "") + port + QByteArray(table).replace("\t<dict>\n", "<dict>\n") + tail,
         true, portL},
        {"no indentation at all, a stray array end tag inside an array of dicts' first dict",
         QByteArray(kHeader + port + QByteArray(dictRows).replace("<key>Freq</key>\n\t\t\t<integer>7000", "<key>Freq</key>\n</array>\n<integer>7000")
                    + ticks + tail)
             .replace("\t", ""),
         true, portL + ticksL},
        {"no indentation at all, the top dict's line moved down into a table's rows",
         noIndentNoTopLine(port
             + QByteArray(table).replace("\t\t<array>\n\t\t\t<array>", "\t\t<array>\n<dict>\n\t\t\t<array>")
             + QByteArray(table).replace("ListMem.0", "ListVFO.0") + ticks + tail),
         true, portL + QStringList(tableL).replaceInStrings("ListMem.0", "ListVFO.0") + ticksL},
        {"an array of dicts written flat, its end tag moved down past the entry after it",
         kHeader + port + QByteArray(flatDictRows).replace("\t</array>\n", "")
             + ticks + "\t</array>\n" + tail,
         true, portL + ticksL},
        {"no indentation at all, an array of dicts whose end tag moved down past the entry after it",
         QByteArray(kHeader + port + QByteArray(dictRows).replace("\t</array>\n", "") + ticks + "\t</array>\n" + tail)
             .replace("\t", ""),
         true, portL + ticksL},
        {"an array of dicts written flat, its last dict's end tag moved down past its end and the entry after it",
         kHeader + port
             + QByteArray(flatDictRows).replace("\t</dict>\n\t</array>\n", "\t</array>\n")
             + baud + "\t</dict>\n" + ticks + tail,
         true, portL + baudL + ticksL},
        {"an array of dicts written flat, its last dict's end tag moved up past its last entry",
         kHeader + port
             + QByteArray(flatDictRows)
                   .replace("\t<key>Freq</key>\n\t<integer>21000</integer>\n\t</dict>\n",
                            "\t</dict>\n\t<key>Freq</key>\n\t<integer>21000</integer>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"no indentation at all, an array of dicts' first dict's start tag moved up to the top dict's start",
         QByteArray(kHeader + "<dict>\n" + port + baud + QByteArray(dictRows).replace("\t\t<dict>\n\t\t\t<key>Name</key>\n\t\t\t<string>A",
                                                                                    "\t\t\t<key>Name</key>\n\t\t\t<string>A")
                    + ticks + tail)
             .replace("\t", ""),
         true, portL + baudL + ticksL},
        {"an array of dicts written flat, its key line swapped with its start tag",
         kHeader + port + QByteArray(flatDictRows)
                              .replace("\t<key>Rows</key>\n\t<array>\n", "\t<array>\n\t<key>Rows</key>\n")
             + ticks + tail,
         true, portL + ticksL},
        {"no indentation at all, an array of dicts, its key line swapped with its start tag",
         QByteArray(kHeader + port + QByteArray(dictRows).replace("\t<key>Rows</key>\n\t<array>\n", "\t<array>\n\t<key>Rows</key>\n")
                    + ticks + tail)
             .replace("\t", ""),
         true, portL + ticksL},
        // Key lines outside the document are no entries of it, whatever
        // the lines inside vote for.
        {"an entry outside the document before and after it, the one inside its value a tab deeper",
         "<key>X</key><string>y</string>\n" + kHeader.mid(kHeader.indexOf("<!DOCTYPE"))
             + "\t<key>PortName</key>\n\t\t<string>ttyS0</string>\n" + tail + "<key>X</key><string>y</string>\n",
         true, portL},
        {"an entry in front of the plist line and past its end, the one inside its value a tab deeper",
         QByteArray(kHeader).replace("<plist ", "<key>X</key><string>y</string>\n<plist ")
             + "\t<key>PortName</key>\n\t\t<string>ttyS0</string>\n" + tail + "<key>X</key><string>y</string>\n",
         true, portL},
    };
    // All the saved files are gathered and handed over together at the end, so the other reader
    // has to be called once and not for each case.
    QList<QByteArray> saves;  // for Python's plistlib, after the last case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        // Without this the copy of the case before would hold the plain name, and the next one
        // would go under a number. The check below looks for the plain name and would compare with
        // the wrong file.
        QFile::remove(path + ".damaged");
        {
            plist doc(path);
            EXPECT_EQ(doc.unreadable(), c.unreadable);
            // Looks at the document before anything is changed or saved. When a case fails, this
            // tells whether the reading was wrong or the writing, which the checks of the saved
            // file alone could not.
            EXPECT_EQ(listOurs(*doc.root), c.whole);
            // The change the user would have made. Its name is found in none of the files, so it
            // is a new entry and must stand behind all that was read.
            doc.root->SetInteger("Saved", 1);
            doc.Save();
        }
        // A whole file is saved over without a copy, and an empty one has nothing to keep, so the
        // copy is looked for in the other cases alone. It has to be the file as it was, in its own
        // encoding and with its damage.
        if (c.unreadable && !c.bytes.isEmpty()) {
            EXPECT_EQ(readBytes(path + ".damaged"), c.bytes);
        }
        const QByteArray saved = readBytes(path);
        saves << saved;
        // What was read, in its order, and then the new entry. The same list is used for all the
        // readers below, so they are not only compared with each other but with what the case
        // calls for.
        const QStringList expected = c.whole + QStringList{"/Saved integer 1"};
        plist again(path);
        // The saved file must be whole however bad the old one was, or the next save would again
        // find damage and keep a copy of our own file. On failure its text is printed, as it is
        // the quickest way to see what is wrong.
        EXPECT_FALSE(again.unreadable()) << saved.toStdString();
        EXPECT_EQ(listOurs(*again.root), expected);
        // Two readers that share no code with ours look at the same bytes. A fault that our reader
        // and our writer had in common, each making up for the other, would pass the check above
        // and fail here.
        EXPECT_EQ(listLibXml(saved), expected);
        EXPECT_EQ(listXml(saved), expected);
    }
    // The result may be empty of an answer, and then this check is skipped. Otherwise it is a list
    // of the files that were refused, which must hold nothing, and its texts are printed one to a
    // line.
    if (const auto refused = plistlibRefuses(saves)) {
        EXPECT_TRUE(refused->isEmpty()) << refused->join(u'\n').toStdString();
    }
}

// A whole file spoilt at random places, many times over (bytes dropped,
// changed, or markup put in): whatever is read, what a save writes is a
// whole property list. Our reader and a plain XML reader read the same
// entries from it, libplist the same paths and types, and Python's plistlib
// reads it too.
TEST_F(DocumentTest, WhatASaveWritesOverAFileSpoiltAnywhereIsWellFormed)
{
    // Two thousand saves, each synced to the disk: in memory where the
    // machine has a folder there.
    const QTemporaryDir memory(QDir(u"/dev/shm"_qs).exists() ? u"/dev/shm/plist_tests-XXXXXX"_qs
                                                            : QDir::tempPath() + u"/plist_tests-XXXXXX"_qs);
    // The path below is built from this folder, so the test cannot go on without it. The folder is
    // removed with its content when the object goes at the end of the test.
    ASSERT_TRUE(memory.isValid());
    // Hides the fixture's path of the same name on purpose: everything in this test, the removal
    // of the kept copies too, works in the folder above.
    const QString path = memory.filePath(u"Quendix746.plist"_qs);
    plist source;
    fillSample(*source.root);
    source.root->SetString("Lines", "one\ntwo");
    const QByteArray whole = documentText(*source.root);
    // Pieces of XML that do the most harm when they land in a wrong place: tags that open or close
    // a level, the starts and ends of sections and comments, single signs. The zero byte is given
    // by count and value, since a literal of it would be an empty string.
    const QList<QByteArray> markup = {"<", ">", "/", "</dict>", "</array>", "<dict>", "<a/ />", QByteArray(1, '\0'),
                                      "<![CDATA[", "]]>", "<!--", "-->", "&", " ", "\n", "</plist>", "<key>",
                                      "</string>", "<string>"};
    // A fixed start, so that each run spoils the file in the same 2000 ways and a failure comes
    // back at the same round. Changing the generator, the order of the calls or the list of markup
    // gives another set of files.
    quint32 seed = 12345;
    // Gives a number from 0 to below - 1. The lowest eight bits are dropped because they are the
    // least random of such a generator. A limit of zero would be a division by zero; the callers
    // pass fixed numbers or sizes that cannot get down to it.
    const auto random = [&seed](quint32 below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    // Paths and types, and the values but those of data, which readers may
    // give with or without the blanks base64 allows.
    const auto shape = [](QStringList entries) {
        for (QString& e : entries)
            if (e.section(u' ', 1, 1) == u"data")
                e = e.section(u' ', 0, 1);
        return entries;
    };
    int failures = 0;
    // Each save, for Python's plistlib to read after the last round.
    QList<QByteArray> saves;
    // Ends early after three failures. One fault in the writing can show in a great many rounds,
    // and each prints two files, so the first few tell as much as all of them.
    for (int round = 0; round < 2000 && failures < 3; ++round) {
        QByteArray spoilt = whole;
        // One to three edits a round, each on what the one before left, so that damage can also
        // come together, as a cut in the middle of markup just put in.
        for (quint32 edits = 1 + random(3); edits > 0; --edits) {
            // The size is asked anew for each edit, as the text has grown or shrunk. It cannot
            // reach zero: three edits take away 24 bytes at the most, and the sample is far
            // longer.
            const qsizetype at = qsizetype(random(quint32(spoilt.size())));
            switch (random(3)) {
            // Removes one to eight bytes, or fewer where the end of the text is nearer. The other
            // two cases put in a piece of markup and change one byte to any value; that may be the
            // value it had, so a round can also leave the file whole.
            case 0: spoilt.remove(at, 1 + random(8)); break;
            case 1: spoilt.insert(at, markup[random(quint32(markup.size()))]); break;
            default: spoilt[at] = char(random(256));
            }
        }
        writeBytes(path, spoilt);
        {
            plist doc(path);
            // There is no list to compare with, as nobody knows beforehand what survives a random
            // edit. The checks below therefore ask only that all readers agree about the saved
            // file, whatever is in it.
            doc.root->SetInteger("Saved", 1);
            doc.Save();
        }
        // The save keeps each damaged file beside it; the next round spoils another.
        QFile::remove(path + ".damaged");
        const QByteArray saved = readBytes(path);
        saves << saved;
        const plist again(path);
        // Data values are reduced to path and type on both sides, for a difference in their blanks
        // would be none in their content. All other values have to be the same to the character.
        const QStringList ours = shape(listOurs(*again.root));
        const QStringList xml = shape(listXml(saved));
        QStringList lib;
        for (const QString& e : listLibXml(saved))
            lib << e.section(u' ', 0, 1);  // libplist reads a spoilt number or date its own way
        QStringList xmlTypes;
        for (const QString& e : xml)
            xmlTypes << e.section(u' ', 0, 1);
        // Wants all three at once: the file is whole for our reader, a plain XML reader gives the
        // same entries and libplist the same paths and types. The name hides the sample text of
        // the same name, which is not needed any more inside the loop body.
        const bool whole = !again.unreadable() && ours == xml && lib == xmlTypes;
        if (!whole) {
            ++failures;
            // Prints the spoilt file and the saved one with the three listings, so that the case
            // can be copied from the output into the table of the test before this one.
            ADD_FAILURE() << "read:\n" << spoilt.toStdString() << "\nsaved:\n" << saved.toStdString() << "\nours: " << ours.join(u"|").toStdString() << "\nlib: " << lib.join(u"|").toStdString() << "\nxml: " << xmlTypes.join(u"|").toStdString();
        }
    }
    if (const auto refused = plistlibRefuses(saves)) {
        EXPECT_TRUE(refused->isEmpty()) << refused->join(u'\n').toStdString();
    }
}

// Saving must not change the document: neither the header lines nor the entries may be used up or
// added to by writing them. The document starts from a missing file, so its header is the usual
// one and the second save goes over the file the first one made.
TEST_F(DocumentTest, TwoSavesWriteTheSameBytes)
{
    plist doc(path);
    fillSample(*doc.root);
    doc.Save();
    const QByteArray first = readBytes(path);
    doc.Save();
    EXPECT_EQ(readBytes(path), first);
}

// The second path names a file to start from when the document's own is missing. Finding it clears
// the way: there is no error, unlike for a missing file alone. From then on the document belongs
// to its own path, so a change made by the user cannot get into the defaults.
TEST_F(DocumentTest, DefaultFileIsReadButNeverWritten)
{
    const QString defaults = dir.filePath("defaults.plist");
    const QByteArray defaultBytes = plistFile("\t<key>Ticks</key>\n\t<integer>9</integer>\n");
    writeBytes(defaults, defaultBytes);
    plist doc(path, defaults);
    EXPECT_FALSE(doc.error);
    // Nothing has been written yet, so the 9 can come only from the file of defaults. It differs
    // from the 3 set afterwards, so the two files can be told apart by this one value.
    EXPECT_EQ(doc.root->GetInteger("Ticks"), 9);
    doc.root->SetInteger("Ticks", 3);
    doc.Save();
    EXPECT_EQ(readBytes(defaults), defaultBytes);
    // Opened without the defaults this time, so the value must really be in the document's own
    // file. The check before it has shown that the other file still has each of its bytes.
    EXPECT_EQ(plist(path).root->GetInteger("Ticks"), 3);
}

// Follows a binary file through reading, saving and changing. libplist makes the first file and
// lists the saved ones, so our own code is compared with another reader and writer at both ends
// and not with itself.
TEST_F(DocumentTest, BinaryRoundTrip)
{
    plist_t lib = sampleInLibplist();
    ASSERT_NE(lib, nullptr);
    // Line ends inside a binary file's texts stay as they are.
    plist_dict_set_item(lib, "Lines", plist_new_string("one\ntwo\r\nthree"));
    const QByteArray binary = toBinary(lib);
    plist_free(lib);
    writeBytes(path, binary);
    // Taken from the bytes and not from the tree, which is freed by then. The list is the
    // yardstick for the rest of the test: our reading, the plain save and, with two lines altered,
    // the changed save.
    const QStringList original = listBinary(binary);

    {
        plist doc(path);
        EXPECT_FALSE(doc.error) << qPrintable(doc.errorMessage);
        EXPECT_TRUE(doc.isBinary);
        // The same form of list from two different trees, ours and libplist's. It covers types as
        // well as values, so a number that was read as a text would show even if it looked the
        // same.
        EXPECT_EQ(listOurs(*doc.root), original);
        EXPECT_EQ(doc.root->GetString("Lines"), "one\ntwo\r\nthree");
        doc.Save();
        EXPECT_FALSE(doc.error);
    }
    QByteArray saved = readBytes(path);
    EXPECT_TRUE(saved.startsWith("bplist00"));
    // Compared by entries and not by bytes: two binary files with the same content may store their
    // objects in another order. The mark above makes sure that the document was not quietly saved
    // as XML.
    EXPECT_EQ(listBinary(saved), original);
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Quendix746.plist"}));

    {
        plist doc(path);
        // One entry is changed at the top and one is added three levels down, so the second save
        // has to carry both a replaced value and a longer array. The sample's array ends with
        // element 2, so the appended text becomes number 3.
        doc.root->SetInteger("Baud", 4800);
        doc.root->child("ListMem.0").child("elements").AppendString("added");
        doc.Save();
    }
    QStringList changed = original;
    // The expectation is made from the original list by the same two changes, so every other entry
    // is checked to be still as it was. The new element goes right behind the old last one; were
    // that line not found, indexOf would give -1, the text would land at the front and the
    // comparison would fail.
    changed.replaceInStrings("/Baud integer 19200", "/Baud integer 4800");
    changed.insert(changed.indexOf("/ListMem.0/elements/2 string x") + 1, "/ListMem.0/elements/3 string added");
    EXPECT_EQ(listBinary(readBytes(path)), changed);
}

}  // namespace
