#pragma once
#include "platform/Ui.h"

#include <QList>
#include <QPointer>

class QMessageBox;

// The desktop as Qt shows it.
class QtUi : public Ui {
public:
    void messageBox(const QString& text) override;
    // A box that blocks no window: it stays in front of the window that was
    // active, and an event loop of its own waits for its OK.
    void prompt(const QString& text) override;
    void closePrompts() override;
    void beep() override;
    QString openFileDialog(const QString& title) override;
    QString saveFileDialog(const QString& title, const QString& defaultName) override;
    void openUrl(const QString& url) override;

private:
    QList<QPointer<QMessageBox>> prompts_;
};
