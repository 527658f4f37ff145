#pragma once
// The link's own decoders: operating mode and filter, operating frequency,
// data mode.
#include <QString>
#include <QtGlobal>

#include <optional>

// A mode frame as the radio sends it: its answer to 04 or its transceive
// report 01, each with exactly a mode the radio has (XtoMode) and a filter
// 1-3. Anything else (another command, another field count, a byte that is
// no such mode or filter) is garbled and changes nothing.
bool decodeMode(const QString& hexText, qint32& modex, qint32& filterx);

// A frequency answer of exactly six fields (03 and five BCD bytes): their
// Hz, least significant pair first. Other field counts, a byte that is no
// BCD, and a number that does not fit the property change nothing.
bool decodeQRG(const QString& hexText, qint32& frequ);

// A data-mode answer as the radio sends it: 1A 06 and the flag 00 (off) or
// 01 (on), nothing after it. Anything else (the request's echo, another
// flag, a byte more) is garbled: none.
std::optional<bool> decodeDataMode(const QString& hexText);
