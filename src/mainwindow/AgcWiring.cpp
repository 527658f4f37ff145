#include "mainwindow/PageWiring.h"

// No handlers yet.
int wireAgcPage(WinMain&, Controls&)
{
    return 0;
}
