#include "mainwindow/PopupMenu.h"

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(20);
    connect(this, &QComboBox::currentIndexChanged, this, &PopupMenu::change);
}

void PopupMenu::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    setCurrentIndex(index);
}

QStringList popupItems(const QString& designText)
{
    QStringList items = designText.split(QLatin1Char('\r'));
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    return items;
}
