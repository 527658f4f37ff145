#pragma once
class QProgressBar;
class WinMain;

// ProgressMem through one page action: shown at 0 of `maximum`, one step per
// frame, hidden at the end.
class PageProgress {
public:
    PageProgress(WinMain& w, int maximum);
    void step();
    void hide();

private:
    QProgressBar& bar_;
    int count_ = 0;
};
