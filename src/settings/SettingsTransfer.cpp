#include "settings/SettingsTransfer.h"

#include "plist/ListboxAccess.h"
#include "plist/plistDict.h"

using K = SettingsControlKind;

void savePageEntries(plistDict& root, const SettingsPage& page, const SettingsControls& controls)
{
    for (const SettingsKey& key : page.keys()) {
        switch (key.kind) {
        case K::ListBox:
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
        switch (key.kind) {
        case K::ListBox: {
            ListboxAccess& box = controls.listbox(key);
            if (fileExists) {
                box.deleteAllRows();
                root.GetListbox(box, false);
            }
            if (key.clearedColumn >= 0)
                clearColumn(box, key.clearedColumn);
            break;
        }
        case K::Popup:
        case K::Slider:
            controls.setInteger(key, root.GetInteger(key.key, key.missing.toInt()));
            break;
        case K::CheckBox:
            controls.setBoolean(key, root.GetBoolean(key.key, key.missing == u"true"));
            break;
        case K::EditField:
            controls.setText(key, root.GetString(key.key, key.missing));
            break;
        }
    }
}

void clearColumn(ListboxAccess& box, int column)
{
    // The count is read anew for every row.
    for (int row = 0; row < box.rowCount(); ++row)
        box.setCell(row, column, QString());
}

int documentKind(plistDict& root, const QStringList& accepted)
{
    const QString marker = root.GetString(QStringLiteral("Application"));
    for (int i = 0; i < accepted.size(); ++i)
        if (marker.compare(accepted[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
