// Handlers whose bodies come with their own subsystems. Each moves out of
// this file into its subsystem folder when it is written; a stub does
// nothing and returns false or 0.
#include "mainwindow/WinMain.h"

void WinMain::PushRead2_Action() {}
void WinMain::PushWrite2_Action() {}
void WinMain::PushDefault2_Action() {}
void WinMain::PopWidth_Change(int) {}
void WinMain::CheckSharp_Action(int) {}
void WinMain::PushRead3_Action() {}
void WinMain::PushWrite3_Action() {}
void WinMain::PushDefault3_Action() {}
void WinMain::GetFilterWidth(const QString&) {}
void WinMain::GetFilterShape(const QString&) {}
void WinMain::GetAGCTime(const QString&) {}
void WinMain::GetAGCx(const QString&) {}
void WinMain::PushRead4_Action() {}
void WinMain::PushWrite4_Action() {}
void WinMain::PushDefault4_Action() {}
void WinMain::GetCW(const QString&, const QByteArray&) {}
void WinMain::PushRead7_Action() {}
void WinMain::PushWrite7_Action() {}
void WinMain::PushDefault7_Action() {}
void WinMain::SliderAudio_ValueChanged(int) {}
void WinMain::GetAudio(const QString&) {}
void WinMain::PushRead6_Action() {}
void WinMain::PushWrite6_Action() {}
void WinMain::PushDefault_Action() {}
void WinMain::SliderMenu_ValueChanged(int) {}
void WinMain::EditMenue_LostFocus(int) {}
void WinMain::GetSetup(const QString&) {}
