#pragma once
// The live register: register 1 of the band the radio is tuned to is set
// through the VFO commands, one setting per frame, not as a 1A 01 frame.
#include "civ/CIVFrame.h"
#include "civ/UnsentFrames.h"

#include <QList>
#include <QStringList>

#include <optional>

// The frames in the order they go out. Each is built from the row's cells
// as they stand just before it is sent.
enum class LiveStep {
    Frequency,     // 00 QRGField
    ModeFilter,    // 01 mode filter
    DataMode,      // 1A 06 01, data modes only
    Duplex,        // 0F 10/11/12
    RepeaterTone,  // 16 42 switch
    ToneSquelch,   // 16 43 switch
    DtcsSwitch,    // 16 4B 00/01
    DtcsCode,      // 1B 02 polarity code, only after 16 4B 01
};
constexpr LiveStep LiveSteps[] = {LiveStep::Frequency, LiveStep::ModeFilter, LiveStep::DataMode,
    LiveStep::Duplex, LiveStep::RepeaterTone, LiveStep::ToneSquelch, LiveStep::DtcsSwitch, LiveStep::DtcsCode};

// What the earlier steps decided for the later ones: the mode code of the
// 01 frame decides 1A 06 01, the DTCS switch decides 1B 02.
struct LiveWrite {
    qint32 mode = 0;
    bool dtcsOn = false;
};

// The frame of one step, or none when the step sends nothing for this row.
// A frame whose field a codec refused comes back refused.
std::optional<CIVFrame> liveVfoFrame(LiveStep step, const QStringList& row, LiveWrite& write);

// The value of the row that a step's frame would carry and the radio would
// not take (the checks of the channel half); nothing when the frame may be
// built. The code is checked only after DTCS was switched on.
std::optional<ValueFault> checkLiveStep(LiveStep step, const QStringList& row, const LiveWrite& write);

// Every value of the live row at `row` that would keep the VFO from ending
// as the row says, in frame order: the faults of each step, a frequency
// outside the row's own band, and a tone switched on together with DTCS
// (the radio keeps one tone mode). The live register goes out whole or not
// at all, so all of them are checked before its first frame.
QList<ValueFault> checkLiveRow(int row, const QStringList& cells);
