// The row editor under the memory table: showing the selected row, the
// interlocks of the mode, tone and DTCS popups, and Use, Blank and Cancel.
#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/memory/MemoryRow.h"
#include "pages/memory/RowEditorRules.h"
#include "platform/Ui.h"

#include <QCheckBox>

namespace {

// One half of the editor: the controls ending in 1 or in 2.
struct EditorHalf {
    PopupMenu& mode;
    PopupMenu& filter;
    PopupMenu& rxSub;
    PopupMenu& txSub;
    PopupMenu& dtcs;
    PopupMenu& code;
    EditField& qrg;

    // The four that belong to FM. The code only while a DTCS polarity is
    // chosen: with DTCS "Off" an enabled code popup would be stored.
    void enableFmPopups(bool on)
    {
        rxSub.setEnabled(on);
        txSub.setEnabled(on);
        dtcs.setEnabled(on);
        code.setEnabled(on && dtcs.listIndex() > 0);
    }
};

EditorHalf half(const WinMain& w, int n)
{
    auto pop = [&](const char* name) -> PopupMenu& {
        return w.control<PopupMenu>(QString::fromLatin1(name) + QString::number(n));
    };
    return {pop("PopMode"), pop("PopFilter"), pop("PopRXSub"), pop("PopTXSub"), pop("PopDTCS"), pop("PopCode"),
            w.control<EditField>(QStringLiteral("EditQRG") + QString::number(n))};
}

// The first item equal to the text, letter case ignored; none: unchanged.
void selectMatching(PopupMenu& popup, const QString& text)
{
    for (int item = 0; item < popup.listCount(); ++item) {
        if (sameText(popup.list(item), text)) {
            popup.setListIndex(item);
            return;
        }
    }
}

// The item a cell selects: the first for an empty cell, else the first
// equal one (a tone cell may carry a decimal comma); -1: none, unchanged.
int cellItem(const PopupMenu& popup, QString cell, bool tone)
{
    if (cell.isEmpty())
        return 0;
    if (tone) {
        const qsizetype comma = cell.indexOf(u',');
        if (comma >= 0)
            cell[comma] = u'.';
    }
    for (int item = 0; item < popup.listCount(); ++item)
        if (sameText(popup.list(item), cell))
            return item;
    return -1;
}

void selectCell(PopupMenu& popup, const QString& cell, bool tone)
{
    const int item = cellItem(popup, cell, tone);
    if (item >= 0)
        popup.setListIndex(item);
}

void setDtcs(EditorHalf h, int index);

void selectDtcsCell(EditorHalf h, const QString& cell)
{
    const int item = cellItem(h.dtcs, cell, false);
    if (item >= 0)
        setDtcs(h, item);
}

bool isFm(const QString& mode) { return sameText(mode, u"FM"_qs); }
bool isFmOrFmD(const QString& mode) { return isFm(mode) || sameText(mode, u"FM-D"_qs); }

void dtcsChanged(EditorHalf h);

// DTCS set by code. Setting the item it already shows runs its handler as
// well, so DTCS "Off" always leaves the code cleared and disabled (the code
// popup would otherwise stay as an earlier mode left it, and be stored).
void setDtcs(EditorHalf h, int index)
{
    if (h.dtcs.listIndex() == index)
        dtcsChanged(h);
    else
        h.dtcs.setListIndex(index);
}

void modeChanged(EditorHalf h)
{
    if (isFm(h.mode.text())) {
        h.enableFmPopups(true);
        setDtcs(h, 0);
        return;
    }
    h.rxSub.setListIndex(0);
    h.txSub.setListIndex(0);
    h.rxSub.setEnabled(false);
    h.txSub.setEnabled(false);
    h.dtcs.setEnabled(false);
    setDtcs(h, 0);
    h.code.setEnabled(false);
}

void toneSquelchChanged(EditorHalf h)
{
    if (h.rxSub.listIndex() > 0) {
        setDtcs(h, 0);
        if (h.txSub.listIndex() < 1)
            h.txSub.setListIndex(h.rxSub.listIndex());
    }
}

void repeaterToneChanged(EditorHalf h)
{
    if (h.txSub.listIndex() > 0) {
        setDtcs(h, 0);
    } else if (h.rxSub.listIndex() > 0) {
        h.txSub.setListIndex(h.rxSub.listIndex());
        ui().beep();
        ui().messageBox(QStringLiteral("When RX Sub Tone is on then must TX Sub Tone be on also!"));
    }
}

void dtcsChanged(EditorHalf h)
{
    if (h.dtcs.listIndex() == 0) {
        h.code.setListIndex(-1);
        h.code.setEnabled(false);
        return;
    }
    h.code.setListIndex(0);
    h.code.setEnabled(true);
    h.rxSub.setListIndex(0);
    h.txSub.setListIndex(0);
}

// A popup as "Use" stores it: "-" while the setting does not apply.
QString storedPopup(const PopupMenu& popup)
{
    return popup.isEnabled() ? popup.text() : QStringLiteral("-");
}

}  // namespace

void WinMain::ListMem_Change()
{
    auto& list = control<ListBox>(u"ListMem");
    const int r = list.listIndex();
    if (r < 0)
        return;
    auto cell = [&](int c) { return list.cell(r, c); };
    EditorHalf rx = half(*this, 1);

    QString name = cell(MemCell::Name);
    if (name.trimmed().isEmpty())
        name.clear();
    control<EditField>(u"EditName").setText(isBlankName(name) ? QString() : name);
    rx.qrg.setText(cell(MemCell::RxQrg));
    selectMatching(rx.mode, cell(MemCell::RxMode));
    rx.enableFmPopups(isFmOrFmD(rx.mode.text()));
    selectMatching(rx.filter, cell(MemCell::RxFilter));
    selectCell(rx.rxSub, cell(MemCell::RxRxSub), true);
    selectCell(rx.txSub, cell(MemCell::RxTxSub), true);
    selectDtcsCell(rx, cell(MemCell::RxDtcs));
    selectCell(rx.code, cell(MemCell::RxCode), false);
    selectCell(control<PopupMenu>(u"PopDup"), cell(MemCell::Dup), false);
    control<QCheckBox>(u"CheckScan").setChecked(sameText(cell(MemCell::Scan), u"On"_qs));

    auto& split = control<QCheckBox>(u"CheckSplit");
    if (!sameText(cell(MemCell::Split), u"On"_qs)) {
        split.setChecked(false);
        return;
    }
    EditorHalf tx = half(*this, 2);
    tx.qrg.setText(cell(MemCell::TxQrg));
    split.setChecked(true);
    selectMatching(tx.mode, cell(MemCell::TxMode));
    tx.enableFmPopups(isFm(cell(MemCell::TxMode)));
    // The split half's own settings too, so that "Use" on a shown row
    // stores back what the row held.
    selectMatching(tx.filter, cell(MemCell::TxFilter));
    selectCell(tx.rxSub, cell(MemCell::TxRxSub), true);
    selectCell(tx.txSub, cell(MemCell::TxTxSub), true);
    selectDtcsCell(tx, cell(MemCell::TxDtcs));
    selectCell(tx.code, cell(MemCell::TxCode), false);
}

void WinMain::EditName_GotFocus() { control<EditField>(u"EditName").selectAll(); }
void WinMain::EditQRG1_GotFocus() { control<EditField>(u"EditQRG1").selectAll(); }
void WinMain::EditQRG2_GotFocus() { control<EditField>(u"EditQRG2").selectAll(); }

void WinMain::EditQRG1_LostFocus()
{
    auto& field = control<EditField>(u"EditQRG1");
    field.setText(formatKHz(field.text()));
}

void WinMain::EditQRG2_LostFocus()
{
    auto& field = control<EditField>(u"EditQRG2");
    field.setText(formatKHz(field.text()));
}

void WinMain::CheckSplit_Action()
{
    EditorHalf tx = half(*this, 2);
    if (!control<QCheckBox>(u"CheckSplit").isChecked()) {
        tx.enableFmPopups(false);
        return;
    }
    if (isFmOrFmD(tx.mode.text()))
        tx.enableFmPopups(true);
    EditorHalf rx = half(*this, 1);
    tx.mode.setListIndex(rx.mode.listIndex());
    tx.filter.setListIndex(rx.filter.listIndex());
}

void WinMain::PopMode1_Change() { modeChanged(half(*this, 1)); }
void WinMain::PopRXSub1_Change() { toneSquelchChanged(half(*this, 1)); }
void WinMain::PopTXSub1_Change() { repeaterToneChanged(half(*this, 1)); }
void WinMain::PopDTCS1_Change() { dtcsChanged(half(*this, 1)); }
void WinMain::PopMode2_Change() { modeChanged(half(*this, 2)); }
void WinMain::PopRXSub2_Change() { toneSquelchChanged(half(*this, 2)); }
void WinMain::PopTXSub2_Change() { repeaterToneChanged(half(*this, 2)); }
void WinMain::PopDTCS2_Change() { dtcsChanged(half(*this, 2)); }

void WinMain::PushUse1_Action()
{
    auto& name = control<EditField>(u"EditName");
    auto& split = control<QCheckBox>(u"CheckSplit");
    EditorHalf rx = half(*this, 1);
    EditorHalf tx = half(*this, 2);
    const QString refusal = useRefusal(rx.qrg.text(), name.text(), split.isChecked(), tx.qrg.text());
    if (!refusal.isEmpty()) {
        ui().messageBox(refusal);
        return;
    }
    auto& list = control<ListBox>(u"ListMem");
    const int r = list.listIndex();
    if (r < 0)
        return;
    // Leaving a frequency field formats it; the stored text must have that
    // form whether or not the field had the focus.
    list.setFocus();
    const QString trimmed = name.text().trimmed();
    const bool blank = isBlankName(trimmed);
    if (!blank) {
        rx.qrg.setText(formatKHz(rx.qrg.text()));
        if (split.isChecked())
            tx.qrg.setText(formatKHz(tx.qrg.text()));
    }

    list.setCell(r, MemCell::Flag, EditFlag);
    list.setRowKnown(r, true);
    list.setCell(r, MemCell::Name, trimmed);
    if (blank) {
        for (int c = MemCell::RxQrg; c <= MemCell::TxCode; ++c)
            list.setCell(r, c, QString());
        return;
    }
    const QString dup = control<PopupMenu>(u"PopDup").text();
    const QStringList receive{rx.qrg.text(), rx.mode.text(), rx.filter.text(), storedPopup(rx.rxSub),
                              storedPopup(rx.txSub), storedPopup(rx.dtcs), storedPopup(rx.code),
                              sameText(dup, u"OFF"_qs) ? QString() : dup,
                              control<QCheckBox>(u"CheckScan").isChecked() ? u"On"_qs : u"Off"_qs};
    for (int i = 0; i < receive.size(); ++i)
        list.setCell(r, MemCell::RxQrg + i, receive[i]);
    if (!split.isChecked()) {
        list.setCell(r, MemCell::Split, u"Off"_qs);
        for (int c = MemCell::TxQrg; c <= MemCell::TxCode; ++c)
            list.setCell(r, c, QString());
        return;
    }
    list.setCell(r, MemCell::Split, u"On"_qs);
    const QStringList transmit{tx.qrg.text(), tx.mode.text(), tx.filter.text(), storedPopup(tx.rxSub),
                               storedPopup(tx.txSub), storedPopup(tx.dtcs), storedPopup(tx.code)};
    for (int i = 0; i < transmit.size(); ++i)
        list.setCell(r, MemCell::TxQrg + i, transmit[i]);
}

void WinMain::PushBlank_Action()
{
    control<EditField>(u"EditName").setText(BlankName);
    control<EditField>(u"EditQRG1").setText(QString());
    control<EditField>(u"EditQRG2").setText(QString());
    control<QCheckBox>(u"CheckSplit").setChecked(false);
}

void WinMain::PushCancel_Action()
{
    control<ListBox>(u"ListMem").setListIndex(-1);
    // The bindings disable the rest of the editor with the selection; these
    // follow the mode, so they are disabled here, their items kept.
    half(*this, 1).enableFmPopups(false);
    half(*this, 2).enableFmPopups(false);
}
