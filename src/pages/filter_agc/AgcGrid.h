#pragma once
// The AGC grid: four mode rows (CW, RTTY, SSB, AM) by the radio's AGC
// selections (1 Fast, 2 Mid, 3 Slow). Cell = selection + row offset (0, 3,
// 6, 9); its value, the popup's item index, is the radio's time-constant
// number.
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

constexpr int AGCCellCount = 12;
// Items "Off" and the thirteen times of each popup.
constexpr int AGCTimeCount = 14;

struct AGCGridCell {
    int index;  // 1-12
    static bool exists(int index) { return index >= 1 && index <= AGCCellCount; }
};

// Whether a time-constant number is one of the popups'; a popup without a
// selection (-1) has none to send.
constexpr bool agcTimeInList(int time) { return time >= 0 && time < AGCTimeCount; }

// A cell as the page's captions name it: row and selection ("CW Fast").
QString agcCellName(int cell);

// The page's "Reset", cells 1-12.
constexpr std::array<int, AGCCellCount> AGCResetValues = {1, 4, 6, 1, 4, 6, 3, 8, 13, 8, 10, 12};
