#include "mainwindow/PageWiring.h"

// No handlers yet.
int wireCwRttyPage(WinMain&, Controls&)
{
    return 0;
}
