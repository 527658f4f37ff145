#pragma once
// Handler installation tables: one row per control (or per element of an
// array) and event, naming the host's method that handles it. A page keeps
// its rows as data and installs them with installWiring() once all
// controls exist.
#include "mainwindow/Controls.h"

#include <span>
#include <variant>

class CellGraphics;

// In a wiring row: install on every element of the control array.
inline constexpr int EachElement = NoControlIndex + 1;

template <class Host>
struct Wiring {
    using Plain = void (Host::*)();                       // single control
    using Element = void (Host::*)(int index);            // array element: its index
    using Column = bool (Host::*)(int);                   // HeaderPressed(column), DragRow(row)
    using Reorder = bool (Host::*)(int, int);             // DragReorderRows(newPosition, parentRow)
    using Paint = bool (Host::*)(CellGraphics&, int, int); // CellBackgroundPaint(g, row, column)

    const char* control;
    int index; // NoControlIndex, an element's index, or EachElement
    ControlEvent event;
    std::variant<Plain, Element, Column, Reorder, Paint> handler;
};

// Installs each row on `host`'s controls; returns the number of
// installations (one per element for EachElement). A handler whose form
// does not fit its event stops the program.
template <class Host>
int installWiring(Host& host, Controls& controls, std::span<const Wiring<Host>> table)
{
    using W = Wiring<Host>;
    int made = 0;
    for (const W& row : table) {
        const QString name = QString::fromLatin1(row.control);
        const QList<int> elements = row.index == EachElement ? controls.indexes(name) : QList<int>{row.index};
        if (elements.isEmpty())
            qFatal("wiring: no control %s", row.control);
        for (const int index : elements) {
            Host* h = &host;
            const ControlEvent ev = row.event;
            if (auto* m = std::get_if<typename W::Plain>(&row.handler))
                controls.on(name, index, ev, [h, m = *m](int) { (h->*m)(); });
            else if (auto* m = std::get_if<typename W::Element>(&row.handler))
                controls.on(name, index, ev, [h, m = *m](int i) { (h->*m)(i); });
            else if (auto* m = std::get_if<typename W::Column>(&row.handler); m && ev == ControlEvent::HeaderPressed)
                controls.onHeaderPressed(name, index, [h, m = *m](int c) { return (h->*m)(c); });
            else if (auto* m = std::get_if<typename W::Column>(&row.handler); m && ev == ControlEvent::DragRow)
                controls.onDragRow(name, index, [h, m = *m](int r) { return (h->*m)(r); });
            else if (auto* m = std::get_if<typename W::Reorder>(&row.handler); m && ev == ControlEvent::DragReorderRows)
                controls.onDragReorderRows(name, index, [h, m = *m](int p, int r) { return (h->*m)(p, r); });
            else if (auto* m = std::get_if<typename W::Paint>(&row.handler); m && ev == ControlEvent::CellBackgroundPaint)
                controls.onCellBackgroundPaint(
                    name, index, [h, m = *m](CellGraphics& g, int r, int c) { return (h->*m)(g, r, c); });
            else
                qFatal("wiring: the handler of %s does not fit event %d", row.control, int(ev));
            ++made;
        }
    }
    return made;
}
