#pragma once
// What the filter and AGC sweeps share: a page action whose frames each step
// ProgressMem, which tells the window's RadioSelection what it sets and what
// it asks, and which ends quietly when the port fails meanwhile. A close of
// the window still lets the sweep put the radio back (PageAction::Restoring).
#include "app/PageAction.h"
#include "civ/RadioSelection.h"

class Sweep : public PageAction {
public:
    using PageAction::PageAction;
    // The sweep's end: no reply has a cell once it is over.
    ~Sweep();

    // PageAction::start(), then begins the window's RadioSelection. A sweep
    // refused while another command runs leaves that one's alone.
    bool start();

    // What a frame does to ProgressMem.
    enum Bar { StepBar, KeepBar };

    // Writes a frame that sets something outside the selection and waits
    // tacks ticks, then steps the bar unless told to keep it; the selection
    // counts it among the frames the radio owes an FB or FA. A frame a codec
    // refused is not written and gets no wait, but the count goes on. Once
    // stopped() nothing more is written, waited for or stepped. A request
    // goes with request() (or confirm()), never with these.
    void sendAndWait(const CIVFrame& frame, Bar bar = StepBar);
    // Writes the frame with no wait and no step; while the window closes,
    // waits until it has left the port.
    void sendNoWait(const CIVFrame& frame);
    // The wait alone, then a step.
    void wait();

    // A frame that sets the radio's mode and filter, data mode or AGC
    // selection to `value`; what was asked before goes unanswered from now.
    void change(const CIVFrame& frame, RadioSelection::Setting setting, int value, Bar bar = StepBar);
    // The operator is about to select a filter with the radio's key.
    void awaitFilterKey();
    // The operator is done with the key: asks the radio for its mode and
    // filter (again only when no answer came), and whether that answer and
    // the radio's last report of the key name the same filter, then
    // confirm(). False, and the prompt has no cell, when they do not.
    bool checkFilterKey();
    // Whether the radio has confirmed every setting the sweep made. If not
    // yet, takes what has arrived, else waits once more (an answer may be on
    // its way), then asks the radio
    // for each setting still unconfirmed, each question at most twice. No bar
    // steps.
    bool confirm();
    // A request for a reply of `kind` about `cell`: the reply fills that cell
    // if it comes before the next change, while the selection is confirmed.
    void request(const CIVFrame& frame, RadioSelection::Reply kind, int cell, Bar bar = StepBar);

    RadioSelection& selection() const;

private:
    // Writes the frame and waits, stepping the bar or not.
    void sendWithBar(const CIVFrame& frame, Bar bar);

    bool began_ = false;
};
