// "Save all as..." and "Load all from...": every page in one document that
// the user names, marked "QUEndix746".
#include "MisshapenTables.h"
#include "SettingsWindow.h"
#include "plist/ControlFakes.h"
#include "settings/TableLoads.h"
#include "settings/WindowSettings.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSignalBlocker>

#include <array>
#include <functional>
#include <string>

namespace {

class SettingsDocument : public SettingsWindow {
protected:
    QStringList allValues() const
    {
        QStringList out;
        for (const SettingsPage& p : settingsPages())
            out << values(p);
        return out;
    }
    void fillAll(int seed)
    {
        for (const SettingsPage& p : settingsPages())
            fill(p, seed);
    }
    bool saveAs(const QString& path)
    {
        fakeUi.saveAnswers << path;
        return window->FileSavetoFile_Action();
    }
    bool loadFrom(const QString& path)
    {
        fakeUi.openAnswers << path;
        return window->FileLoadfromFile_Action();
    }
    // The keys of the pages' table entries.
    static QStringList tableKeys()
    {
        QStringList keys;
        for (const SettingsPage& p : settingsPages())
            for (const SettingsKey& key : p.keys())
                if (key.table != SettingsTable::None)
                    keys << key.key;
        return keys;
    }
};

TEST_F(SettingsDocument, SaveAllAsThenLoadAllFromRestoresEveryPage)
{
    fillAll(1);
    listMem().setCell(0, MemoryEditFlagColumn, QStringLiteral("Edit"));
    listVFO().setCell(0, 9, QStringLiteral("X"));
    const QString path = documentPath("IC746_Settings.plist");
    EXPECT_FALSE(saveAs(path));
    EXPECT_EQ(fakeUi.saveDefaults, QStringList{u"IC746_Settings.plist"_s});
    // Saving changes no control.
    EXPECT_EQ(listMem().cell(0, MemoryEditFlagColumn), u"Edit");
    for (int r = 0; r < listMem().rowCount(); ++r)
        listMem().setCell(r, MemoryEditFlagColumn, QString());
    const QStringList saved = allValues();

    fillAll(2);
    EXPECT_FALSE(loadFrom(path));
    EXPECT_EQ(allValues(), saved);
    EXPECT_EQ(listVFO().cell(0, 9), u"X");
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(bar().text(), u" Loading setup...");
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

// A load leaves every control it sets as the file holds it, whatever the
// page showed before: the filter grid's rules, run by each width and shape
// the load assigns, copy no shape over another the file held. The file's
// grid does not follow the rules' sharing: CW 2 and 3 narrow with shapes
// of their own, the RTTY boxes apart, the shown SSB and Data boxes apart,
// the hidden Data 10 box unlike the shown ones. Loaded into two different
// pages, every control ends the same, the boxes shown by their widths.
TEST_F(SettingsDocument, ALoadLeavesEveryControlAsTheFileHoldsItWhateverThePageShowedBefore)
{
    const std::array<int, 12> widths = {16, 9, 4, 28, 9, 4, 34, 28, 22, 5, 20, 30};
    const std::string sharps = "101010100110";
    const std::string shown = "111111111011";
    auto shapeBoxes = [this] {
        QString boxes;
        for (int cell = 1; cell <= 12; ++cell) {
            const auto& box = window->control<QCheckBox>(u"CheckSharp", cell);
            boxes += QString::number(box.isChecked()) + (box.isHidden() ? u'h' : u's');
        }
        return boxes;
    };
    const struct {
        const char* what;
        std::function<void()> save, load;
        bool everyPage;  // the load sets every page's controls, else the Filter page's
    } cases[] = {
        {"Load all from...", [this] { saveAs(documentPath("grid.plist")); },
            [this] { loadFrom(documentPath("grid.plist")); }, true},
        {"the Filter page's Load Default", [this] { press("PushSave2"); }, [this] { press("PushLoad2"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fillAll(5);
        for (int cell = 1; cell <= 12; ++cell) {
            auto& width = window->control<PopupMenu>(u"PopWidth", cell);
            auto& box = window->control<QCheckBox>(u"CheckSharp", cell);
            const QSignalBlocker quietWidth(width), quietBox(box);
            width.setListIndex(widths[cell - 1]);
            box.setChecked(sharps[cell - 1] == '1');
            box.setVisible(shown[cell - 1] == '1');
        }
        const QString saved = shapeBoxes();
        const QStringList filterPage = values(*settingsPageByDigit(2));
        c.save();

        QList<QStringList> loaded;
        QStringList boxes;
        for (int seed : {1, 2}) {
            fillAll(seed);
            if (seed == 2)
                window->control<QPushButton>(u"PushDefault2").click();
            c.load();
            loaded << (c.everyPage ? allValues() : values(*settingsPageByDigit(2)));
            boxes << shapeBoxes();
        }
        EXPECT_EQ(loaded[0], loaded[1]);
        EXPECT_EQ(boxes[0], saved);
        EXPECT_EQ(boxes[1], saved);
        EXPECT_EQ(values(*settingsPageByDigit(2)), filterPage);
    }
}

TEST_F(SettingsDocument, ANewDocumentHoldsTheMarkerFirstThenThePagesInTabOrder)
{
    const QString path = documentPath("new.plist");
    saveAs(path);
    QStringList expected{u"Application"_s};
    for (const SettingsPage& p : settingsPages())
        for (const SettingsKey& key : p.keys())
            expected << key.key;
    EXPECT_EQ(rootKeys(path), expected);
    EXPECT_EQ(plist(path).root->GetString(u"Application"_s), u"QUEndix746");
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(bar().text(), u" Saving setup...");
}

TEST_F(SettingsDocument, EachPageLoadsWhileItsOwnTextIsShown)
{
    const QString path = documentPath("s.plist");
    saveAs(path);
    QStringList seen;
    auto note = [this, &seen] { seen << (bar().isHidden() ? u"hidden"_s : bar().text()); };
    // Loaded values differ from the shown ones, so each slider moves.
    fillAll(3);
    QObject::connect(listMem().model(), &QAbstractItemModel::dataChanged, window.get(), note,
        Qt::SingleShotConnection);
    QObject::connect(listVFO().model(), &QAbstractItemModel::dataChanged, window.get(), note,
        Qt::SingleShotConnection);
    QObject::connect(&window->control<QSlider>(u"SliderAudio", 0), &QSlider::valueChanged, window.get(), note);
    QObject::connect(&window->control<QSlider>(u"SliderMenu", 1), &QSlider::valueChanged, window.get(), note);
    loadFrom(path);
    EXPECT_EQ(seen,
        (QStringList{u" Loading memories..."_s, u" Loading register..."_s, u" Loading audio..."_s,
            u" Loading setup..."_s}));
}

TEST_F(SettingsDocument, SavingOntoADocumentKeepsItsOtherEntriesAndHeader)
{
    const QString path = documentPath("old.plist");
    writeFile(path,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- kept -->\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>Application</key>\n\t<integer>746</integer>\n"
        "\t<key>Owner</key>\n\t<string>me</string>\n"
        "\t<key>CWInc</key>\n\t<string>text</string>\n"
        "</dict>\n</plist>\n");
    saveAs(path);
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- kept -->\n")) << bytes.left(80).data();
    plist doc(path);
    EXPECT_EQ(doc.root->GetString(u"Application"_s), u"QUEndix746");
    EXPECT_EQ(doc.root->GetString(u"Owner"_s), u"me");
    // Entries of the program's own stored with another type are replaced,
    // so the document loads back.
    EXPECT_EQ(doc.root->GetType(u"Application"_s), u"string");
    EXPECT_EQ(doc.root->GetType(u"CWInc"_s), u"integer");
    EXPECT_EQ(doc.root->GetInteger(u"CWInc"_s), window->control<PopupMenu>(u"PopInc").listIndex());
    // Every entry once: the document's own and the pages' keys.
    QStringList expected{u"Application"_s, u"Owner"_s};
    for (const SettingsPage& p : settingsPages())
        for (const SettingsKey& key : p.keys())
            expected << key.key;
    QStringList stored = rootKeys(path);
    stored.sort();
    expected.sort();
    EXPECT_EQ(stored, expected);
    fakeUi.messages.clear();
    loadFrom(path);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(SettingsDocument, AnyOtherDocumentIsRefusedAndChangesNothing)
{
    struct Case {
        const char* what;
        QByteArray entries;
    };
    const Case cases[] = {
        {"memory bank", "\t<key>Application</key>\n\t<string>QUEndix746-MemBank</string>\n"},
        {"no marker", "\t<key>PortName</key>\n\t<string>ttyS0</string>\n"},
        {"trailing blank", "\t<key>Application</key>\n\t<string>QUEndix746 </string>\n"},
        {"empty marker", "\t<key>Application</key>\n\t<string></string>\n"},
        {"marker is a dict", "\t<key>Application</key>\n\t<dict>\n\t</dict>\n"},
    };
    fillAll(4);
    listMem().setCell(1, MemoryEditFlagColumn, QStringLiteral("Edit"));
    const QStringList before = allValues();
    for (const Case& c : cases) {
        const QString path = documentPath("refused.plist");
        writePlist(path, c.entries + "\t<key>AGC.1</key>\n\t<integer>2</integer>\n");
        const QByteArray bytes = fileBytes(path);
        fakeUi.messages.clear();
        EXPECT_FALSE(loadFrom(path));
        EXPECT_EQ(fakeUi.messages, QStringList{u"Not a QUEndix746PRO .plist file!"_s}) << c.what;
        EXPECT_EQ(allValues(), before) << c.what;
        EXPECT_EQ(fileBytes(path), bytes) << c.what;
        EXPECT_TRUE(bar().isHidden());
    }
    // No property list at all, or one whose top is no dict: refused as every
    // load refuses a file that cannot be read.
    const QString junk = documentPath("junk.txt");
    for (const QByteArray& bytes : {QByteArray("hello\n"), QByteArray("<plist version=\"1.0\">\n<array>\n"
                                                                     "\t<string>QUEndix746</string>\n</array>\n"
                                                                     "</plist>\n")}) {
        writeFile(junk, bytes);
        fakeUi.messages.clear();
        loadFrom(junk);
        EXPECT_EQ(fakeUi.messages, QStringList{junk + u" could not be read; nothing was loaded."_s});
        EXPECT_EQ(allValues(), before);
        EXPECT_EQ(fakeUi.beeps, 0);
        EXPECT_EQ(fileBytes(junk), bytes);
    }
}

// A settings file that cannot be read whole is named in one message and
// changes nothing: no control, no table row, no known mark, not the file.
// Read in part, it would have given the pages what came before the damage.
TEST_F(SettingsDocument, AFileThatCannotBeReadWholeChangesNothing)
{
    fillAll(1);
    const QString path = documentPath("IC746_Settings.plist");
    saveAs(path);
    const QString savedText = window->control<EditField>(u"EditCW"_s, 2).text();
    const QByteArray whole = fileBytes(path);
    const QString binaryPath = documentPath("binary.plist");
    writeFile(binaryPath, whole);
    {
        plist doc(binaryPath);
        doc.isBinary = true;
        doc.error = false;
        doc.Save();
        ASSERT_FALSE(doc.error);
    }
    const QByteArray binary = fileBytes(binaryPath);
    ASSERT_TRUE(binary.startsWith("bplist"));
    // The text up to `text` and `more` characters after it.
    auto upTo = [&](const QByteArray& text, qsizetype more) {
        const qsizetype at = whole.indexOf(text);
        EXPECT_GE(at, 0) << text.toStdString();
        return whole.first(at + text.size() + more);
    };
    QByteArray unclosed = whole;
    unclosed.remove(whole.indexOf("</string>", whole.indexOf("<key>CWText.2</key>")), 9);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut inside a tag", upTo("<key>CWText.2</key>\n\t<str", 0)},
        {"cut inside a key", upTo("<key>CWTe", 0)},
        {"cut inside a value", upTo("<key>CWText.2</key>\n\t<string>", 2)},
        {"cut inside the memory table", upTo("<key>elements</key>", 900)},
        {"cut after the top dict", whole.first(whole.lastIndexOf("</plist>"))},
        {"empty", QByteArray()},
        {"garbage after the end", whole + "garbage\n"},
        {"a value left open", unclosed},
        {"binary cut short", binary.first(binary.size() - 40)},
    };
    fillAll(2);
    listMem().setCell(4, MemoryEditFlagColumn, QStringLiteral("Edit"));
    window->known.learn({u"EditCW"_s, 1});
    listMem().setRowKnown(3, true);
    const QStringList before = allValues();
    const QStringList knownBefore = knownMarks();
    const QString damaged = documentPath("damaged.plist");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(damaged, c.bytes);
        fakeUi.messages.clear();
        EXPECT_FALSE(loadFrom(damaged));
        EXPECT_EQ(fakeUi.messages, QStringList{damaged + u" could not be read; nothing was loaded."_s});
        EXPECT_EQ(allValues(), before);
        EXPECT_EQ(knownMarks(), knownBefore);
        EXPECT_EQ(fileBytes(damaged), c.bytes);
        EXPECT_TRUE(bar().isHidden());
    }
    // The whole file, in either form, loads.
    for (const QString& good : {path, binaryPath}) {
        fillAll(2);
        fakeUi.messages.clear();
        loadFrom(good);
        EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        EXPECT_EQ(window->control<EditField>(u"EditCW"_s, 2).text(), savedText);
    }
}

// Saving onto a document that cannot be read whole, or onto a file that
// holds no property list, keeps the old file beside it byte for byte and
// says so; what is saved loads.
TEST_F(SettingsDocument, SavingOntoADamagedFileKeepsItBeside)
{
    fillAll(1);
    const QString path = documentPath("IC746_Settings.plist");
    saveAs(path);
    {
        plist doc(path);
        doc.isBinary = true;
        doc.error = false;
        doc.Save();
        ASSERT_FALSE(doc.error);
    }
    const QByteArray cut = fileBytes(path).chopped(40);
    writeFile(path, cut);
    fillAll(2);
    // A load clears the EditFlags.
    for (int r = 0; r < listMem().rowCount(); ++r)
        listMem().setCell(r, MemoryEditFlagColumn, QString());
    const QStringList saved = allValues();
    fakeUi.messages.clear();
    saveAs(path);
    EXPECT_EQ(fakeUi.messages,
              QStringList{path + u" could not be read; the old file was kept as "_s + path + u".damaged."_s});
    EXPECT_EQ(fileBytes(path + u".damaged"_s), cut);
    EXPECT_TRUE(fileBytes(path).startsWith("bplist00"));
    fillAll(3);
    fakeUi.messages.clear();
    loadFrom(path);
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
    EXPECT_EQ(allValues(), saved);

    const QString notes = documentPath("notes.txt");
    writeFile(notes, "some notes\n");
    fakeUi.saveAnswers << notes;
    window->MemorySaveMemoryas_Action();
    EXPECT_EQ(fakeUi.messages,
              QStringList{notes + u" could not be read; the old file was kept as "_s + notes + u".damaged."_s});
    EXPECT_EQ(fileBytes(notes + u".damaged"_s), "some notes\n");
    EXPECT_EQ(plist(notes).root->GetString(u"Application"_s), u"QUEndix746-MemBank");
}

// A document whose table entry holds no table (MisshapenTables.h) cannot be
// read whole: "Load all from..." names it and changes nothing, not even the
// pages the document holds well, which a load that went on would set.
TEST_F(SettingsDocument, ALoadRefusesADocumentWithATableEntryOfAnotherShape)
{
    fillAll(1);
    const QString path = documentPath("IC746_Settings.plist");
    saveAs(path);
    {
        plist doc(path);
        for (const QString& key : tableKeys())
            doc.root->Remove(key);
        doc.Save();
    }
    const QByteArray noTables = fileBytes(path);
    const qsizetype end = noTables.lastIndexOf("</dict>\n</plist>");
    ASSERT_GT(end, 0);

    fillAll(2);
    listMem().setCell(4, MemoryEditFlagColumn, QStringLiteral("Edit"));
    listMem().setRowKnown(3, true);
    window->known.learn({u"EditCW"_s, 1});
    const QStringList before = allValues();
    const QStringList knownBefore = knownMarks();
    const QString damaged = documentPath("misshapen.plist");
    for (const MisshapenTable& c : misshapenTables()) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = QByteArray(noTables).insert(end, c.entry);
        writeFile(damaged, bytes);
        fakeUi.messages.clear();
        EXPECT_FALSE(loadFrom(damaged));
        EXPECT_EQ(fakeUi.messages, QStringList{damaged + u" could not be read; nothing was loaded."_s});
        EXPECT_EQ(allValues(), before);
        EXPECT_EQ(knownMarks(), knownBefore);
        EXPECT_EQ(fileBytes(damaged), bytes);
        EXPECT_TRUE(bar().isHidden());
    }
    // Without the entry the same document loads.
    fakeUi.messages.clear();
    loadFrom(path);
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
    EXPECT_NE(allValues(), before);
}

// "Save all as..." onto a document whose table entry holds no table keeps
// the old file beside it byte for byte with one message, as for any damage;
// the new document holds the window's tables in their place, keeps the
// document's other entries, and loads back whole.
TEST_F(SettingsDocument, SavingOntoATableEntryOfAnotherShapeKeepsTheFileBeside)
{
    const QString path = documentPath("misshapen.plist");
    const QString copy = path + u".damaged"_s;
    for (const MisshapenTable& c : misshapenTables()) {
        SCOPED_TRACE(c.what);
        writePlist(path, "\t<key>Application</key>\n\t<string>QUEndix746</string>\n"
                         "\t<key>Owner</key>\n\t<string>me</string>\n" + c.entry);
        const QByteArray bytes = fileBytes(path);
        fillAll(1);
        // A load clears the EditFlags.
        for (int r = 0; r < listMem().rowCount(); ++r)
            listMem().setCell(r, MemoryEditFlagColumn, QString());
        const QStringList saved = allValues();
        fakeUi.messages.clear();
        saveAs(path);
        EXPECT_EQ(fakeUi.messages, QStringList{keptCopyMessage(path, copy)});
        EXPECT_EQ(fileBytes(copy), bytes);
        {
            plist doc(path);
            EXPECT_FALSE(doc.unreadable());
            EXPECT_EQ(doc.root->GetString(u"Owner"_s), u"me");
            for (const QString& key : tableKeys())
                EXPECT_TRUE(holdsTable(*doc.root, key)) << key.toStdString();
        }
        fillAll(2);
        fakeUi.messages.clear();
        loadFrom(path);
        EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        EXPECT_EQ(allValues(), saved);
        // The file is whole now: no word, no second copy.
        saveAs(path);
        EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        QFile::remove(copy);
    }
}

TEST_F(SettingsDocument, TheMarkerIgnoresLetterCaseAndMissingEntriesGiveDefaults)
{
    fillAll(5);
    const int memoryRows = listMem().rowCount();
    const int registerRows = listVFO().rowCount();
    const QString path = documentPath("only-marker.plist");
    writePlist(path, "\t<key>Application</key>\n\t<string>quendix746</string>\n");
    loadFrom(path);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    // No stored tables: the tables on screen stay.
    EXPECT_EQ(listMem().rowCount(), memoryRows);
    EXPECT_EQ(listVFO().rowCount(), registerRows);
    EXPECT_EQ(window->control<EditField>(u"EditQSO").text(), u"1");
    EXPECT_EQ(window->control<EditField>(u"EditCW", 2).text(), u"");
    EXPECT_EQ(window->control<PopupMenu>(u"PopMenu", 37).listIndex(), 0);
    EXPECT_EQ(window->control<QSlider>(u"SliderMenu", 2).value(), 0);
    EXPECT_EQ(window->control<QSlider>(u"SliderAudio", 5).value(), 0);
    // The defaults the load met never reach the file.
    EXPECT_EQ(rootKeys(path), QStringList{u"Application"_s});
}

// Tables stored shorter than the window's, with labels of their own: each
// table keeps its rows, the stored ones replace the first rows in place,
// and the rest keep their contents and marks.
TEST_F(SettingsDocument, ShortTablesReplaceOnlyTheirRowsInPlace)
{
    const QString path = documentPath("short.plist");
    {
        plist doc(path);
        doc.root->SetString(u"Application"_s, u"QUEndix746"_s);
        FakeListbox mem(u"ListMem"_s, NoControlIndex, 20);
        mem.setRows({{u"30"_s, u"L30"_s, u"7050.000"_s}, {u"P1"_s, u"L31"_s}, {u"C"_s, u"L32"_s}});
        mem.setCell(0, MemoryEditFlagColumn, u"Edit"_s);
        FakeListbox vfo(u"ListVFO"_s, NoControlIndex, 10);
        vfo.setRows({{u"Gene/3"_s, u"14250.000"_s}, {u"2m/1"_s}});
        vfo.setCell(1, 9, u"X"_s);
        doc.root->SetListbox(mem);
        doc.root->SetListbox(vfo);
        doc.Save();
    }
    fillAll(7);
    listMem().setCell(3, MemoryEditFlagColumn, u"Edit"_s);
    listVFO().setCell(2, 9, u"X"_s);
    const auto memories = rowsOf(listMem());
    const auto registers = rowsOf(listVFO());
    loadFrom(path);
    EXPECT_TRUE(fakeUi.messages.isEmpty());

    const auto mem = rowsOf(listMem());
    ASSERT_EQ(mem.size(), 102);
    EXPECT_EQ(mem[0], (QStringList{u"1"_s, u"L30"_s, u"7050.000"_s} + QStringList(17)));
    EXPECT_EQ(mem[1], (QStringList{u"2"_s, u"L31"_s} + QStringList(18)));
    EXPECT_EQ(mem[2], (QStringList{u"3"_s, u"L32"_s} + QStringList(18)));
    EXPECT_EQ(mem.mid(3), memories.mid(3));
    EXPECT_EQ(mem[3][MemoryEditFlagColumn], u"Edit");

    const auto vfo = rowsOf(listVFO());
    ASSERT_EQ(vfo.size(), 36);
    EXPECT_EQ(vfo[0], (QStringList{u"160m/1"_s, u"14250.000"_s} + QStringList(8)));
    EXPECT_EQ(vfo[1], (QStringList{u"160m/2"_s} + QStringList(8) + QStringList{u"X"_s}));
    EXPECT_EQ(vfo.mid(2), registers.mid(2));
}

TEST_F(SettingsDocument, CancelledDialogsChangeNothing)
{
    fillAll(6);
    const QStringList before = allValues();
    EXPECT_FALSE(window->FileSavetoFile_Action());
    EXPECT_FALSE(window->FileLoadfromFile_Action());
    EXPECT_EQ(allValues(), before);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_TRUE(bar().isHidden());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
