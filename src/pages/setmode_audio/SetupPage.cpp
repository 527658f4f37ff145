// The Setup page: set-mode items 1-17 and 19-37 read from and written to the
// radio, the radio's replies decoded into the page, the slider captions,
// the offset fields' written form and the page's Reset.
#include "app/PageAction.h"
#include "civ/SetModeItem.h"
#include "mainwindow/EditField.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/setmode_audio/SetModeCodings.h"
#include "pages/setmode_audio/SetModeControls.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>

#include <algorithm>

namespace {

constexpr int FocusFirst = 14;  // the write moves the focus here...
constexpr int FocusLast = 15;   // ...and then here, where it stays

// The offset field holding the keyboard focus, or NoControlIndex.
int focusedOffsetField(const WinMain& w)
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        focus = w.focusWidget();
    for (int index : w.controls().indexes(u"EditMenue"))
        if (w.controls().find(u"EditMenue", index) == focus)
            return index;
    return NoControlIndex;
}

}  // namespace

void WinMain::PushRead6_Action()
{
    PageAction action(*this, 6);
    if (!action.start())
        return;
    action.showBar(static_cast<int>(SetupItemTable().size()));
    for (const SetModeRow& row : SetupItemTable()) {
        action.asked(u"Setup items"_qs, itemName(row), rowKey(row));
        if (!action.sendAndStep(setModeRequest(row.item)))
            return;
    }
    action.finish();
}

void WinMain::PushWrite6_Action()
{
    PageAction action(*this, 6);
    if (!action.start())
        return;
    const auto rows = SetupItemTable();
    // Only what the program knows goes out; a page it knows nothing of is
    // left alone.
    KnownWrite gate(action, u"Setup"_qs, u"item"_qs, u"items"_qs);
    const auto isKnown = [this](const SetModeRow& row) { return rowKnown(*this, row); };
    if (gate.noneKnown(int(rows.size()), std::any_of(rows.begin(), rows.end(), isKnown)))
        return;
    action.showBar(static_cast<int>(rows.size()));

    // The field the user is typing in is normalised before its text is
    // encoded. Leaving it does that when the window has the focus; a write
    // from the menu while another page or program is in front may see no
    // focus change, so the normalisation is run here as well (it changes a
    // normalised text no more).
    const int typing = focusedOffsetField(*this);
    if (typing != NoControlIndex)
        EditMenue_LostFocus(typing);
    control<EditField>(u"EditMenue", FocusFirst).setFocus(Qt::OtherFocusReason);
    control<EditField>(u"EditMenue", FocusLast).setFocus(Qt::OtherFocusReason);
    EditMenue_LostFocus(FocusFirst);

    // Each control is read when its frame is built: a value changed during
    // an earlier wait goes out as changed.
    for (const SetModeRow& row : rows) {
        if (!gate.admit(isKnown(row))) {
            action.step();
        } else if (const auto fault = checkRowValue(*this, row)) {
            action.unsent(u"Setup item "_qs + itemName(row), *fault);
            action.step();
        } else if (!action.sendAndStep(setModeFrame(row.item, rowValueBytes(*this, row)))) {
            return;
        }
    }
    action.finish();
}

void WinMain::GetSetup(const QString& hexText)
{
    const auto update = decodeSetup(hexText);
    if (!update) {
        // A damaged reply fills nothing, but it was the value's answer (or
        // the sweep's own, which then has none).
        const SetModeRow* named = setupItemNamed(hexText);
        if (!named || !ownAnswers.take(rowKey(*named), std::nullopt))
            refuseAnswer(*this, named, hexText);
        return;
    }
    // A running sweep's own question (a setting it puts back) fills no control.
    if (ownAnswers.take(rowKey(*update->row), update->value))
        return;
    takeAnswer(*this, *update, hexText);
}

void WinMain::SliderMenu_ValueChanged(int index)
{
    auto* slider = controls().get<QSlider>(u"SliderMenu", index);
    auto* caption = controls().get<QLabel>(u"StaticMenu", index);
    if (slider && caption)
        caption->setText(menuCaption(slider->value()));
}

void WinMain::EditMenue_LostFocus(int index)
{
    auto* field = controls().get<EditField>(u"EditMenue", index);
    const SetModeRow* row = setupItem(index);
    if (!field || !row)
        return;
    // Only an offset the program knows and the radio takes is put into its
    // written form. A start-up field stays empty rather than show a value
    // nobody gave, and a text the item refuses (only a load can put one
    // there) stays as loaded, so the write lists it as the page shows it.
    if (!known.known(rowKey(*row)) || checkOffset(field->text(), row->coding == SetModeCoding::SignedOffset))
        return;
    const QString text = normalizedOffset(field->text());
    if (text != field->text())
        field->setWholeText(text);
}

void WinMain::PushDefault_Action()
{
    if (refuseWhileBusy())
        return;
    for (const SetModeRow& row : SetupItemTable()) {
        SetModeUpdate update{&row, row.reset, {}};
        if (row.coding == SetModeCoding::Offset || row.coding == SetModeCoding::SignedOffset) {
            update.text = offsetFromThousandths(row.reset);
            update.value = 0;  // item 12's sign: "+"
        }
        applyUpdate(*this, update);
        learnRow(*this, row);
    }
}
