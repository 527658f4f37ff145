#pragma once
#include "platform/Ui.h"

// The desktop as Qt shows it.
class QtUi : public Ui {
public:
    void messageBox(const QString& text) override;
    void beep() override;
    QString openFileDialog(const QString& title) override;
    QString saveFileDialog(const QString& title, const QString& defaultName) override;
    void openUrl(const QString& url) override;
};
