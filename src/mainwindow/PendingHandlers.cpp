// Handlers whose bodies come with their own subsystems. Each moves out of
// this file into its subsystem folder when it is written; a stub does
// nothing and returns false or 0.
#include "mainwindow/WinMain.h"

bool WinMain::FileLoadfromDefault_Action() { return false; }
bool WinMain::FileLoadallDefault_Action() { return false; }
bool WinMain::FileLoadfromFile_Action() { return false; }
bool WinMain::FileSavetoDefault_Action() { return false; }
bool WinMain::FileSaveallDefault_Action() { return false; }
bool WinMain::FileSavetoFile_Action() { return false; }
bool WinMain::MemoryCut_Action() { return false; }
bool WinMain::MemoryCopy_Action() { return false; }
bool WinMain::MemoryPaste_Action() { return false; }
bool WinMain::MemoryInsertBlank_Action() { return false; }
bool WinMain::MemoryInsertfromClipboard_Action() { return false; }
bool WinMain::MemoryLoadmemoryfrom_Action() { return false; }
bool WinMain::MemorySaveMemoryas_Action() { return false; }
void WinMain::ListMem_Change() {}
void WinMain::EditName_GotFocus() {}
void WinMain::EditQRG1_GotFocus() {}
void WinMain::EditQRG1_LostFocus() {}
void WinMain::EditQRG2_GotFocus() {}
void WinMain::EditQRG2_LostFocus() {}
void WinMain::CheckSplit_Action() {}
void WinMain::PushUse1_Action() {}
void WinMain::PushRead1_Action() {}
void WinMain::PopMode1_Change() {}
void WinMain::PopRXSub1_Change() {}
void WinMain::PopTXSub1_Change() {}
void WinMain::PopDTCS1_Change() {}
void WinMain::PopMode2_Change() {}
void WinMain::PopRXSub2_Change() {}
void WinMain::PopTXSub2_Change() {}
void WinMain::PopDTCS2_Change() {}
void WinMain::PushBlank_Action() {}
void WinMain::PushWrite1_Action() {}
void WinMain::TimerListMem_Action() {}
void WinMain::PushCancel_Action() {}
void WinMain::RenumberListMem(int) {}
void WinMain::GetMemory(const QString&, const QByteArray&) {}
void WinMain::PushSave1_Action() {}
void WinMain::PushLoad1_Action() {}
void WinMain::PushSave2_Action() {}
void WinMain::PushLoad2_Action() {}
void WinMain::Pushsave3_Action() {}
void WinMain::PushLoad3_Action() {}
void WinMain::PushSave4_Action() {}
void WinMain::PushLoad4_Action() {}
void WinMain::PushSave5_Action() {}
void WinMain::PushLoad5_Action() {}
void WinMain::PushSave6_Action() {}
void WinMain::PushLoad6_Action() {}
void WinMain::PushSave7_Action() {}
void WinMain::PushLoad7_Action() {}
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
