#pragma once
// Everything the program asks of the desktop outside its own windows:
// message boxes, the beep, file dialogs and opening addresses. Production
// uses Qt (QtUi); tests install a recording fake.
#include <QString>

class Ui {
public:
    virtual ~Ui() = default;
    // Modal message box with an OK button; returns when the user closed it.
    virtual void messageBox(const QString& text) = 0;
    // A message box with an OK button that the operator answers in the
    // middle of a radio command (the filter sweeps' "Press 'Filter' on
    // TRX !"). It returns when the user closed it, like messageBox, but
    // leaves the main window free to be closed or quit, which end it through
    // closePrompts().
    virtual void prompt(const QString& text) = 0;
    // Closes every prompt still open: their prompt() calls return.
    virtual void closePrompts() = 0;
    virtual void beep() = 0;
    // Returns the chosen file's absolute path, or an empty string on cancel.
    virtual QString openFileDialog(const QString& title) = 0;
    virtual QString saveFileDialog(const QString& title, const QString& defaultName) = 0;
    // A web address ("https://...") or a new mail message ("mailto:...").
    virtual void openUrl(const QString& url) = 0;
};

// The installed implementation. Until one is installed a logging one answers
// (no box, no beep, every dialog cancelled; each call is logged as a warning).
Ui& ui();
// Installs `impl` (not owned); nullptr goes back to the logging one.
void setUi(Ui* impl);
