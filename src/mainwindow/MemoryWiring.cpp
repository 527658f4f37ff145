#include "mainwindow/MemoryWiring.h"

#include "mainwindow/PageWiring.h"
#include "mainwindow/WinMain.h"

int wireWindowLevel(WinMain& window, Controls& controls)
{
    return installWiring(window, controls, windowWiring<WinMain>());
}

int wireMemoryPage(WinMain& window, Controls& controls)
{
    return installWiring(window, controls, memoryWiring<WinMain>());
}

int wireVfoPage(WinMain& window, Controls& controls)
{
    return installWiring(window, controls, vfoWiring<WinMain>());
}
