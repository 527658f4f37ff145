#pragma once
// The rows that the CW/RTTY page's repeat-time and break-in-delay popups get
// when the window opens. A row's position is what the page sends and
// stores; the texts are only shown.
#include <QStringList>

class PopupMenu;

// "1" to "60" (seconds).
const QStringList& repeatRows();
// The delay 2.0 to 13.0 in steps of 0.1, 111 rows: "2", "2.1", ... "13".
// Made from whole tenths, so no row carries a rounding tail.
const QStringList& bkDelayRows();

// Adds the rows and selects the first.
void openWithRows(PopupMenu& popup, const QStringList& rows);
