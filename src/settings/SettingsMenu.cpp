// The File menu's settings commands: the page defaults of the page shown
// or of every page, and the whole set in a document the user names.
#include "app/ActionScope.h"
#include "mainwindow/WinMain.h"
#include "platform/Ui.h"
#include "plist/plistDocument.h"
#include "settings/TableLoads.h"
#include "settings/WindowSettings.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

const QString SettingsMarker = QStringLiteral("QUEndix746");

// A press runs the page's action at once and returns when it has finished.
void press(WinMain& window, const char* button)
{
    window.control<QPushButton>(QString::fromLatin1(button)).click();
}

enum class Direction { Save, Load };

void pressShownPage(WinMain& window, Direction direction)
{
    if (const SettingsPage* page = settingsPageByTab(window.currentPage()))
        press(window, direction == Direction::Save ? page->saveButton : page->loadButton);
}

void pressEveryPage(WinMain& window, Direction direction)
{
    // Seven presses on one preferences file: its trouble is told once.
    OneMessageEach once;
    StatusSteps status(window);
    for (const SettingsPage& page : settingsPages()) {
        const bool saving = direction == Direction::Save;
        status.show(QString::fromLatin1(saving ? page.savingText : page.loadingDefaultText));
        press(window, saving ? page.saveButton : page.loadButton);
    }
    status.hide();
}

} // namespace

bool WinMain::FileSavetoDefault_Action()
{
    pressShownPage(*this, Direction::Save);
    return false;
}

bool WinMain::FileLoadfromDefault_Action()
{
    pressShownPage(*this, Direction::Load);
    return false;
}

bool WinMain::FileSaveallDefault_Action()
{
    pressEveryPage(*this, Direction::Save);
    return false;
}

bool WinMain::FileLoadallDefault_Action()
{
    pressEveryPage(*this, Direction::Load);
    return false;
}

bool WinMain::FileSavetoFile_Action()
{
    ActionScope scope(*this);
    const QString file = ui().saveFileDialog(QStringLiteral("Save all as..."), QStringLiteral("IC746_Settings.plist"));
    if (file.isEmpty())
        return false;
    SettingsDocument document(file);
    plistDict& root = *document.root;
    setDocumentKind(root, SettingsMarker);
    const WindowSettingsControls controls(*this);
    StatusSteps status(*this);
    for (const SettingsPage& page : settingsPages()) {
        status.show(QString::fromLatin1(page.savingText));
        savePageEntries(root, page, controls);
    }
    status.hide();
    saveSettingsDocument(document);
    return false;
}

bool WinMain::FileLoadfromFile_Action()
{
    ActionScope scope(*this);
    const QString file = ui().openFileDialog(QStringLiteral("Load all from..."));
    if (file.isEmpty())
        return false;
    SettingsDocument document(file);
    if (refuseUnreadable(document, file))
        return false;
    plistDict& root = *document.root;
    if (documentKind(root, {SettingsMarker}) < 0) {
        ui().messageBox(QStringLiteral("Not a QUEndix746PRO .plist file!"));
        return false;
    }
    const bool exists = QFileInfo::exists(file);
    WindowSettingsControls controls(*this);
    StatusSteps status(*this);
    for (const SettingsPage& page : settingsPages()) {
        status.show(QString::fromLatin1(page.loadingFileText));
        loadPageEntries(root, page, controls, exists);
    }
    status.hide();
    return false;
}
