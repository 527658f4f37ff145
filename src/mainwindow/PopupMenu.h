#pragma once
// A popup menu: items and a selected item index (-1: none). Setting the
// index from code raises Change as a user's choice does.
#include "plist/ListboxAccess.h"

#include <QComboBox>

class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void setControlIndex(int index) { index_ = index; }
    int controlIndex() const { return index_; }

    int listIndex() const { return currentIndex(); }
    // -1 clears the selection; an index outside the items leaves the popup
    // as it was.
    void setListIndex(int index);
    // The selected item's text, "" with none.
    QString text() const { return currentText(); }
    int listCount() const { return count(); }
    QString list(int item) const { return itemText(item); }
    void addRow(const QString& item) { addItem(item); }

signals:
    // The selected item changed (Change event).
    void change();

private:
    int index_ = NoControlIndex;
};

// Items of a popup's design text: one per "\r"; a trailing "\r" adds none.
QStringList popupItems(const QString& designText);
