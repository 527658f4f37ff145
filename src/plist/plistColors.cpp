// Colours as six hex digits, and windows' titles and bounds.
#include "plist/ControlAccess.h"
#include "plist/plistDict.h"

namespace {

const QString kString = QStringLiteral("string");
const QString kWindowName = QStringLiteral("windowName");
const QString kWindowPos = QStringLiteral("WindowPos");

// Returns -1 for a character that is no hex digit, so hexPair can tell it from a real 0.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Two hex digits at `at`; 0 when the pair is cut short or not hex.
quint8 hexPair(QStringView text, qsizetype at)
{
    if (at < 0 || at + 2 > text.size())
        return 0;
    const int high = hexDigit(text[at]);
    const int low = hexDigit(text[at + 1]);
    if (high < 0 || low < 0)
        return 0;
    // "fF" gives 15 * 16 + 15 = 255, the largest pair, so the result fits the byte.
    return static_cast<quint8>(high * 16 + low);
}

// The dict entry `key` of `node`; nullptr when the key holds a value.
plistDict* dictEntry(plistDict& node, const QString& key)
{
    // A key that holds a value makes child() return a detached node, whose parent is null, so the
    // parent test tells the two apart. A missing key is created as an empty dict here.
    plistDict& found = node.child(key);
    return found.parent == &node ? &found : nullptr;
}

void storeBounds(plistDict& pos, const WindowAccess& window)
{
    pos.SetInteger(QStringLiteral("left"), window.left());
    pos.SetInteger(QStringLiteral("top"), window.top());
    pos.SetInteger(QStringLiteral("width"), window.width());
    pos.SetInteger(QStringLiteral("height"), window.height());
}

}  // namespace

// --- Colours ---------------------------------------------------------------

QString plistDict::ColorText(const RGBColor& color)
{
    // Padding each channel to two digits keeps the pairs at fixed places: red 255, green 128, blue
    // 0 give "FF8000".
    return QStringLiteral("%1%2%3")
        .arg(color.red, 2, 16, QLatin1Char('0'))
        .arg(color.green, 2, 16, QLatin1Char('0'))
        .arg(color.blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

RGBColor plistDict::ColorFromText(QStringView text)
{
    // Blue is the last pair, so a longer text still ends in its blue; a
    // shorter one reads its missing pairs as 0.
    const qsizetype blueAt = text.size() > 6 ? text.size() - 2 : 4;
    // "11223344" has eight characters, so blue is read at 6 and is 0x44; "FF80" has no pair at 4,
    // so its blue is 0.
    return RGBColor{hexPair(text, 0), hexPair(text, 2), hexPair(text, blueAt)};
}

void plistDict::SetColor(const QString& key, const RGBColor& color)
{
    SetString(key, ColorText(color));
}

// Reading a missing key also stores the default, so the type check below then looks at an entry
// that exists. An entry of another type records an error and gives RGBColor{}, not the default
// passed in.
RGBColor plistDict::GetColor(const QString& key, const RGBColor& defaultColor)
{
    if (!Exists(key))
        SetColor(key, defaultColor);
    const QString type = GetType(key);
    if (type.compare(kString, Qt::CaseInsensitive) != 0) {
        SetError(true, QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") + type);
        return RGBColor{};
    }
    return ColorFromText(GetValue(key));
}

RGBColor plistDict::GetColor(const QString& key) { return GetColor(key, RGBColor{}); }

void plistDict::AppendColor(const RGBColor& color) { AppendString(ColorText(color)); }

// --- Windows ---------------------------------------------------------------

void plistDict::SetWindow(const QString& key, const WindowAccess& window)
{
    if (!Exists(key))
        AddChild(key);
    plistDict* record = dictEntry(*this, key);
    if (!record)
        return;
    // AddChild resets the search mark only on a new entry; an overwritten record needs it reset
    // here.
    setSearched(key, false);
    record->SetString(kWindowName, window.title());
    if (!record->Exists(kWindowPos))
        record->AddChild(kWindowPos);
    // If WindowPos holds a plain value, the title is still stored but the bounds are not.
    if (plistDict* pos = dictEntry(*record, kWindowPos))
        storeBounds(*pos, window);
}

void plistDict::GetWindow(const QString& key, WindowAccess& window)
{
    if (!Exists(key))
        SetWindow(key, window);
    // A value where the record should be leaves the window as it is.
    plistDict* record = dictEntry(*this, key);
    if (!record)
        return;
    // The title is set before WindowPos is looked at, so it changes even when the bounds cannot be
    // read.
    window.setTitle(record->GetString(kWindowName));
    plistDict* pos = dictEntry(*record, kWindowPos);
    if (!pos)
        return;
    window.setLeft(pos->GetInteger(QStringLiteral("left")));
    window.setTop(pos->GetInteger(QStringLiteral("top")));
    window.setWidth(pos->GetInteger(QStringLiteral("width")));
    window.setHeight(pos->GetInteger(QStringLiteral("height")));
}

void plistDict::AppendWindow(const WindowAccess& window)
{
    if (!CheckArray())
        return;
    AppendDict();
    // The element just appended is the last one, so its key is count() - 1: "3" when three were
    // there before.
    plistDict& record = child(QString::number(count() - 1));
    record.SetString(kWindowName, window.title());
    record.AddChild(kWindowPos);
    storeBounds(record.child(kWindowPos), window);
}
