#pragma once
// Bringing a text to a length. Each helper exists for byte strings (frames
// from and to the radio: one element per byte, every value 0-255 kept as it
// is) and for texts (hexText, channel names: one element per character).
// Counts are element counts. A negative count makes FillRight give the empty
// text and leaves the text unchanged in UnLeft and UnRight.
#include <QByteArray>
#include <QString>

// s cut to its first n elements, or padded with blanks (32) up to n.
QByteArray FillRight(const QByteArray& s, qint32 n);
QString FillRight(const QString& s, qint32 n);

// s without its first n elements; empty when s has n elements or fewer.
QByteArray UnLeft(const QByteArray& s, qint32 n);
QString UnLeft(const QString& s, qint32 n);

// s without its last n elements; empty when s has n elements or fewer.
QByteArray UnRight(const QByteArray& s, qint32 n);
QString UnRight(const QString& s, qint32 n);
