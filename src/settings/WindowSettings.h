#pragma once
// The main window's controls as the settings files see them, and the steps
// every settings command shares.
#include "settings/SettingsTransfer.h"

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

private:
    WinMain& window_;
};

// Writes the document back; a file that could not be written is named in a
// message box (the old file stays as it was).
void saveSettingsDocument(plist& document);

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
