#pragma once
// The set-mode rows on the main window: reading a row's control into value
// bytes, setting it from a decoded frame, and the status row's
// progress bar as both pages step it.
#include "pages/setmode_audio/SetModeItems.h"

#include <QByteArray>

class QProgressBar;
class WinMain;

// The slider value or list index of a slider or popup row.
qint32 rowValue(const WinMain& w, const SetModeRow& row);
// The value bytes of a row from its control as it is now; empty when there
// is nothing to send (a refused offset, a popup without a selection).
QByteArray rowValueBytes(const WinMain& w, const SetModeRow& row);
// Sets the row's control; a slider's caption follows through its event.
void applyUpdate(WinMain& w, const SetModeUpdate& update);

// ProgressMem through one page action: shown at 0 of `maximum`, one step per
// waited frame, hidden at the end.
class PageProgress {
public:
    PageProgress(WinMain& w, int maximum);
    void step();
    void hide();

private:
    QProgressBar& bar_;
    int count_ = 0;
};
