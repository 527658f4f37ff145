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

const QString Page = QStringLiteral("CW/RTTY");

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

// A popup without a selection has no value to send.
bool hasNoSelection(WinMain& w, const CwItem& item)
{
    if (item.isText())
        return false;
    const int row = popupOf(w, item).listIndex();
    return row < 0 || row >= item.rows;
}

}  // namespace

void WinMain::PushRead4_Action()
{
    PageAction action(*this, 4);
    if (!action.start())
        return;
    const QList<CIVFrame> requests = cwReadRequests();
    const QList<CwValue> values = cwReadValues();
    action.showBar(int(requests.size()));
    for (qsizetype i = 0; i < requests.size(); ++i) {
        action.asked(Page, values[i].name, values[i].key);
        if (!action.sendAndStep(requests[i]))
            return;
    }
    action.finish();
}

void WinMain::PushWrite4_Action()
{
    PageAction action(*this, 4);
    if (!action.start())
        return;
    // Only what the program knows goes out; a page it knows nothing of is
    // left alone.
    const int values = KeyerMemories + int(CWItemTable().size());
    bool anyKnown = false;
    for (int n = 1; n <= KeyerMemories; ++n)
        anyKnown = anyKnown || known.known(keyerMemoryKey(n));
    for (const CwItem& item : CWItemTable())
        anyKnown = anyKnown || known.known(cwItemKey(item));
    KnownWrite gate(action, Page, u"value"_qs, u"values"_qs);
    if (gate.noneKnown(values, anyKnown))
        return;
    action.showBar(values);
    // Each control is read when its frame is built: a value changed during
    // an earlier wait goes out as changed.
    for (int n = 1; n <= KeyerMemories; ++n) {
        if (!gate.admit(keyerMemoryKey(n))) {
            action.step();
        } else if (!action.sendAndStep(keyerSetFrame(n, control<EditField>(u"EditCW", n).text()))) {
            return;
        }
    }
    QList<int> order = cwWriteOrder();
    order << RttyFilterSwitch;
    for (int number : order) {
        const CwItem& item = *cwItem(number);
        if (!gate.admit(cwItemKey(item))) {
            action.step();
        } else if (hasNoSelection(*this, item)) {
            action.unsent(Page + u' ' + QString::fromLatin1(item.label),
                ValueFault{QString(), QString(), QStringLiteral("has no selection")});
            action.step();
        } else if (!action.sendAndStep(itemFrame(*this, item))) {
            return;
        }
    }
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
        known.learn({name, v.index});
    }
}

void WinMain::GetCW(const QString& /*hexText*/, const QByteArray& raw)
{
    // The bytes themselves are read; hexText is the same frame as text.
    const std::optional<CwUpdate> update = decodeCwFrame(raw);
    if (!update) {
        // A damaged reply fills nothing, but it was the value's answer (or
        // the sweep's own, which then has none).
        if (const std::optional<ValueKey> named = cwValueNamed(raw); named && !ownAnswers.take(*named, std::nullopt))
            known.refused(*named, raw);
        return;
    }
    // A running sweep's own question (a setting it puts back) fills no control.
    if (!update->text && ownAnswers.take(update->key, update->row))
        return;
    const ValueKey& key = update->key;
    // Only a value the running action asked, in the order asked.
    std::function<void()> putBack;
    if (update->text) {
        auto& field = control<EditField>(key.control, key.index);
        putBack = [&field, was = field.text()] { field.setText(was); };
    } else {
        auto& popup = control<PopupMenu>(key.control, key.index);
        putBack = [&popup, was = popup.listIndex()] { popup.setListIndex(was); };
    }
    if (known.answer(key, raw, putBack) != KnownValues::Answer::Take)
        return;
    if (update->text)
        control<EditField>(key.control, key.index).setText(*update->text);
    else
        control<PopupMenu>(key.control, key.index).setListIndex(update->row);
    known.heard(key);
}
