#include "pages/setmode_audio/SetModeItems.h"

#include "civ/Codecs.h"
#include "civ/SetModeItem.h"
#include "pages/setmode_audio/SetModeCodings.h"
#include "plist/ListboxAccess.h"

namespace {

using C = SetModeCoding;

// Popups as (last list index, Reset index); sliders as their range.
constexpr SetModeRow menu(qint32 item, qint32 last, qint32 reset)
{
    return {item, "PopMenu", item, C::IndexByte, 0, last, reset};
}
constexpr SetModeRow offset(qint32 item, qint32 resetThousandths)
{
    return {item, "EditMenue", item, item == 12 ? C::SignedOffset : C::Offset, 0, 9999, resetThousandths};
}

// clang-format off
constexpr SetModeRow kSetup[] = {
    {1, "SliderMenu", 1, C::Level, 0, 100, 50},   // "LCD Kontrast"
    {2, "SliderMenu", 2, C::Level, 0, 100, 50},   // "LCD Backlight"
    {3, "SliderMenu", 3, C::Level, 0, 100, 50},   // "Beep Level"
    menu(4, 1, 1),    // "Beep Level -Lmt": Off, On
    menu(5, 1, 0),    // "Cal. Marker"
    menu(6, 1, 1),    // "Beep"
    menu(7, 1, 1),    // "Band Edge Beep"
    menu(8, 2, 2),    // "RF/SQL Control": Auto, SQL, RF+SQL
    menu(9, 1, 1),    // "Meter Peak Hold"
    menu(10, 1, 0),   // "Comp Meter"
    menu(11, 1, 1),   // "Quick Split"
    offset(12, 0),    // "Splitt Offset", with PopSign: +, _
    menu(13, 1, 0),   // "Split Lock"
    offset(14, 100),  // "DUP Offset HF"
    offset(15, 500),  // "DUP Offset 50M"
    offset(16, 600),  // "DUP Offset 144M"
    menu(17, 1, 0),   // "One Touch Rptr": DUP-, DUP+
    menu(19, 1, 0),   // "Auto Tune"
    menu(20, 1, 0),   // "PTT Tune"
    menu(21, 1, 0),   // "9600bps"
    menu(22, 2, 2),   // "(ANT) Switch": Off, Manual, Auto
    menu(23, 1, 0),   // "Speech Language": English, Japanese
    menu(24, 1, 1),   // "Speech Speed": Low, High
    menu(25, 1, 1),   // "Speech S-Level"
    menu(26, 1, 0),   // "Memory Pad Ch": 5, 10
    menu(27, 2, 1),   // "Dial Auto TS": Off, Low, High
    menu(28, 1, 1),   // "Mic U/D Speed": Low, High
    menu(29, 1, 0),   // "Quick RIT Clear"
    menu(30, 1, 1),   // "BW Popup (PBT)"
    menu(31, 1, 1),   // "BW Popup (FIL)"
    menu(32, 1, 0),   // "SSB/CW Sync Tun"
    menu(33, 1, 0),   // "CW Normal Side": LSB, USB
    menu(34, 1, 0),   // "Keyer 1st Menu": Keyer Root, Keyer Send
    menu(35, 1, 0),   // "External Keypad": Off, Keyer Send
    menu(36, 1, 1),   // "CI-V Transceive"
    menu(37, 1, 0),   // "CI-V 731 Mode"
};

// The tone sliders: SSB 1-4, AM 5-8, FM 9-12, each TX bass, TX treble,
// RX bass, RX treble; item = index + 38. Named by group box and label.
constexpr const char* kToneLabels[] = {
    nullptr,
    "SSB TX Bass", "SSB TX Trebble", "SSB RX Bass", "SSB RX Trebble",
    "AM TX Bass", "AM TX Trebble", "AM RX Bass", "AM RX Trebble",
    "FM TX Bass", "FM TX Trebble", "FM RX Bass", "FM RX Trebble",
};
constexpr SetModeRow tone(int index)
{
    return {index + 38, "SliderAudio", index, C::Tone, -5, 5, 0, kToneLabels[index]};
}

constexpr SetModeRow kAudio[] = {
    {38, "SliderAudio", 0, C::Bcd, 0, 10, 0, "Compressor"},
    tone(1), tone(2), tone(3), tone(4),
    tone(5), tone(6), tone(7), tone(8),
    tone(9), tone(10), tone(11), tone(12),
    {77, "SliderAudio", 16, C::Level, 0, 100, 0, "TX Monitor"},
    {73, "SliderAudio", 13, C::Level, 0, 100, 0, "VOX Gain"},
    {74, "SliderAudio", 14, C::Level, 0, 100, 0, "Anti-VOX"},
    {75, "SliderAudio", 15, C::Bcd, 0, 20, 0, "VOX Delay"},
    {54, "SliderAudio", 17, C::Level, 0, 100, 0, "CW Sidetone"},
    {55, "PopLimiter", NoControlIndex, C::IndexByte, 0, 1, 0, "Limiter"},  // Off, On
};

constexpr AudioResetStep kAudioReset[] = {
    {"SliderAudio", 1, 0}, {"SliderAudio", 2, 0}, {"SliderAudio", 3, 0}, {"SliderAudio", 4, 0},
    {"SliderAudio", 5, 0}, {"SliderAudio", 6, 0}, {"SliderAudio", 7, 0}, {"SliderAudio", 8, 0},
    {"SliderAudio", 9, 0}, {"SliderAudio", 10, 0}, {"SliderAudio", 11, 0}, {"SliderAudio", 12, 0},
    {"SliderAudio", 0, 5},
    {"SliderAudio", 13, 50}, {"SliderAudio", 14, 50}, {"SliderAudio", 15, 2},
    {"SliderAudio", 16, 50}, {"SliderAudio", 17, 50},
    {"PopLimiter", NoControlIndex, 1},
};
// clang-format on

const SetModeRow* find(std::span<const SetModeRow> table, qint32 item)
{
    for (const SetModeRow& row : table)
        if (row.item == item)
            return &row;
    return nullptr;
}

// The control value carried by a row's value fields, if the control can
// hold it.
std::optional<SetModeUpdate> decodeValue(const SetModeRow& row, const QStringList& v)
{
    SetModeUpdate u;
    u.row = &row;
    std::optional<qint32> value;
    switch (row.coding) {
    case C::Level:
        // A level beyond 255 would still read as 100 %.
        if (const auto level = readBcdFields(v[0], v[1]); level && *level <= 255)
            value = LevelToPercent(*level);
        break;
    case C::IndexByte:
    case C::Bcd:
        value = readBcdField(v[0]);
        break;
    case C::Tone:
        if (const auto b = readBcdField(v[0]))
            value = *b - 5;
        break;
    case C::Offset:
    case C::SignedOffset: {
        const auto text = offsetText(v[0], v[1], v[2]);
        if (!text)
            return std::nullopt;
        u.text = *text;
        if (row.coding == C::Offset)
            return u;
        value = readBcdField(v[3]);
        if (!value || *value > 1)  // "+" or "_"
            return std::nullopt;
        u.value = *value;
        return u;
    }
    }
    if (!value || *value < row.minimum || *value > row.maximum)
        return std::nullopt;
    u.value = *value;
    return u;
}

}  // namespace

std::span<const SetModeRow> SetupItemTable() { return kSetup; }
std::span<const SetModeRow> AudioItemTable() { return kAudio; }
std::span<const AudioResetStep> AudioResetSteps() { return kAudioReset; }

QString itemName(const SetModeRow& row)
{
    if (row.label)
        return QString::fromLatin1(row.label);
    return QStringLiteral("%1").arg(row.item, 2, 10, QLatin1Char('0'));
}

const SetModeRow* setupItem(qint32 item) { return find(kSetup, item); }
const SetModeRow* audioItem(qint32 item) { return find(kAudio, item); }

qint32 valueFieldCount(SetModeCoding coding)
{
    switch (coding) {
    case C::Level: return 2;
    case C::IndexByte:
    case C::Bcd:
    case C::Tone: return 1;
    case C::Offset: return 3;
    case C::SignedOffset: return 4;
    }
    return 0;
}

QByteArray valueBytes(const SetModeRow& row, qint32 value)
{
    if (value < row.minimum || value > row.maximum)
        return {};
    switch (row.coding) {
    case C::Level: return Make2BCD(PercentToLevel(value));
    case C::IndexByte: return QByteArray(1, static_cast<char>(value));
    case C::Bcd: return Make1BCD(value);
    case C::Tone: return Make1BCD(value + 5);
    case C::Offset:
    case C::SignedOffset: break;  // built from the field's text
    }
    return {};
}

namespace {

// A reply for an item of `table`: exactly its coding's value fields (one
// for a popup, two for a level, three for an offset, four for item 12).
std::optional<SetModeUpdate> decodeItem(std::span<const SetModeRow> table, QStringView hexText)
{
    const auto frame = readSetModeFrame(hexText);
    if (!frame)
        return std::nullopt;
    const SetModeRow* row = find(table, frame->item);
    if (!row || frame->values.size() != valueFieldCount(row->coding))
        return std::nullopt;
    return decodeValue(*row, frame->values);
}

const SetModeRow* itemNamed(std::span<const SetModeRow> table, QStringView hexText)
{
    const auto frame = readSetModeFrame(hexText);
    return frame ? find(table, frame->item) : nullptr;
}

}  // namespace

std::optional<SetModeUpdate> decodeSetup(QStringView hexText) { return decodeItem(kSetup, hexText); }
std::optional<SetModeUpdate> decodeAudio(QStringView hexText) { return decodeItem(kAudio, hexText); }
const SetModeRow* setupItemNamed(QStringView hexText) { return itemNamed(kSetup, hexText); }
const SetModeRow* audioItemNamed(QStringView hexText) { return itemNamed(kAudio, hexText); }
