#pragma once
// Handler installations of the Filter width, AGC time, CW/RTTY, Audio and
// Setup pages. Templates over the host so the tables can be checked against
// a recording host as well as WinMain. The grid popups, the labels and most
// value popups have no handler: other code reads and sets them.
#include "mainwindow/Wiring.h"

template <class H>
std::span<const Wiring<H>> filterWiring()
{
    using E = ControlEvent;
    constexpr int N = NoControlIndex;
    static const Wiring<H> table[] = {
        {"PopWidth", EachElement, E::Change, &H::PopWidth_Change},
        {"CheckSharp", EachElement, E::Action, &H::CheckSharp_Action},
        {"PushRead2", N, E::Action, &H::PushRead2_Action},
        {"PushWrite2", N, E::Action, &H::PushWrite2_Action},
        {"PushDefault2", N, E::Action, &H::PushDefault2_Action},
        {"PushSave2", N, E::Action, &H::PushSave2_Action},
        {"PushLoad2", N, E::Action, &H::PushLoad2_Action},
    };
    return table;
}

template <class H>
std::span<const Wiring<H>> agcWiring()
{
    using E = ControlEvent;
    constexpr int N = NoControlIndex;
    static const Wiring<H> table[] = {
        {"PushRead3", N, E::Action, &H::PushRead3_Action},
        {"PushWrite3", N, E::Action, &H::PushWrite3_Action},
        {"PushDefault3", N, E::Action, &H::PushDefault3_Action},
        {"Pushsave3", N, E::Action, &H::Pushsave3_Action},
        {"PushLoad3", N, E::Action, &H::PushLoad3_Action},
    };
    return table;
}

template <class H>
std::span<const Wiring<H>> cwRttyWiring()
{
    using E = ControlEvent;
    constexpr int N = NoControlIndex;
    static const Wiring<H> table[] = {
        {"PushRead4", N, E::Action, &H::PushRead4_Action},
        {"PushWrite4", N, E::Action, &H::PushWrite4_Action},
        {"PushDefault4", N, E::Action, &H::PushDefault4_Action},
        {"PushSave4", N, E::Action, &H::PushSave4_Action},
        {"PushLoad4", N, E::Action, &H::PushLoad4_Action},
        {"PopRepeat", N, E::Open, &H::PopRepeat_Open},
        {"PopBKDelay", N, E::Open, &H::PopBKDelay_Open},
    };
    return table;
}

template <class H>
std::span<const Wiring<H>> audioWiring()
{
    using E = ControlEvent;
    constexpr int N = NoControlIndex;
    static const Wiring<H> table[] = {
        {"SliderAudio", EachElement, E::ValueChanged, &H::SliderAudio_ValueChanged},
        {"PushRead7", N, E::Action, &H::PushRead7_Action},
        {"PushWrite7", N, E::Action, &H::PushWrite7_Action},
        {"PushLoad7", N, E::Action, &H::PushLoad7_Action},
        {"PushSave7", N, E::Action, &H::PushSave7_Action},
        {"PushDefault7", N, E::Action, &H::PushDefault7_Action},
    };
    return table;
}

template <class H>
std::span<const Wiring<H>> setupWiring()
{
    using E = ControlEvent;
    constexpr int N = NoControlIndex;
    static const Wiring<H> table[] = {
        {"PushRead6", N, E::Action, &H::PushRead6_Action},
        {"SliderMenu", EachElement, E::ValueChanged, &H::SliderMenu_ValueChanged},
        {"EditMenue", EachElement, E::LostFocus, &H::EditMenue_LostFocus},
        {"PushWrite6", N, E::Action, &H::PushWrite6_Action},
        {"PushSave6", N, E::Action, &H::PushSave6_Action},
        {"PushLoad6", N, E::Action, &H::PushLoad6_Action},
        {"PushDefault", N, E::Action, &H::PushDefault_Action},
    };
    return table;
}
