#include "mainwindow/PageWiring.h"
#include "mainwindow/RadioPagesWiring.h"
#include "mainwindow/WinMain.h"

int wireAudioPage(WinMain& window, Controls& controls)
{
    return installWiring(window, controls, audioWiring<WinMain>());
}
