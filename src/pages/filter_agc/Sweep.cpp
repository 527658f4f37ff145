#include "pages/filter_agc/Sweep.h"

void Sweep::send(const CIVFrame& frame, bool withStep)
{
    if (stopped())
        return;
    PageAction::send(frame);
    if (withStep && !stopped())
        step();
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
