// The main window's menu handlers: registration, dispatch, the enabling rule
// of the Memory menu, and the About command.
#include "app/AboutWindow.h"
#include "app/MemoryMenuRule.h"
#include "app/MenuBar1.h"
#include "mainwindow/WinMain.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

const QList<WinMain::MenuHandlerEntry>& WinMain::menuHandlers()
{
    static const QList<MenuHandlerEntry> handlers = {
        {"FileLoadfromFile", &WinMain::FileLoadfromFile_Action},
        {"FileSavetoFile", &WinMain::FileSavetoFile_Action},
        {"TRCVRReadfromTRX", &WinMain::TRCVRReadfromTRX_Action},
        {"TRCVRWritetoTRX", &WinMain::TRCVRWritetoTRX_Action},
        {"AppleAbout", &WinMain::AppleAbout_Action},
        {"MemoryCut", &WinMain::MemoryCut_Action},
        {"MemoryCopy", &WinMain::MemoryCopy_Action},
        {"MemoryPaste", &WinMain::MemoryPaste_Action},
        {"MemoryInsertBlank", &WinMain::MemoryInsertBlank_Action},
        {"MemoryInsertfromClipboard", &WinMain::MemoryInsertfromClipboard_Action},
        {"ApplePreferences", &WinMain::ApplePreferences_Action},
        {"FileLoadfromDefault", &WinMain::FileLoadfromDefault_Action},
        {"FileSavetoDefault", &WinMain::FileSavetoDefault_Action},
        {"FileSaveallDefault", &WinMain::FileSaveallDefault_Action},
        {"FileLoadallDefault", &WinMain::FileLoadallDefault_Action},
        {"TRCVRWritealltoTRX", &WinMain::TRCVRWritealltoTRX_Action},
        {"TRCVRReadallfromTRX", &WinMain::TRCVRReadallfromTRX_Action},
        {"MemorySaveMemoryas", &WinMain::MemorySaveMemoryas_Action},
        {"MemoryLoadmemoryfrom", &WinMain::MemoryLoadmemoryfrom_Action},
    };
    return handlers;
}

void WinMain::AddMenuHandlers()
{
    MenuBar1& bar = menuBar1();
    for (const MenuHandlerEntry& entry : menuHandlers()) {
        QAction* action = bar.item(entry.item);
        // An item with AutoEnable on is enabled once it has a handler; the
        // others only by the enabling rule.
        if (MenuBar1::designOf(entry.item)->autoEnable)
            action->setEnabled(true);
        const MenuHandler handler = entry.handler;
        connect(action, &QAction::triggered, this, [this, handler] { runMenuHandler(handler); });
    }
    connect(bar.item("MemoryMenu")->menu(), &QMenu::aboutToShow, this, &WinMain::EnableMenuItems);
    EnableMenuItems();
}

void WinMain::runMenuHandler(MenuHandler handler)
{
    // Every command but About talks to the radio or changes what the pages
    // hold: none while a radio command runs.
    if (handler != &WinMain::AppleAbout_Action && refuseWhileBusy())
        return;
    (this->*handler)();
    // A handler may have changed the clipboard or the selection.
    EnableMenuItems();
}

void WinMain::EnableMenuItems()
{
    const int page = currentPage();
    const int rows = page == 0 ? selectedMemoryRows() : 0;
    const QStringList enabled = memoryItemsEnabled(page, rows, memclip);
    MenuBar1& bar = menuBar1();
    for (const QString& name : memoryClipboardItems())
        bar.item(name)->setEnabled(enabled.contains(name));
}

bool WinMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this)
            EnableMenuItems();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool WinMain::AppleAbout_Action()
{
    AboutWindow& about = AboutWindow::instance();
    about.show();
    about.raise();
    about.activateWindow();
    return false;
}
