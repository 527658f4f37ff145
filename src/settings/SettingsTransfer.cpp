#include "settings/SettingsTransfer.h"

#include "plist/ListboxAccess.h"
#include "plist/plistDict.h"

#include <algorithm>

using K = SettingsControlKind;

namespace {

const QString kApplication = QStringLiteral("Application");
const QString kArray = QStringLiteral("array");

bool sameType(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The box as the store fills it, taking no rows past `limit`: a file can
// hold any number of rows, the table only as many as it has room for.
class RowLimit : public ListboxAccess {
public:
    RowLimit(ListboxAccess& box, int limit) : box_(box), limit_(limit) {}

    QString controlName() const override { return box_.controlName(); }
    int controlIndex() const override { return box_.controlIndex(); }
    int columnCount() const override { return box_.columnCount(); }
    int rowCount() const override { return box_.rowCount(); }
    QString text() const override { return box_.text(); }
    QString cell(int row, int column) const override { return box_.cell(row, column); }
    void setCell(int row, int column, const QString& text) override { box_.setCell(row, column, text); }
    void addRow(const QString& text) override
    {
        if (room())
            box_.addRow(text);
    }
    void insertRow(int row, const QString& text) override
    {
        if (room())
            box_.insertRow(row, text);
    }
    void removeRow(int row) override { box_.removeRow(row); }
    void deleteAllRows() override { box_.deleteAllRows(); }
    bool rowKnown(int row) const override { return box_.rowKnown(row); }
    void setRowKnown(int row, bool known) override { box_.setRowKnown(row, known); }
    int listIndex() const override { return box_.listIndex(); }
    void setListIndex(int row) override { box_.setListIndex(row); }
    int selCount() const override { return box_.selCount(); }
    bool selected(int row) const override { return box_.selected(row); }
    void setSelected(int row, bool on) override { box_.setSelected(row, on); }

private:
    bool room() const { return limit_ < 0 || box_.rowCount() < limit_; }

    ListboxAccess& box_;
    int limit_;
};

// Whether the node stored for the box reads as its table: a dict whose
// "elements" is an array, of arrays of cells when the box has several
// columns (only the first `maxRows` rows are read, -1 for all).
bool storesTable(plistDict& root, const QString& key, const ListboxAccess& box, int maxRows)
{
    if (!sameType(root.GetType(key), QStringLiteral("dict")))
        return false;
    plistDict& node = root.child(key);
    const QString elementsKey = QStringLiteral("elements");
    if (!sameType(node.GetType(elementsKey), kArray))
        return false;
    if (box.columnCount() < 2)
        return true;
    const plistDict& rows = node.child(elementsKey);
    const qint32 read = maxRows < 0 ? rows.count() : std::min(rows.count(), maxRows);
    for (qint32 r = 0; r < read; ++r)
        if (!sameType(rows.typeAt(r), kArray))
            return false;
    return true;
}

} // namespace

void savePageEntries(plistDict& root, const SettingsPage& page, const SettingsControls& controls)
{
    for (const SettingsKey& key : page.keys()) {
        if (key.kind != K::ListBox)
            dropMistyped(root, key.key, key.typeName());
        switch (key.kind) {
        case K::ListBox:
            // Replaces whatever the key held.
            root.SetListbox(controls.listbox(key));
            break;
        case K::Popup:
        case K::Slider:
            root.SetInteger(key.key, controls.integer(key));
            break;
        case K::CheckBox:
            root.SetBoolean(key.key, controls.boolean(key));
            break;
        case K::EditField:
            root.SetString(key.key, controls.text(key));
            break;
        }
    }
}

void loadPageEntries(plistDict& root, const SettingsPage& page, SettingsControls& controls, bool fileExists)
{
    for (const SettingsKey& key : page.keys()) {
        const bool held = root.Exists(key.key) && sameType(root.GetType(key.key), key.typeName());
        // Known when the file held the value and the control took it.
        auto known = [&](bool taken) {
            if (!held)
                controls.setKnown(key, false);
            else if (taken)
                controls.setKnown(key, true);
        };
        switch (key.kind) {
        case K::ListBox: {
            ListboxAccess& box = controls.listbox(key);
            if (fileExists && loadTable(root, box, key.maxRows) && key.clearedColumn >= 0)
                clearColumn(box, key.clearedColumn);
            break;
        }
        case K::Popup:
        case K::Slider: {
            const int value = root.GetInteger(key.key, key.missing.toInt());
            controls.setInteger(key, value);
            known(controls.integer(key) == value);
            break;
        }
        case K::CheckBox:
            controls.setBoolean(key, root.GetBoolean(key.key, key.missing == u"true"));
            known(true);
            break;
        case K::EditField:
            controls.setText(key, root.GetString(key.key, key.missing));
            known(true);
            break;
        }
    }
}

bool loadTable(plistDict& root, ListboxAccess& box, int maxRows)
{
    const QString key = plistDict::ControlKey(box.controlName(), box.controlIndex());
    if (!storesTable(root, key, box, maxRows))
        return false;
    box.deleteAllRows();
    RowLimit limited(box, maxRows);
    root.GetListbox(limited, false);
    return true;
}

void clearColumn(ListboxAccess& box, int column)
{
    // The count is read anew for every row.
    for (int row = 0; row < box.rowCount(); ++row)
        box.setCell(row, column, QString());
}

int documentKind(plistDict& root, const QStringList& accepted)
{
    const QString marker = root.GetString(kApplication);
    for (int i = 0; i < accepted.size(); ++i)
        if (marker.compare(accepted[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void setDocumentKind(plistDict& root, const QString& marker)
{
    dropMistyped(root, kApplication, QStringLiteral("string"));
    root.SetString(kApplication, marker);
}

void dropMistyped(plistDict& root, const QString& key, const QString& type)
{
    if (root.Exists(key) && !sameType(root.GetType(key), type))
        root.Remove(key);
}
