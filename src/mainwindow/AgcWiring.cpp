#include "mainwindow/PageWiring.h"
#include "mainwindow/RadioPagesWiring.h"
#include "mainwindow/WinMain.h"

int wireAgcPage(WinMain& window, Controls& controls)
{
    return installWiring(window, controls, agcWiring<WinMain>());
}
