#pragma once
// The CW/RTTY page's radio values without a widget: which control holds
// which set-mode item, how a control value becomes frame bytes and back, the
// read and write sequences, the keyer-memory texts and the Reset values.
#include "civ/CIVFrame.h"
#include "civ/KnownValues.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <span>

// How an item's value goes into a frame.
enum class CwCoding {
    IndexByte,  // one byte equal to the number (always below 10)
    OneBcd,     // one packed-BCD byte
    TwoBcd,     // two packed-BCD bytes, high pair first
};

// The radio's keyer memories, numbered from 1.
inline constexpr int KeyerMemories = 4;

// The RTTY filter switch: addressed by 16 49, not by a set-mode item number.
inline constexpr int RttyFilterSwitch = -1;

struct CwItem {
    int item;             // set-mode item number, or RttyFilterSwitch
    const char* control;  // a popup, or EditQSO
    CwCoding coding;
    int offset;           // radio value = row index + offset
    int rows;             // the popup's rows; for EditQSO the count of numbers 0-9999
    const char* label;    // its name on the page, for the page's messages
    bool isText() const { return rows == QsoNumbers; }

    static constexpr int QsoNumbers = 10000;
};

// One row per setting of the page, the RTTY filter switch last.
std::span<const CwItem> CWItemTable();
// The row of a set-mode item number (RttyFilterSwitch included); nullptr
// for a number the page does not hold.
const CwItem* cwItem(int item);

// The one name of an item's value, and of a keyer memory's (EditCW and its
// number), for what is known and answered of it: the page, its decoder and
// a sweep's own question about the RTTY filter all use it.
ValueKey cwItemKey(const CwItem& item);
ValueKey keyerMemoryKey(int memory);

// Set-mode items in the order the page requests them, and in the order it
// sends them (the radio takes them in this order; keep both as they are).
const QList<int>& cwReadOrder();
const QList<int>& cwWriteOrder();

// The 23 read requests: keyer memories 1-4, the items of cwReadOrder and
// the RTTY filter switch.
QList<CIVFrame> cwReadRequests();
// The value each of the read requests asks for, in the same order: its key
// (cwItemKey, keyerMemoryKey) and how the page's messages name it ("M1",
// "QSO #", "RTTY Filter").
struct CwValue {
    ValueKey key;
    QString name;
};
QList<CwValue> cwReadValues();

// The value bytes of a popup's row index. A row the popup does not have
// (-1 for no selection) gives no bytes, and no message: sending a value the
// radio does not know would corrupt its setting.
QByteArray cwRowBytes(const CwItem& item, int row);
// The set frame of an item. A refused frame (no value bytes) is not sent.
CIVFrame cwSetFrame(const CwItem& item, int row);
// The set frame of the QSO number (item 53); a number outside 0-9999 is
// refused by Make2BCD, with its message.
CIVFrame qsoNumberFrame(qint64 number);

// The number that a text's leading characters form: blanks, a sign, digits
// and a fraction, the fraction dropped. An empty text, or one that starts
// with no number, is 0.
qint64 qsoNumberValue(const QString& text);
// The QSO number as the page shows it: at least three digits ("007").
QString qsoNumberText(int number);

// A keyer memory for a set frame: trimmed of blanks, a single blank when
// nothing is left, printable ASCII (frameText).
QByteArray keyerFrameText(const QString& text);
// A keyer memory from a reply: trimmed of blanks. Nothing when a byte is
// not printable ASCII (no keyer text holds one: the reply is damaged).
std::optional<QString> keyerTextFromFrame(const QByteArray& bytes);
CIVFrame keyerSetFrame(int memory, const QString& text);

// What a received frame sets on the page: the text of an edit field or the
// row of a popup. The key names the control (and EditCW's memory number).
struct CwUpdate {
    ValueKey key;  // cwItemKey, keyerMemoryKey
    std::optional<QString> text;
    int row = -1;
};

// Decodes a frame the radio sent to the page (raw: command onwards, without
// FD). A keyer memory is its number 1-4 and printable ASCII (none: an empty
// memory); the RTTY filter switch and a set-mode item carry exactly the
// bytes of the item's coding. Nothing for the echo of an item request (no
// value), a keyer memory other than 1-4 or a keyer text with a byte outside
// printable ASCII, an item the page does not hold, a value byte that is not
// packed BCD, a value of another length than the item's coding, or a value
// outside the control's rows: such a frame leaves the page as it was.
std::optional<CwUpdate> decodeCwFrame(const QByteArray& raw);
// The value a frame for the page names, whether it decodes or not: the RTTY
// filter switch, a keyer memory 1-4, or an item the page holds. Nothing
// when that number is damaged.
std::optional<ValueKey> cwValueNamed(const QByteArray& raw);

// One value that Reset sets, in the order it sets them.
struct CwResetValue {
    const char* control;
    int index;
    const char* text;  // an edit field's text, or nullptr for a popup row
    int row;
};
std::span<const CwResetValue> cwResetValues();
