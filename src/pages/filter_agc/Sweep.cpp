#include "pages/filter_agc/Sweep.h"

#include "mainwindow/WinMain.h"
#include "pages/filter_agc/SweepFrames.h"
#include "platform/Clock.h"

namespace {

CIVFrame question(RadioSelection::Setting setting)
{
    switch (setting) {
    case RadioSelection::Setting::Mode: return modeRequestFrame();
    case RadioSelection::Setting::Data: return dataModeRequestFrame();
    case RadioSelection::Setting::Agc: break;
    }
    return agcRequestFrame();
}

}  // namespace

Sweep::~Sweep()
{
    if (began_)
        selection().end();
}

bool Sweep::start()
{
    if (!PageAction::start())
        return false;
    selection().begin();
    began_ = true;
    return true;
}

RadioSelection& Sweep::selection() const { return window().radioSelection; }

void Sweep::sendWithBar(const CIVFrame& frame, Bar bar)
{
    if (bar == StepBar)
        sendAndStep(frame);
    else
        send(frame);
}

void Sweep::sendAndWait(const CIVFrame& frame, Bar bar)
{
    if (stopped())
        return;
    // The radio owes this frame its FB or FA: until it comes, an FB may be
    // this frame's rather than a change's.
    if (!frame.refused())
        selection().otherFrame();
    sendWithBar(frame, bar);
}

void Sweep::sendNoWait(const CIVFrame& frame)
{
    if (stopped())
        return;
    if (!frame.refused())
        selection().otherFrame();
    // A program about to end would drop what the port still holds.
    send(frame, window().quitting ? Wait::UntilSent : Wait::None);
}

void Sweep::wait()
{
    if (stopped())
        return;
    PageAction::wait();
    if (!stopped())
        step();
}

void Sweep::change(const CIVFrame& frame, RadioSelection::Setting setting, int value, Bar bar)
{
    if (stopped())
        return;
    selection().change(setting, value);
    sendWithBar(frame, bar);
}

void Sweep::awaitFilterKey() { selection().awaitFilterKey(); }

bool Sweep::checkFilterKey()
{
    for (int attempt = 0; attempt < 2 && selection().filterKeyOpen() && !stopped(); ++attempt) {
        selection().askFilterKey();
        send(modeRequestFrame());
    }
    return selection().reportedFilter() && confirm();
}

bool Sweep::confirm()
{
    using Setting = RadioSelection::Setting;
    if (selection().confirmed() || stopped())
        return selection().confirmed() && !stopped();
    // What has arrived meanwhile (the report of a key pressed just before
    // the prompt was closed), else what comes within a wait.
    tickClock().doEvents(-1);
    if (!selection().confirmed())
        PageAction::wait();
    for (int attempt = 0; attempt < 2 && !selection().confirmed() && !stopped(); ++attempt)
        for (Setting setting : {Setting::Mode, Setting::Data, Setting::Agc})
            if (selection().unconfirmed(setting) && !stopped())
                send(question(setting));
    return selection().confirmed() && !stopped();
}

void Sweep::request(const CIVFrame& frame, RadioSelection::Reply kind, int cell, Bar bar)
{
    if (stopped())
        return;
    selection().ask(kind, cell);
    sendWithBar(frame, bar);
}
