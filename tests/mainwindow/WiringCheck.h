#pragma once
// Reading the wiring tables against the design tables: the design rows a
// wiring row installs on, the page a control stands on, and how many
// installations a table makes.
#include "mainwindow/DesignCatalogue.h"
#include "mainwindow/Wiring.h"

#include <QList>
#include <QString>

// The design rows a wiring row names: its control's row, or every element
// of the array for EachElement. Empty when the design has none.
inline QList<const ControlDesign*> wiredDesigns(const char* control, int index)
{
    QList<const ControlDesign*> rows;
    for (const DesignTable& table : allDesigns())
        for (const ControlDesign& d : table)
            if (qstrcmp(d.name, control) == 0
                && (index == EachElement ? d.index != NoControlIndex : d.index == index))
                rows << &d;
    return rows;
}

// The page of TabMain a control stands on, through its group boxes and
// inner tab panels; 0 for the window itself, -1 for a parent without a row.
inline int tabMainPage(const ControlDesign& d)
{
    if (!d.parent)
        return d.page;
    const ControlDesign* parent = findDesign(QString::fromLatin1(d.parent));
    return parent ? tabMainPage(*parent) : -1;
}

// The installations a table makes on the designed controls.
template <class H>
int designedInstalls(std::span<const Wiring<H>> table)
{
    int n = 0;
    for (const Wiring<H>& row : table)
        n += int(wiredDesigns(row.control, row.index).size());
    return n;
}

// An event as handler names spell it ("PushRead1_Action").
inline QString eventName(ControlEvent event)
{
    switch (event) {
    case ControlEvent::Action:
        return QStringLiteral("Action");
    case ControlEvent::Change:
        return QStringLiteral("Change");
    case ControlEvent::ValueChanged:
        return QStringLiteral("ValueChanged");
    case ControlEvent::GotFocus:
        return QStringLiteral("GotFocus");
    case ControlEvent::LostFocus:
        return QStringLiteral("LostFocus");
    case ControlEvent::Open:
        return QStringLiteral("Open");
    case ControlEvent::DataAvailable:
        return QStringLiteral("DataAvailable");
    case ControlEvent::HeaderPressed:
        return QStringLiteral("HeaderPressed");
    case ControlEvent::DragRow:
        return QStringLiteral("DragRow");
    case ControlEvent::DragReorderRows:
        return QStringLiteral("DragReorderRows");
    case ControlEvent::CellBackgroundPaint:
        return QStringLiteral("CellBackgroundPaint");
    }
    return QStringLiteral("?");
}

// "table: Control(index) Event" for failure messages.
template <class H>
std::string rowLabel(const char* table, const Wiring<H>& row)
{
    QString label = QStringLiteral("%1: %2").arg(QString::fromLatin1(table), QString::fromLatin1(row.control));
    if (row.index == EachElement)
        label += QStringLiteral("(each)");
    else if (row.index != NoControlIndex)
        label += QStringLiteral("(%1)").arg(row.index);
    return (label + u' ' + eventName(row.event)).toStdString();
}
