#pragma once
// Value codecs of the CI-V frames: packed BCD numbers, the five-byte
// frequency field, mode codes and band numbers.
//
// Refusal: a maker that cannot encode its number beeps, shows its message box
// through ui() and returns an empty QByteArray. A field it does make is never
// empty, so isEmpty() is the refusal; a caller that gets one leaves the whole
// frame unsent rather than writing it without the field.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// n as one packed-BCD byte (36 -> 36h). Refuses n outside 0-99 with
// "Number to high in 'Make1BCD'".
[[nodiscard]] QByteArray Make1BCD(qint32 n);

// n as two packed-BCD bytes, high digit pair first (885 -> 08 85). Refuses n
// outside 0-9999 with "Number to high in 'Make2BCD'". right(1) of the result
// is the one BCD byte of n's last two digits.
[[nodiscard]] QByteArray Make2BCD(qint32 n);

// A frequency given as kHz text ("14250.000", "7050,5", "144,390.000") as the
// five BCD bytes of the Hz value, least significant digit pair first. The last
// "." or "," is the decimal point, any other one a thousands separator;
// missing decimals count as zeros, more than three are rounded to whole Hz.
// Refuses like a BCD overflow ("Number to high in 'Make2BCD'") a value beyond
// ten digits and a text holding anything but digits and separators.
[[nodiscard]] QByteArray MakeQRGField(const QString& kHz);
// The Hz value MakeQRGField encodes, without its message; empty where it
// refuses.
std::optional<qint64> QRGHz(const QString& kHz);
// Whether the radio tunes to a frequency: 0.03-60 MHz or 108-174 MHz.
bool radioTakesQRG(qint64 hz);

// A BCD field read back from hexText: the decimal number its hex digits write
// ("36" -> 36, "03" -> 3). The two-field form joins high pair first
// ("08", "85" -> 885). A field with A-F counts only up to its first non-digit
// ("3A" -> 3, "A3" -> 0).
qint32 ReadBCD(QStringView field);
qint32 ReadBCD(QStringView high, QStringView low);
// Whether hexText fields are packed BCD: only the digits 0-9 (blanks
// between fields allowed). A decoder that reads a number from a field that
// is not is reading a garbled frame.
bool isBCD(QStringView fields);

// The frequency in Hz of the QRGField whose five fields start hexText
// ("00 00 25 14 00 ..." -> 14250000); any fields after the fifth are ignored.
// Empty when hexText holds fewer than five fields, one of them is not BCD,
// or the value does not fit 32 bits (the caller drops the frame).
std::optional<qint32> ReadQRGField(QStringView hexText);

// The name of a CI-V mode code ("LSB" for 0); "" for 6, the data variants
// and every code outside the table.
QString XtoMode(qint32 code);

// The code of a mode name, letter case ignored; the data variants give the
// base code plus 10 ("FM-D" -> 15). Any other text gives 0 ("LSB").
qint32 MakeICOMxMode(const QString& name);

// The band number 1-11 of a frequency in kHz, both range ends included;
// -1 outside the eleven bands (the caller's band 12, "Gene").
qint32 QRGtoxBand(double kHz);
