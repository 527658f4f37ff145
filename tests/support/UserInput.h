#pragma once
// A user's keyboard and mouse on a shown window, delivered the way the
// desktop delivers them: key presses are matched against shortcuts first,
// a mouse press gives the focus before the widget sees it.
#include "mainwindow/PopupMenu.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// Shows the window and makes it the active one.
inline void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Opens the popup's list as a click on it would, then types the keys into
// the open list.
inline void keysIntoOpenList(PopupMenu& popup, std::initializer_list<Qt::Key> keys)
{
    popup.showPopup();
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr) << "the list did not open";
    for (Qt::Key key : keys) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = list;
        QTest::keyClick(target->focusWidget() ? target->focusWidget() : target, key);
    }
}

// A left click into the middle of the widget, through its window.
inline void clickInto(QWidget& widget)
{
    QWidget* window = widget.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget.mapTo(window, widget.rect().center()));
}
