#pragma once
// The set-mode rows on the main window: reading a row's control into value
// bytes, checking it, setting it from a decoded frame, and whether the
// program knows its value.
#include "civ/KnownValues.h"
#include "civ/UnsentFrames.h"
#include "pages/setmode_audio/SetModeItems.h"

#include <QByteArray>

class WinMain;

// The slider value or list index of a slider or popup row.
qint32 rowValue(const WinMain& w, const SetModeRow& row);
// The value bytes of a row from its control as it is now; empty when there
// is nothing to send (a refused offset, a popup without a selection).
QByteArray rowValueBytes(const WinMain& w, const SetModeRow& row);
// Why the row's value cannot be sent: a popup (or item 12's sign) without
// a selection, or an offset text the radio would not take (checkOffset),
// listed as the field shows it. Nothing when its frame can go out.
std::optional<ValueFault> checkRowValue(const WinMain& w, const SetModeRow& row);
// Sets the row's control; a slider's caption follows through its event,
// also when the value stays.
void applyUpdate(WinMain& w, const SetModeUpdate& update);

// The value of a row as the known values name it: its control and element.
// Item 12 is one value with its sign: known when its text is and the sign
// it goes out with, a minus in that text or else the popup (PopSign).
ValueKey rowKey(const SetModeRow& row);
bool rowKnown(const WinMain& w, const SetModeRow& row);
// A Reset set the row.
void learnRow(WinMain& w, const SetModeRow& row);
// The radio's answer filled the row.
void heardRow(WinMain& w, const SetModeRow& row);
// The radio's answer `update` (the frame `reply`) for its row: taken only
// for a row the running action asked, in the order asked
// (KnownValues::answer); it sets the row's control and is heard.
void takeAnswer(WinMain& w, const SetModeUpdate& update, const QString& reply);
// A reply (the frame `reply`) for the row `named` that does not decode: it
// changes no control, yet it was the row's answer (KnownValues::refused).
// Nothing for no row.
void refuseAnswer(WinMain& w, const SetModeRow* named, const QString& reply);
