// "Save Memory as..." and "Load Memory from...": the memory table alone.
#include "SettingsWindow.h"
#include "pages/memory/MemoryRow.h"

#include <algorithm>

namespace {

// The dialogs are answered ahead of time: saveAs and loadFrom queue a path in fakeUi and then run
// the menu command. fillChannels gives the table contents that show where each cell came from, and
// bank writes files by hand that the save command would not produce, such as ones with too many
// rows.
class MemoryBank : public SettingsWindow {
protected:
    // The table as it normally is: channels 1-99, then P1, P2, C.
    void fillChannels(const QString& tag)
    {
        auto& box = listMem();
        box.deleteAllRows();
        for (int r = 0; r < 102; ++r) {
            // Rows 0 to 98 get the labels 1 to 99; from row 99 on, r - 99 picks from the list, so
            // row 101 is C.
            box.addRow(r < 99 ? QString::number(r + 1) : QStringList{u"P1"_s, u"P2"_s, u"C"_s}[r - 99]);
            // Column 0 holds the label set by addRow, and the edit flag has its own rule below.
            // The number r * 100 + c differs for each cell: row 5, column 1 under tag "a" is
            // "a501".
            for (int c = 1; c < MemoryEditFlagColumn; ++c)
                box.setCell(r, c, tag + QString::number(r * 100 + c));
            // Every third row is marked, from row 0 to row 99, so tests see both marked and
            // unmarked rows.
            box.setCell(r, MemoryEditFlagColumn, r % 3 == 0 ? u"Edit"_s : QString());
        }
    }
    // A bank marked `marker` with `rows` rows, labelled from `first` on and
    // named after their labels ("n11" for the row labelled 11).
    QString bank(const QByteArray& marker, int rows, int first = 1)
    {
        const QString path = documentPath("other.plist");
        QByteArray elements;
        // A row has only two cells, label and name, so a load has to blank the remaining columns
        // itself. With rows 0 the elements array is written but empty.
        for (int r = 0; r < rows; ++r) {
            const QByteArray label = QByteArray::number(first + r);
            elements += "\t\t\t<array>\n\t\t\t\t<string>" + label + "</string>\n\t\t\t\t<string>n" + label
                + "</string>\n\t\t\t</array>\n";
        }
        writePlist(path,
            "\t<key>Application</key>\n\t<string>" + marker + "</string>\n"
            "\t<key>ListMem.-2147483648</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string></string>\n"
            "\t\t<key>elements</key>\n\t\t<array>\n" + elements + "\t\t</array>\n\t</dict>\n");
        return path;
    }
    bool saveAs(const QString& path)
    {
        // Queued before the command runs, because the command asks for its path while it runs.
        // Without a queued answer the dialog counts as cancelled.
        fakeUi.saveAnswers << path;
        return window->MemorySaveMemoryas_Action();
    }
    bool loadFrom(const QString& path)
    {
        fakeUi.openAnswers << path;
        return window->MemoryLoadmemoryfrom_Action();
    }
    // The list is taken by value, so the caller's rows keep their flags.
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
    // Saving only reads the table: the edit flags are still set afterwards and go only with the
    // load.
    EXPECT_EQ(rowsOf(listMem()), table);
    EXPECT_EQ(rootKeys(path), (QStringList{u"Application"_s, u"ListMem.-2147483648"_s}));
    EXPECT_EQ(plist(path).root->GetString(u"Application"_s), u"QUEndix746-MemBank");

    // The same labels with other contents: a cell still starting with "b" after the load would
    // show that it was not replaced.
    fillChannels(u"b"_s);
    EXPECT_FALSE(loadFrom(path));
    EXPECT_EQ(rowsOf(listMem()), withoutEditFlags(table));
    // No row stays selected after a load, as its contents have been replaced.
    EXPECT_EQ(listMem().listIndex(), -1);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_EQ(fakeUi.beeps, 0);
}

TEST_F(MemoryBank, SavingOntoABankKeepsItsOtherKeys)
{
    const QString path = documentPath("bank.plist");
    // Both entries the save writes are present with the wrong type, an integer and a text, next to
    // a key that the save does not know.
    writePlist(path,
        "\t<key>Note</key>\n\t<string>club</string>\n"
        "\t<key>Application</key>\n\t<integer>746</integer>\n"
        "\t<key>ListMem.-2147483648</key>\n\t<string>old</string>\n");
    fillChannels(u"a"_s);
    saveAs(path);
    // Entries of another type are replaced, so the bank loads back.
    loadFrom(path);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    // The replaced entries keep their places in the file, after Note.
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
    // The marker is compared without regard to case but as a whole: a missing "-MemBank", a
    // trailing blank or an empty text is refused.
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
        // The file is a proper bank up to here, so the marker alone decides whether it loads.
        doc.root->SetString(u"Application"_s, QString::fromLatin1(c.marker));
        doc.Save();
        fillChannels(u"b"_s);
        const auto before = rowsOf(listMem());
        // Messages and beeps add up over the rounds, so both are reset just before the load that
        // is checked.
        fakeUi.messages.clear();
        fakeUi.beeps = 0;
        loadFrom(path);
        if (c.loads) {
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << c.marker;
            // Row 5, column 1 is 5 * 100 + 1, so "a501" comes from the file; the table held "b501"
            // before the load.
            EXPECT_EQ(listMem().cell(5, 1), u"a501") << c.marker;
        } else {
            EXPECT_EQ(fakeUi.messages, QStringList{u"Not a Memory File !!!"_s}) << c.marker;
            EXPECT_EQ(fakeUi.beeps, 1) << c.marker;
            EXPECT_EQ(rowsOf(listMem()), before) << c.marker;
        }
    }
    // The preferences file is no bank; a file that is no property list
    // cannot be read at all.
    fillChannels(u"b"_s);
    const auto before = rowsOf(listMem());
    // Writes the preferences file, so that the load below meets a file that exists and can be read
    // but is no bank.
    press("PushSave1");
    fakeUi.messages.clear();
    loadFrom(PreferencesFile());
    EXPECT_EQ(fakeUi.messages, QStringList{u"Not a Memory File !!!"_s});
    EXPECT_EQ(rowsOf(listMem()), before);
    const QString junk = documentPath("junk");
    writeFile(junk, "no list\n");
    fakeUi.messages.clear();
    loadFrom(junk);
    // A file that cannot be parsed gets its own message with its path, unlike a readable file of
    // the wrong kind.
    EXPECT_EQ(fakeUi.messages, QStringList{junk + u" could not be read; nothing was loaded."_s});
    EXPECT_EQ(rowsOf(listMem()), before);
}

// The table always holds its 102 rows, each at its own place: a bank's rows
// replace the table's from the first on, whatever their labels say, and the
// rows it does not reach keep their contents and marks. The other model's
// rows after its channel 99 are none of this table's "P1", "P2" and "C":
// "Write All" would put them into the radio's.
TEST_F(MemoryBank, ABankReplacesTheRowsItHasFromTheFirstOn)
{
    struct Case {
        const char* marker;
        int stored;
        int replaced;
    };
    // The rows replaced are the smaller of the rows stored and a limit: 102 for the QUEndix746
    // marker, 99 for QUEndix7000. So 103 stored rows replace 102 under the first, and 101 stored
    // rows replace 99 under the second.
    const Case cases[] = {
        {"QUEndix746-MemBank", 20, 20}, {"QUEndix746-MemBank", 50, 50}, {"QUEndix746-MemBank", 101, 101},
        {"QUEndix746-MemBank", 102, 102}, {"QUEndix746-MemBank", 103, 102}, {"QUEndix746-MemBank", 200, 102},
        {"QUEndix7000-MemBank", 20, 20}, {"QUEndix7000-MemBank", 99, 99}, {"QUEndix7000-MemBank", 101, 99},
        {"QUEndix7000-MemBank", 107, 99}, {"QUEndix7000-MemBank", 110, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marker << " " << c.stored);
        fillChannels(u"k"_s);
        const auto before = rowsOf(listMem());
        // Labels in the file start at 11, out of step with the table: row 0 must take the name
        // "n11" and still be labelled 1.
        loadFrom(bank(c.marker, c.stored, 11));
        EXPECT_TRUE(fakeUi.messages.isEmpty());
        const auto after = rowsOf(listMem());
        // The rows are indexed below, so a table of another size ends the test here.
        ASSERT_EQ(after.size(), 102);
        for (int r = 0; r < c.replaced; ++r)
            EXPECT_EQ(after[r], (QStringList{channelLabel(r), u"n%1"_s.arg(r + 11)} + QStringList(18))) << r;
        // The rest as they were, marks included.
        EXPECT_EQ(after.mid(c.replaced), before.mid(c.replaced));
    }
}

TEST_F(MemoryBank, ABankWithoutRowsIsNoMemoryFile)
{
    for (const char* marker : {"QUEndix746-MemBank", "QUEndix7000-MemBank"}) {
        SCOPED_TRACE(marker);
        fillChannels(u"k"_s);
        const auto before = rowsOf(listMem());
        fakeUi.messages.clear();
        fakeUi.beeps = 0;
        // The marker is valid and the table entry has the right shape; only the rows are missing.
        loadFrom(bank(marker, 0));
        EXPECT_EQ(rowsOf(listMem()), before);
        EXPECT_EQ(fakeUi.messages, QStringList{u"Not a Memory File !!!"_s});
        EXPECT_EQ(fakeUi.beeps, 1);
    }
}

TEST_F(MemoryBank, ABankWithoutATableThatCanBeReadIsNoMemoryFile)
{
    struct Case {
        const char* what;
        QByteArray table; // the entry after "Application"
    };
    const QByteArray key = "\t<key>ListMem.-2147483648</key>\n";
    // The fault moves one level further in with each case: no entry, an entry that is no dict, a
    // dict without elements, elements that are no array, and rows that are no arrays.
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
            // The QByteArray is needed for the first +, as a literal and a char pointer cannot be
            // added.
            writePlist(path, QByteArray("\t<key>Application</key>\n\t<string>") + marker + "</string>\n" + c.table);
            fakeUi.messages.clear();
            fakeUi.beeps = 0;
            loadFrom(path);
            EXPECT_EQ(rowsOf(listMem()), before);
            // These files parse as property lists, so the message is the one for a wrong kind of
            // file, not the one for an unreadable file.
            EXPECT_EQ(fakeUi.messages, QStringList{u"Not a Memory File !!!"_s});
            EXPECT_EQ(fakeUi.beeps, 1);
        }
    }
}

// A bank that cannot be read whole is named in one message; the table keeps
// every row, EditFlag and known mark. Read in part, it would replace the
// rows before the damage.
TEST_F(MemoryBank, ABankThatCannotBeReadWholeChangesNothing)
{
    fillChannels(u"a"_s);
    const QString path = documentPath("bank.plist");
    saveAs(path);
    const QByteArray whole = fileBytes(path);
    // Row 50, column 1 holds 50 * 100 + 1 under tag "a". The cuts below are measured from this
    // cell, so the test stops if it is not found.
    const qsizetype row50 = whole.indexOf("<string>a5001</string>");
    ASSERT_GT(row50, 0);
    // Ten bytes from row50 end the first case after "<string>a5". The second keeps every row and
    // lacks only the closing plist tag, yet must be refused as well. The last removes the 8 bytes
    // of the "</array>" that closes row 50.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut inside a row", whole.first(row50 + 10)},
        {"cut after the top dict", whole.first(whole.lastIndexOf("</plist>"))},
        {"empty", QByteArray()},
        {"a row left open", QByteArray(whole).remove(whole.indexOf("</array>", row50), 8)},
    };
    fillChannels(u"b"_s);
    // Some rows are marked known and others not, so that both a lost mark and an added one would
    // show.
    for (int r = 0; r < 102; r += 5)
        listMem().setRowKnown(r, true);
    const auto before = rowsOf(listMem());
    const QStringList knownBefore = knownMarks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, c.bytes);
        fakeUi.messages.clear();
        loadFrom(path);
        EXPECT_EQ(fakeUi.messages, QStringList{path + u" could not be read; nothing was loaded."_s});
        EXPECT_EQ(rowsOf(listMem()), before);
        EXPECT_EQ(knownMarks(), knownBefore);
        // A refused load leaves the damaged file itself as it was.
        EXPECT_EQ(fileBytes(path), c.bytes);
    }
}

TEST_F(MemoryBank, CancelledDialogsChangeNothing)
{
    fillChannels(u"a"_s);
    const auto before = rowsOf(listMem());
    // No answers are queued in this test, so both dialogs are cancelled.
    EXPECT_FALSE(window->MemorySaveMemoryas_Action());
    EXPECT_FALSE(window->MemoryLoadmemoryfrom_Action());
    EXPECT_EQ(rowsOf(listMem()), before);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    // The cancelled save has left no file behind, not even an empty one.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
