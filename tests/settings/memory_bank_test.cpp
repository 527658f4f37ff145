// "Save Memory as..." and "Load Memory from...": the memory table alone.
#include "SettingsWindow.h"

#include <algorithm>

namespace {

class MemoryBank : public SettingsWindow {
protected:
    // The table as it normally is: channels 1-99, then P1, P2, C.
    void fillChannels(const QString& tag)
    {
        auto& box = listMem();
        box.deleteAllRows();
        for (int r = 0; r < 102; ++r) {
            box.addRow(r < 99 ? QString::number(r + 1) : QStringList{u"P1"_s, u"P2"_s, u"C"_s}[r - 99]);
            for (int c = 1; c < MemoryEditFlagColumn; ++c)
                box.setCell(r, c, tag + QString::number(r * 100 + c));
            box.setCell(r, MemoryEditFlagColumn, r % 3 == 0 ? u"Edit"_s : QString());
        }
    }
    // A bank marked `marker` with `rows` rows named "x<row>".
    QString bank(const QByteArray& marker, int rows)
    {
        const QString path = documentPath("other.plist");
        QByteArray elements;
        for (int r = 0; r < rows; ++r)
            elements += "\t\t\t<array>\n\t\t\t\t<string>x" + QByteArray::number(r)
                + "</string>\n\t\t\t\t<string>n</string>\n\t\t\t</array>\n";
        writePlist(path,
            "\t<key>Application</key>\n\t<string>" + marker + "</string>\n"
            "\t<key>ListMem.-2147483648</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string></string>\n"
            "\t\t<key>elements</key>\n\t\t<array>\n" + elements + "\t\t</array>\n\t</dict>\n");
        return path;
    }
    QString otherModelBank(int rows) { return bank("QUEndix7000-MemBank", rows); }
    bool saveAs(const QString& path)
    {
        fakeUi.saveAnswers << path;
        return window->MemorySaveMemoryas_Action();
    }
    bool loadFrom(const QString& path)
    {
        fakeUi.openAnswers << path;
        return window->MemoryLoadmemoryfrom_Action();
    }
    static QList<QStringList> withoutEditFlags(QList<QStringList> rows)
    {
        for (QStringList& row : rows)
            row[MemoryEditFlagColumn].clear();
        return rows;
    }
};

TEST_F(MemoryBank, SaveThenLoadRestoresEveryRowWithEditFlagsCleared)
{
    fillChannels(u"a"_s);
    const auto table = rowsOf(listMem());
    const QString path = documentPath("IC746_Memory.plist");
    EXPECT_FALSE(saveAs(path));
    EXPECT_EQ(fakeUi.saveDefaults, QStringList{u"IC746_Memory.plist"_s});
    EXPECT_EQ(rowsOf(listMem()), table);
    EXPECT_EQ(rootKeys(path), (QStringList{u"Application"_s, u"ListMem.-2147483648"_s}));
    EXPECT_EQ(plist(path).root->GetString(u"Application"_s), u"QUEndix746-MemBank");

    fillChannels(u"b"_s);
    EXPECT_FALSE(loadFrom(path));
    EXPECT_EQ(rowsOf(listMem()), withoutEditFlags(table));
    EXPECT_EQ(listMem().listIndex(), -1);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_EQ(fakeUi.beeps, 0);
}

TEST_F(MemoryBank, SavingOntoABankKeepsItsOtherKeys)
{
    const QString path = documentPath("bank.plist");
    writePlist(path,
        "\t<key>Note</key>\n\t<string>club</string>\n"
        "\t<key>Application</key>\n\t<integer>746</integer>\n"
        "\t<key>ListMem.-2147483648</key>\n\t<string>old</string>\n");
    fillChannels(u"a"_s);
    saveAs(path);
    // Entries of another type are replaced, so the bank loads back.
    loadFrom(path);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_EQ(rootKeys(path), (QStringList{u"Note"_s, u"Application"_s, u"ListMem.-2147483648"_s}));
    plist doc(path);
    EXPECT_EQ(doc.root->GetString(u"Note"_s), u"club");
    EXPECT_EQ(doc.root->GetString(u"Application"_s), u"QUEndix746-MemBank");
    EXPECT_EQ(doc.root->child(u"ListMem.-2147483648"_s).child(u"elements"_s).count(), 102);
}

TEST_F(MemoryBank, OnlyMemoryBanksLoad)
{
    struct Case {
        const char* marker;
        bool loads;
    };
    const Case cases[] = {
        {"QUEndix746-MemBank", true},
        {"quendix746-membank", true},
        {"QUEndix746", false},
        {"QUEndix746-MemBank ", false},
        {"", false},
    };
    for (const Case& c : cases) {
        fillChannels(u"a"_s);
        const QString path = documentPath("bank.plist");
        saveAs(path);
        plist doc(path);
        doc.root->SetString(u"Application"_s, QString::fromLatin1(c.marker));
        doc.Save();
        fillChannels(u"b"_s);
        const auto before = rowsOf(listMem());
        fakeUi.messages.clear();
        fakeUi.beeps = 0;
        loadFrom(path);
        if (c.loads) {
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << c.marker;
            EXPECT_EQ(listMem().cell(5, 1), u"a501") << c.marker;
        } else {
            EXPECT_EQ(fakeUi.messages, QStringList{u"Not a Memory File !!!"_s}) << c.marker;
            EXPECT_EQ(fakeUi.beeps, 1) << c.marker;
            EXPECT_EQ(rowsOf(listMem()), before) << c.marker;
        }
    }
    // The preferences file, and a file that is no property list.
    fillChannels(u"b"_s);
    const auto before = rowsOf(listMem());
    press("PushSave1");
    const QString junk = documentPath("junk");
    writeFile(junk, "no list\n");
    for (const QString& path : {PreferencesFile(), junk}) {
        fakeUi.messages.clear();
        loadFrom(path);
        EXPECT_EQ(fakeUi.messages, QStringList{u"Not a Memory File !!!"_s});
        EXPECT_EQ(rowsOf(listMem()), before);
    }
}

// The other model's rows after its channel 99 are none of this table's
// "P1", "P2" and "C": "Write All" would put them into the radio's.
TEST_F(MemoryBank, TheOtherModelsBankReplacesOnlyTheChannelsItHas)
{
    for (int stored : {0, 50, 99, 105, 107, 110}) {
        SCOPED_TRACE(stored);
        fillChannels(u"k"_s);
        const auto before = rowsOf(listMem());
        loadFrom(otherModelBank(stored));
        EXPECT_TRUE(fakeUi.messages.isEmpty());
        const auto after = rowsOf(listMem());
        ASSERT_EQ(after.size(), 102);
        const int loaded = std::min(stored, 99);
        for (int r = 0; r < loaded; ++r) {
            EXPECT_EQ(after[r].mid(0, 2), (QStringList{u"x%1"_s.arg(r), u"n"_s})) << r;
            EXPECT_EQ(after[r][MemoryEditFlagColumn], u"") << r;
        }
        // The rest as they were, marks included.
        EXPECT_EQ(after.mid(loaded), before.mid(loaded));
    }
}

TEST_F(MemoryBank, TheOtherModelsBankLoadsNothingIntoAShortTable)
{
    fillChannels(u"k"_s);
    listMem().removeRow(101);
    const auto before = rowsOf(listMem());
    loadFrom(otherModelBank(107));
    EXPECT_EQ(rowsOf(listMem()), before);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(MemoryBank, ABankNeverGrowsTheTablePastItsRows)
{
    fillChannels(u"k"_s);
    loadFrom(bank("QUEndix746-MemBank", 200));
    ASSERT_EQ(listMem().rowCount(), 102);
    EXPECT_EQ(listMem().cell(101, 0), u"x101");
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(MemoryBank, ABankWithoutATableThatCanBeReadIsNoMemoryFile)
{
    struct Case {
        const char* what;
        QByteArray table; // the entry after "Application"
    };
    const QByteArray key = "\t<key>ListMem.-2147483648</key>\n";
    const Case cases[] = {
        {"no table", ""},
        {"the table a text", key + "\t<string>rows</string>\n"},
        {"no elements", key + "\t<dict>\n\t\t<key>default</key>\n\t\t<string>1</string>\n\t</dict>\n"},
        {"elements a text", key + "\t<dict>\n\t\t<key>elements</key>\n\t\t<string>1</string>\n\t</dict>\n"},
        {"rows as plain texts", key + "\t<dict>\n\t\t<key>elements</key>\n\t\t<array>\n"
            "\t\t\t<string>1</string>\n\t\t\t<string>2</string>\n\t\t</array>\n\t</dict>\n"},
    };
    for (const Case& c : cases) {
        for (const char* marker : {"QUEndix746-MemBank", "QUEndix7000-MemBank"}) {
            SCOPED_TRACE(std::string(c.what) + " " + marker);
            fillChannels(u"k"_s);
            const auto before = rowsOf(listMem());
            const QString path = documentPath("no-table.plist");
            writePlist(path, QByteArray("\t<key>Application</key>\n\t<string>") + marker + "</string>\n" + c.table);
            fakeUi.messages.clear();
            fakeUi.beeps = 0;
            loadFrom(path);
            EXPECT_EQ(rowsOf(listMem()), before);
            EXPECT_EQ(fakeUi.messages, QStringList{u"Not a Memory File !!!"_s});
            EXPECT_EQ(fakeUi.beeps, 1);
        }
    }
}

TEST_F(MemoryBank, CancelledDialogsChangeNothing)
{
    fillChannels(u"a"_s);
    const auto before = rowsOf(listMem());
    EXPECT_FALSE(window->MemorySaveMemoryas_Action());
    EXPECT_FALSE(window->MemoryLoadmemoryfrom_Action());
    EXPECT_EQ(rowsOf(listMem()), before);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
