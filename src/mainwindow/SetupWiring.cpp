#include "mainwindow/PageWiring.h"
#include "mainwindow/RadioPagesWiring.h"
#include "mainwindow/WinMain.h"

int wireSetupPage(WinMain& window, Controls& controls)
{
    return installWiring(window, controls, setupWiring<WinMain>());
}
