#include "pages/filter_agc/Sweep.h"

void Sweep::send(const CIVFrame& frame, bool withStep)
{
    if (withStep)
        sendAndStep(frame);
    else
        PageAction::send(frame);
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
