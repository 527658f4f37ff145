#pragma once
// The link's own decoders: operating mode and filter, operating frequency.
#include <QString>
#include <QtGlobal>

// A mode frame of exactly three fields (the reply to 04, the radio's 01
// report): its mode and filter. Any other field count changes nothing.
bool decodeMode(const QString& hexText, qint32& modex, qint32& filterx);

// A frequency reply of exactly six fields: the Hz of its five BCD bytes,
// least significant pair first. Other field counts, and a number that does
// not fit the property, change nothing.
bool decodeQRG(const QString& hexText, qint32& frequ);
