// Moving a page between controls and a root dict, without a window: the
// order and the values of the assignments a load makes.
#include "plist/QtPrint.h"
#include "plist/ControlFakes.h"
#include "pages/memory/MemoryTable.h"
#include "pages/vfo/RegisterFrame.h"
#include "plist/plistDocument.h"
#include "settings/SettingsTransfer.h"
#include "settings/TableLoads.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every control of every page as a plain value; assignments are recorded.
class RecordingControls : public SettingsControls {
public:
    // Both tables as the window opens them: 102 channels and 36 registers,
    // each row with its label only.
    RecordingControls() : listMem(u"ListMem"_s, NoControlIndex, 20), listVFO(u"ListVFO"_s, NoControlIndex, 10)
    {
        fitMemoryTable(listMem);
        fitRegisterTable(listVFO);
    }

    // A key without a value, or with text that is no number, reads as 0, so a save from a fresh
    // object stores zeros for its integer keys.
    int integer(const SettingsKey& key) const override { return values.value(key.key).toInt(); }
    void setInteger(const SettingsKey& key, int value) override
    {
        // A refused number changes neither values nor assignments, as with a control that rejects
        // it. The boolean and text setters do not consult this list.
        if (!refused.contains(key.key))
            assign(key, QString::number(value));
    }
    // Just the exact text "true" counts; a missing value reads as false.
    bool boolean(const SettingsKey& key) const override { return values.value(key.key) == u"true"; }
    void setBoolean(const SettingsKey& key, bool value) override
    {
        assign(key, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    QString text(const SettingsKey& key) const override { return values.value(key.key); }
    void setText(const SettingsKey& key, const QString& value) override { assign(key, value); }
    // A const method that hands out a writable table, which is why both tables are mutable. Any
    // control not named ListMem gets the register table, so call it for table keys alone.
    ListboxAccess& listbox(const SettingsKey& key) const override
    {
        return key.control == u"ListMem" ? listMem : listVFO;
    }
    // Kept apart from values: a key absent from this map was never reported on at all, which
    // differs from being reported as not known.
    void setKnown(const SettingsKey& key, bool on) override { known[key.key] = on; }

    // The common end of the three setters. The map keeps the last value of a key, while the list
    // keeps each assignment in order, repeats included.
    void assign(const SettingsKey& key, const QString& value)
    {
        values[key.key] = value;
        assignments << key.key + u'=' + value;
    }

    QMap<QString, QString> values;
    QMap<QString, bool> known;
    QStringList refused;  // keys whose control takes no number from a file
    QStringList assignments;
    mutable FakeListbox listMem;
    mutable FakeListbox listVFO;
};

TEST(SettingsTransfer, TheFilterPageAssignsTheWidthsThenTheShapesAsStored)
{
    const SettingsPage& page = *settingsPageByDigit(2);
    RecordingControls shown;
    // Gives each key a value that can be told apart: widths run 2, 4 up to 24, and shapes 3, 6, 9
    // and 12 are true.
    for (int n = 1; n <= 12; ++n) {
        shown.values[u"Filterwidth.%1"_s.arg(n)] = QString::number(n * 2);
        shown.values[u"Sharp.%1"_s.arg(n)] = n % 3 == 0 ? u"true"_s : u"false"_s;
    }
    plist doc;
    savePageEntries(*doc.root, page, shown);
    EXPECT_EQ(doc.root->GetType(u"Filterwidth.7"_s), u"integer");
    EXPECT_EQ(doc.root->GetType(u"Sharp.7"_s), u"boolean");

    RecordingControls loaded;
    loadPageEntries(*doc.root, page, loaded, true);
    // The widths all come before the first shape, although the loop above filled them in pairs.
    // Comparing whole lists also catches an extra, repeated or lost assignment.
    QStringList expected;
    for (int n = 1; n <= 12; ++n)
        expected << u"Filterwidth.%1=%2"_s.arg(n).arg(n * 2);
    for (int n = 1; n <= 12; ++n)
        expected << u"Sharp.%1=%2"_s.arg(n).arg(n % 3 == 0 ? u"true" : u"false");
    EXPECT_EQ(loaded.assignments, expected);
}

TEST(SettingsTransfer, MissingAndMistypedEntriesGiveTheTablesValues)
{
    plist doc;
    doc.root->SetString(u"CWInc"_s, u"abc"_s);       // a text where a number belongs
    doc.root->SetInteger(u"Sharp.1"_s, 1);            // a number where a boolean belongs
    doc.root->SetBoolean(u"CWNumber"_s, true);        // read as its text
    // The document holds just three entries, so nearly every key of these two pages is missing and
    // must come out as 0, false or empty text.
    for (int digit : {2, 4}) {
        RecordingControls loaded;
        loadPageEntries(*doc.root, *settingsPageByDigit(digit), loaded, true);
        for (const QString& a : loaded.assignments) {
            // Splits at the first equals sign, so a value that holds one itself stays whole.
            const QString key = a.section(u'=', 0, 0);
            const QString value = a.section(u'=', 1);
            // This key is a text, so the stored boolean is not a mismatch: it arrives as the word
            // "true".
            if (key == u"CWNumber")
                EXPECT_EQ(value, u"true");
            else if (key.startsWith(u"Sharp"))
                EXPECT_EQ(value, u"false") << key.toStdString();
            else if (key.startsWith(u"CWText"))
                EXPECT_EQ(value, u"") << key.toStdString();
            else
                EXPECT_EQ(value, u"0") << key.toStdString();
        }
    }
    // With the last argument false the page is set to its defaults instead of being read from a
    // file, and CWNumber then starts at "1".
    plist empty;
    RecordingControls loaded;
    loadPageEntries(*empty.root, *settingsPageByDigit(4), loaded, false);
    EXPECT_EQ(loaded.values.value(u"CWNumber"_s), u"1");
}

// What a file held is known after the load; a value filled in for a missing
// or mistyped entry is not; a value the control would not take leaves the
// control, and what was known of it, as it was.
TEST(SettingsTransfer, ALoadMakesKnownWhatTheFileHeld)
{
    plist doc;
    doc.root->SetInteger(u"Filterwidth.1"_s, 4);
    doc.root->SetString(u"Filterwidth.3"_s, u"4"_s);  // mistyped
    doc.root->SetInteger(u"Filterwidth.4"_s, 40);     // refused by its control
    doc.root->SetBoolean(u"Sharp.1"_s, false);
    RecordingControls loaded;
    loaded.refused << u"Filterwidth.4"_s;
    loadPageEntries(*doc.root, *settingsPageByDigit(2), loaded, true);
    EXPECT_EQ(loaded.known.value(u"Filterwidth.1"_s), true);
    // The fallback of true makes the check strict: it passes only if the load explicitly reported
    // the key as not known, not if it skipped the key.
    EXPECT_EQ(loaded.known.value(u"Filterwidth.2"_s, true), false) << "missing";
    EXPECT_EQ(loaded.known.value(u"Filterwidth.3"_s, true), false) << "mistyped";
    // Tests for absence rather than false, since a load that reported anything here would
    // overwrite what was known of the old value.
    EXPECT_FALSE(loaded.known.contains(u"Filterwidth.4"_s)) << "refused: left as it was";
    EXPECT_EQ(loaded.known.value(u"Sharp.1"_s), true);
    EXPECT_EQ(loaded.known.value(u"Sharp.2"_s, true), false);

    doc.root->SetString(u"CWText.1"_s, u"CQ"_s);
    loadPageEntries(*doc.root, *settingsPageByDigit(4), loaded, true);
    EXPECT_EQ(loaded.known.value(u"CWText.1"_s), true);
    EXPECT_EQ(loaded.known.value(u"CWText.2"_s, true), false);
}

TEST(SettingsTransfer, TableLoadsReplaceRowsOnlyFromAFile)
{
    RecordingControls c;
    // Puts a cell and an edit mark on screen in the memory table and a cell in the register table,
    // so a load that wrongly touches either one shows up.
    c.listMem.setCell(0, 1, u"A"_s);
    c.listMem.setCell(1, MemoryEditFlagColumn, u"Edit"_s);
    c.listVFO.setCell(0, 9, u"X"_s);
    const auto memories = c.listMem.rows();
    plist doc;

    // No rows replaced, so no marks cleared: they name rows still to be written.
    loadPageEntries(*doc.root, *settingsPageByDigit(1), c, false);
    loadPageEntries(*doc.root, *settingsPageByDigit(5), c, false);
    EXPECT_EQ(c.listMem.rows(), memories);
    EXPECT_EQ(c.listVFO.cell(0, 9), u"X");

    // Saves the register table, then changes two cells: one is cleared and one, empty before, is
    // filled. The load must undo both, so stored empty cells have to overwrite what is on screen.
    savePageEntries(*doc.root, *settingsPageByDigit(5), c);
    const auto registers = c.listVFO.rows();
    c.listVFO.setCell(0, 9, QString());
    c.listVFO.setCell(7, 1, u"7050.000"_s);
    loadPageEntries(*doc.root, *settingsPageByDigit(5), c, true);
    EXPECT_EQ(c.listVFO.rows(), registers);
    // A document that stores no memory table leaves the rows on screen.
    loadPageEntries(*doc.root, *settingsPageByDigit(1), c, true);
    EXPECT_EQ(c.listMem.rows(), memories);
}

TEST(SettingsTransfer, ATableNodeThatIsNoTableLeavesTheRowsAndTheirMarks)
{
    // Each node sits under the table's own key but has a shape that is no table. The last case has
    // one good row before the bad one, so a load that copies rows while still checking them would
    // be caught.
    struct Case {
        const char* what;
        QByteArray node; // the lines inside the table's dict
    };
    const Case cases[] = {
        {"no elements", "<key>default</key><string>1</string>"},
        {"elements a string", "<key>default</key><string></string><key>elements</key><string>1</string>"},
        {"elements a dict", "<key>elements</key><dict><key>a</key><array><string>1</string></array></dict>"},
        {"rows as plain texts", "<key>elements</key><array><string>1</string><string>2</string></array>"},
        {"one row a plain text",
            "<key>elements</key><array><array><string>1</string></array><string>2</string></array>"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        for (const char* table : {"ListMem", "ListVFO"}) {
            SCOPED_TRACE(std::string(c.what) + " in " + table);
            const QString path = dir.filePath(u"t.plist"_s);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("<plist version=\"1.0\">\n<dict>\n<key>" + QByteArray(table) + ".-2147483648</key><dict>"
                + c.node + "</dict>\n</dict>\n</plist>\n");
            // Closing flushes the text to disk before the document below opens the same path.
            file.close();
            plist doc(path);
            RecordingControls shown;
            shown.listMem.setCell(0, 1, u"A"_s);
            shown.listMem.setCell(1, MemoryEditFlagColumn, u"Edit"_s);
            shown.listVFO.setCell(0, 1, u"1.800"_s);
            const auto mem = shown.listMem.rows();
            const auto vfo = shown.listVFO.rows();
            // Loads both pages for either table name, so each round also covers the other table,
            // which has no entry at all.
            for (int digit : {1, 5})
                loadPageEntries(*doc.root, *settingsPageByDigit(digit), shown, true);
            EXPECT_EQ(shown.listMem.rows(), mem);
            EXPECT_EQ(shown.listVFO.rows(), vfo);
            const bool memory = table == std::string("ListMem");
            // The direct calls tell the two outcomes apart: -1 means the document holds no table,
            // whereas 0, as in the empty table below, means a table that replaced no rows.
            EXPECT_EQ(memory ? loadMemoryTable(*doc.root, shown.listMem) : loadRegisterTable(*doc.root, shown.listVFO),
                -1);
        }
    }
    // An empty table is still a table, one that replaces no row.
    plist doc;
    doc.root->child(u"ListVFO.-2147483648"_s).AddArray(u"elements"_s);
    RecordingControls shown;
    shown.listVFO.setCell(3, 9, u"X"_s);
    const auto vfo = shown.listVFO.rows();
    EXPECT_EQ(loadRegisterTable(*doc.root, shown.listVFO), 0);
    EXPECT_EQ(shown.listVFO.rows(), vfo);
}

// A key of the program's own stored with another type would refuse the
// value saved, and the next load would give the table's value instead.
TEST(SettingsTransfer, OwnEntriesOfAnotherTypeAreReplacedOnSave)
{
    // Fills the document with entries whose types clash with their keys: a text for a boolean, a
    // boolean, a text and a fraction for integers, an integer for a text, and a dict in place of a
    // number.
    plist doc;
    plistDict& root = *doc.root;
    root.SetString(u"Sharp.1"_s, u"yes"_s);
    root.SetBoolean(u"AGC.1"_s, true);
    root.SetString(u"Filterwidth.2"_s, u"abc"_s);
    root.SetDouble(u"CWInc"_s, 1.5);
    root.SetInteger(u"CWNumber"_s, 7);
    root.child(u"AGC.2"_s).SetString(u"inner"_s, u"x"_s);
    // These two entries belong to no page, though the first begins like a page's key. They must
    // survive the save with value and type unchanged.
    root.SetString(u"Sharp.x"_s, u"not ours"_s);
    root.SetBoolean(u"Note"_s, true);

    RecordingControls shown;
    shown.values[u"Sharp.1"_s] = u"true"_s;
    shown.values[u"AGC.1"_s] = u"2"_s;
    shown.values[u"AGC.2"_s] = u"1"_s;
    shown.values[u"Filterwidth.2"_s] = u"9"_s;
    shown.values[u"CWInc"_s] = u"3"_s;
    // The leading zeros show why the type matters: stored as an integer, 0012 would come back as
    // 12.
    shown.values[u"CWNumber"_s] = u"0012"_s;
    for (int digit : {2, 3, 4})
        savePageEntries(root, *settingsPageByDigit(digit), shown);

    EXPECT_EQ(root.GetType(u"Sharp.1"_s), u"boolean");
    EXPECT_EQ(root.GetType(u"AGC.1"_s), u"integer");
    EXPECT_EQ(root.GetType(u"AGC.2"_s), u"integer");
    EXPECT_EQ(root.GetType(u"Filterwidth.2"_s), u"integer");
    EXPECT_EQ(root.GetType(u"CWInc"_s), u"integer");
    EXPECT_EQ(root.GetType(u"CWNumber"_s), u"string");
    EXPECT_EQ(root.GetString(u"Sharp.x"_s), u"not ours");
    EXPECT_EQ(root.GetType(u"Note"_s), u"boolean");

    // Reads back into fresh controls, so each value must come from the document. An entry still of
    // the wrong type would give the missing value instead, such as false for Sharp.1.
    RecordingControls loaded;
    for (int digit : {2, 3, 4})
        loadPageEntries(root, *settingsPageByDigit(digit), loaded, true);
    EXPECT_EQ(loaded.values.value(u"Sharp.1"_s), u"true");
    EXPECT_EQ(loaded.values.value(u"AGC.1"_s), u"2");
    EXPECT_EQ(loaded.values.value(u"AGC.2"_s), u"1");
    EXPECT_EQ(loaded.values.value(u"Filterwidth.2"_s), u"9");
    EXPECT_EQ(loaded.values.value(u"CWInc"_s), u"3");
    EXPECT_EQ(loaded.values.value(u"CWNumber"_s), u"0012");
}

TEST(SettingsTransfer, TheDocumentKindComparesWholeMarkersWithoutCase)
{
    struct Case {
        const char* marker; // nullptr: no entry
        // The position of the matching marker in the list passed to documentKind, or -1 if none
        // matches. With the two markers below, the 746 bank gives 0 in either case and the 7000
        // bank gives 1, while one extra space at either end gives -1.
        int kind;
    };
    const Case cases[] = {
        {"QUEndix746-MemBank", 0}, {"QUENDIX746-MEMBANK", 0}, {"QUEndix7000-MemBank", 1},
        {"QUEndix746-MemBank ", -1}, {" QUEndix746-MemBank", -1}, {"QUEndix746", -1}, {"", -1}, {nullptr, -1},
    };
    for (const Case& c : cases) {
        plist doc;
        // Keeps a missing entry apart from an empty one: the null case stores nothing, the "" case
        // stores an empty text, and both must give -1.
        if (c.marker)
            doc.root->SetString(u"Application"_s, QString::fromLatin1(c.marker));
        EXPECT_EQ(documentKind(*doc.root, {u"QUEndix746-MemBank"_s, u"QUEndix7000-MemBank"_s}), c.kind)
            << (c.marker ? c.marker : "(none)");
    }
}

TEST(SettingsTransfer, TheDocumentKindIsStoredWhateverTheEntryHeld)
{
    plist doc;
    plistDict& root = *doc.root;
    // Starts from an entry of another type, so setting the kind has to replace the integer with a
    // string before documentKind can match it.
    root.SetInteger(u"Application"_s, 746);
    setDocumentKind(root, u"QUEndix746"_s);
    EXPECT_EQ(root.GetType(u"Application"_s), u"string");
    EXPECT_EQ(documentKind(root, {u"QUEndix746"_s}), 0);

    plist nested;
    // The same with a dict under the key: it must give way to the marker text, inner entry and
    // all.
    nested.root->child(u"Application"_s).SetString(u"inner"_s, u"x"_s);
    setDocumentKind(*nested.root, u"QUEndix746-MemBank"_s);
    EXPECT_EQ(documentKind(*nested.root, {u"QUEndix746-MemBank"_s}), 0);
}

} // namespace
