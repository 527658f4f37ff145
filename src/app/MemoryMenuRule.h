#pragma once
// When the Memory menu's five clipboard items may be chosen.
#include <QString>
#include <QStringList>

// The items the rule enables, in the order it enables them: on the page
// "Memory" (page 0) with exactly one selected row, "MemoryCopy",
// "MemoryCut" and "MemoryInsertBlank", plus "MemoryPaste" and
// "MemoryInsertfromClipboard" when the clipboard holds a row. Every other
// clipboard item is disabled.
QStringList memoryItemsEnabled(int page, int selectedRows, const QString& memclip);

// The five items the rule decides on.
const QStringList& memoryClipboardItems();
