/*
 * Keeps the process-wide clipboard pointer and the in-memory fallback that clipboardText() returns
 * while the pointer is null. Text is not carried over between them.
 */
#include "plist/Clipboard.h"

namespace {

class MemoryClipboard : public ClipboardText {
public:
    QString text() const override { return text_; }
    void setText(const QString& text) override { text_ = text; }

private:
    QString text_;
};

ClipboardText* installed = nullptr;

}  // namespace

ClipboardText& clipboardText()
{
    static MemoryClipboard memory;
    return installed ? *installed : memory;
}

void setClipboardText(ClipboardText* impl) { installed = impl; }
