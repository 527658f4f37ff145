#pragma once
// Moving a page's values between its controls and the root dict of a
// settings file, by the page's key table, and the marker test of the
// documents the user names.
#include "settings/SettingsKeys.h"

#include <QString>
#include <QStringList>

class ListboxAccess;
class plistDict;

// What saving and loading needs of the window's controls, addressed by a
// key's control and index. The setters assign at once, so the control's
// own change handler runs before they return; a stored number that is no
// item of a popup or lies outside a slider's range leaves the control as
// it was.
class SettingsControls {
public:
    virtual ~SettingsControls() = default;
    // A popup's ListIndex or a slider's Value.
    virtual int integer(const SettingsKey& key) const = 0;
    virtual void setInteger(const SettingsKey& key, int value) = 0;
    virtual bool boolean(const SettingsKey& key) const = 0;
    virtual void setBoolean(const SettingsKey& key, bool value) = 0;
    virtual QString text(const SettingsKey& key) const = 0;
    virtual void setText(const SettingsKey& key, const QString& value) = 0;
    virtual ListboxAccess& listbox(const SettingsKey& key) const = 0;
    // Whether the key's value is known now (civ/KnownValues.h): a load
    // makes the values the file held known and the values it filled in for
    // missing entries unknown.
    virtual void setKnown(const SettingsKey& key, bool known) = 0;
    // A load sets a page's controls between these two calls. Meanwhile no
    // control's rule overwrites another's value (the filter grid copies no
    // shape), so the controls end as the file holds them, whatever they
    // showed before.
    virtual void beginLoad() {}
    virtual void endLoad() {}
};

// Sets every entry of the page from its control, in table order. An entry
// of another type than the control's is replaced.
void savePageEntries(plistDict& root, const SettingsPage& page, const SettingsControls& controls);

// Gives every control of the page its stored value, in table order, with
// the controls' rules held off (beginLoad); a missing entry gives the
// table's value for it. A value the file held is known afterwards, one
// filled in for a missing entry is not; a stored value the control cannot
// take leaves it as it was, known or not. A list
// box is loaded only when `fileExists`, by its table's own load
// (TableLoads.h).
void loadPageEntries(plistDict& root, const SettingsPage& page, SettingsControls& controls, bool fileExists);

// The position in `accepted` of the document's "Application" text, letter
// case ignored and otherwise exact; -1 when it matches none (a missing
// entry, or one that holds no text, reads as "").
int documentKind(plistDict& root, const QStringList& accepted);
// Stores `marker` as the document's "Application" text, whatever the entry
// held before.
void setDocumentKind(plistDict& root, const QString& marker);

// Removes `key` when it holds another type than `type` ("string",
// "integer", "boolean"), so that the setter after it stores the value
// instead of refusing it and leaving a file its own load refuses.
void dropMistyped(plistDict& root, const QString& key, const QString& type);
