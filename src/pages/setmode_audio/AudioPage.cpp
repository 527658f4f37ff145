// The Audio page: compressor, tones, VOX, monitor and side-tone levels and
// the limiter (set-mode items 38-50, 54, 55, 73-75, 77) read from and written
// to the radio, the radio's replies decoded into the page, the slider
// captions and the page's Reset.
#include "app/PageAction.h"
#include "civ/SetModeItem.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/SliderValue.h"
#include "mainwindow/WinMain.h"
#include "pages/setmode_audio/SetModeCodings.h"
#include "pages/setmode_audio/SetModeControls.h"
#include "platform/Ui.h"

#include <QLabel>
#include <QSlider>

#include <algorithm>

void WinMain::PushRead7_Action()
{
    PageAction action(*this, 7);
    if (!action.start())
        return;
    action.showBar(static_cast<int>(AudioItemTable().size()));
    for (const SetModeRow& row : AudioItemTable()) {
        action.asked(u"Audio"_qs, itemName(row), rowKey(row));
        if (!action.sendAndStep(setModeRequest(row.item)))
            return;
    }
    action.finish();
}

void WinMain::PushWrite7_Action()
{
    PageAction action(*this, 7);
    if (!action.start())
        return;
    const auto rows = AudioItemTable();
    // Only what the program knows goes out; a page it knows nothing of is
    // left alone.
    KnownWrite gate(action, u"Audio"_qs, u"item"_qs, u"items"_qs);
    const auto isKnown = [this](const SetModeRow& row) { return rowKnown(*this, row); };
    if (gate.noneKnown(int(rows.size()), std::any_of(rows.begin(), rows.end(), isKnown)))
        return;
    // The last row's frame (the limiter) goes without a wait, so the bar
    // ends one short of the row count. A row skipped steps the bar as its
    // frame would have; when the limiter is skipped, the frame sent before
    // it has had its wait as every frame but the limiter's does. A limiter
    // sent alone waits too: the radio's answer to it is then the only sign
    // that the radio heard the write.
    action.showBar(static_cast<int>(rows.size()) - 1);
    bool sentAny = false;
    for (const SetModeRow& row : rows) {
        const bool last = &row == &rows.back();
        const auto wait = last && sentAny ? PageAction::Wait::None : PageAction::Wait::Tacks;
        if (!gate.admit(isKnown(row))) {
        } else if (const auto fault = checkRowValue(*this, row)) {
            action.unsent(u"Audio "_qs + itemName(row), *fault);
        } else {
            sentAny = action.send(setModeFrame(row.item, rowValueBytes(*this, row)), wait) || sentAny;
            if (action.stopped())
                return;
        }
        if (!last)
            action.step();
    }
    action.finish();
}

void WinMain::GetAudio(const QString& hexText)
{
    if (const auto update = decodeAudio(hexText))
        takeAnswer(*this, *update, hexText);
    else
        refuseAnswer(*this, audioItemNamed(hexText), hexText);
}

void WinMain::SliderAudio_ValueChanged(int index)
{
    auto* slider = controls().get<QSlider>(u"SliderAudio", index);
    auto* caption = controls().get<QLabel>(u"StaticAudio", index);
    if (!slider || !caption)
        return;
    if (const auto text = audioCaption(index, slider->value()))
        caption->setText(*text);
}

void WinMain::PushDefault7_Action()
{
    if (refuseWhileBusy())
        return;
    for (const AudioResetStep& step : AudioResetSteps()) {
        const QString name = QString::fromLatin1(step.control);
        if (step.index == NoControlIndex)
            control<PopupMenu>(name).setListIndex(step.value);
        else
            setSliderValue(control<QSlider>(name, step.index), step.value);
        known.learn({name, step.index});
    }
}
