#pragma once
#include "plist/Clipboard.h"

// The desktop's clipboard; needs a QGuiApplication.
class QtClipboardText : public ClipboardText {
public:
    QString text() const override;
    void setText(const QString& text) override;
};
