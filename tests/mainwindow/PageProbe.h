#pragma once
// Small readers for the page tests: a popup's items, a control's place in
// window coordinates.
#include "ControlHost.h"

#include "mainwindow/PopupMenu.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

inline QStringList itemsOf(const PopupMenu* popup)
{
    QStringList items;
    for (int i = 0; popup && i < popup->listCount(); ++i)
        items << popup->list(i);
    return items;
}

inline QRect windowRect(const ControlHost& host, const QWidget* w)
{
    return QRect(w->mapTo(&host.content, QPoint(0, 0)), w->size());
}
