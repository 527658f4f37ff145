#pragma once
// The keys under which every page keeps its values, in the preferences file
// and in the settings documents alike: one table per page, in the order the
// entries are written and read. A key is a plain name ("CWInc") or a prefix
// ending in "." followed by the element index of a control array
// ("Filterwidth.12"); a list box is kept whole under its own node key
// ("ListMem." and its control index). The key names and value types are a
// file format: existing files rely on them.
#include <QList>
#include <QString>

#include <span>

// What kind of control an entry comes from; it fixes the stored type.
enum class SettingsControlKind {
    ListBox,   // every row and cell: a list-box node ("dict")
    Popup,     // ListIndex, -1 for no selection: "integer"
    Slider,    // Value: "integer"
    CheckBox,  // Value: "boolean"
    EditField, // Text, unchanged: "string"
};

// The table a list-box entry holds; each has its own load (TableLoads.h).
enum class SettingsTable {
    None,      // not a list box
    Memory,    // ListMem: 102 channels
    Register,  // ListVFO: 36 band-stacking registers
};

// One row of a page's key table: a single control, or the elements
// first..last of a control array, each of which exists.
struct SettingsKeyRow {
    const char* prefix;  // plain key, or a prefix ending in "."; unused for list boxes
    const char* control;
    int first;           // NoControlIndex for a single control
    int last;
    SettingsControlKind kind;
    const char* missing; // assigned by a load when the entry is missing
    SettingsTable table = SettingsTable::None;  // list boxes: which table
};

// One entry of a page, a row of the table spelt out per element.
struct SettingsKey {
    QString key;
    QString control;
    int index;  // NoControlIndex for a single control
    SettingsControlKind kind;
    QString missing;
    SettingsTable table;

    // "integer", "boolean", "string" or "dict".
    QString typeName() const;
};

struct SettingsPage {
    int tab;    // the page's position in TabMain
    int digit;  // the page digit of its buttons
    const char* saveButton;
    const char* loadButton;
    const char* savingText;         // "Save all Default" and "Save all as..."
    const char* loadingDefaultText; // "Load all Default"
    const char* loadingFileText;    // "Load all from..."
    std::span<const SettingsKeyRow> rows;

    QList<SettingsKey> keys() const;
};

// The seven pages in tab order, the order of every all-pages command.
std::span<const SettingsPage> settingsPages();
// The page of a page digit (1-7); nullptr for another number.
const SettingsPage* settingsPageByDigit(int digit);
// The page shown at a TabMain value (0-6); nullptr for another value.
const SettingsPage* settingsPageByTab(int tab);

// The column of a MemoryRow that holds its EditFlag.
inline constexpr int MemoryEditFlagColumn = 19;
