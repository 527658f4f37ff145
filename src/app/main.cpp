#include "platform/QtUi.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("QUEndix746Pro");
    QtUi desktop;
    setUi(&desktop);
    QMainWindow window;
    window.setWindowTitle("QUEndix746Pro");
    window.setFixedSize(750, 480);
    window.show();
    return app.exec();
}
