#include "mainwindow/PageWiring.h"

// No handlers yet.
int wireSetupPage(WinMain&, Controls&)
{
    return 0;
}
