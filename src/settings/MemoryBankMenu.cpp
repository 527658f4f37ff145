// The Memory menu's "Save Memory as..." and "Load Memory from...".
#include "app/ActionScope.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/WinMain.h"
#include "platform/Ui.h"
#include "plist/plistDocument.h"
#include "settings/MemoryBank.h"
#include "settings/WindowSettings.h"

bool WinMain::MemorySaveMemoryas_Action()
{
    ActionScope scope(*this);
    const QString file = ui().saveFileDialog(QStringLiteral("Save Memory as..."), QStringLiteral("IC746_Memory.plist"));
    if (file.isEmpty())
        return false;
    plist document(file);
    saveMemoryBank(*document.root, control<ListBox>(u"ListMem"));
    saveSettingsDocument(document);
    return false;
}

bool WinMain::MemoryLoadmemoryfrom_Action()
{
    ActionScope scope(*this);
    const QString file = ui().openFileDialog(QStringLiteral("Load Memory from..."));
    if (file.isEmpty())
        return false;
    plist document(file);
    if (refuseUnreadable(document, file))
        return false;
    // A bank without rows loads nothing, like any file that is no bank.
    if (loadMemoryBank(*document.root, control<ListBox>(u"ListMem")) <= 0) {
        ui().beep();
        ui().messageBox(QStringLiteral("Not a Memory File !!!"));
    }
    return false;
}
