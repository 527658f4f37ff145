/*
 * Builds the window's widgets, serial line and timers from design rows and registers them with
 * Controls. createControls walks the creation batches and hands each row to createControl, which
 * finds the container, makes the widget, applies the values widgets share and registers the result
 * last. Containers are looked up in that same registry, so a tab panel or group box must come
 * earlier in the batches than what it holds. chainTabOrder needs its controls registered already,
 * while the default-button filter searches the registry when a key arrives.
 */
#include "mainwindow/ControlFactory.h"

#include "mainwindow/Controls.h"
#include "mainwindow/CreationOrder.h"
#include "mainwindow/DesignCatalogue.h"
#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/MaskValidator.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/TabPanel.h"
#include "platform/QtSerialPort.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// Handed out by reference so that setSerialPortMaker can replace it. It starts empty, which
// createControl takes as a request for a QtSerialPort.
SerialPortMaker& serialPortMaker()
{
    static SerialPortMaker maker;
    return maker;
}

// Gives the horizontal flag only; makeWidget adds the vertical one.
Qt::Alignment alignmentOf(TextAlign align)
{
    switch (align) {
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// The widget a control goes into, and that widget's origin in window
// coordinates. A tab panel's pages cover the whole panel.
std::pair<QWidget*, QPoint> containerOf(const ControlDesign& d, Controls& controls, QWidget* content)
{
    QObject* parent = nullptr;
    // A named parent wins over the page number; a row with only a page goes onto TabMain.
    if (d.parent)
        parent = controls.find(QString::fromLatin1(d.parent));
    else if (d.page > 0)
        parent = controls.find(u"TabMain");
    else
        return {content, QPoint(0, 0)};
    // A parent that was not found is null here and has no design row, so this one check covers it.
    const ControlDesign* pd = controls.designOf(parent);
    if (!pd)
        qFatal("control %s: parent %s does not exist yet", d.name, d.parent ? d.parent : "TabMain");
    const QPoint origin(pd->rect.left, pd->rect.top);
    if (auto* panel = qobject_cast<TabPanel*>(parent)) {
        // Design pages count from 1, panel pages from 0: a row with page 4 gets page(3).
        QWidget* page = panel->page(d.page - 1);
        if (!page)
            qFatal("control %s: %s has no page %d", d.name, pd->name, d.page);
        return {page, origin};
    }
    if (auto* box = qobject_cast<QGroupBox*>(parent))
        return {box, origin};
    qFatal("control %s: %s holds no controls", d.name, pd->name);
}

// Sets only what depends on the kind. Serial ports and timers yield nullptr, but createControl
// returns before it would ask for them.
QWidget* makeWidget(const ControlDesign& d, QWidget* parent)
{
    const QString text = QString::fromUtf8(d.text ? d.text : "");
    switch (d.kind) {
    case ControlKind::TabPanel: {
        auto* panel = new TabPanel(parent);
        panel->setCaptions(text.split(QLatin1Char('\r')));
        panel->setValue(d.value);
        return panel;
    }
    case ControlKind::ListBox: {
        auto* list = new ListBox(parent);
        list->setControlIndex(d.index);
        if (const ListBoxDesign* ld = d.list) {
            list->setColumnCount(ld->columnCount);
            if (ld->headings)
                list->setHeadings(QString::fromUtf8(ld->headings).split(QLatin1Char('\t')));
            else
                list->setHeaderHidden(true);
            list->setColumnWidths(QString::fromLatin1(ld->columnWidths));
            list->setMultiSelect(ld->multiSelect);
            list->setDragReorder(ld->dragReorder);
            if (ld->initialRows)
                for (const QString& row : ld->initialRows())
                    list->addRow(row);
        }
        return list;
    }
    case ControlKind::EditField: {
        auto* edit = new EditField(parent);
        edit->setControlIndex(d.index);
        int limit = d.maxLength > 0 ? d.maxLength : 32767;
        // The field owns the validator as its child. The smaller limit wins: a maxLength of 50
        // under a longer mask stays 50.
        if (d.mask) {
            auto* validator = new MaskValidator(QString::fromLatin1(d.mask), edit);
            edit->setValidator(validator);
            limit = std::min(limit, validator->length());
        }
        edit->setMaxLength(limit);
        edit->setText(text);
        edit->setReadOnly(d.readOnly);
        // A field the user cannot change takes no Tab stop; a click still
        // reaches it, to copy from it.
        if (d.readOnly)
            edit->setFocusPolicy(Qt::ClickFocus);
        edit->setAlignment(alignmentOf(d.align) | Qt::AlignVCenter);
        edit->setFrame(d.border);
        if (d.background != NoColor) {
            QPalette pal = edit->palette();
            pal.setColor(QPalette::Base, QColor::fromRgb(d.background));
            edit->setPalette(pal);
        }
        return edit;
    }
    case ControlKind::PopupMenu: {
        auto* popup = new PopupMenu(parent);
        popup->setControlIndex(d.index);
        popup->addItems(d.items ? d.items() : popupItems(text));
        // Set after the items, because it selects among them.
        popup->setListIndex(d.listIndex);
        return popup;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        // setChecked emits toggled, but the box is not registered yet, so no handler installed
        // through Controls can run.
        box->setChecked(d.value != 0);
        return box;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(false);
        button->setDefault(d.defaultButton);
        return button;
    }
    case ControlKind::StaticText: {
        auto* label = new QLabel(parent);
        // Set before the text, since QLabel by default guesses the format and could take a caption
        // with tags for rich text.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setAlignment(alignmentOf(d.align) | Qt::AlignTop);
        return label;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case ControlKind::Slider: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        // The range comes first because setValue clamps to it: a new slider spans 0 to 99, so 150
        // would be cut to 99.
        slider->setRange(d.minimum, d.maximum);
        slider->setValue(d.value);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setTracking(true);
        return slider;
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        // The range comes first because QProgressBar ignores a value outside it.
        bar->setRange(0, d.maximum);
        bar->setValue(d.value);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::SerialPort:
    case ControlKind::Timer:
        break;
    }
    return nullptr;
}

} // namespace

void setSerialPortMaker(SerialPortMaker maker)
{
    serialPortMaker() = std::move(maker);
}

QObject* createControl(const ControlDesign& d, Controls& controls, QWidget* content)
{
    const QString name = QString::fromLatin1(d.name);
    if (d.kind == ControlKind::SerialPort) {
        SerialPort* port = serialPortMaker() ? serialPortMaker()(content) : new QtSerialPort(content);
        port->setObjectName(name);
        port->setBaudRate(d.value);
        port->setFlowControl(SerialPort::FlowControl::Hardware);
        controls.add(port, d);
        return port;
    }
    if (d.kind == ControlKind::Timer) {
        auto* timer = new QTimer(content);
        timer->setObjectName(name);
        timer->setInterval(d.value);
        controls.add(timer, d);
        return timer;
    }
    const auto [parent, origin] = containerOf(d, controls, content);
    QWidget* w = makeWidget(d, parent);
    w->setObjectName(name);
    w->setProperty("controlIndex", d.index);
    // Design positions are window coordinates, Qt wants them relative to the parent. EditCW(1) at
    // (61, 66) in GroupBox7 at (20, 35) is placed at (41, 31).
    w->setGeometry(d.rect.left - origin.x(), d.rect.top - origin.y(), d.rect.width, d.rect.height);
    QFont font = w->font();
    font.setPixelSize(d.textSize);
    font.setBold(d.bold);
    w->setFont(font);
    w->setEnabled(d.enabled);
    // An explicit false keeps the widget hidden when its parent is shown later.
    w->setVisible(d.visible);
    controls.add(w, d);
    return w;
}

void createControls(Controls& controls, QWidget* content)
{
    for (const QList<ControlKey>& batch : creationBatches())
        for (const ControlKey& key : batch) {
            const ControlDesign* d = findDesign(key.name, key.index);
            if (!d)
                qFatal("control %s(%d) has no design row", qPrintable(key.name), key.index);
            createControl(*d, controls, content);
        }
}

namespace {

// The enabled default (or cancel) button on the page shown; false: none.
bool pressShown(Controls& controls, bool defaultButton)
{
    // isVisible is false for a button on a hidden page, as its ancestors are hidden; that is how
    // the page shown is told apart. The first match in creation order wins.
    for (QObject* c : controls.all()) {
        const ControlDesign* d = controls.designOf(c);
        if ((defaultButton ? d->defaultButton : d->cancelButton)) {
            auto* button = qobject_cast<QPushButton*>(c);
            if (button && button->isVisible() && button->isEnabled()) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

// Takes Return and Escape once they come up to the window unused. A key
// that an open popup (a dropdown list, a context menu) takes stays in the
// popup's own window and never arrives here, unlike a window shortcut,
// which the key could reach after the list had closed on it.
class DefaultButtonKeys : public QObject {
public:
    // The parent, which is the window, deletes the filter; the Controls object is only referenced
    // and must outlive it.
    DefaultButtonKeys(Controls& controls, QObject* parent) : QObject(parent), controls_(controls) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the keypad carries KeypadModifier, so that one is masked out. With Ctrl, Shift
        // or Alt held, the key passes on untouched.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        bool pressed = false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            pressed = pressShown(controls_, true);
        else if (key->key() == Qt::Key_Escape)
            pressed = pressShown(controls_, false);
        // Without a button to press, the key goes on to the window's own handling.
        if (pressed)
            key->accept();
        return pressed;
    }

private:
    Controls& controls_;
};

} // namespace

void chainTabOrder(Controls& controls, std::span<const char* const> order)
{
    QWidget* previous = nullptr;
    for (const char* name : order) {
        // The lookup passes no index, so elements of a control array cannot be named here. A timer
        // fails as well, since it is not a QWidget.
        auto* widget = controls.get<QWidget>(QString::fromLatin1(name));
        if (!widget)
            qFatal("tab order: no control %s", name);
        // Links neighbours pairwise: A, B, C gives (A, B), then (B, C).
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void installDefaultButtons(Controls& controls, QWidget* window)
{
    window->installEventFilter(new DefaultButtonKeys(controls, window));
}
