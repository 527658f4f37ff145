#pragma once
// The main window on the test seams, with the radio simulator behind the
// port when a test attaches it.
#include "RadioWindow.h"
#include "pages/cw_rtty/CwItems.h"

// Everything the page shows, one entry per control.
inline QStringList pageState(const WinMain& w)
{
    QStringList state;
    for (int n = 1; n <= 4; ++n)
        state << QStringLiteral("EditCW(%1)=%2").arg(n).arg(w.control<EditField>(u"EditCW", n).text());
    for (const CwItem& item : CWItemTable()) {
        const QString name = QString::fromLatin1(item.control);
        state << name + u'=' +
                     (item.isText() ? w.control<EditField>(name).text()
                                    : QString::number(w.control<PopupMenu>(name).listIndex()));
    }
    return state;
}

// Every value of the page known, as a load of the page leaves them (a test
// that sets the controls from code writes them all).
inline void knowPage(WinMain& w)
{
    for (int n = 1; n <= KeyerMemories; ++n)
        w.known.learn({QStringLiteral("EditCW"), n});
    for (const CwItem& item : CWItemTable())
        w.known.learn({QString::fromLatin1(item.control)});
}

// Every value of the page, as the read asks for them.
inline QList<ValueKey> pageKeys()
{
    QList<ValueKey> keys;
    for (const CwValue& value : cwReadValues())
        keys << value.key;
    return keys;
}

using CwPage = RadioWindow;
