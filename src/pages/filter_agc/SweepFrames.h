#pragma once
// The frames and row tables of the filter and AGC sweeps. The radio takes
// and reports widths, shapes and time constants only for the mode, filter
// and AGC selection it is in, so the sweeps step it through the rows below.
#include "civ/CIVFrame.h"

#include <QString>

#include <array>

struct SweepRow {
    quint8 mode;  // mode byte, also the modex that identifies the row
    int offset;   // cell offset of the row
};

// Filter grid rows the sweeps select by mode: CW, RTTY, SSB (as USB). The
// Data row is reached with data mode and the radio's Filter key instead.
constexpr std::array<SweepRow, 3> FilterSweepRows = {{{0x03, 0}, {0x04, 3}, {0x01, 6}}};
// AGC grid rows: CW, RTTY, SSB (as USB), AM; each selected with filter 2.
constexpr std::array<SweepRow, 4> AGCSweepRows = {{{0x03, 0}, {0x04, 3}, {0x01, 6}, {0x02, 9}}};
constexpr quint8 AGCSweepFilter = 0x02;

// Command of a mode frame: 06 from the read sweeps, 01 from the write sweeps.
constexpr quint8 ModeRead = 0x06, ModeWrite = 0x01;

inline const QString FilterReadPrompt = QStringLiteral("Press  first 'Filter' on TRX  then 'OK'!");
inline const QString FilterWritePrompt = QStringLiteral("Press 'Filter' on TRX !");

CIVFrame transceiveOnFrame();              // 1A 05 36 01: reports of the Filter key
CIVFrame modeRequestFrame();               // 04
CIVFrame dataModeRequestFrame();           // 1A 06
CIVFrame dataModeFrame(bool on);           // 1A 06 00 / 01
CIVFrame rttyFilterOffFrame();             // 16 49 00
CIVFrame rttyFilterRequestFrame();         // 16 49
// Mode and filter, each as the one byte of its number (the saved values of
// a sweep go back as the radio reported them).
CIVFrame modeFrame(quint8 command, qint32 mode, qint32 filter);
CIVFrame widthRequestFrame();              // 1A 03
CIVFrame widthFrame(int width);            // 1A 03 ww, ww one BCD byte
CIVFrame shapeRequestFrame();              // 1A 08
CIVFrame shapeFrame(bool sharp);           // 1A 08 00 sharp / 01 not
CIVFrame agcRequestFrame();                // 16 12
CIVFrame agcFrame(qint32 selection);       // 16 12 a
CIVFrame agcTimeRequestFrame();            // 1A 04
CIVFrame agcTimeFrame(int time);           // 1A 04 vv, vv one BCD byte
