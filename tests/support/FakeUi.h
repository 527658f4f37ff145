#pragma once
#include "platform/Ui.h"

#include <QStringList>
#include <functional>

// Records what the program shows; dialogs answer from queues.
class FakeUi : public Ui {
public:
    void messageBox(const QString& text) override
    {
        messages << text;
        if (onMessageBox)
            onMessageBox(text);
    }
    // Recorded with the message boxes, and runs onMessageBox the same way.
    void prompt(const QString& text) override
    {
        ++prompts;
        messageBox(text);
    }
    void closePrompts() override { ++promptsClosed; }
    void beep() override { ++beeps; }
    QString openFileDialog(const QString& title) override
    {
        dialogTitles << title;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileDialog(const QString& title, const QString& defaultName) override
    {
        dialogTitles << title;
        saveDefaults << defaultName;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    void openUrl(const QString& url) override { urls << url; }

    QStringList messages;
    int prompts = 0;        // how many of the messages were prompts
    int promptsClosed = 0;  // calls of closePrompts
    int beeps = 0;
    QStringList dialogTitles;
    QStringList saveDefaults;
    QStringList openAnswers;  // paths the open dialog returns, in order
    QStringList saveAnswers;  // paths the save dialog returns, in order
    QStringList urls;
    // Runs while the "modal" box is up: lets a test feed events into it.
    std::function<void(const QString&)> onMessageBox;
};
