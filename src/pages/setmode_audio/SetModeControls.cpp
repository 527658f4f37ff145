#include "pages/setmode_audio/SetModeControls.h"

#include "mainwindow/EditField.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/SliderValue.h"
#include "mainwindow/WinMain.h"
#include "pages/setmode_audio/SetModeCodings.h"

#include <QProgressBar>
#include <QSlider>

namespace {

bool isPopup(const SetModeRow& row) { return row.coding == SetModeCoding::IndexByte; }
bool isOffset(const SetModeRow& row)
{
    return row.coding == SetModeCoding::Offset || row.coding == SetModeCoding::SignedOffset;
}

}  // namespace

qint32 rowValue(const WinMain& w, const SetModeRow& row)
{
    const QString name = QString::fromLatin1(row.control);
    if (isPopup(row))
        return w.control<PopupMenu>(name, row.index).listIndex();
    return w.control<QSlider>(name, row.index).value();
}

QByteArray rowValueBytes(const WinMain& w, const SetModeRow& row)
{
    if (!isOffset(row))
        return valueBytes(row, rowValue(w, row));
    const QByteArray offset = OffsetField(w.control<EditField>(QString::fromLatin1(row.control), row.index).text());
    if (offset.isEmpty() || row.coding == SetModeCoding::Offset)
        return offset;
    const int sign = w.control<PopupMenu>(QString::fromLatin1(SetupSignControl)).listIndex();
    if (sign < 0 || sign > 1)
        return {};
    return offset + char(sign);
}

void applyUpdate(WinMain& w, const SetModeUpdate& update)
{
    const SetModeRow& row = *update.row;
    const QString name = QString::fromLatin1(row.control);
    if (isOffset(row)) {
        // The sign first, then the text.
        if (row.coding == SetModeCoding::SignedOffset)
            w.control<PopupMenu>(QString::fromLatin1(SetupSignControl)).setListIndex(update.value);
        w.control<EditField>(name, row.index).setText(update.text);
    } else if (isPopup(row)) {
        w.control<PopupMenu>(name, row.index).setListIndex(update.value);
    } else {
        setSliderValue(w.control<QSlider>(name, row.index), update.value);
    }
}

