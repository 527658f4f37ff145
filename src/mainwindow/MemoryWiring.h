#pragma once
// Handler installations of the window level (TX, TimerListMem), the Memory
// page and the VFO Register page. Templates over the host so the tables can
// be checked against a recording host as well as WinMain.
#include "mainwindow/Wiring.h"

template <class H>
std::span<const Wiring<H>> windowWiring()
{
    using E = ControlEvent;
    static const Wiring<H> table[] = {
        {"TX", NoControlIndex, E::DataAvailable, &H::TX_DataAvailable},
        {"TimerListMem", NoControlIndex, E::Action, &H::TimerListMem_Action},
    };
    return table;
}

template <class H>
std::span<const Wiring<H>> memoryWiring()
{
    using E = ControlEvent;
    constexpr int N = NoControlIndex;
    static const Wiring<H> table[] = {
        {"ListMem", N, E::DragReorderRows, &H::ListMem_DragReorderRows},
        {"ListMem", N, E::DragRow, &H::ListMem_DragRow},
        {"ListMem", N, E::HeaderPressed, &H::ListMem_HeaderPressed},
        {"ListMem", N, E::CellBackgroundPaint, &H::ListMem_CellBackgroundPaint},
        {"ListMem", N, E::Open, &H::ListMem_Open},
        {"ListMem", N, E::Change, &H::ListMem_Change},
        {"EditName", N, E::GotFocus, &H::EditName_GotFocus},
        {"EditQRG1", N, E::GotFocus, &H::EditQRG1_GotFocus},
        {"EditQRG1", N, E::LostFocus, &H::EditQRG1_LostFocus},
        {"EditQRG2", N, E::GotFocus, &H::EditQRG2_GotFocus},
        {"EditQRG2", N, E::LostFocus, &H::EditQRG2_LostFocus},
        {"CheckSplit", N, E::Action, &H::CheckSplit_Action},
        {"PopMode1", N, E::Change, &H::PopMode1_Change},
        {"PopRXSub1", N, E::Change, &H::PopRXSub1_Change},
        {"PopTXSub1", N, E::Change, &H::PopTXSub1_Change},
        {"PopDTCS1", N, E::Change, &H::PopDTCS1_Change},
        {"PopMode2", N, E::Change, &H::PopMode2_Change},
        {"PopRXSub2", N, E::Change, &H::PopRXSub2_Change},
        {"PopTXSub2", N, E::Change, &H::PopTXSub2_Change},
        {"PopDTCS2", N, E::Change, &H::PopDTCS2_Change},
        {"PushUse1", N, E::Action, &H::PushUse1_Action},
        {"PushBlank", N, E::Action, &H::PushBlank_Action},
        {"PushCancel", N, E::Action, &H::PushCancel_Action},
        {"PushRead1", N, E::Action, &H::PushRead1_Action},
        {"PushWrite1", N, E::Action, &H::PushWrite1_Action},
        {"PushSave1", N, E::Action, &H::PushSave1_Action},
        {"PushLoad1", N, E::Action, &H::PushLoad1_Action},
    };
    return table;
}

template <class H>
std::span<const Wiring<H>> vfoWiring()
{
    using E = ControlEvent;
    constexpr int N = NoControlIndex;
    static const Wiring<H> table[] = {
        {"ListVFO", N, E::HeaderPressed, &H::ListVFO_HeaderPressed},
        {"ListVFO", N, E::CellBackgroundPaint, &H::ListVFO_CellBackgroundPaint},
        {"ListVFO", N, E::Open, &H::ListVFO_Open},
        {"ListVFO", N, E::Change, &H::ListVFO_Change},
        {"EditQRG5", N, E::GotFocus, &H::EditQRG5_GotFocus},
        {"EditQRG5", N, E::LostFocus, &H::EditQRG5_LostFocus},
        {"PopMode5", N, E::Change, &H::PopMode5_Change},
        {"PopRXSub5", N, E::Change, &H::PopRXSub5_Change},
        {"PopTXSub5", N, E::Change, &H::PopTXSub5_Change},
        {"PopDTCS5", N, E::Change, &H::PopDTCS5_Change},
        {"PushUse5", N, E::Action, &H::PushUse5_Action},
        {"PushRead5", N, E::Action, &H::PushRead5_Action},
        {"PushWrite5", N, E::Action, &H::PushWrite5_Action},
        {"PushSave5", N, E::Action, &H::PushSave5_Action},
        {"PushLoad5", N, E::Action, &H::PushLoad5_Action},
    };
    return table;
}
