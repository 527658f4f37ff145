#include "mainwindow/KeyerRows.h"

#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"

const QStringList& repeatRows()
{
    static const QStringList rows = [] {
        QStringList r;
        for (int seconds = 1; seconds <= 60; ++seconds)
            r << QString::number(seconds);
        return r;
    }();
    return rows;
}

const QStringList& bkDelayRows()
{
    static const QStringList rows = [] {
        QStringList r;
        for (int tenths = 20; tenths <= 130; ++tenths)
            r << (tenths % 10 == 0 ? QString::number(tenths / 10)
                                   : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10));
        return r;
    }();
    return rows;
}

void openWithRows(PopupMenu& popup, const QStringList& rows)
{
    for (const QString& row : rows)
        popup.addRow(row);
    popup.setListIndex(0);
}

// The handlers of the two popups' Open events.
void WinMain::PopRepeat_Open()
{
    openWithRows(control<PopupMenu>(u"PopRepeat"), repeatRows());
}

void WinMain::PopBKDelay_Open()
{
    openWithRows(control<PopupMenu>(u"PopBKDelay"), bkDelayRows());
}
