// The Audio page: compressor, tones, VOX, monitor and side-tone levels and
// the limiter (set-mode items 38-50, 54, 55, 73-75, 77) read from and written
// to the radio, the replies and echoes decoded into the page, the slider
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

void WinMain::PushRead7_Action()
{
    PageAction action(*this);
    if (!action.start())
        return;
    action.showBar(static_cast<int>(AudioItemTable().size()));
    for (const SetModeRow& row : AudioItemTable()) {
        if (!action.sendAndStep(setModeRequest(row.item)))
            return;
    }
    action.finish();
}

void WinMain::PushWrite7_Action()
{
    PageAction action(*this);
    if (!action.start())
        return;
    const auto rows = AudioItemTable();
    // The last frame (the limiter) goes without a wait, so the bar ends one
    // short of the frame count.
    action.showBar(static_cast<int>(rows.size()) - 1);
    for (const SetModeRow& row : rows.first(rows.size() - 1)) {
        if (!action.sendAndStep(setModeFrame(row.item, rowValueBytes(*this, row))))
            return;
    }
    const SetModeRow& last = rows.back();
    action.send(setModeFrame(last.item, rowValueBytes(*this, last)), PageAction::Wait::None);
    action.finish();
}

void WinMain::GetAudio(const QString& hexText)
{
    if (const auto update = decodeAudio(hexText))
        applyUpdate(*this, *update);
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
    }
}
