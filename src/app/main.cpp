#include "app/App.h"
#include "platform/QtUi.h"
#include "plist/QtClipboardText.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication toolkit(argc, argv);
    QApplication::setApplicationName("QUEndix746Pro");
    QtUi desktop;
    setUi(&desktop);
    QtClipboardText clipboard;
    setClipboardText(&clipboard);
    App::StartUp();
    return App::Run();
}
