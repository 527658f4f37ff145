#include "app/App.h"

#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "app/OpenWindows.h"
#include "mainwindow/WinMain.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QPointer>

namespace {

App* theApp = nullptr;
QPointer<MenuBar1> appMenuBar;

}  // namespace

App::App() : QObject(QCoreApplication::instance())
{
    setObjectName("App");
}

App& App::instance()
{
    if (!theApp)
        theApp = new App;
    return *theApp;
}

void App::DoEvents(int allowance)
{
    tickClock().doEvents(allowance);
}

MenuBar1* App::menuBar() const
{
    return appMenuBar.data();
}

void App::InitFileTypes()
{
    FileTypes::Initialize();
}

void App::NewAppInstance()
{
    instance();
    appMenuBar = &MenuBar1::instance();
}

void App::ApplicationAddMenuHandlers()
{
    // Every menu handler belongs to the main window.
}

void App::MakeDefaultView()
{
    WinMain::instance().show();
}

void App::StartUp()
{
    // Quitting is the main window's close (or Quit), not the last window
    // going away: a window hidden under a running action must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
    MakeDefaultView();
}

int App::Run()
{
    const int code = QApplication::exec();
    delete openWindow(WinMain::staticMetaObject.className());
    return code;
}
