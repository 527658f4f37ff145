#pragma once
// What the filter and AGC sweeps share: a page action whose frames each step
// ProgressMem, and which ends quietly when the window closes or the port
// fails meanwhile.
#include "app/PageAction.h"

class Sweep : public PageAction {
public:
    using PageAction::PageAction;

    // What a frame does to ProgressMem.
    enum Bar { StepBar, KeepBar };

    // Writes the frame and waits tacks ticks, then steps the bar unless told
    // to keep it. A frame a codec refused is not written and gets no wait,
    // but the count goes on. Once stopped() nothing more is written, waited
    // for or stepped.
    void sendAndWait(const CIVFrame& frame, Bar bar = StepBar);
    // Writes the frame with no wait and no step.
    void sendNoWait(const CIVFrame& frame);
    // The wait alone, then a step.
    void wait();
};
