// The document: reading a file at construction, header lines, saving,
// binary files, and what happens when the file is missing or no plist.
#include "FakeUi.h"
#include "PlistTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\">\n<dict>\n";

QByteArray toBinary(plist_t root)
{
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    QByteArray bytes(bin, qsizetype(length));
    plist_to_bin_free(bin);
    return bytes;
}

QStringList listBinary(const QByteArray& bytes)
{
    plist_t root = nullptr;
    plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return {"<not binary>"};
    QStringList out;
    listLib(root, QString(), out);
    plist_free(root);
    return out;
}

class DocumentTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("Quendix746.plist");
};

TEST_F(DocumentTest, MissingFileGivesAnEmptyDocumentThatSaves)
{
    plist doc(path);
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, QFileInfo(path).absoluteFilePath() + " does not exist");
    EXPECT_EQ(doc.headers, plist::defaultHeaders());
    EXPECT_EQ(doc.root->name, "root");
    EXPECT_EQ(doc.root->rootClass, &doc);
    EXPECT_EQ(doc.root->count(), 0);
    EXPECT_FALSE(doc.isBinary);

    doc.root->SetInteger("Ticks", 6);
    doc.root->child("Sub").SetBoolean("On", true);
    doc.Save();
    EXPECT_EQ(readBytes(path), kHeader + "\t<key>Ticks</key>\n\t<integer>6</integer>\n"
                                         "\t<key>Sub</key>\n\t<dict>\n\t\t<key>On</key>\n"
                                         "\t\t<true/>\n\t</dict>\n</dict>\n</plist>\n");
}

TEST_F(DocumentTest, HeaderLinesComeBackAndTheTailIsReplaced)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!-- written by hand -->\n\n"
                            "<!DOCTYPE plist SYSTEM \"other.dtd\">\n"
                            "<plist version=\"1.0\">\n"
                            "<DICT>\n";
    writeBytes(path, head + "\t<key>a</key>\n\t<string>x</string>\n</dict>\n</plist>\n<!-- tail -->\n\n");
    plist doc(path);
    EXPECT_FALSE(doc.error);
    EXPECT_EQ(doc.headers.size(), 6);
    doc.Save();
    const QByteArray once = readBytes(path);
    EXPECT_EQ(once, head + "\t<key>a</key>\n\t<string>x</string>\n</dict>\n</plist>\n");
    plist again(path);
    again.Save();
    EXPECT_EQ(readBytes(path), once);
}

TEST_F(DocumentTest, FirstLineDict)
{
    writeBytes(path, "<dict>\n\t<key>a</key>\n\t<string>x</string>\n</dict>\n");
    {
        plist doc(path);
        EXPECT_FALSE(doc.error);
        EXPECT_EQ(doc.headers, QStringList({"<dict>"}));
        EXPECT_EQ(doc.root->GetString("a"), "x");
        doc.root->SetString("b", "y");
        doc.Save();
    }
    plist doc(path);
    EXPECT_FALSE(doc.error);
    EXPECT_EQ(listOurs(*doc.root), QStringList({"/a string x", "/b string y"}));
}

TEST_F(DocumentTest, NotAPlistFile)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        qsizetype headerLines;
        bool binary;
    };
    const std::vector<Case> cases = {
        {"empty file", "", 0, false},
        {"indented root", "<?xml version=\"1.0\"?>\n<plist>\n\t<dict>\n\t</dict>\n</plist>\n", 5, false},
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
            EXPECT_TRUE(doc.error);
            EXPECT_EQ(doc.errorMessage, "Not a plist file");
            EXPECT_EQ(doc.headers.size(), c.headerLines);
            EXPECT_EQ(doc.isBinary, c.binary);
            EXPECT_TRUE(doc.root->name.isEmpty());
            EXPECT_EQ(doc.root->rootClass, nullptr);

            // A save writes a fresh, valid document with what was set since.
            doc.root->SetString("Application", "QUEndix746");
            doc.error = false;
            doc.Save();
            EXPECT_FALSE(doc.error);
        }
        const QByteArray saved = readBytes(path);
        const QStringList expected = {"/Application string QUEndix746"};
        if (c.binary) {
            EXPECT_EQ(listBinary(saved), expected);
        } else {
            EXPECT_EQ(saved, kHeader + "\t<key>Application</key>\n\t<string>QUEndix746</string>\n"
                                       "</dict>\n</plist>\n");
        }
        plist reread(path);
        EXPECT_FALSE(reread.error) << qPrintable(reread.errorMessage);
        EXPECT_EQ(listOurs(*reread.root), expected);
    }
}

// libplist writes an empty root dict as "<dict/>", so does a binary file
// the program saved with nothing in it.
TEST_F(DocumentTest, AnEmptyRootDictReadsAsAnEmptyDocument)
{
    writeBytes(path, kHeader.chopped(7) + "<dict/>\n</plist>\n");
    {
        plist doc(path);
        EXPECT_FALSE(doc.error) << qPrintable(doc.errorMessage);
        EXPECT_EQ(doc.root->count(), 0);
        doc.root->SetInteger("Ticks", 6);
        doc.Save();
    }
    EXPECT_EQ(readBytes(path), kHeader + "\t<key>Ticks</key>\n\t<integer>6</integer>\n</dict>\n</plist>\n");

    ASSERT_TRUE(QFile::remove(path));
    {
        plist doc(path);
        doc.isBinary = true;
        doc.error = false;
        doc.Save();
        EXPECT_FALSE(doc.error);
    }
    ASSERT_TRUE(readBytes(path).startsWith("bplist00"));
    EXPECT_EQ(listBinary(readBytes(path)), QStringList());
    {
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

TEST_F(DocumentTest, DocumentFailuresShowNoMessageBox)
{
    FakeUi fake;
    setUi(&fake);
    {
        plist missing(path);
        missing.debug = true;
        missing.Save();  // creates the file
    }
    writeBytes(path, "no plist");
    plist notPlist(path);
    notPlist.debug = true;
    plist unwritable(dir.path());
    unwritable.debug = true;
    unwritable.Save();
    EXPECT_EQ(unwritable.errorMessage, "Could not open file for saving");
    EXPECT_TRUE(fake.messages.isEmpty());
    setUi(nullptr);
}

TEST_F(DocumentTest, AFailedSaveLeavesTheOldFile)
{
    // A name so long that no temporary file can be made beside it.
    const QString longPath = dir.filePath(QString(243, u'n') + ".plist");
    const QByteArray old = plistFile("\t<key>a</key>\n\t<string>old</string>\n");
    writeBytes(longPath, old);
    ASSERT_EQ(readBytes(longPath), old);

    plist doc(longPath);
    ASSERT_FALSE(doc.error);
    doc.root->SetString("a", "new");
    doc.Save();
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "Could not open file for saving");
    EXPECT_EQ(readBytes(longPath), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QFileInfo(longPath).fileName()}));

    // A directory cannot be read or replaced.
    plist onDir(dir.path());
    EXPECT_EQ(onDir.errorMessage, "Not a plist file");
    onDir.Save();
    EXPECT_EQ(onDir.errorMessage, "Could not open file for saving");
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST_F(DocumentTest, TwoSavesWriteTheSameBytes)
{
    plist doc(path);
    fillSample(*doc.root);
    doc.Save();
    const QByteArray first = readBytes(path);
    doc.Save();
    EXPECT_EQ(readBytes(path), first);
}

TEST_F(DocumentTest, DefaultFileIsReadButNeverWritten)
{
    const QString defaults = dir.filePath("defaults.plist");
    const QByteArray defaultBytes = plistFile("\t<key>Ticks</key>\n\t<integer>9</integer>\n");
    writeBytes(defaults, defaultBytes);
    plist doc(path, defaults);
    EXPECT_FALSE(doc.error);
    EXPECT_EQ(doc.root->GetInteger("Ticks"), 9);
    doc.root->SetInteger("Ticks", 3);
    doc.Save();
    EXPECT_EQ(readBytes(defaults), defaultBytes);
    EXPECT_EQ(plist(path).root->GetInteger("Ticks"), 3);
}

TEST_F(DocumentTest, BinaryRoundTrip)
{
    plist source;
    fillSample(*source.root);
    const QByteArray xml = documentText(*source.root);
    plist_t lib = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &lib);
    ASSERT_NE(lib, nullptr);
    // Line ends inside a binary file's texts stay as they are.
    plist_dict_set_item(lib, "Lines", plist_new_string("one\ntwo\r\nthree"));
    const QByteArray binary = toBinary(lib);
    plist_free(lib);
    writeBytes(path, binary);
    const QStringList original = listBinary(binary);

    {
        plist doc(path);
        EXPECT_FALSE(doc.error) << qPrintable(doc.errorMessage);
        EXPECT_TRUE(doc.isBinary);
        EXPECT_EQ(listOurs(*doc.root), original);
        EXPECT_EQ(doc.root->GetString("Lines"), "one\ntwo\r\nthree");
        doc.Save();
        EXPECT_FALSE(doc.error);
    }
    QByteArray saved = readBytes(path);
    EXPECT_TRUE(saved.startsWith("bplist00"));
    EXPECT_EQ(listBinary(saved), original);
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Quendix746.plist"}));

    {
        plist doc(path);
        doc.root->SetInteger("Baud", 4800);
        doc.root->child("ListMem.0").child("elements").AppendString("added");
        doc.Save();
    }
    QStringList changed = original;
    changed.replaceInStrings("/Baud integer 19200", "/Baud integer 4800");
    changed.insert(changed.indexOf("/ListMem.0/elements/2 string x") + 1, "/ListMem.0/elements/3 string added");
    EXPECT_EQ(listBinary(readBytes(path)), changed);
}

}  // namespace
