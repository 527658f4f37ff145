#include "app/MemoryMenuRule.h"

QStringList memoryItemsEnabled(int page, int selectedRows, const QString& memclip)
{
    if (page != 0 || selectedRows != 1)
        return {};
    QStringList items{"MemoryCopy", "MemoryCut", "MemoryInsertBlank"};
    if (!memclip.isEmpty())
        items << "MemoryPaste" << "MemoryInsertfromClipboard";
    return items;
}

const QStringList& memoryClipboardItems()
{
    static const QStringList items{"MemoryCut", "MemoryCopy", "MemoryPaste", "MemoryInsertBlank",
                                   "MemoryInsertfromClipboard"};
    return items;
}
