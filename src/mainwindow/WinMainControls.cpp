// The main window's controls: creation from the design tables, handler
// installation per page, and the Memory page's bindings.
#include "mainwindow/WinMain.h"

#include "mainwindow/Bindings.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/DesignCatalogue.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/PageWiring.h"
#include "mainwindow/TabPanel.h"
#include "platform/SerialPort.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// A value the user sets in a control is known from then on. Only the
// signals a user's hand raises count: values set by the program (a decoded
// reply, a load) say nothing about where they came from.
void learnUserEdits(Controls& controls, KnownValues& known)
{
    for (QObject* object : controls.all()) {
        const ControlDesign* design = controls.designOf(object);
        if (!design)
            continue;
        const ValueKey key{QString::fromLatin1(design->name), design->index};
        auto learn = [&known, key] { known.learn(key); };
        if (auto* popup = qobject_cast<QComboBox*>(object))
            QObject::connect(popup, &QComboBox::activated, popup, learn);
        else if (auto* slider = qobject_cast<QAbstractSlider*>(object))
            QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, learn);
        else if (auto* field = qobject_cast<QLineEdit*>(object))
            QObject::connect(field, &QLineEdit::textEdited, field, learn);
        else if (auto* box = qobject_cast<QCheckBox*>(object))
            QObject::connect(box, &QCheckBox::clicked, box, learn);
    }
}

}  // namespace

void WinMain::CreateControls()
{
    createControls(controls_, centralWidget());
    TX = &control<SerialPort>(u"TX");
    // Handlers only now that every control holds its design values, so
    // making the controls ran none.
    for (auto wire : {wireWindowLevel, wireMemoryPage, wireFilterPage, wireAgcPage, wireCwRttyPage,
             wireVfoPage, wireAudioPage, wireSetupPage})
        wire(*this, controls_);
    installDefaultButtons(controls_, this);
    learnUserEdits(controls_, known);
    // Tab through the row editors, and on through the Memory page's buttons,
    // as the screen shows them.
    chainTabOrder(controls_, memoryEditorTabOrder());
    chainTabOrder(controls_, memoryButtonsTabOrder());
    chainTabOrder(controls_, vfoEditorTabOrder());
    // The Memory menu's enabling rule reads the page and the selection.
    connect(&control<TabPanel>(u"TabMain"), &TabPanel::valueChanged, this, &WinMain::EnableMenuItems);
    connect(&control<ListBox>(u"ListMem"), &ListBox::change, this, &WinMain::EnableMenuItems);
    controls_.raiseOpenEvents();
}

void WinMain::SetupBindings()
{
    makeBindings(controls_, this, memoryPageBindings());
}

int WinMain::currentPage() const
{
    return control<TabPanel>(u"TabMain").value();
}

int WinMain::selectedMemoryRows() const
{
    return control<ListBox>(u"ListMem").selCount();
}
