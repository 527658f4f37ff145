#include "settings/WindowSettings.h"

#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/SliderValue.h"
#include "mainwindow/WinMain.h"
#include "platform/Ui.h"
#include "plist/plistDocument.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

using K = SettingsControlKind;

int WindowSettingsControls::integer(const SettingsKey& key) const
{
    if (key.kind == K::Slider)
        return window_.control<QSlider>(key.control, key.index).value();
    return window_.control<PopupMenu>(key.control, key.index).listIndex();
}

void WindowSettingsControls::setInteger(const SettingsKey& key, int value)
{
    // A number from a file selects nothing that the control does not have.
    if (key.kind == K::Slider) {
        auto& slider = window_.control<QSlider>(key.control, key.index);
        if (value >= slider.minimum() && value <= slider.maximum())
            setSliderValue(slider, value);
        return;
    }
    auto& popup = window_.control<PopupMenu>(key.control, key.index);
    if (value >= -1 && value < popup.listCount())
        popup.setListIndex(value);
}

bool WindowSettingsControls::boolean(const SettingsKey& key) const
{
    return window_.control<QCheckBox>(key.control, key.index).isChecked();
}

void WindowSettingsControls::setBoolean(const SettingsKey& key, bool value)
{
    window_.control<QCheckBox>(key.control, key.index).setChecked(value);
}

QString WindowSettingsControls::text(const SettingsKey& key) const
{
    return window_.control<EditField>(key.control, key.index).text();
}

void WindowSettingsControls::setText(const SettingsKey& key, const QString& value)
{
    // As the file holds it: a text longer than the field takes by typing
    // is not cut, so a write checks what was loaded.
    window_.control<EditField>(key.control, key.index).setWholeText(value);
}

void WindowSettingsControls::setKnown(const SettingsKey& key, bool known)
{
    window_.known.set({key.control, key.index}, known);
}

void WindowSettingsControls::beginLoad()
{
    ++window_.filterGridLoads;
}

void WindowSettingsControls::endLoad()
{
    --window_.filterGridLoads;
}

ListboxAccess& WindowSettingsControls::listbox(const SettingsKey& key) const
{
    return window_.control<ListBox>(key.control, key.index);
}

void saveSettingsDocument(plist& document)
{
    // The error record also holds what reading the file found.
    document.error = false;
    document.Save();
    if (document.error)
        tellSettingsTrouble(document.savePath + QStringLiteral(" could not be saved."));
    else if (!document.keptCopy().isEmpty())
        tellSettingsTrouble(keptCopyMessage(document.savePath, document.keptCopy()));
}

QString keptCopyMessage(const QString& file, const QString& copy)
{
    return file + QStringLiteral(" could not be read; the old file was kept as ") + copy + u'.';
}

bool refuseUnreadable(const plist& document, const QString& file)
{
    if (!document.unreadable())
        return false;
    tellSettingsTrouble(file + QStringLiteral(" could not be read; nothing was loaded."));
    return true;
}

namespace {

OneMessageEach* collecting = nullptr;

}  // namespace

void tellSettingsTrouble(const QString& message)
{
    if (!collecting) {
        ui().messageBox(message);
        return;
    }
    if (!collecting->messages_.contains(message))
        collecting->messages_.append(message);
}

OneMessageEach::OneMessageEach() : outer_(collecting) { collecting = this; }

OneMessageEach::~OneMessageEach()
{
    collecting = outer_;
    for (const QString& message : std::as_const(messages_))
        tellSettingsTrouble(message);
}

StatusSteps::StatusSteps(WinMain& window) : bar_(window.control<QLabel>(u"StaticBarText")) {}

void StatusSteps::show(const QString& text)
{
    bar_.setText(text);
    if (!shown_) {
        bar_.setVisible(true);
        shown_ = true;
    }
    bar_.repaint();
}

void StatusSteps::hide()
{
    bar_.setVisible(false);
}
