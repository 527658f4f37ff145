/*
 * Keeps the registry of the window's controls and attaches handlers to them. add fills the name
 * map, the design map and the creation list together, and lookups read them without changing them.
 * Plain events become Qt connections, list box hooks are stored in the list box itself, and Open
 * handlers wait in a map until raiseOpenEvents runs them. Nothing takes an entry out again, so a
 * registered control must live as long as it may be looked up.
 */
#include "mainwindow/Controls.h"

#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/PopupMenu.h"
#include "platform/SerialPort.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSlider>
#include <QTimer>

void Controls::add(QObject* control, const ControlDesign& design)
{
    const QString name = QString::fromLatin1(design.name);
    QMap<int, QObject*>& elements = byName_[name];
    // Names may repeat as long as the index differs, as with EditCW 1 to 4.
    if (elements.contains(design.index))
        qFatal("control %s(%d) made twice", design.name, design.index);
    elements.insert(design.index, control);
    // Only the row's address is kept, so the row must outlive this object.
    designs_.insert(control, &design);
    order_ << control;
}

// A single control is stored under NoControlIndex, the default index. A missing name and a missing
// index both give nullptr.
QObject* Controls::find(QStringView name, int index) const
{
    const auto it = byName_.constFind(name.toString());
    return it == byName_.cend() ? nullptr : it->value(index, nullptr);
}

const ControlDesign* Controls::designOf(const QObject* control) const
{
    return designs_.value(control, nullptr);
}

// QMap keeps its keys sorted, which makes the result ascending: EditMenue gives 12, 14, 15, 16. An
// unknown name gives an empty list.
QList<int> Controls::indexes(QStringView name) const
{
    const auto it = byName_.constFind(name.toString());
    return it == byName_.cend() ? QList<int>() : it->keys();
}

QObject* Controls::require(QStringView name, int index, ControlEvent event) const
{
    QObject* control = find(name, index);
    if (!control)
        qFatal("no control %s(%d) for event %d", qPrintable(name.toString()), index, int(event));
    return control;
}

void Controls::on(QStringView name, int index, ControlEvent event, Handler handler)
{
    QObject* c = require(name, index, event);
    // Drops the signal's own arguments and passes the element's index instead, so one handler can
    // serve a whole control array.
    auto fire = [handler, index] { handler(index); };
    bool ok = true;
    switch (event) {
    case ControlEvent::Action:
        // Tested before QAbstractButton, which a check box also is. toggled fires on changes made
        // by code too, clicked does not fire for setChecked.
        if (auto* box = qobject_cast<QCheckBox*>(c))
            QObject::connect(box, &QCheckBox::toggled, box, fire);
        else if (auto* button = qobject_cast<QAbstractButton*>(c))
            QObject::connect(button, &QAbstractButton::clicked, button, fire);
        else if (auto* timer = qobject_cast<QTimer*>(c))
            QObject::connect(timer, &QTimer::timeout, timer, fire);
        else
            ok = false;
        break;
    case ControlEvent::Change:
        if (auto* popup = qobject_cast<PopupMenu*>(c))
            QObject::connect(popup, &PopupMenu::change, popup, fire);
        else if (auto* list = qobject_cast<ListBox*>(c))
            QObject::connect(list, &ListBox::change, list, fire);
        else
            ok = false;
        break;
    case ControlEvent::ValueChanged:
        if (auto* slider = qobject_cast<QSlider*>(c))
            QObject::connect(slider, &QSlider::valueChanged, slider, fire);
        else
            ok = false;
        break;
    case ControlEvent::GotFocus:
    case ControlEvent::LostFocus:
        if (auto* edit = qobject_cast<EditField*>(c))
            QObject::connect(edit, event == ControlEvent::GotFocus ? &EditField::gotFocus : &EditField::lostFocus,
                edit, fire);
        else
            ok = false;
        break;
    case ControlEvent::DataAvailable:
        if (auto* port = qobject_cast<SerialPort*>(c))
            QObject::connect(port, &SerialPort::dataAvailable, port, fire);
        else
            ok = false;
        break;
    case ControlEvent::Open:
        // Takes one Open handler per control; a second would silently replace the first in the
        // map.
        ok = !openHandlers_.contains(c) && (qobject_cast<ListBox*>(c) || qobject_cast<PopupMenu*>(c));
        if (ok)
            openHandlers_.insert(c, handler);
        break;
    default:
        ok = false; // the list box's own events have their own installers
        break;
    }
    if (!ok)
        qFatal("control %s(%d) has no event %d", qPrintable(name.toString()), index, int(event));
    ++installs_;
}

namespace {

// A list that is null, because the control is no list box, or a hook already taken stops the
// program. A hook returns an answer to the list box, so it holds a single handler.
template <class Slot, class H>
void setListHook(ListBox* list, Slot slot, H handler, QStringView name, int index, ControlEvent event)
{
    if (!list || (list->*slot))
        qFatal("control %s(%d) takes no handler for event %d", qPrintable(name.toString()), index, int(event));
    list->*slot = std::move(handler);
}

} // namespace

// require stops on a missing control; a control of another kind casts to null and is caught in
// setListHook. The other hook installers work the same way.
void Controls::onHeaderPressed(QStringView name, int index, ColumnHandler handler)
{
    auto* list = qobject_cast<ListBox*>(require(name, index, ControlEvent::HeaderPressed));
    setListHook(list, &ListBox::headerPressed, std::move(handler), name, index, ControlEvent::HeaderPressed);
    ++installs_;
}

void Controls::onDragRow(QStringView name, int index, RowHandler handler)
{
    auto* list = qobject_cast<ListBox*>(require(name, index, ControlEvent::DragRow));
    setListHook(list, &ListBox::dragRow, std::move(handler), name, index, ControlEvent::DragRow);
    ++installs_;
}

void Controls::onDragReorderRows(QStringView name, int index, ReorderHandler handler)
{
    auto* list = qobject_cast<ListBox*>(require(name, index, ControlEvent::DragReorderRows));
    setListHook(list, &ListBox::dragReorderRows, std::move(handler), name, index, ControlEvent::DragReorderRows);
    ++installs_;
}

void Controls::onCellBackgroundPaint(QStringView name, int index, PaintHandler handler)
{
    auto* list = qobject_cast<ListBox*>(require(name, index, ControlEvent::CellBackgroundPaint));
    setListHook(list, &ListBox::cellBackgroundPaint, std::move(handler), name, index,
        ControlEvent::CellBackgroundPaint);
    ++installs_;
}

void Controls::raiseOpenEvents()
{
    if (opened_)
        return;
    // Set before the loop, so a handler that calls this again returns at once. Handlers must not
    // register controls, because the loop is walking order_.
    opened_ = true;
    for (QObject* c : std::as_const(order_)) {
        const auto it = openHandlers_.constFind(c);
        if (it != openHandlers_.cend())
            (*it)(designOf(c)->index);
    }
}
