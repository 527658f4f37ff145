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
    // Tab through the row editors as the screen shows them.
    chainTabOrder(controls_, memoryEditorTabOrder());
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
