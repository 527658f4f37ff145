#include "mainwindow/PageWiring.h"
#include "mainwindow/RadioPagesWiring.h"
#include "mainwindow/WinMain.h"

int wireFilterPage(WinMain& window, Controls& controls)
{
    return installWiring(window, controls, filterWiring<WinMain>());
}
