// Typed values and array appends of plistDict, and the number texts.
#include "plist/plistDict.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

const QString kString = QStringLiteral("string");
const QString kInteger = QStringLiteral("integer");
const QString kReal = QStringLiteral("real");
const QString kBoolean = QStringLiteral("boolean");
const QString kDate = QStringLiteral("date");
const QString kData = QStringLiteral("data");
const QString kDict = QStringLiteral("dict");
const QString kArray = QStringLiteral("array");
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// Type names are compared without regard to letter case, so "Dict" and "dict" are one type.
bool sameType(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Date fields are plain decimal integers.
std::optional<int> dateField(QStringView text)
{
    text = text.trimmed();
    // Nine digits at most keep the sum below within an int: 999999999 fits, while ten digits might
    // not.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int n = 0;
    for (QChar c : text) {
        if (!isDigit(c))
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

}  // namespace

// --- Number texts ----------------------------------------------------------

namespace plistText {

// Reads the number a text begins with and ignores what follows it: " 12.5abc" gives 12.5, "abc"
// gives 0. It never fails, so callers that must refuse other texts test them first, as indexText
// does.
double number(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const QStringView rest = text.mid(i);
    // Only the first three letters count, so "infinity" is taken as well as "inf".
    if (rest.startsWith(u"inf", Qt::CaseInsensitive))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (rest.startsWith(u"nan", Qt::CaseInsensitive))
        return std::numeric_limits<double>::quiet_NaN();

    // The number is copied out character by character because std::from_chars takes neither
    // leading blanks nor a leading "+", and reads char, not UTF-16.
    std::string digits;
    if (negative)
        digits += '-';
    qsizetype mantissa = 0;
    while (i < text.size() && isDigit(text[i])) {
        digits += char(text[i++].unicode());
        ++mantissa;
    }
    if (i < text.size() && text[i] == u'.') {
        digits += '.';
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            digits += char(text[i++].unicode());
            ++mantissa;
        }
    }
    // Digits on either side of the point are enough: ".5" and "5." are numbers, while "-" and "."
    // hold none and give 0.
    if (mantissa == 0)
        return 0.0;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            negativeExponent = text[j] == u'-';
            exponent += char(text[j++].unicode());
        }
        // The exponent is added only once a digit of it is seen, so "3e" and "3e+" still read as
        // 3.
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                exponent += char(text[j++].unicode());
            digits += exponent;
        }
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    Q_UNUSED(end);
    // On a range error from_chars leaves the value untouched, so the result is picked by the
    // exponent's sign: "1e-400" gives 0 and "-1e400" gives minus infinity.
    if (ec == std::errc::result_out_of_range) {
        if (negativeExponent)
            return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return ec == std::errc() ? value : 0.0;
}

// Cuts the fraction off towards zero and holds the result within qint32: -2.9 gives -2, 3e9 gives
// 2147483647. The limits must be tested before the cast, as casting a double out of range is
// undefined.
qint32 whole(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    if (t <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(t);
}

// Rounds to the nearest whole number, halves away from zero, where whole() cuts off: 2.5 becomes
// "3" and -2.5 becomes "-3".
QString integerText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("0");
    const double r = std::round(value);
    // As a double this literal is 2^63, one more than qint64 holds, so equality must be caught
    // here too and not reach the cast.
    if (r >= 9223372036854775807.0)
        return QString::number(std::numeric_limits<qint64>::max());
    if (r <= -9223372036854775808.0)
        return QString::number(std::numeric_limits<qint64>::min());
    return QString::number(static_cast<qint64>(r));
}

// Writes the fewest digits that read back as the same double, so 0.1 is stored as "0.1" and
// number() restores it exactly.
QString realText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Keys 0 to 4095 come from a table built on the first call; QString shares its data, so handing
// one out copies no text. Other numbers, negative ones too, are formatted on each call.
QString indexKey(qint32 i)
{
    static const std::vector<QString> shared = [] {
        std::vector<QString> keys(4096);
        for (size_t n = 0; n < keys.size(); ++n)
            keys[n] = QString::number(n);
        return keys;
    }();
    return i >= 0 && size_t(i) < shared.size() ? shared[size_t(i)] : QString::number(i);
}

// The whole text must be digits after an optional sign, unlike in number(): "007" gives 7, while
// "", "-" and "7a" give nothing. Too large an index is held at the qint32 limit and not refused.
std::optional<qint32> indexText(const QString& text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j)
        if (!isDigit(text[j]))
            return std::nullopt;
    return whole(number(text));
}

}  // namespace plistText

// --- Type tests ------------------------------------------------------------

qint32 plistDict::CheckType(const QString& key, const QString& type)
{
    SetError(false, QString());
    const QString stored = GetType(key);
    // An absent key answers 2, not an error, so that storeLeaf can create the entry; only 0, a
    // stored type that differs, stops a store.
    if (!Exists(key))
        return 2;
    if (sameType(stored, type))
        return 1;
    SetError(true, QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") + stored);
    return 0;
}

// Tells whether the entry can be read as a leaf. It sets an error for a dict or array but clears
// none on success.
bool plistDict::TypeOK(const QString& key)
{
    const QString stored = GetType(key);
    if (sameType(stored, kDict) || sameType(stored, kArray)) {
        SetError(true, QStringLiteral("Illegal Type: ") + key + QStringLiteral(" is a ") + stored);
        return false;
    }
    return true;
}

// --- Setters ---------------------------------------------------------------

void plistDict::storeLeaf(const QString& key, const QString& type, const QString& value)
{
    // An existing entry keeps its type: storing an integer under a key that holds a string changes
    // nothing and leaves the mismatch as the error. SetData goes round this test.
    if (CheckType(key, type) == 0)
        return;
    Entry& e = store(key, type);
    e.value = value;
    // The new text has not been reported by a search yet, so FindNext may hit this entry again.
    e.searched = false;
}

void plistDict::SetString(const QString& key, const QString& value)
{
    storeLeaf(key, kString, value);
}

// Takes a double so that whole numbers beyond qint32 can be stored: 3e9 is kept as "3000000000",
// though GetInteger reads it back as 2147483647.
void plistDict::SetInteger(const QString& key, double value)
{
    storeLeaf(key, kInteger, plistText::integerText(value));
}

void plistDict::SetBoolean(const QString& key, bool value)
{
    storeLeaf(key, kBoolean, value ? kTrue : kFalse);
}

void plistDict::SetDouble(const QString& key, double value)
{
    storeLeaf(key, kReal, plistText::realText(value));
}

void plistDict::SetReal(const QString& key, double value) { SetDouble(key, value); }

// An invalid date is stored as an empty text, since DateText returns one for it.
void plistDict::SetDate(const QString& key, const QDateTime& value)
{
    storeLeaf(key, kDate, DateText(value));
}

void plistDict::SetData(const QString& key, const QString& value)
{
    // No type test: the entry becomes "data" whatever it was, and a child
    // node it held goes with its old type.
    Entry& e = store(key, kData);
    e.value = value;
    e.searched = false;
}

// --- Getters ---------------------------------------------------------------

QString plistDict::GetValue(const QString& key, const QString& defaultValue)
{
    // Reading a missing key adds it to the document, as a string holding the default. The other
    // getters with a default do the same with their own type, so a read can change the tree.
    if (!Exists(key))
        SetString(key, defaultValue);
    SetError(false, QString());
    const qint32 pos = find(key);
    // An entry with a child node has no text of its own and is reported as a key that does not
    // exist.
    if (pos < 0 || entries_[pos].node) {
        SetError(true, QStringLiteral("Key ") + key + QStringLiteral(" does not exist"));
        return QString();
    }
    if (!TypeOK(key))
        return QString();
    return entries_[pos].value;
}

QString plistDict::GetString(const QString& key, const QString& defaultValue)
{
    return GetValue(key, defaultValue);
}

QString plistDict::GetData(const QString& key, const QString& defaultValue)
{
    return GetValue(key, defaultValue);
}

// Converts from the stored text whatever the leaf's type, dates excepted: a string "12.9" gives 12
// and a boolean's "true" gives 0.
qint32 plistDict::GetInteger(const QString& key, qint32 defaultValue)
{
    if (!Exists(key))
        SetInteger(key, defaultValue);
    if (!TypeOK(key))
        return 0;
    // A date has to be refused here, because number() would take its leading year for the value:
    // "2024-05-01T00:00:00Z" would read as 2024.
    if (sameType(GetType(key), kDate)) {
        SetError(true, QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a date"));
        return -1;
    }
    return plistText::whole(plistText::number(GetValue(key)));
}

double plistDict::GetDouble(const QString& key, double defaultValue)
{
    if (!Exists(key))
        SetDouble(key, defaultValue);
    if (!TypeOK(key))
        return 0.0;
    if (sameType(GetType(key), kDate)) {
        SetError(true, QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a date"));
        return -1.0;
    }
    return plistText::number(GetValue(key));
}

double plistDict::GetReal(const QString& key, double defaultValue)
{
    if (!Exists(key))
        SetReal(key, defaultValue);
    return GetDouble(key, defaultValue);
}

bool plistDict::GetBoolean(const QString& key, bool defaultValue)
{
    // The default is stored before find() runs, so the position looked up already counts the new
    // entry.
    if (!Exists(key))
        SetBoolean(key, defaultValue);
    const qint32 pos = find(key);
    const QString stored = GetType(key);
    // No conversion is made, unlike in GetInteger: a string "true" is a type mismatch and gives
    // false.
    if (pos < 0 || !sameType(stored, kBoolean)) {
        SetError(true, QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") + stored);
        return false;
    }
    return entries_[pos].value.compare(kTrue, Qt::CaseInsensitive) == 0;
}

QDateTime plistDict::GetDate(const QString& key)
{
    // For a missing key the current time is not only returned but also stored in the document.
    return GetDate(key, QDateTime::currentDateTime());
}

QDateTime plistDict::GetDate(const QString& key, const QDateTime& defaultValue)
{
    if (!Exists(key))
        SetDate(key, defaultValue);
    if (!TypeOK(key))
        return QDateTime();
    const QString text = GetValue(key);

    QStringView datePart = text;
    QStringView timePart;
    if (const qsizetype t = text.indexOf(u'T', 0, Qt::CaseInsensitive); t >= 0) {
        datePart = QStringView(text).left(t);
        timePart = QStringView(text).mid(t + 1);
        // The "Z" is dropped only so that the seconds parse; with or without it the time is taken
        // as UTC.
        if (timePart.endsWith(u'Z', Qt::CaseInsensitive))
            timePart.chop(1);
    }
    const auto fields = datePart.split(u'-');
    // A field the text lacks becomes an empty view, which dateField refuses but number() reads as
    // 0. So "2024-05" is no date, while "2024-05-01T10" is ten o'clock.
    const auto field = [](const auto& list, qsizetype n) {
        return n < list.size() ? list[n] : QStringView();
    };
    const auto year = dateField(field(fields, 0));
    const auto month = dateField(field(fields, 1));
    const auto day = dateField(field(fields, 2));
    QDateTime result;
    if (year && month && day) {
        const QDate date(*year, *month, *day);
        // Refuses days the calendar lacks, such as 30 February; only the time fields may roll
        // over.
        if (date.isValid())
            result = QDateTime(date, QTime(0, 0), Qt::UTC);
    }
    if (result.isValid() && !timePart.isEmpty()) {
        // Hour, minute and second as numbers; values beyond their range roll
        // over into the next field as a calendar does.
        const auto times = timePart.split(u':');
        // The hours are held in 64 bits because a value near the qint32 limit times 3600 would
        // overflow 32. "2024-01-31T25:00:00Z" adds 90000 seconds and gives 01:00 on 1 February.
        const qint64 h = plistText::whole(plistText::number(field(times, 0)));
        const qint64 m = plistText::whole(plistText::number(field(times, 1)));
        const qint64 s = plistText::whole(plistText::number(field(times, 2)));
        result = result.addSecs(h * 3600 + m * 60 + s);
    }
    if (!result.isValid()) {
        SetError(true, QStringLiteral("Could not create date object from ") + key
                           + QStringLiteral("(") + text + QStringLiteral(")"));
        return QDateTime();
    }
    return result;
}

QString plistDict::MakeTwo(qint32 n)
{
    return n > 9 ? QString::number(n) : QStringLiteral("0") + QString::number(n);
}

// Gives the form GetDate reads back, such as "2024-03-05T07:08:09Z"; fractions of a second are
// dropped.
QString plistDict::DateText(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    return QString::number(d.year()) + u'-' + MakeTwo(d.month()) + u'-' + MakeTwo(d.day()) + u'T'
         + MakeTwo(t.hour()) + u':' + MakeTwo(t.minute()) + u':' + MakeTwo(t.second()) + u'Z';
}

// --- Appends ---------------------------------------------------------------

void plistDict::appendLeaf(const QString& type, const QString& value)
{
    if (!CheckArray())
        return;
    // An array's keys are its positions, so the count is the next free one: with three entries the
    // new key is "3". indexOf is left pointing at the new entry.
    indexOf = count();
    Entry& e = store(plistText::indexKey(indexOf), type);
    e.value = value;
}

void plistDict::appendContainer(bool array)
{
    if (!CheckArray())
        return;
    indexOf = count();
    const QString key = plistText::indexKey(indexOf);
    // The entry has to be stored first, as attachChild is given that entry to hang the new node
    // on.
    attachChild(store(key, array ? kArray : kDict), key, array);
}

// None of these appends tests an entry's type as the setters do, since each one makes a new entry;
// CheckArray alone decides whether it happens.
void plistDict::AppendString(const QString& value) { appendLeaf(kString, value); }
void plistDict::AppendInteger(qint32 value) { appendLeaf(kInteger, QString::number(value)); }
void plistDict::AppendBoolean(bool value) { appendLeaf(kBoolean, value ? kTrue : kFalse); }
void plistDict::AppendDouble(double value) { appendLeaf(kReal, plistText::realText(value)); }
void plistDict::AppendData(const QString& value) { appendLeaf(kData, value); }
void plistDict::AppendDate(const QDateTime& value) { appendLeaf(kDate, DateText(value)); }
void plistDict::AppendDict() { appendContainer(false); }
void plistDict::AppendArray() { appendContainer(true); }
