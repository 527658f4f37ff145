#pragma once
// The set-mode rows on the main window: reading a row's control into value
// bytes, setting it from a decoded frame, and the status row's
// progress bar as both pages step it.
#include "mainwindow/PageProgress.h"
#include "pages/setmode_audio/SetModeItems.h"

#include <QByteArray>

class WinMain;

// The slider value or list index of a slider or popup row.
qint32 rowValue(const WinMain& w, const SetModeRow& row);
// The value bytes of a row from its control as it is now; empty when there
// is nothing to send (a refused offset, a popup without a selection).
QByteArray rowValueBytes(const WinMain& w, const SetModeRow& row);
// Sets the row's control; a slider's caption follows through its event,
// also when the value stays.
void applyUpdate(WinMain& w, const SetModeUpdate& update);

