#pragma once
// The main window's controls as the settings files see them, and the steps
// every settings command shares.
#include "settings/SettingsTransfer.h"

#include <QStringList>

class QLabel;
class WinMain;
class plist;

class WindowSettingsControls : public SettingsControls {
public:
    explicit WindowSettingsControls(WinMain& window) : window_(window) {}

    int integer(const SettingsKey& key) const override;
    void setInteger(const SettingsKey& key, int value) override;
    bool boolean(const SettingsKey& key) const override;
    void setBoolean(const SettingsKey& key, bool value) override;
    QString text(const SettingsKey& key) const override;
    void setText(const SettingsKey& key, const QString& value) override;
    ListboxAccess& listbox(const SettingsKey& key) const override;
    void setKnown(const SettingsKey& key, bool known) override;
    // While a load runs, the filter grid's rules copy no shape.
    void beginLoad() override;
    void endLoad() override;

private:
    WinMain& window_;
};

// Writes the document back; a file that could not be written is named in a
// message box (the old file stays as it was), and so is a damaged file the
// save replaced, with the copy kept of it (plist::keptCopy).
void saveSettingsDocument(plist& document);

// What the user is told when a save replaced `file`, which could not be
// read whole or held no property list, and kept the old file as `copy`.
QString keptCopyMessage(const QString& file, const QString& copy);

// A load that refuses `document`, read from `file`, because the file could
// not be read whole (plist::unreadable): the file is named in a message
// box, and the caller changes nothing. True when it refused.
bool refuseUnreadable(const plist& document, const QString& file);

// A settings command's trouble (a file it could not read or write) goes to
// the user in a message box at once; while a OneMessageEach lives, each
// different message goes once, when it ends: the all-pages commands press
// seven buttons that may each run into the same trouble.
void tellSettingsTrouble(const QString& message);

class OneMessageEach {
public:
    OneMessageEach();
    ~OneMessageEach();
    OneMessageEach(const OneMessageEach&) = delete;
    OneMessageEach& operator=(const OneMessageEach&) = delete;

private:
    friend void tellSettingsTrouble(const QString& message);
    OneMessageEach* outer_;
    QStringList messages_;
};

// The status row's progress text of the all-pages commands: shown with the
// first step's text, then each step's text drawn at once.
class StatusSteps {
public:
    explicit StatusSteps(WinMain& window);
    void show(const QString& text);
    void hide();

private:
    QLabel& bar_;
    bool shown_ = false;
};
