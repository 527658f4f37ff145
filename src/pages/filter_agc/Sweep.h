#pragma once
// What the filter and AGC sweeps share: writing their frames with the wait,
// stepping ProgressMem, and ending quietly when the window closes meanwhile.
#include "civ/CIVFrame.h"

class QProgressBar;
class WinMain;

class Sweep {
public:
    explicit Sweep(WinMain& window);

    WinMain& window() { return w_; }

    // Shows the bar at 0 of `maximum`: maximum first for the reads, last for
    // the filter write.
    void showBar(int maximum);
    void showBarMaximumLast(int maximum);
    void hideBar();
    // One progress step. The filter write counts past its bar's maximum;
    // the bar then stays full.
    void step();

    // Writes the frame and waits tacks ticks, then steps unless told not to.
    // A frame a codec refused is not written and gets no wait, but the count
    // goes on. Once the window is closing nothing more is written, waited
    // for or stepped, and stopped() says so.
    void send(const CIVFrame& frame, bool withStep = true);
    // Writes the frame with no wait and no step.
    void sendNoWait(const CIVFrame& frame);
    // The wait alone, then a step.
    void wait();
    bool stopped() const;

private:
    WinMain& w_;
    QProgressBar& bar_;
    int count_ = 0;
};
