#pragma once
// The 18-byte channel half that memory channels (1A 00) and band-stacking
// registers (1A 01) share: frequency, mode, filter, data, duplex and tone,
// repeater tone, tone-squelch tone, DTCS polarity and code.
#include "civ/UnsentFrames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The cells of one half as the tables hold them.
struct MemoryHalfCells {
    QString qrg;     // kHz with three decimals
    QString mode;    // a mode name, "-D" for the data variants
    QString filter;  // "1"-"3"
    QString rxSub;   // tone squelch: "88.5", "Off", "-"
    QString txSub;   // repeater tone
    QString dtcs;    // "NN" ... "RR", "Off", "-"
    QString code;    // "023" ... "754", "-"
    QString dup;     // "DUP-", "DUP+", ""; a memory channel's split half has none
};

inline constexpr int MemoryHalfSize = 18;

// The 18 bytes of a half. Empty when a field's number cannot be encoded: the
// first such field's codec has beeped and shown its message, and the caller
// refuses the whole frame. The filter goes as a plain byte; a number past 99
// is refused with the one-byte BCD codec's message, since no filter is
// numbered that high and such a byte could be a frame byte (FC-FF).
QByteArray encodeMemoryHalf(const MemoryHalfCells& cells);

// Whether a half's cells hold values the radio takes, cell by cell in frame
// order: the first that does not, named as its table column. A frequency
// inside 0.03-60 or 108-174 MHz, a mode of ModeList, a filter 1-3, a tone
// of ToneList by its value ("88.50" and "88,5" are 88.5) or "Off" or "-", a
// DTCS polarity or "Off" or "-", a code of DTCSCodeList by its value or ""
// or "-" (023 then), a duplex of DuplexList or ""; and one tone mode.
std::optional<ValueFault> checkMemoryHalf(const MemoryHalfCells& cells);
// The single checks, for frames that carry one of those values.
std::optional<ValueFault> checkQRG(const QString& kHz);
std::optional<ValueFault> checkMode(const QString& mode);
std::optional<ValueFault> checkFilter(const QString& filter);
std::optional<ValueFault> checkTone(const QString& column, const QString& tone);
std::optional<ValueFault> checkDtcs(const QString& polarity);
std::optional<ValueFault> checkCode(const QString& code);
std::optional<ValueFault> checkDup(const QString& dup);
// A half has one tone mode: a repeater tone or tone squelch together with
// DTCS would give a tone-mode byte (04, 05) the radio refuses. Named as the
// DTCS cell.
std::optional<ValueFault> checkToneMode(const MemoryHalfCells& cells);

// The DTCS polarity byte of "NN", "NR", "RN" and "RR" (any case): 00, 01,
// 10, 11; none for anything else ("Off", "-": DTCS off).
std::optional<quint8> dtcsPolarityByte(const QString& polarity);

// The DTCS code field: two BCD bytes of the code's number, 023 for a cell
// without one ("", "-", "0"); a number past 9999 is refused by Make2BCD.
[[nodiscard]] QByteArray dtcsCodeField(const QString& code);

// The decimal number that the hex digits of packed-BCD bytes write, as far
// as they are digits ("01 02" -> 102, "0A 05" -> 0).
qint64 hexDecimal(const QByteArray& bytes);

// The base modes whose data variant a receive half shows as "-D".
const QStringList& receiveDataModes();
// The cells of an 18-byte half (fewer bytes read as zeros). `dataModes`
// are the base modes that take "-D" from the data byte.
MemoryHalfCells decodeMemoryHalf(const QByteArray& half, const QStringList& dataModes);
// Whether every byte of an 18-byte half holds what the radio sends for its
// field: packed BCD in the number fields (frequency, mode, tones), and a
// code the field has in the others: filter 01-03, data 00-01, duplex digit
// 0-2 with tone-mode digit 0-3, 0 or 1 in each digit of the DTCS polarity,
// and a DTCS code of DTCSCodeList (isDtcsCodeField), also where DTCS is
// off. A memory channel's halves and a register's half are checked alike;
// one that fails came garbled over the line.
bool memoryHalfBytesValid(const QByteArray& half);
// Whether the two bytes of a DTCS code field are one of the radio's codes:
// 0 and the code's three digits ("07 54"). "17 54", "27 54" and "00 99"
// (BCD, but no code of the list) are not.
bool isDtcsCodeField(const QByteArray& field);
// Whether an 18-byte half from the radio decoded into `cells` holds what a
// half can: bytes that memoryHalfBytesValid takes and cells that
// checkMemoryHalf takes.
bool memoryHalfDecodes(const QByteArray& half, const MemoryHalfCells& cells);
