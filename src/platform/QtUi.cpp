#include "platform/QtUi.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

void QtUi::messageBox(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtUi::beep() { QApplication::beep(); }

QString QtUi::openFileDialog(const QString& title)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QDir::homePath());
}

QString QtUi::saveFileDialog(const QString& title, const QString& defaultName)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                        QDir::home().filePath(defaultName));
}

void QtUi::openUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }
