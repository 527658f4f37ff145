#pragma once
// One row of the memory table: 20 text cells per channel, and the text rules
// the table's readers and writers share.
#include <QString>
#include <QStringList>

// Cell positions of a memory row.
namespace MemCell {
enum : int {
    Ch = 0, Name = 1,
    RxQrg = 2, RxMode = 3, RxFilter = 4, RxRxSub = 5, RxTxSub = 6, RxDtcs = 7, RxCode = 8,
    Dup = 9, Scan = 10, Split = 11,
    TxQrg = 12, TxMode = 13, TxFilter = 14, TxRxSub = 15, TxTxSub = 16, TxDtcs = 17, TxCode = 18,
    Flag = 19,
    Count = 20
};
}  // namespace MemCell

// The number of rows of a full table: channels 1-99, "P1", "P2", "C".
inline constexpr int MemoryRows = 102;
inline constexpr int LastNumberedRow = 98;  // channel 99

// "Edit" in the Flag cell: changed since last read, loaded or written.
inline const QString EditFlag = QStringLiteral("Edit");
inline const QString BlankName = QStringLiteral("Blank");

// Texts compare without letter case everywhere in the table.
bool sameText(const QString& a, const QString& b);
bool isBlankName(const QString& name);

// The label of a row position ("1"-"99", "P1", "P2", "C").
QString channelLabel(int row);
// The radio's channel number of a label: "P1" 100, "P2" 101, "C" 102, else
// the whole number the label begins with.
qint32 channelNumber(const QString& label);

// The decimal number a text begins with (optional blanks and sign, digits,
// optional "." and decimals); 0 when it begins otherwise.
double textNumber(const QString& text);
// That number without its fraction, kept inside the 32-bit range.
qint32 wholeNumber(const QString& text);

// A number as "#.000" or "#.0": no digit before the point when the whole
// part is 0 (".500").
QString formatDecimals(double value, int decimals);
// A frequency field's text as the table keeps it: the first "," becomes ".",
// the number it begins with as kHz with three decimals ("7050,5" ->
// "7050.500", "" -> ".000").
QString formatKHz(const QString& text);
