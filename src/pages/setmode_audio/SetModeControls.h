#pragma once
// The set-mode rows on the main window: reading a row's control into value
// bytes and setting it from a decoded frame.
#include "civ/UnsentFrames.h"
#include "pages/setmode_audio/SetModeItems.h"

#include <QByteArray>

class WinMain;

// The slider value or list index of a slider or popup row.
qint32 rowValue(const WinMain& w, const SetModeRow& row);
// The value bytes of a row from its control as it is now; empty when there
// is nothing to send (a refused offset, a popup without a selection).
QByteArray rowValueBytes(const WinMain& w, const SetModeRow& row);
// An offset field's text the radio would not take (checkOffset); nothing
// for every other row, whose controls hold only values of their items (a
// popup without a selection sends nothing, and says nothing).
std::optional<ValueFault> checkRowValue(const WinMain& w, const SetModeRow& row);
// "Item 12": how the end-of-write message names a row.
QString itemName(const SetModeRow& row);
// Sets the row's control; a slider's caption follows through its event,
// also when the value stays.
void applyUpdate(WinMain& w, const SetModeUpdate& update);

