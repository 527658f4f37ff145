#pragma once
// The window's controls by name, or by name and index for the elements of a
// control array (whose indexes keep their gaps), and the installation of
// their event handlers.
#include "mainwindow/ControlDesign.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class CellGraphics;

// The events that handlers can be installed for.
enum class ControlEvent {
    Action,              // push button pressed; check box value changed; timer fired
    Change,              // popup selection; list box selection
    ValueChanged,        // slider
    GotFocus,            // edit field
    LostFocus,           // edit field
    Open,                // once, after all controls exist (raiseOpenEvents)
    DataAvailable,       // serial port
    HeaderPressed,       // list box: bool(column); true = do not sort
    DragRow,             // list box: bool(row); a drag of rows begins
    DragReorderRows,     // list box: bool(newPosition, parentRow); true = keep the order
    CellBackgroundPaint, // list box: bool(graphics, row, column); true = no highlight
};

class Controls {
public:
    // A handler of a plain event; it receives the element's index
    // (NoControlIndex for a single control).
    using Handler = std::function<void(int index)>;
    using ColumnHandler = std::function<bool(int column)>;
    using RowHandler = std::function<bool(int row)>;
    using ReorderHandler = std::function<bool(int newPosition, int parentRow)>;
    using PaintHandler = std::function<bool(CellGraphics& g, int row, int column)>;

    // Registers a control; the design row stays owned by its table.
    void add(QObject* control, const ControlDesign& design);

    QObject* find(QStringView name, int index = NoControlIndex) const;
    template <class T>
    T* get(QStringView name, int index = NoControlIndex) const
    {
        return qobject_cast<T*>(find(name, index));
    }
    // Design row of a registered control, nullptr if it is not one.
    const ControlDesign* designOf(const QObject* control) const;
    // The indexes of a control array's elements, ascending.
    QList<int> indexes(QStringView name) const;
    // Every control in creation order.
    const QList<QObject*>& all() const { return order_; }
    int count() const { return order_.size(); }

    // Installing handlers. A control that does not exist, or an event its
    // kind does not raise, is a programming error and stops the program.
    void on(QStringView name, int index, ControlEvent event, Handler handler);
    void onHeaderPressed(QStringView name, int index, ColumnHandler handler);
    void onDragRow(QStringView name, int index, RowHandler handler);
    void onDragReorderRows(QStringView name, int index, ReorderHandler handler);
    void onCellBackgroundPaint(QStringView name, int index, PaintHandler handler);
    int installCount() const { return installs_; }

    // Raises the Open event of every control that has a handler for it, in
    // creation order, once.
    void raiseOpenEvents();

private:
    QObject* require(QStringView name, int index, ControlEvent event) const;

    QHash<QString, QMap<int, QObject*>> byName_;
    QHash<const QObject*, const ControlDesign*> designs_;
    QList<QObject*> order_;
    QHash<QObject*, Handler> openHandlers_;
    int installs_ = 0;
    bool opened_ = false;
};
