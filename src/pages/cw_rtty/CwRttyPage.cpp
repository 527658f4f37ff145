// The CW/RTTY page: reading it from the radio, writing it, Reset, and the
// decoder of its replies.
#include "app/PageAction.h"
#include "mainwindow/EditField.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/cw_rtty/CwItems.h"
#include "platform/Ui.h"

#include <QProgressBar>

namespace {

PopupMenu& popupOf(WinMain& w, const CwItem& item) { return w.control<PopupMenu>(QString::fromLatin1(item.control)); }

// The set frame of an item from its control's value now.
CIVFrame itemFrame(WinMain& w, const CwItem& item)
{
    if (!item.isText())
        return cwSetFrame(item, popupOf(w, item).listIndex());
    // The radio counts contacts from 1.
    auto& qso = w.control<EditField>(QString::fromLatin1(item.control));
    if (qsoNumberValue(qso.text()) == 0)
        qso.setText(QStringLiteral("1"));
    return qsoNumberFrame(qsoNumberValue(qso.text()));
}

}  // namespace

void WinMain::PushRead4_Action()
{
    PageAction action(*this);
    if (!action.start())
        return;
    const QList<CIVFrame> requests = cwReadRequests();
    action.showBar(int(requests.size()));
    for (const CIVFrame& frame : requests)
        if (!action.sendAndStep(frame))
            return;
    action.finish();
}

void WinMain::PushWrite4_Action()
{
    PageAction action(*this);
    if (!action.start())
        return;
    action.showBar(KeyerMemories + int(cwWriteOrder().size()) + 1);
    // Each control is read when its frame is built: a value changed during
    // an earlier wait goes out as changed.
    for (int n = 1; n <= KeyerMemories; ++n)
        if (!action.sendAndStep(keyerSetFrame(n, control<EditField>(u"EditCW", n).text())))
            return;
    for (int number : cwWriteOrder())
        if (!action.sendAndStep(itemFrame(*this, *cwItem(number))))
            return;
    if (!action.sendAndStep(itemFrame(*this, *cwItem(RttyFilterSwitch))))
        return;
    action.finish();
}

void WinMain::PushDefault4_Action()
{
    if (refuseWhileBusy())
        return;
    for (const CwResetValue& v : cwResetValues()) {
        const QString name = QString::fromLatin1(v.control);
        if (v.text)
            control<EditField>(name, v.index).setText(QString::fromLatin1(v.text));
        else
            control<PopupMenu>(name, v.index).setListIndex(v.row);
    }
}

void WinMain::GetCW(const QString& /*hexText*/, const QByteArray& raw)
{
    // The bytes themselves are read; hexText is the same frame as text.
    const std::optional<CwUpdate> update = decodeCwFrame(raw);
    if (!update)
        return;
    if (update->text)
        control<EditField>(update->control, update->index).setText(*update->text);
    else
        control<PopupMenu>(update->control, update->index).setListIndex(update->row);
}
