#include "settings/SettingsTransfer.h"

#include "plist/ListboxAccess.h"
#include "plist/plistDict.h"
#include "settings/TableLoads.h"

using K = SettingsControlKind;

namespace {

const QString kApplication = QStringLiteral("Application");

bool sameType(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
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
    struct Loading {
        SettingsControls& controls;
        explicit Loading(SettingsControls& c) : controls(c) { controls.beginLoad(); }
        ~Loading() { controls.endLoad(); }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;
    } loading(controls);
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
        case K::ListBox:
            if (fileExists)
                loadTable(root, key.table, controls.listbox(key));
            break;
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
