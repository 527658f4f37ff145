#include "mainwindow/PageWiring.h"

// No handlers yet.
int wireAudioPage(WinMain&, Controls&)
{
    return 0;
}
