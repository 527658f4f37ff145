#pragma once
// Set-mode items: the radio's numbered settings, addressed by 1A 05 and the
// item number as one BCD byte. The frames that read and set one, and the
// reading of a received one from its hexText ("1A 05 73 01 28": item 73,
// value fields 01 28). The pages keep their own item tables and codings.
#include "civ/CIVFrame.h"

#include <QByteArray>
#include <QStringList>
#include <QStringView>

#include <optional>

// FE FE 66 00 1A 05 item FD.
CIVFrame setModeRequest(qint32 item);
// FE FE 66 00 1A 05 item, value bytes, FD; refused when the value bytes are
// empty, so nothing half-built reaches the radio.
CIVFrame setModeFrame(qint32 item, const QByteArray& valueBytes);

// One value field of a hexText ("28") as the decimal number its digits write.
// Empty for anything but two decimal digits: the radio never sends A-F in
// these fields, so such a field marks a damaged frame.
std::optional<qint32> readBcdField(QStringView field);
// Two fields, high pair first ("01", "28" -> 128).
std::optional<qint32> readBcdFields(QStringView high, QStringView low);

// A received "1A 05" frame cut into its item and value fields.
struct SetModeItem {
    qint32 item = 0;
    QStringList values;  // the fields after the item, as received
};
// Empty when the frame is not 1A 05 or its item field is no BCD byte. The
// echo of a request has no value fields; each page decides what it accepts.
std::optional<SetModeItem> readSetModeFrame(QStringView hexText);
