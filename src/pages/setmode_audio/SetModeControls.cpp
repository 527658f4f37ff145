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

QString offsetText(const WinMain& w, const SetModeRow& row)
{
    return w.control<EditField>(QString::fromLatin1(row.control), row.index).text();
}

int signIndex(const WinMain& w) { return w.control<PopupMenu>(QString::fromLatin1(SetupSignControl)).listIndex(); }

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
    if (row.coding == SetModeCoding::Offset)
        return OffsetField(offsetText(w, row));
    return signedOffsetField(offsetText(w, row), signIndex(w));
}

std::optional<ValueFault> checkRowValue(const WinMain& w, const SetModeRow& row)
{
    if (!isOffset(row))
        return std::nullopt;
    return checkOffset(offsetText(w, row), row.coding == SetModeCoding::SignedOffset);
}

QString itemName(const SetModeRow& row) { return QStringLiteral("Item %1").arg(row.item); }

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

