#pragma once
// The text of the system clipboard, which the property-list dump fills.
// Production installs the desktop's clipboard (QtClipboardText, qe_gui);
// until one is installed an in-memory text stands in.
#include <QString>

class ClipboardText {
public:
    virtual ~ClipboardText() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

ClipboardText& clipboardText();
// Installs `impl` (not owned); nullptr goes back to the in-memory text.
void setClipboardText(ClipboardText* impl);
