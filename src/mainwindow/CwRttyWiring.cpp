#include "mainwindow/PageWiring.h"
#include "mainwindow/RadioPagesWiring.h"
#include "mainwindow/WinMain.h"

int wireCwRttyPage(WinMain& window, Controls& controls)
{
    return installWiring(window, controls, cwRttyWiring<WinMain>());
}
