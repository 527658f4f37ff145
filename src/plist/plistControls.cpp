// Storing controls in a node and putting them back.
#include "plist/ControlAccess.h"
#include "plist/plistDict.h"

#include <algorithm>

namespace {

const QString kDefault = QStringLiteral("default");
const QString kElements = QStringLiteral("elements");

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "default" and "elements" of a list box into a fresh, empty dict node.
void fillListboxNode(plistDict& node, const ListboxAccess& box)
{
    node.SetString(kDefault, box.text());
    if (!node.AddArray(kElements))
        return;
    plistDict& elements = node.child(kElements);
    const int columns = box.columnCount();
    const int rows = box.rowCount();
    for (int r = 0; r < rows; ++r) {
        if (columns >= 2) {
            elements.AppendArray();
            plistDict& row = elements.index(elements.indexOf);
            for (int c = 0; c < columns; ++c)
                row.AppendString(box.cell(r, c));
        } else {
            elements.AppendString(box.cell(r, 0));
        }
    }
}

void fillPopupNode(plistDict& node, const PopupAccess& popup)
{
    node.SetString(kDefault, popup.text());
    if (!node.AddArray(kElements))
        return;
    plistDict& elements = node.child(kElements);
    const int items = popup.itemCount();
    for (int i = 0; i < items; ++i)
        elements.AppendString(popup.itemText(i));
}

// The stored node of a control, or nullptr when the key holds a value.
plistDict* storedNode(plistDict& node, const QString& key)
{
    plistDict& found = node.child(key);
    return found.parent == &node ? &found : nullptr;
}

// A fresh, empty dict node under `key`, replacing whatever the key held.
plistDict* freshNode(plistDict& node, const QString& key)
{
    if (node.Exists(key))
        node.Remove(key);
    node.AddChild(key);
    return storedNode(node, key);
}

// The "elements" node of a stored control and its "default" text; nullptr
// when the key or its elements hold a plain value.
plistDict* storedElements(plistDict& node, const QString& key, QString& stored)
{
    plistDict* control = storedNode(node, key);
    if (!control)
        return nullptr;
    stored = control->GetString(kDefault);
    return storedNode(*control, kElements);
}

// Elements are read by position: a file written by this store keys them
// "0".."n-1" in that order, and a hand-edited one still gives its entries
// in file order instead of growing default entries for missing keys.
QString elementText(plistDict& elements, qint32 pos)
{
    return elements.GetString(elements.keyAt(pos));
}

// Selects `row` when it is an item the control really has.
template <class Control>
void selectIfPresent(Control& control, int row, int count)
{
    if (row >= 0 && row < count)
        control.setListIndex(row);
}

void boundsOf(const QStringList& strings, qint32& first, qint32& last)
{
    const qint32 lastIndex = static_cast<qint32>(strings.size()) - 1;
    if (first > lastIndex || first < 0)
        first = 0;
    if (last > lastIndex)
        last = lastIndex;
}

}  // namespace

QString plistDict::ControlKey(const QString& name, int index)
{
    return name + u'.' + QString::number(index);
}

// --- List boxes ------------------------------------------------------------

void plistDict::SetListbox(const ListboxAccess& box)
{
    if (plistDict* node = freshNode(*this, ControlKey(box.controlName(), box.controlIndex())))
        fillListboxNode(*node, box);
}

void plistDict::GetListbox(ListboxAccess& box, bool selectDefault)
{
    const QString key = ControlKey(box.controlName(), box.controlIndex());
    if (!Exists(key))
        SetListbox(box);
    QString stored;
    plistDict* elements = storedElements(*this, key, stored);
    if (!elements)
        return;
    const int columns = box.columnCount();
    const qint32 n = elements->count();
    for (qint32 r = 0; r < n; ++r) {
        const int before = box.rowCount();
        plistDict* cells = columns >= 2 ? elements->childAt(r) : nullptr;
        if (cells) {
            box.addRow(QString());
            // Fill only a row that was really added, never an older one.
            const int row = box.rowCount() > before ? box.rowCount() - 1 : -1;
            const qint32 stop = row < 0 ? 0 : std::min<qint32>(cells->count(), columns);
            for (qint32 c = 0; c < stop; ++c)
                box.setCell(row, c, elementText(*cells, c));
        } else {
            // One column, or a plain text where a row of cells was expected:
            // the text becomes the row's first cell.
            box.addRow(elementText(*elements, r));
        }
        const int rows = box.rowCount();
        if (selectDefault && rows > before && sameText(box.cell(rows - 1, 0), stored))
            selectIfPresent(box, rows - 1, rows);
    }
}

void plistDict::AppendListbox(const ListboxAccess& box)
{
    if (!CheckArray())
        return;
    AppendDict();
    fillListboxNode(index(indexOf), box);
}

// --- Popup menus -----------------------------------------------------------

void plistDict::SetPopup(const PopupAccess& popup)
{
    if (plistDict* node = freshNode(*this, ControlKey(popup.controlName(), popup.controlIndex())))
        fillPopupNode(*node, popup);
}

void plistDict::GetPopup(PopupAccess& popup, bool selectDefault)
{
    const QString key = ControlKey(popup.controlName(), popup.controlIndex());
    if (!Exists(key))
        SetPopup(popup);
    QString stored;
    plistDict* elements = storedElements(*this, key, stored);
    if (!elements)
        return;
    const qint32 n = elements->count();
    for (qint32 r = 0; r < n; ++r) {
        const int before = popup.itemCount();
        const QString text = elementText(*elements, r);
        popup.addItem(text);
        const int items = popup.itemCount();
        if (selectDefault && items > before && sameText(text, stored))
            selectIfPresent(popup, items - 1, items);
    }
}

void plistDict::AppendPopup(const PopupAccess& popup)
{
    if (!CheckArray())
        return;
    AppendDict();
    fillPopupNode(index(indexOf), popup);
}

// --- String lists ----------------------------------------------------------

void plistDict::SetList(const QString& key, const QStringList& strings, qint32 first, qint32 last)
{
    Remove(key);
    boundsOf(strings, first, last);
    if (!AddArray(key))
        return;
    plistDict& list = child(key);
    for (qint32 i = first; i <= last; ++i)
        list.AppendString(strings[i]);
}

void plistDict::GetList(const QString& key, QStringList& strings, qint32 keepSlot0)
{
    QStringList result;
    if (keepSlot0 != 0)
        result.append(QString());
    if (plistDict* list = storedNode(*this, key)) {
        const qint32 n = list->count();
        for (qint32 r = 0; r < n; ++r)
            result.append(elementText(*list, r));
    }
    strings = std::move(result);
}

void plistDict::AppendList(const QStringList& strings, qint32 first, qint32 last)
{
    if (!CheckArray())
        return;
    boundsOf(strings, first, last);
    AppendArray();
    plistDict& list = index(indexOf);
    for (qint32 i = first; i <= last; ++i)
        list.AppendString(strings[i]);
}

// --- One-value controls ----------------------------------------------------

void plistDict::SetEditField(const TextControlAccess& field)
{
    SetString(field.controlName(), field.text());
}

void plistDict::GetEditField(TextControlAccess& field)
{
    field.setText(GetString(field.controlName(), field.text()));
}

void plistDict::SetStaticText(const TextControlAccess& text)
{
    SetString(text.controlName(), text.text());
}

void plistDict::GetStaticText(TextControlAccess& text)
{
    text.setText(GetString(text.controlName(), text.text()));
}

void plistDict::SetCheckbox(const BooleanControlAccess& box)
{
    SetBoolean(box.controlName(), box.value());
}

void plistDict::GetCheckbox(BooleanControlAccess& box)
{
    box.setValue(GetBoolean(box.controlName(), box.value()));
}

void plistDict::SetRadio(const BooleanControlAccess& radio)
{
    SetBoolean(radio.controlName(), radio.value());
}

void plistDict::GetRadio(BooleanControlAccess& radio)
{
    radio.setValue(GetBoolean(radio.controlName(), radio.value()));
}
