#include "mainwindow/PageWiring.h"

// No handlers yet.
int wireFilterPage(WinMain&, Controls&)
{
    return 0;
}
