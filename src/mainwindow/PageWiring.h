#pragma once
// One wire function per page: installs the page's handlers (a table of
// Wiring<WinMain> rows in <Page>Wiring.cpp, see Wiring.h) after every
// control exists, and returns the number of installations.
class Controls;
class WinMain;

int wireWindowLevel(WinMain& window, Controls& controls); // TX, TimerListMem
int wireMemoryPage(WinMain& window, Controls& controls);
int wireFilterPage(WinMain& window, Controls& controls);
int wireAgcPage(WinMain& window, Controls& controls);
int wireCwRttyPage(WinMain& window, Controls& controls);
int wireVfoPage(WinMain& window, Controls& controls);
int wireAudioPage(WinMain& window, Controls& controls);
int wireSetupPage(WinMain& window, Controls& controls);
