// "Save Default" and "Load Default" of every page: the page's entries of
// the preferences file. Each press works on the file as it is on disk.
#include "app/ActionScope.h"
#include "civ/PortPreferences.h"
#include "mainwindow/WinMain.h"
#include "platform/PreferencesFolder.h"
#include "plist/plistDocument.h"
#include "settings/TableLoads.h"
#include "settings/WindowSettings.h"

#include <QFileInfo>

namespace {

void saveDefault(WinMain& window, int digit)
{
    if (window.refuseWhileBusy())
        return;
    ActionScope scope(window);
    SettingsDocument document(PreferencesFile());
    savePageEntries(*document.root, *settingsPageByDigit(digit), WindowSettingsControls(window));
    makePreferencesFolder();
    saveSettingsDocument(document);
}

void loadDefault(WinMain& window, int digit)
{
    if (window.refuseWhileBusy())
        return;
    ActionScope scope(window);
    const QString file = PreferencesFile();
    const bool exists = QFileInfo::exists(file);
    SettingsDocument document(file);
    if (refuseUnreadable(document, file))
        return;
    WindowSettingsControls controls(window);
    loadPageEntries(*document.root, *settingsPageByDigit(digit), controls, exists);
}

} // namespace

void WinMain::PushSave1_Action() { saveDefault(*this, 1); }
void WinMain::PushLoad1_Action() { loadDefault(*this, 1); }
void WinMain::PushSave2_Action() { saveDefault(*this, 2); }
void WinMain::PushLoad2_Action() { loadDefault(*this, 2); }
void WinMain::Pushsave3_Action() { saveDefault(*this, 3); }
void WinMain::PushLoad3_Action() { loadDefault(*this, 3); }
void WinMain::PushSave4_Action() { saveDefault(*this, 4); }
void WinMain::PushLoad4_Action() { loadDefault(*this, 4); }
void WinMain::PushSave5_Action() { saveDefault(*this, 5); }
void WinMain::PushLoad5_Action() { loadDefault(*this, 5); }
void WinMain::PushSave6_Action() { saveDefault(*this, 6); }
void WinMain::PushLoad6_Action() { loadDefault(*this, 6); }
void WinMain::PushSave7_Action() { saveDefault(*this, 7); }
void WinMain::PushLoad7_Action() { loadDefault(*this, 7); }
