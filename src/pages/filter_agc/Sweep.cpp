#include "pages/filter_agc/Sweep.h"

#include "mainwindow/WinMain.h"

#include <QProgressBar>

Sweep::Sweep(WinMain& window) : w_(window), bar_(window.control<QProgressBar>(u"ProgressMem")) {}

void Sweep::showBar(int maximum)
{
    bar_.setMaximum(maximum);
    bar_.setValue(0);
    bar_.setVisible(true);
}

void Sweep::showBarMaximumLast(int maximum)
{
    bar_.setValue(0);
    bar_.setVisible(true);
    bar_.setMaximum(maximum);
}

void Sweep::hideBar() { bar_.setVisible(false); }

void Sweep::step()
{
    ++count_;
    bar_.setValue(qMin(count_, bar_.maximum()));
}

bool Sweep::stopped() const { return w_.quitting; }

void Sweep::send(const CIVFrame& frame, bool withStep)
{
    if (stopped())
        return;
    w_.SendFrame(frame);
    if (withStep && !stopped())
        step();
}

void Sweep::sendNoWait(const CIVFrame& frame)
{
    if (!stopped())
        w_.SendFrameNoWait(frame);
}

void Sweep::wait()
{
    if (stopped())
        return;
    w_.WaitTacks();
    if (!stopped())
        step();
}
