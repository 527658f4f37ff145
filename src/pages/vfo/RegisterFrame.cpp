/*
 * Converts between rows of the register table and the radio's 1A 01 register data. On the way out
 * the cells become a RegisterHalf, which is encoded and put behind the band and register bytes. On
 * the way in a report must pass the field count, the register number, the byte checks and the
 * value checks before a row's values are returned. The number helpers read text by its leading
 * digits and are shared with the live write and the editor.
 */
#include "pages/vfo/RegisterFrame.h"

#include "civ/Codecs.h"
#include "pages/vfo/RegisterCheck.h"
#include "plist/ListboxAccess.h"

#include <limits>

namespace {

// ASCII digits only; QChar::isDigit would also take digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool same(const QString& cell, const char* literal)
{
    return cell.compare(QLatin1StringView(literal), Qt::CaseInsensitive) == 0;
}

// The whole number the leading digits write, saturated at limit.
qint64 leadingDigits(QStringView text, qint64 limit)
{
    qint64 value = 0;
    for (QChar c : text) {
        if (!isDigit(c))
            break;
        value = value * 10 + (c.unicode() - u'0');
        // Tested after each digit, so value is below limit before the next multiplication and a
        // long run of digits cannot overflow.
        if (value >= limit)
            return limit;
    }
    return value;
}

QString cellOf(const QStringList& row, int cell) { return cell < row.size() ? row[cell] : QString(); }

bool isHexDigit(QChar c) { return isDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

// The bytes of hexText fields; empty when a field is not two hex digits.
std::optional<QByteArray> fieldBytes(const QStringList& fields)
{
    QByteArray bytes;
    for (const QString& field : fields) {
        // Checked first because fromHex skips invalid characters without an error, which would
        // shift the bytes after them.
        if (field.size() != 2 || !isHexDigit(field[0]) || !isHexDigit(field[1]))
            return std::nullopt;
        bytes.append(QByteArray::fromHex(field.toLatin1()));
    }
    return bytes;
}

}  // namespace

QString registerLabel(int row)
{
    static const char* const bands[RegisterBands] = {
        "160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m", "Gene"};
    if (row < 0 || row >= RegisterRows)
        return {};
    return QStringLiteral("%1/%2").arg(QLatin1StringView(bands[rowBand(row) - 1])).arg(rowRegister(row));
}

void fitRegisterTable(ListboxAccess& table)
{
    // From the bottom up, so the rows still to be removed keep their index.
    for (int r = table.rowCount() - 1; r >= RegisterRows; --r)
        table.removeRow(r);
    for (int r = table.rowCount(); r < RegisterRows; ++r) {
        const int before = table.rowCount();
        table.addRow(registerLabel(r));
        if (table.rowCount() == before)
            break;  // the box takes no more rows
    }
    for (int r = 0; r < table.rowCount(); ++r)
        table.setCell(r, CellVFO, registerLabel(r));
}

bool isEditMark(const QString& cell) { return same(cell, "X"); }

// A point counts only with a digit after it: "14.5 kHz" gives 14.5, "14." gives 14 and ".5" gives
// 0.5. Text starting with anything else, a minus sign included, gives 0.
double leadingValue(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    if (end < text.size() && text[end] == u'.') {
        qsizetype j = end + 1;
        while (j < text.size() && isDigit(text[j]))
            ++j;
        if (j > end + 1)
            end = j;
    }
    return end == 0 ? 0.0 : text.left(end).toString().toDouble();
}

qint32 leadingWhole(QStringView text)
{
    return qint32(leadingDigits(text, std::numeric_limits<qint32>::max()));
}

// The zero before the point is dropped, so 0.5 with three decimals becomes ".500", which
// leadingValue reads back.
QString formatFixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(QLatin1StringView("0.")))
        text.remove(0, 1);
    return text;
}

RegisterHalf registerHalfOf(const QStringList& row)
{
    // Filled by position with text throughout, so two cells swapped here would still compile.
    return {cellOf(row, CellQRG), cellOf(row, CellMode), cellOf(row, CellFilter), cellOf(row, CellRXSub),
        cellOf(row, CellTXSub), cellOf(row, CellDTCS), cellOf(row, CellCode), cellOf(row, CellDup)};
}

QByteArray BandStackRegister(int band, int reg, const QStringList& row)
{
    const QByteArray bandByte = Make1BCD(band);
    if (bandByte.isEmpty() || reg < 1 || reg > RegistersPerBand)
        return {};
    const QByteArray half = encodeMemoryHalf(registerHalfOf(row));
    // An empty result stands for a refusal; without this test the band and register bytes would go
    // back with no half behind them.
    if (half.isEmpty())
        return {};
    return bandByte + char(reg) + half;
}

std::optional<ValueFault> checkRegisterHalf(int row, const RegisterHalf& half)
{
    if (auto fault = checkMemoryHalf(half))
        return fault;
    return checkRegisterBand(row, half.qrg);
}

std::optional<ValueFault> checkRegisterRow(int row, const QStringList& cells)
{
    return checkRegisterHalf(row, registerHalfOf(cells));
}

// Needs just the first four fields, so GetVFO can still tell which register a damaged report
// answers.
std::optional<int> registerRowNamed(const QString& hexText)
{
    const QStringList fields = hexText.split(u' ');
    if (fields.size() < 4)
        return std::nullopt;
    // Both characters must be decimal digits: leadingWhole alone would read "1A" as 1 and name the
    // wrong band. The -1 fails the range test below.
    auto number = [](const QString& field) {
        return field.size() == 2 && isDigit(field[0]) && isDigit(field[1]) ? leadingWhole(field) : -1;
    };
    const int band = number(fields[2]);
    const int reg = number(fields[3]);
    if (band < 1 || band > RegisterBands || reg < 1 || reg > RegistersPerBand)
        return std::nullopt;
    return registerRow(band, reg);
}

std::optional<RegisterReport> decodeRegisterReport(const QString& hexText)
{
    const QStringList fields = hexText.split(u' ');
    // 1A 01 band register, then the 18 fields of the half, nothing after
    // them: a field more or less would shift what follows.
    constexpr int ReportFields = 4 + MemoryHalfSize;
    if (fields.size() != ReportFields)
        return std::nullopt;
    const std::optional<int> row = registerRowNamed(hexText);
    if (!row)
        return std::nullopt;
    const std::optional<QByteArray> half = fieldBytes(fields.mid(4, MemoryHalfSize));
    if (!half || !memoryHalfBytesValid(*half))
        return std::nullopt;
    RegisterReport report{*row, decodeMemoryHalf(*half, receiveDataModes())};
    // Reports are held to the same value check as writes; here the fault's text is dropped.
    if (checkRegisterHalf(report.row, report.half))
        return std::nullopt;
    return report;
}
