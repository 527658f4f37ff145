#pragma once
// The band-stacking register table (three registers for each of twelve
// bands, one RegisterRow of ten text cells per register) and the 1A 01
// register frame that requests, reports and sets one register.
#include "pages/memory/MemoryHalf.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class ListboxAccess;

// Cells of a RegisterRow.
enum RegisterCell {
    CellVFO = 0,  // "160m/1" ... "Gene/3", never changed
    CellQRG,      // kHz, "#.000"
    CellMode,     // ModeList text
    CellFilter,   // "1" - "3"
    CellRXSub,    // tone-squelch tone, "Off" or "-"
    CellTXSub,    // repeater tone, "Off" or "-"
    CellDTCS,     // "NN" ... "RR", "Off" or "-"
    CellCode,     // "023" ... "754", "-" or ""
    CellDup,      // "DUP-", "DUP+" or ""
    CellEdit,     // the EditMark "X"
    RegisterCellCount
};

constexpr int RegisterBands = 12;    // 12 is "Gene", general coverage
constexpr int RegistersPerBand = 3;
constexpr int RegisterRows = RegisterBands * RegistersPerBand;

// Row of register r (1-3) of band b (1-12), and back.
constexpr int registerRow(int band, int reg) { return RegistersPerBand * (band - 1) + reg - 1; }
constexpr int rowBand(int row) { return row / RegistersPerBand + 1; }
constexpr int rowRegister(int row) { return row % RegistersPerBand + 1; }

// The label of the row at `row` (0-35): band label, "/", register digit
// ("160m/1" ... "Gene/3"); "" past the table.
QString registerLabel(int row);

// Brings the table to its 36 rows in their fixed order: missing rows are
// added with only their labels, rows past them go; then every row gets the
// label of its position. Nothing else of the rows already there changes.
void fitRegisterTable(ListboxAccess& table);

// The EditMark test: "X", letter case ignored.
bool isEditMark(const QString& cell);

// The number a text begins with: digits with an optional point and further
// digits ("88.5Hz" 88.5; "88,5" 88; "Off", "-", "" 0).
double leadingValue(QStringView text);
// The same, as a whole number, saturated at 2147483647 so a long digit run
// from a file reaches a codec as "too high" rather than overflowing.
qint32 leadingWhole(QStringView text);

// A number with fixed decimals and no digit before the point when the whole
// part is 0: the patterns "#.000" and "#.0" (14250 -> "14250.000",
// 0.5 -> ".500").
QString formatFixed(double value, int decimals);

// The channel-block texts of a register, cells 1 to 8: the memory
// channel's half.
using RegisterHalf = MemoryHalfCells;

RegisterHalf registerHalfOf(const QStringList& row);

// The FrameData of a 1A 01 set frame: band as BCD, register as a plain
// byte, then the 18-byte half of the row's cells. Empty when refused (a
// codec has beeped and shown its message).
QByteArray BandStackRegister(int band, int reg, const QStringList& row);

// The first value of the half of the register at `row` that the radio
// would not take (checkMemoryHalf), or a frequency outside the register's
// own band; nothing when the whole half may go out. The write asks it of a
// row's cells, the read of a report's.
std::optional<ValueFault> checkRegisterHalf(int row, const RegisterHalf& half);
// The same, of the cells of a register row.
std::optional<ValueFault> checkRegisterRow(int row, const QStringList& cells);

struct RegisterReport {
    int row = -1;
    RegisterHalf half;
};

// A received "1A 01" hexText decoded into the row it names. Empty for the
// echo of a request (4 fields or fewer), for a frame of any length but its
// 22 fields, for a field that is not two hex digits, for a band outside 1-12
// or a register outside 1-3, and for a report that is no register of the
// radio: a half whose bytes memoryHalfBytesValid refuses, or cells the
// write would refuse (checkRegisterHalf: a frequency outside the
// register's band, a mode without a name, a tone or code outside the
// lists).
std::optional<RegisterReport> decodeRegisterReport(const QString& hexText);
// The row a received "1A 01" hexText names, whether it decodes or not: its
// band 01-12 and register 01-03, with or without what follows them.
// Empty when either number is damaged.
std::optional<int> registerRowNamed(const QString& hexText);
