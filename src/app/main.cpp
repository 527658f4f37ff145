#include "app/App.h"
#include "platform/QtUi.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication toolkit(argc, argv);
    QApplication::setApplicationName("QUEndix746Pro");
    QtUi desktop;
    setUi(&desktop);
    App::StartUp();
    return App::Run();
}
