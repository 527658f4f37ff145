// Moving a page between controls and a root dict, without a window: the
// order and the values of the assignments a load makes.
#include "plist/QtPrint.h"
#include "plist/ControlFakes.h"
#include "plist/plistDocument.h"
#include "settings/SettingsTransfer.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every control of every page as a plain value; assignments are recorded.
class RecordingControls : public SettingsControls {
public:
    RecordingControls() : listMem(u"ListMem"_s, NoControlIndex, 20), listVFO(u"ListVFO"_s, NoControlIndex, 10) {}

    int integer(const SettingsKey& key) const override { return values.value(key.key).toInt(); }
    void setInteger(const SettingsKey& key, int value) override { assign(key, QString::number(value)); }
    bool boolean(const SettingsKey& key) const override { return values.value(key.key) == u"true"; }
    void setBoolean(const SettingsKey& key, bool value) override
    {
        assign(key, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    QString text(const SettingsKey& key) const override { return values.value(key.key); }
    void setText(const SettingsKey& key, const QString& value) override { assign(key, value); }
    ListboxAccess& listbox(const SettingsKey& key) const override
    {
        return key.control == u"ListMem" ? listMem : listVFO;
    }

    void assign(const SettingsKey& key, const QString& value)
    {
        values[key.key] = value;
        assignments << key.key + u'=' + value;
    }

    QMap<QString, QString> values;
    QStringList assignments;
    mutable FakeListbox listMem;
    mutable FakeListbox listVFO;
};

TEST(SettingsTransfer, TheFilterPageAssignsTheWidthsThenTheShapesAsStored)
{
    const SettingsPage& page = *settingsPageByDigit(2);
    RecordingControls shown;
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
    for (int digit : {2, 4}) {
        RecordingControls loaded;
        loadPageEntries(*doc.root, *settingsPageByDigit(digit), loaded, true);
        for (const QString& a : loaded.assignments) {
            const QString key = a.section(u'=', 0, 0);
            const QString value = a.section(u'=', 1);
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
    plist empty;
    RecordingControls loaded;
    loadPageEntries(*empty.root, *settingsPageByDigit(4), loaded, false);
    EXPECT_EQ(loaded.values.value(u"CWNumber"_s), u"1");
}

TEST(SettingsTransfer, TableLoadsReplaceRowsOnlyFromAFile)
{
    RecordingControls c;
    c.listMem.setRows({{u"1"_s, u"A"_s}, {u"2"_s}});
    c.listMem.setCell(1, MemoryEditFlagColumn, u"Edit"_s);
    c.listVFO.setRows({{u"160m/1"_s}});
    c.listVFO.setCell(0, 9, u"X"_s);
    plist doc;

    loadPageEntries(*doc.root, *settingsPageByDigit(1), c, false);
    loadPageEntries(*doc.root, *settingsPageByDigit(5), c, false);
    EXPECT_EQ(c.listMem.rowCount(), 2);
    EXPECT_EQ(c.listMem.cell(1, MemoryEditFlagColumn), u"");
    EXPECT_EQ(c.listVFO.cell(0, 9), u"X");

    savePageEntries(*doc.root, *settingsPageByDigit(5), c);
    c.listVFO.setRows({{u"other"_s}, {u"rows"_s}});
    loadPageEntries(*doc.root, *settingsPageByDigit(5), c, true);
    ASSERT_EQ(c.listVFO.rowCount(), 1);
    EXPECT_EQ(c.listVFO.cell(0, 9), u"X");
    loadPageEntries(*doc.root, *settingsPageByDigit(1), c, true);
    EXPECT_EQ(c.listMem.rowCount(), 0);
}

TEST(SettingsTransfer, TheDocumentKindComparesWholeMarkersWithoutCase)
{
    struct Case {
        const char* marker; // nullptr: no entry
        int kind;
    };
    const Case cases[] = {
        {"QUEndix746-MemBank", 0}, {"QUENDIX746-MEMBANK", 0}, {"QUEndix7000-MemBank", 1},
        {"QUEndix746-MemBank ", -1}, {" QUEndix746-MemBank", -1}, {"QUEndix746", -1}, {"", -1}, {nullptr, -1},
    };
    for (const Case& c : cases) {
        plist doc;
        if (c.marker)
            doc.root->SetString(u"Application"_s, QString::fromLatin1(c.marker));
        EXPECT_EQ(documentKind(*doc.root, {u"QUEndix746-MemBank"_s, u"QUEndix7000-MemBank"_s}), c.kind)
            << (c.marker ? c.marker : "(none)");
    }
}

} // namespace
