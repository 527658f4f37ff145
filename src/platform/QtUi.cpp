/*
 * Shows boxes and file dialogs through Qt, with the active window as parent. prompt() lists its
 * box in prompts_ and waits in a local event loop; closePrompts() finishes the listed boxes, which
 * ends those loops.
 */
#include "platform/QtUi.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

void QtUi::messageBox(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtUi::prompt(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Not modal: a modal box would keep the main window's close button and
    // Quit from reaching the program while the operator is asked.
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    prompts_ << &box;
    box.show();
    loop.exec();
    // The box lives on this stack frame, so its entry goes before the frame does. When prompts
    // nest, an outer one returns only after the inner one has.
    prompts_.removeAll(&box);
}

void QtUi::closePrompts()
{
    // Walks a copy, so that handlers run by done() can change prompts_ without disturbing the
    // loop.
    for (const QPointer<QMessageBox>& box : QList(prompts_))
        if (box)
            box->done(QMessageBox::Ok);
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
