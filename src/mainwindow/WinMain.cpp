#include "mainwindow/WinMain.h"

#include "app/MenuBar1.h"
#include "app/OpenWindows.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMetaObject>

WinMain::WinMain()
    : QMainWindow(nullptr,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                      | Qt::WindowCloseButtonHint)
{
    markWindowOpen(this, staticMetaObject.className());
    // The shortcut of a menu item is matched after the focus widget has seen
    // ShortcutOverride; the enabling rule runs there (see eventFilter).
    qApp->installEventFilter(this);

    Layout();
    CreateControls();
    AddMenuHandlers();
    SetupBindings();
    Open();
}

WinMain::~WinMain()
{
    qApp->removeEventFilter(this);
    markWindowClosed(this);
    // The controls outlive this body and the members their handlers use: a
    // field that holds the focus would run its LostFocus handler while the
    // base class deletes it.
    for (QObject* control : controls_.all())
        control->blockSignals(true);
}

WinMain& WinMain::instance()
{
    return sharedWindow<WinMain>();
}

void WinMain::Layout()
{
    setMenuBar(&MenuBar1::instance());
    setWindowTitle("QUEndix746Pro");
    auto* content = new QWidget(this);
    content->setObjectName("content");
    content->setFixedSize(ContentWidth, ContentHeight);
    setCentralWidget(content);
    // Not resizable: the frame is the content plus the menu bar.
    setFixedSize(ContentWidth, ContentHeight + menuBar()->sizeHint().height());
}

MenuBar1& WinMain::menuBar1() const
{
    return *static_cast<MenuBar1*>(menuBar());
}

void WinMain::closeEvent(QCloseEvent* event)
{
    // Close quits; nothing is saved and the port is left to the platform.
    quitting = true;
    // A sweep waiting for the operator ends its prompt and, seeing
    // `quitting`, its command.
    ui().closePrompts();
    if (actionDepth > 0) {
        // A page action is waiting inside the event pump: keep every object
        // alive until it has returned; its ActionScope asks for the quit.
        hide();
        event->ignore();
        return;
    }
    event->accept();
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}
