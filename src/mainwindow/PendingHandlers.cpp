// Handlers whose bodies come with their own subsystems. Each moves out of
// this file into its subsystem folder when it is written; a stub does
// nothing and returns false or 0.
#include "mainwindow/WinMain.h"

void WinMain::PushRead5_Action() {}
void WinMain::PushWrite5_Action() {}
void WinMain::PushUse5_Action() {}
void WinMain::ListVFO_Change() {}
void WinMain::EditQRG5_GotFocus() {}
void WinMain::EditQRG5_LostFocus() {}
void WinMain::PopMode5_Change() {}
void WinMain::PopRXSub5_Change() {}
void WinMain::PopTXSub5_Change() {}
void WinMain::PopDTCS5_Change() {}
void WinMain::GetVFO(const QString&) {}
