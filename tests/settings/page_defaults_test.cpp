// "Save Default" and "Load Default" of every page on the preferences file.
#include "FileSizeLimit.h"
#include "MisshapenTables.h"
#include "SettingsWindow.h"

#include "platform/PreferencesFolder.h"
#include "plist/PlistTestSupport.h"
#include "settings/WindowSettings.h"

#include <QFileInfo>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <list>

namespace {

class PageDefaults : public SettingsWindow {
protected:
    // A preferences file as "Save all Default" writes it over the port's
    // keys, every page filled: its bytes.
    QByteArray savedWholePreferences()
    {
        {
            plist doc(PreferencesFile());
            doc.root->SetString(u"PortName"_s, u"ttyS0"_s);
            doc.root->SetInteger(u"Baud"_s, 10);
            doc.root->SetInteger(u"Ticks"_s, 3);
            doc.Save();
        }
        for (const SettingsPage& p : settingsPages())
            fill(p, 1);
        window->FileSaveallDefault_Action();
        return fileBytes(PreferencesFile());
    }
    // The bytes of the file a save wrote, which our reader and libplist
    // read whole, as `expected` lists its entries.
    static QByteArray expectSaved(const QString& file, const QStringList& expected)
    {
        const QByteArray saved = fileBytes(file);
        plist again(file);
        EXPECT_FALSE(again.unreadable()) << saved.toStdString();
        EXPECT_EQ(listOurs(*again.root), expected);
        EXPECT_EQ(listLibXml(saved), expected);
        return saved;
    }
};

// The top-level key of an entry as listOurs lists it ("/ListMem.0/elements
// array" is "ListMem.0").
QString topKey(const QString& entry) { return entry.mid(1).section(u' ', 0, 0).section(u'/', 0, 0); }

// The entries of `entries` that do not lie under one of the keys `lost`.
QStringList withoutKeys(const QStringList& entries, const QStringList& lost)
{
    QStringList kept;
    for (const QString& entry : entries)
        if (!lost.contains(topKey(entry)))
            kept << entry;
    return kept;
}

const SettingsPage& page(int digit) { return *settingsPageByDigit(digit); }

// Gives every control of the page one of two values, `second` choosing
// which: the two differ for every control, and neighbouring controls of
// one kind hold different values where their ranges allow. Change handlers
// are held off, so no rule moves a value.
void setDistinct(WinMain& window, const SettingsPage& page, bool second)
{
    int i = 0;
    for (const SettingsKey& key : page.keys()) {
        const int n = i++ + (second ? 1 : 0);
        QObject* control = window.controls().find(key.control, key.index);
        ASSERT_TRUE(control) << key.key.toStdString();
        const QSignalBlocker quiet(control);
        switch (key.kind) {
        case SettingsControlKind::Popup: {
            auto& popup = window.control<PopupMenu>(key.control, key.index);
            ASSERT_GT(popup.listCount(), 1) << key.key.toStdString();
            popup.setListIndex(n % popup.listCount());
            break;
        }
        case SettingsControlKind::Slider: {
            auto& slider = window.control<QSlider>(key.control, key.index);
            ASSERT_LT(slider.minimum(), slider.maximum()) << key.key.toStdString();
            slider.setValue(slider.minimum() + n % (slider.maximum() - slider.minimum() + 1));
            break;
        }
        case SettingsControlKind::CheckBox:
            window.control<QCheckBox>(key.control, key.index).setChecked(n % 2 == 0);
            break;
        case SettingsControlKind::EditField:
            window.control<EditField>(key.control, key.index).setText(QString::number(second ? 60 + i : 10 + i));
            break;
        case SettingsControlKind::ListBox: {
            // The load clears the memory table's EditFlags.
            auto& box = window.control<ListBox>(key.control, key.index);
            const bool memory = key.table == SettingsTable::Memory;
            for (int r = 0; r < box.rowCount(); ++r)
                for (int c = 1; c < box.columnCount(); ++c)
                    box.setCell(r, c, memory && c == MemoryEditFlagColumn
                        ? QString() : QStringLiteral("%1%2/%3").arg(second ? 'b' : 'a').arg(r).arg(c));
            break;
        }
        }
    }
}

// Every key of every page carries its control's value into the
// preferences file and back: each control is given a value other than the
// one saved before the load, both ways round.
TEST_F(PageDefaults, SaveThenLoadBringsBackEveryControlOfEveryPage)
{
    for (const SettingsPage& p : settingsPages()) {
        for (const bool second : {false, true}) {
            SCOPED_TRACE(p.saveButton + std::string(second ? " second" : " first"));
            setDistinct(*window, p, second);
            const QStringList saved = values(p);
            press(p.saveButton);
            setDistinct(*window, p, !second);
            const QStringList other = values(p);
            ASSERT_EQ(other.size(), saved.size());
            for (int k = 0; k < saved.size(); ++k)
                ASSERT_NE(other[k].toStdString(), saved[k].toStdString());
            {
                std::list<QSignalBlocker> quiet;
                for (const SettingsKey& key : p.keys())
                    quiet.emplace_back(window->controls().find(key.control, key.index));
                press(p.loadButton);
            }
            const QStringList loaded = values(p);
            ASSERT_EQ(loaded.size(), saved.size());
            for (int k = 0; k < saved.size(); ++k)
                EXPECT_EQ(loaded[k].toStdString(), saved[k].toStdString());
        }
    }
}

TEST_F(PageDefaults, TheFilterPageStoresEveryWidthAndShape)
{
    const SettingsPage& p = page(2);
    fill(p, 1);
    const QStringList shown = values(p);
    press("PushSave2");
    plist doc(PreferencesFile());
    for (const QString& entry : shown) {
        const QString key = entry.section(u'=', 0, 0);
        const QString value = entry.section(u'=', 1);
        EXPECT_EQ(doc.root->GetValue(key), value) << key.toStdString();
        EXPECT_EQ(doc.root->GetType(key), key.startsWith(u"Sharp") ? u"boolean" : u"integer");
    }
}

TEST_F(PageDefaults, TheMemoryLoadClearsEditFlagsAndTheRegisterLoadKeepsEditMarks)
{
    fillTable(listMem(), 3);
    listMem().setCell(2, MemoryEditFlagColumn, QStringLiteral("Edit"));
    fillTable(listVFO(), 3);
    listVFO().setCell(1, 9, QStringLiteral("X"));
    press("PushSave1");
    press("PushSave5");
    plist saved(PreferencesFile());
    EXPECT_EQ(saved.root->child(QStringLiteral("ListMem.-2147483648")).child(QStringLiteral("elements")).index(2)
                  .GetString(QStringLiteral("19")),
        u"Edit");

    fillTable(listMem(), 4);
    fillTable(listVFO(), 4);
    // The editors must not keep showing a row whose contents the load replaced.
    listMem().setListIndex(5);
    listVFO().setListIndex(5);
    press("PushLoad1");
    press("PushLoad5");
    ASSERT_EQ(listMem().rowCount(), 102);
    EXPECT_EQ(listMem().cell(2, MemoryEditFlagColumn), u"");
    EXPECT_EQ(listMem().cell(2, 1), u"3/2/1");
    ASSERT_EQ(listVFO().rowCount(), 36);
    EXPECT_EQ(listVFO().cell(1, 9), u"X");
    EXPECT_EQ(listVFO().cell(1, 1), u"3/1/1");
    EXPECT_EQ(listMem().listIndex(), -1);
    EXPECT_EQ(listVFO().listIndex(), -1);
}

TEST_F(PageDefaults, WithoutAFileValuePagesLoadTheirDefaultsAndNothingIsCreated)
{
    for (int digit : {2, 3, 4, 6, 7})
        fill(page(digit), 1);
    for (int digit : {2, 3, 4, 6, 7}) {
        const SettingsPage& p = page(digit);
        press(p.loadButton);
        for (const QString& entry : values(p)) {
            const QString key = entry.section(u'=', 0, 0);
            const QString v = entry.section(u'=', 1);
            if (key == u"CWNumber")
                EXPECT_EQ(v, u"1");
            else if (key.startsWith(u"Sharp"))
                EXPECT_EQ(v, u"false") << key.toStdString();
            else if (key.startsWith(u"CWText") || key.startsWith(u"MenuEdit"))
                EXPECT_EQ(v, u"") << key.toStdString();
            else
                EXPECT_EQ(v, u"0") << key.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(PreferencesFile()));
}

TEST_F(PageDefaults, WithoutAFileTheTablesKeepTheirRowsAndMarks)
{
    fillTable(listMem(), 5);
    listMem().setCell(0, MemoryEditFlagColumn, QStringLiteral("Edit"));
    fillTable(listVFO(), 5);
    listVFO().setCell(0, 9, QStringLiteral("X"));
    const auto memories = rowsOf(listMem());
    const auto registers = rowsOf(listVFO());
    press("PushLoad1");
    press("PushLoad5");
    EXPECT_EQ(rowsOf(listMem()), memories);
    EXPECT_EQ(rowsOf(listVFO()), registers);
    EXPECT_FALSE(QFileInfo::exists(PreferencesFile()));
}

// A preferences file that cannot be read whole: each load, of one page or
// of all seven, is refused with one message naming the file, and nothing
// changes, the file included. A missing file is no such file.
TEST_F(PageDefaults, AFileThatCannotBeReadWholeLoadsNothingAndIsNamedOnce)
{
    for (const SettingsPage& p : settingsPages())
        fill(p, 1);
    window->FileSaveallDefault_Action();
    const QString file = PreferencesFile();
    const QByteArray whole = fileBytes(file);
    // Cut inside the CW/RTTY page's entries: the pages before it would load.
    const QByteArray cut = whole.first(whole.indexOf("<key>CWText.3</key>") + 12);
    writeFile(file, cut);
    for (const SettingsPage& p : settingsPages())
        fill(p, 2);
    listMem().setRowKnown(7, true);
    window->known.learn({u"PopAGC"_s, 2});
    QStringList before;
    for (const SettingsPage& p : settingsPages())
        before << values(p);
    const QStringList knownBefore = knownMarks();
    auto after = [&] {
        QStringList now;
        for (const SettingsPage& p : settingsPages())
            now << values(p);
        return now;
    };
    const QStringList refused{file + u" could not be read; nothing was loaded."_s};

    fakeUi.messages.clear();
    press("PushLoad4");
    EXPECT_EQ(fakeUi.messages, refused);
    fakeUi.messages.clear();
    window->FileLoadallDefault_Action();
    EXPECT_EQ(fakeUi.messages, refused);
    EXPECT_EQ(after(), before);
    EXPECT_EQ(knownMarks(), knownBefore);
    EXPECT_EQ(fileBytes(file), cut);
    EXPECT_TRUE(bar().isHidden());

    // Without a file, all seven load their defaults in silence.
    QFile::remove(file);
    fakeUi.messages.clear();
    window->FileLoadallDefault_Action();
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
}

// "Save Default" over a damaged preferences file, or one that holds no
// property list, writes a whole file: libplist, a plain XML reader and our
// own reader read it alike, and it keeps every top-level entry that was
// whole (the filter page's own entries are saved again).
TEST_F(PageDefaults, ASaveOverADamagedFileKeepsWhatWasWholeAndIsWellFormed)
{
    const QString file = PreferencesFile();
    const QByteArray whole = savedWholePreferences();
    const QStringList wholeEntries = listOurs(*plist(file).root);
    // The entries a save keeps when the keys `lost` were damaged or missing.
    const auto without = [&](const QStringList& lost) { return withoutKeys(wholeEntries, lost); };
    QStringList otherThanFilter;
    for (const QString& entry : wholeEntries)
        if (!entry.startsWith(u"/Filterwidth.") && !entry.startsWith(u"/Sharp."))
            otherThanFilter << topKey(entry);
    const QByteArray baud = "<key>Baud</key>\n\t<integer>10</integer>";
    ASSERT_GT(whole.indexOf(baud), 0);
    const QByteArray afterTicks = "<key>Ticks</key>\n\t<integer>3</integer>\n";
    ASSERT_GT(whole.indexOf(afterTicks), 0);
    const qsizetype vfo = whole.indexOf("<key>ListVFO.");
    ASSERT_GT(vfo, 0);
    QStringList afterVfo;
    QString memory;
    for (const QString& entry : wholeEntries) {
        if (!afterVfo.isEmpty() || entry.startsWith(u"/ListVFO."))
            afterVfo << topKey(entry);
        if (entry.startsWith(u"/ListMem."))
            memory = topKey(entry);
    }
    const qsizetype headerEnd = whole.indexOf("<dict>\n") + 7;

    const struct {
        const char* what;
        QByteArray bytes;
        QStringList lost;
    } cases[] = {
        {"a value's end tag removed", QByteArray(whole).replace(baud, baud.chopped(10)), {u"Baud"_s}},
        {"a stray closing dict tag after Ticks", QByteArray(whole).replace(afterTicks, afterTicks + "\t</dict>\n"), {}},
        {"a stray tag inside the memory table, the register table cut short",
         QByteArray(whole).replace("<key>elements</key>", "<key>elements</key>\n\t\t</string>").first(vfo + 200),
         QStringList{memory} + afterVfo},
        {"random bytes", QByteArray(4000, '\0').replace(QByteArray(1, '\0'), "\x9c\x07\xff\x41"), otherThanFilter},
        {"an array at the top",
         "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<array>\n\t<integer>1</integer>\n</array>\n</plist>\n",
         otherThanFilter},
        {"no plist tags around the top dict", "<dict>\n" + whole.mid(headerEnd).chopped(9), {}},
        {"a tag XML does not allow", QByteArray(whole).replace(afterTicks, afterTicks + "\t<key>Odd</key>\n\t<a/ />\n"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file, c.bytes);
        press("PushSave2");
        const QStringList expected = without(c.lost);
        EXPECT_EQ(listXml(expectSaved(file, expected)), expected);
    }
}

// A full disk (writes past 100 bytes fail): a page's save, smaller than the
// file's write buffer, and "Save all Default", which writes a file far
// larger than it seven times, each give one message, and the old file stays
// byte for byte with nothing beside it. Without the limit the same save
// goes through.
TEST_F(PageDefaults, ASaveOntoAFullDiskGivesOneMessageAndKeepsTheOldFile)
{
    const QString file = PreferencesFile();
    const qsizetype buffer = 16384;
    const struct {
        const char* what;
        std::function<void()> before;
        std::function<void()> save;
        bool small;
    } cases[] = {
        {"Save Default of the Filter page",
         [&] {
             writePlist(file, "\t<key>PortName</key>\n\t<string>ttyUSB0</string>\n"
                              "\t<key>Baud</key>\n\t<integer>10</integer>\n"
                              "\t<key>Ticks</key>\n\t<integer>3</integer>\n");
             fill(page(2), 1);
         },
         [&] { press("PushSave2"); }, true},
        {"Save all Default",
         [&] {
             for (const SettingsPage& p : settingsPages())
                 fill(p, 1);
             window->FileSaveallDefault_Action();
             for (const SettingsPage& p : settingsPages())
                 fill(p, 2);
         },
         [&] { window->FileSaveallDefault_Action(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        const QByteArray old = fileBytes(file);
        ASSERT_FALSE(old.isEmpty());
        fakeUi.messages.clear();
        const auto told = underFileSizeLimit(100, [&] {
            c.save();
            return fakeUi.messages.join(u'\n').toUtf8() + (bar().isHidden() ? "" : "\nbar shown");
        });
        ASSERT_TRUE(told);
        EXPECT_EQ(QString::fromUtf8(*told), file + u" could not be saved."_s);
        EXPECT_EQ(fileBytes(file), old);
        EXPECT_EQ(QDir(preferencesFolder()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(file).fileName()});

        c.save();
        EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        const qsizetype size = fileBytes(file).size();
        EXPECT_TRUE(c.small ? size < buffer : size > 2 * buffer) << size;
    }
}

// "Save Default" over a preferences file that could not be read whole, or
// holds no property list: the old file is kept beside it byte for byte, one
// message names both, and the new file holds what was read whole and the
// page. The next save keeps nothing more. The copies of earlier damaged
// files stay as they are.
TEST_F(PageDefaults, ASaveOverADamagedFileKeepsItBesideAndSaysSoOnce)
{
    const QString file = PreferencesFile();
    const QByteArray entries = "\t<key>PortName</key>\n\t<string>ttyUSB0</string>\n"
                               "\t<key>Baud</key>\n\t<integer>10</integer>\n"
                               "\t<key>Ticks</key>\n\t<integer>3</integer>\n"
                               "\t<key>CWInc</key>\n\t<integer>2</integer>\n";
    writePlist(file, entries);
    const QByteArray whole = fileBytes(file);
    const struct {
        const char* what;
        QByteArray bytes;
        bool keepsPort;
    } cases[] = {
        {"a value left open", QByteArray(whole).replace("10</integer>", "10"), true},
        {"cut short", whole.first(whole.indexOf("<key>CWInc")), true},
        {"random bytes", QByteArray("\x8f\x01\xfe\x11<k\x00y>\x7f\xc3", 12), false},
        {"a root that is an array",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n"
         "\t<string>ttyUSB0</string>\n</array>\n</plist>\n", false},
    };
    QStringList copies;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file, c.bytes);
        fill(page(2), int(copies.size()));
        const QStringList saved = values(page(2));
        const QString copy = file + u".damaged"_s + (copies.isEmpty() ? QString() : u"-%1"_s.arg(copies.size() + 1));
        fakeUi.messages.clear();
        press("PushSave2");
        EXPECT_EQ(fakeUi.messages,
                  QStringList{file + u" could not be read; the old file was kept as "_s + copy + u'.'});
        EXPECT_EQ(fileBytes(copy), c.bytes);
        copies << copy;

        plist doc(file);
        EXPECT_FALSE(doc.unreadable());
        EXPECT_FALSE(doc.error) << doc.errorMessage.toStdString();
        EXPECT_EQ(doc.root->Exists(u"PortName"_s), c.keepsPort);
        fill(page(2), 99);
        fakeUi.messages.clear();
        press("PushLoad2");
        EXPECT_EQ(values(page(2)), saved);

        // Once saved, the file is whole: no second copy, no second word.
        press("PushSave2");
        EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        QStringList expected{QFileInfo(file).fileName()};
        for (const QString& kept : copies)
            expected << QFileInfo(kept).fileName();
        expected.sort();
        EXPECT_EQ(QDir(preferencesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }
    for (int i = 0; i < copies.size(); ++i)
        EXPECT_EQ(fileBytes(copies[i]), cases[i].bytes) << copies[i].toStdString();
    for (const QString& kept : copies)
        QFile::remove(kept);

    // "Save all Default" saves seven times: one copy, one message.
    writeFile(file, cases[0].bytes);
    fakeUi.messages.clear();
    window->FileSaveallDefault_Action();
    EXPECT_EQ(fakeUi.messages,
              QStringList{file + u" could not be read; the old file was kept as "_s + file + u".damaged."_s});
    EXPECT_EQ(fileBytes(file + u".damaged"_s), cases[0].bytes);
    EXPECT_EQ(QDir(preferencesFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QFile::remove(file + u".damaged"_s);
}

// "Save Default" over a preferences file spoilt in one place: a damaged
// file is kept beside byte for byte with one message, and the new file
// holds every other entry with its value, whatever the damage was: a value
// is never stored under a key not its own, a tag no plist has costs its
// entry, and a damaged end tag of a table does not take the entries after
// it. A file that is whole stays so: no copy, no word. Python's plistlib
// and libplist read the new file as our reader does.
TEST_F(PageDefaults, ASaveOverAFileSpoiltInOnePlaceKeepsEveryOtherEntry)
{
    const QString file = PreferencesFile();
    const QByteArray whole = savedWholePreferences();
    const QStringList wholeEntries = listOurs(*plist(file).root);
    const auto without = [&](const QStringList& lost) { return withoutKeys(wholeEntries, lost); };
    // Places in the file, each checked to be there.
    const auto at = [&](const QByteArray& text, qsizetype from = 0) {
        const qsizetype i = whole.indexOf(text, from);
        EXPECT_GE(i, 0) << text.toStdString();
        return i;
    };
    const auto replaced = [&](qsizetype i, qsizetype n, const QByteArray& by) {
        return QByteArray(whole).replace(i, n, by);
    };
    // Several replacements at once, each at its place in the whole file.
    struct Edit {
        qsizetype at, n;
        QByteArray by;
    };
    const auto edited = [&](std::vector<Edit> edits) {
        std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
        QByteArray bytes = whole;
        for (const Edit& e : edits)
            bytes.replace(e.at, e.n, e.by);
        return bytes;
    };
    const QByteArray port = "\t<string>ttyS0</string>\n";
    const QByteArray portKey = "\t<key>PortName</key>\n";
    const QByteArray baudKey = "\t<key>Baud</key>\n";
    const QByteArray ticksKey = "\t<key>Ticks</key>\n";
    const QByteArray ticks = ticksKey + "\t<integer>3</integer>\n";
    const qsizetype memory = at("\t<key>ListMem.");
    const QString memoryKey = topKey(*std::find_if(wholeEntries.begin(), wholeEntries.end(),
                                                  [](const QString& e) { return e.startsWith(u"/ListMem."); }));
    const qsizetype memoryEnd = at("\n\t</dict>\n", memory) + 1;
    const qsizetype elements = at("\t\t<key>elements</key>", memory);
    const qsizetype firstCell = at("\t\t\t\t<string>", elements);
    // The key line of the file's last entry, which comes after the table.
    const qsizetype lastKeyAt = whole.lastIndexOf("\n\t<key>") + 1;
    const QByteArray lastKey = whole.mid(lastKeyAt, whole.indexOf('\n', lastKeyAt) + 1 - lastKeyAt);
    EXPECT_GT(lastKeyAt, memoryEnd);
    // The first "false" of the Filter page and its key (not the page saved).
    const qsizetype falseAt = at("\t<false/>\n", at("<key>Sharp."));
    const qsizetype keyAt = whole.lastIndexOf("<key>", falseAt) + 5;
    const QString falseKey = QString::fromUtf8(whole.mid(keyAt, whole.indexOf('<', keyAt) - keyAt));

    const struct {
        const char* what;
        QByteArray bytes;
        QStringList lost;  // the top-level entries the damage lies in
        bool damaged;
    } cases[] = {
        {"a stray element after a value", replaced(at(port), port.size(), port + "\t<foo/>\n"), {}, true},
        {"a key line lost", replaced(at(baudKey), baudKey.size(), ""), {u"Baud"_s}, true},
        {"a key followed by a key", replaced(at(baudKey) + baudKey.size(), at(ticksKey) - at(baudKey) - baudKey.size(), ""),
         {u"Baud"_s}, true},
        {"upper-case type tags",
         QByteArray(whole).replace(ticks, ticksKey + "\t<Integer>3</Integer>\n")
             .replace(port, "\t<STRING>ttyS0</STRING>\n"),
         {u"Ticks"_s, u"PortName"_s}, true},
        {"an unknown element", replaced(falseAt, 10, "\t<falsd/>\n"), {falseKey}, true},
        {"the memory table's end tag flipped", replaced(memoryEnd, 8, "\t</d&ct>\n"), {memoryKey}, true},
        {"the memory table's end tag lost", replaced(memoryEnd, 8, ""), {memoryKey}, true},
        {"a stray array tag between two entries", replaced(at(ticksKey), 0, "\t<array>\n"), {}, true},
        {"a stray dict end tag inside the memory table", replaced(elements, 0, "\t</dict>\n"), {memoryKey}, true},
        {"a stray dict end tag inside the memory table, indented as its entries",
         replaced(elements, 0, "\t\t</dict>\n"), {memoryKey}, true},
        {"a stray end tag in front of the top dict", replaced(at("<dict>\n"), 0, "</string>\n"), {}, true},
        {"the top dict's line moved into a table row", edited({{at("<dict>\n"), 7, ""}, {firstCell, 0, "<dict>\n"}}),
         {memoryKey}, true},
        {"a processing instruction over two lines after the end", whole + "<?done\n by hand?>\n", {}, false},
        // Damage the tokenizer stops at, and what is read on past it.
        {"a top-level key line inside a table row", replaced(firstCell, 0, ticksKey), {memoryKey}, true},
        {"a top-level key line inside a table row after a damaged cell",
         edited({{firstCell + 10, 0, "\x01"}, {at("\t\t\t\t<string>", firstCell + 200), 0, lastKey}}), {memoryKey},
         true},
        {"a stray key between a key and its value, its own entry after it",
         replaced(at(baudKey) + baudKey.size(), 0, ticksKey), {u"Baud"_s}, true},
        {"a stray key between a key and its value, its own entry before it",
         replaced(at(ticksKey) + ticksKey.size(), 0, portKey), {u"Ticks"_s}, true},
        {"a key and the value before it changed places",
         replaced(at(baudKey) + baudKey.size(), at(ticksKey) + ticksKey.size() - at(baudKey) - baudKey.size(),
                  ticksKey + "\t<integer>10</integer>\n"),
         {u"Baud"_s, u"Ticks"_s}, true},
        {"a table's inner key line between a top-level key and its value",
         replaced(at(ticksKey) + ticksKey.size(), 0, "\t\t<key>default</key>\n"), {u"Ticks"_s}, true},
        {"a table's dict line twice", replaced(at("\t<dict>\n", memory), 0, "\t<dict>\n"), {memoryKey}, true},
        // The first entry of the name holds no table: the whole one after it stands, in its place.
        {"a table's key repeated, the first a text",
         replaced(memory, 0, whole.mid(memory, at("\n", memory) + 1 - memory) + "\t<string>rows</string>\n"), {}, true},
        {"an inner key one tab in and a top key two tabs in, beside a damaged entry",
         edited({{at(ticksKey), 0, "\t"}, {elements, 1, ""}, {falseAt, 10, "\t<false/\n"}}), {falseKey}, true},
        {"a byte that is no UTF-8 in a value", replaced(at(port) + 5, 0, "\xff"), {u"PortName"_s}, true},
        {"a NUL in a value", replaced(at(port) + 5, 0, QByteArray(1, '\0')), {u"PortName"_s}, true},
        {"a control character in a value", replaced(at(port) + 5, 0, "\x01"), {u"PortName"_s}, true},
        {"a byte that is no UTF-8 in a key", replaced(at(baudKey) + 7, 0, "\xc3"), {u"Baud"_s}, true},
        {"a NUL in a key", replaced(at(baudKey) + 7, 0, QByteArray(1, '\0')), {u"Baud"_s}, true},
        {"a control character in a key", replaced(at(baudKey) + 7, 0, "\x1b"), {u"Baud"_s}, true},
        {"the DOCTYPE twice", replaced(at("<!DOCTYPE"), 0, whole.mid(at("<!DOCTYPE"), at("<plist") - at("<!DOCTYPE"))),
         {}, true},
        {"the DOCTYPE after the plist line", edited({{at("<!DOCTYPE"), at("<plist") - at("<!DOCTYPE"), ""},
                                                     {at("<dict>\n"), 0, whole.mid(at("<!DOCTYPE"), at("<plist") - at("<!DOCTYPE"))}}),
         {}, true},
        {"the top dict line twice", replaced(at("<dict>\n"), 0, "<dict>\n"), {}, true},
        {"the top dict line damaged", replaced(at("<dict>\n"), 6, "<dictW"), {}, true},
        {"the top dict line lost", replaced(at("<dict>\n"), 7, ""), {}, true},
        {"the top dict after a stray element", replaced(at("<dict>\n"), 0, "<string>x</string>\n"), {}, true},
        {"the plist line twice", replaced(at("<plist"), 0, "<plist version=\"1.0\">\n"), {}, true},
        {"the plist line damaged", replaced(at("<dict>\n") - 2, 1, "W"), {}, true},
        {"a stray array line before the first key", replaced(at(portKey), 0, "\t<array>\n"), {}, true},
        // No one line indented unlike the rest decides where the top-level
        // keys stand.
        {"the first key line a tab deeper, a damaged entry below",
         edited({{at(portKey), 0, "\t"}, {falseAt, 10, "\t<false/\n"}}), {falseKey}, true},
        {"a stray key line in front of the top dict, a damaged entry below",
         edited({{at("<dict>\n"), 0, baudKey.mid(1)}, {falseAt, 10, "\t<false/\n"}}), {falseKey}, true},
        // A start tag whose end never comes hides nothing after it.
        {"a boolean's tag with a bit flipped", replaced(falseAt, 10, "\t<falsex>\n"), {falseKey}, true},
        {"a stray dict line between a key and its value", replaced(at(baudKey) + baudKey.size(), 0, "\t<dict>\n"),
         {u"Baud"_s}, true},
        {"a processing instruction over two lines between entries",
         replaced(at(ticksKey), 0, "\t<?note\n\tby hand?>\n"), {}, false},
        {"a comment left open after the end", whole + "<!-- open\n", {}, true},
        // Stray key lines outside the top dict take none of its entries.
        {"a stray key line in front of the top dict, another after its end",
         edited({{at("<dict>\n"), 0, "<key>Stray0</key>\n"}, {at("</plist>"), 0, "<key>Stray1</key>\n"}}), {}, true},
        {"a stray key line in front of the top dict, another with a value after its end",
         edited({{at("<dict>\n"), 0, "<key>Stray0</key>\n"}, {at("</plist>"), 0, "<key>Stray1</key>\n<string>x</string>\n"}}),
         {}, true},
        {"a stray key line in front of the top dict, three a tab in after its end",
         edited({{at("<dict>\n"), 0, "<key>Stray0</key>\n"},
                 {at("</plist>"), 0, "\t<key>Stray1</key>\n\t<key>Stray2</key>\n\t<key>Stray3</key>\n"}}),
         {}, true},
    };
    // For Python's plistlib after the last case, in one run.
    QList<QByteArray> saves;
    QList<QStringList> expectations;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file, c.bytes);
        fakeUi.messages.clear();
        press("PushSave4");
        const QString copy = file + u".damaged"_s;
        if (c.damaged) {
            EXPECT_EQ(fakeUi.messages, QStringList{keptCopyMessage(file, copy)});
            EXPECT_EQ(fileBytes(copy), c.bytes);
        } else {
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
            EXPECT_FALSE(QFileInfo::exists(copy));
        }
        const QStringList expected = without(c.lost);
        saves << expectSaved(file, expected);
        expectations << expected;
        QFile::remove(copy);
    }
    if (const auto python = listPlistlib(saves)) {
        for (qsizetype i = 0; i < saves.size(); ++i)
            EXPECT_EQ(python->value(i), expectations[i]) << cases[i].what;
    }
}

// A table entry that holds no table (as a save before could leave it: the
// bare rows under the table's key, or a table without rows beside a
// top-level "elements") is damage like any other: start-up takes the
// defaults and names the file, as every load does, nothing is loaded, and the first save keeps the file
// beside with one message and leaves the entry out.
TEST_F(PageDefaults, ATableEntryOfAnotherShapeIsDamage)
{
    const QByteArray port = "\t<key>PortName</key>\n\t<string>ttyS0</string>\n";
    const QString file = PreferencesFile();
    const QString copy = file + u".damaged"_s;
    for (const MisshapenTable& c : misshapenTables()) {
        SCOPED_TRACE(c.what);
        writePlist(file, port + c.entry);
        const QByteArray bytes = fileBytes(file);
        // What start-up and the Preferences dialog read.
        EXPECT_TRUE(PreferencesDocument().unreadable());
        fillTable(listMem(), 7);
        fillTable(listVFO(), 7);
        const auto mem = rowsOf(listMem());
        const auto vfo = rowsOf(listVFO());
        for (const char* load : {"PushLoad1", "PushLoad5"}) {
            fakeUi.messages.clear();
            press(load);
            EXPECT_EQ(fakeUi.messages, QStringList{file + u" could not be read; nothing was loaded."_s});
        }
        EXPECT_EQ(rowsOf(listMem()), mem);
        EXPECT_EQ(rowsOf(listVFO()), vfo);
        EXPECT_EQ(fileBytes(file), bytes);

        fakeUi.messages.clear();
        press("PushSave2");
        EXPECT_EQ(fakeUi.messages, QStringList{keptCopyMessage(file, copy)});
        EXPECT_EQ(fileBytes(copy), bytes);
        plist saved(file);
        EXPECT_FALSE(saved.unreadable());
        EXPECT_EQ(saved.root->GetString(u"PortName"_s), u"ttyS0");
        EXPECT_FALSE(saved.root->Exists(u"ListMem.-2147483648"_s));
        EXPECT_FALSE(saved.root->Exists(u"ListVFO.-2147483648"_s));
        // The file is whole now: no word, no second copy.
        fakeUi.messages.clear();
        press("PushLoad2");
        press("PushSave2");
        EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
        EXPECT_EQ(QDir(preferencesFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        QFile::remove(copy);
    }
}

TEST_F(PageDefaults, AFileWithoutTheTableNodesLeavesBothTablesAsTheyWere)
{
    // Only the port settings are stored: loading must not wipe the tables.
    writePlist(PreferencesFile(), "\t<key>PortName</key>\n\t<string>ttyUSB0</string>\n");
    listMem().setCell(4, MemoryEditFlagColumn, QStringLiteral("Edit"));
    const auto registers = rowsOf(listVFO());
    press("PushLoad1");
    press("PushLoad5");
    EXPECT_EQ(listMem().rowCount(), 102);
    // The row was not replaced, so it is still to be written.
    EXPECT_EQ(listMem().cell(4, MemoryEditFlagColumn), u"Edit");
    EXPECT_EQ(rowsOf(listVFO()), registers);
    // A load never writes the file.
    EXPECT_EQ(rootKeys(PreferencesFile()), QStringList{u"PortName"_s});
}

// A stored table shorter than the one on screen (a file written while a
// load could still shrink the tables): its rows replace the first ones, each
// row keeps its place and its label, and the rows it does not reach keep
// their contents and marks.
TEST_F(PageDefaults, AShortStoredTableReplacesOnlyTheRowsItHas)
{
    writePlist(PreferencesFile(),
        "\t<key>ListMem.-2147483648</key>\n\t<dict>\n"
        "\t\t<key>elements</key>\n\t\t<array>\n"
        "\t\t\t<array>\n\t\t\t\t<string>11</string>\n\t\t\t\t<string>L11</string>\n"
        "\t\t\t\t<string>14250.000</string>\n\t\t\t</array>\n"
        "\t\t\t<array>\n\t\t\t\t<string>C</string>\n\t\t\t\t<string>L12</string>\n\t\t\t</array>\n"
        "\t\t</array>\n\t</dict>\n"
        "\t<key>ListVFO.-2147483648</key>\n\t<dict>\n"
        "\t\t<key>default</key>\n\t\t<string></string>\n"
        "\t\t<key>elements</key>\n\t\t<array>\n"
        "\t\t\t<array>\n\t\t\t\t<string>Gene/3</string>\n\t\t\t\t<string>1.800.000</string>\n\t\t\t</array>\n"
        "\t\t\t<array>\n\t\t\t\t<string>2m/1</string>\n\t\t\t</array>\n"
        "\t\t</array>\n\t</dict>\n");
    fillTable(listMem(), 6);
    fillTable(listVFO(), 6);
    for (int r : {0, 1, 2, 101}) {
        listMem().setCell(r, MemoryEditFlagColumn, QStringLiteral("Edit"));
        listVFO().setCell(r % 36, 9, QStringLiteral("X"));
    }
    const auto memories = rowsOf(listMem());
    const auto registers = rowsOf(listVFO());
    press("PushLoad1");
    press("PushLoad5");

    const auto mem = rowsOf(listMem());
    ASSERT_EQ(mem.size(), 102);
    EXPECT_EQ(mem[0], (QStringList{u"1"_s, u"L11"_s, u"14250.000"_s} + QStringList(17)));
    EXPECT_EQ(mem[1], (QStringList{u"2"_s, u"L12"_s} + QStringList(18)));
    EXPECT_EQ(mem.mid(2), memories.mid(2));
    EXPECT_EQ(mem[101][MemoryEditFlagColumn], u"Edit");

    const auto vfo = rowsOf(listVFO());
    ASSERT_EQ(vfo.size(), 36);
    EXPECT_EQ(vfo[0], (QStringList{u"160m/1"_s, u"1.800.000"_s} + QStringList(8)));
    EXPECT_EQ(vfo[1], (QStringList{u"160m/2"_s} + QStringList(9)));
    EXPECT_EQ(vfo.mid(2), registers.mid(2));
    EXPECT_EQ(vfo[2][9], u"X");
}

TEST_F(PageDefaults, APageSaveKeepsEveryOtherEntryAndWritesItsKeysInTableOrder)
{
    writePlist(PreferencesFile(),
        "\t<key>PortName</key>\n\t<string>ttyUSB0</string>\n"
        "\t<key>Baud</key>\n\t<integer>3</integer>\n"
        "\t<key>SomethingElse</key>\n\t<dict>\n\t\t<key>a</key>\n\t\t<true/>\n\t</dict>\n"
        "\t<key>AGC.1</key>\n\t<integer>4</integer>\n"
        "\t<key>Sign</key>\n\t<integer>1</integer>\n");
    fill(page(6), 1);
    press("PushSave6");

    QStringList expected{u"PortName"_s, u"Baud"_s, u"SomethingElse"_s, u"AGC.1"_s, u"Sign"_s};
    for (const SettingsKey& key : page(6).keys())
        if (key.key != u"Sign")
            expected << key.key;
    EXPECT_EQ(rootKeys(PreferencesFile()), expected);
    plist doc(PreferencesFile());
    EXPECT_EQ(doc.root->GetString(u"PortName"_s), u"ttyUSB0");
    EXPECT_EQ(doc.root->GetInteger(u"Baud"_s, 0), 3);
    EXPECT_EQ(doc.root->GetInteger(u"AGC.1"_s, 0), 4);
    EXPECT_TRUE(doc.root->child(u"SomethingElse"_s).GetBoolean(u"a"_s, false));
    EXPECT_EQ(doc.root->GetInteger(u"Sign"_s, -9), window->control<PopupMenu>(u"PopSign").listIndex());
}

TEST_F(PageDefaults, NoSelectionIsStoredAsMinusOneAndComesBack)
{
    auto& popup = window->control<PopupMenu>(u"PopLimiter");
    popup.setListIndex(-1);
    press("PushSave7");
    EXPECT_EQ(plist(PreferencesFile()).root->GetValue(u"AudioCWLimit"_s), u"-1");
    popup.setListIndex(1);
    press("PushLoad7");
    EXPECT_EQ(popup.listIndex(), -1);
}

TEST_F(PageDefaults, StoredNumbersOutsideAControlsRangeLeaveItAsItWas)
{
    writePlist(PreferencesFile(),
        "\t<key>AudioSlider.1</key>\n\t<integer>99</integer>\n"
        "\t<key>AudioSlider.0</key>\n\t<integer>-7</integer>\n"
        "\t<key>AudioSlider.2</key>\n\t<integer>-5</integer>\n"
        "\t<key>AudioCWLimit</key>\n\t<integer>57</integer>\n");
    auto& s0 = window->control<QSlider>(u"SliderAudio", 0);
    auto& s1 = window->control<QSlider>(u"SliderAudio", 1);
    auto& s2 = window->control<QSlider>(u"SliderAudio", 2);
    auto& limiter = window->control<PopupMenu>(u"PopLimiter");
    s0.setValue(7);
    s1.setValue(3);
    limiter.setListIndex(1);
    press("PushLoad7");
    EXPECT_EQ(s0.value(), 7);
    EXPECT_EQ(s1.value(), 3);
    EXPECT_EQ(s2.value(), -5);
    EXPECT_EQ(limiter.listIndex(), 1);
}

// A fresh account has no configuration folder yet.
TEST_F(PageDefaults, TheFirstSaveMakesTheMissingPreferencesFolder)
{
    const QString folder = preferencesFolder();
    const QString fresh = dir.filePath(u"home/.config"_s);
    setPreferencesFolder(fresh);
    fill(page(4), 1);
    const QStringList saved = values(page(4));
    press("PushSave4");
    fill(page(4), 2);
    press("PushLoad4");
    const QString file = PreferencesFile();
    setPreferencesFolder(folder);
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(values(page(4)), saved);
    for (const QString& made : {dir.filePath(u"home"_s), fresh})
        EXPECT_EQ(QFileInfo(made).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            << made.toStdString();
}

TEST_F(PageDefaults, ASaveThatCannotWriteIsReported)
{
    const QString folder = preferencesFolder();
    writeFile(dir.filePath(u"in-the-way"_s), "a file, not a folder");
    setPreferencesFolder(dir.filePath(u"in-the-way/prefs"_s));
    const QString file = PreferencesFile();
    press("PushSave4");
    setPreferencesFolder(folder);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(fakeUi.messages, QStringList{file + u" could not be saved."_s});
}

} // namespace
