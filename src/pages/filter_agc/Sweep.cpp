#include "pages/filter_agc/Sweep.h"

void Sweep::sendAndWait(const CIVFrame& frame, Bar bar)
{
    if (bar == StepBar)
        sendAndStep(frame);
    else
        send(frame);
}

void Sweep::sendNoWait(const CIVFrame& frame) { PageAction::send(frame, Wait::None); }

void Sweep::wait()
{
    if (stopped())
        return;
    PageAction::wait();
    if (!stopped())
        step();
}
