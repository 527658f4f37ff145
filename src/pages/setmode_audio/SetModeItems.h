#pragma once
// The set-mode items of the Setup page (1-17, 19-37) and the Audio page
// (38-50, 54, 55, 73-75, 77): which control holds each item, how its value
// travels, and the decoding of the radio's replies.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

enum class SetModeCoding {
    Level,         // slider percentage as a two-byte BCD level (PercentToLevel)
    IndexByte,     // popup list index as one byte
    Bcd,           // slider value as one BCD byte
    Tone,          // slider value -5..5 as the BCD byte of value + 5
    Offset,        // edit field text as OffsetField
    SignedOffset,  // OffsetField, then the list index of PopSign as one byte
};

struct SetModeRow {
    qint32 item;
    const char* control;  // control array holding the item
    int index;            // its element
    SetModeCoding coding;
    qint32 minimum;       // the control's values: slider range, or list
    qint32 maximum;       // indexes 0 .. entries - 1 of a popup
    qint32 reset;         // the Setup page's Reset: value, list index, or
                          // thousandths of a MHz for an offset
    const char* label = nullptr;  // an Audio item's name on its page
};

// Item 12's sign.
inline constexpr const char* SetupSignControl = "PopSign";

// Item order, one row per item; there is no item 18.
std::span<const SetModeRow> SetupItemTable();
// The order in which the Audio page requests and sends its items.
std::span<const SetModeRow> AudioItemTable();
// The row of an item, nullptr when the page does not hold it.
const SetModeRow* setupItem(qint32 item);
const SetModeRow* audioItem(qint32 item);

// How the pages' messages name an item: a Setup item by its number in two
// digits ("02"), an Audio item as its page labels it ("SSB TX Bass").
QString itemName(const SetModeRow& row);

// How many value fields follow the item in a set frame and in a reply.
qint32 valueFieldCount(SetModeCoding coding);

// The value bytes of a slider or popup row for its control's value. Empty
// when the value lies outside the control's values (a popup without a
// selection): there is nothing to send then.
QByteArray valueBytes(const SetModeRow& row, qint32 value);

// What a received frame sets: a slider's value, a popup's list index, or an
// offset field's text (with the sign's list index for item 12).
struct SetModeUpdate {
    const SetModeRow* row = nullptr;
    qint32 value = 0;  // slider value or list index; item 12: the sign
    QString text;      // offset text
};

// A Setup reply: an item of the page and exactly its value fields (one
// byte for a popup, two for a level, three for an offset, four for item
// 12's offset and sign). Empty for anything else, and for a value the
// control cannot hold.
std::optional<SetModeUpdate> decodeSetup(QStringView hexText);
// An Audio reply: exactly four fields for a one-byte item, exactly
// five for a level. Empty for anything else, and for a value outside the
// control's range.
std::optional<SetModeUpdate> decodeAudio(QStringView hexText);
// The row of the page's item a reply names, whether it decodes or not;
// nullptr when the item number is damaged or the page does not hold it.
const SetModeRow* setupItemNamed(QStringView hexText);
const SetModeRow* audioItemNamed(QStringView hexText);

// The Audio page's Reset, in the order it sets the controls.
struct AudioResetStep {
    const char* control;
    int index;
    qint32 value;  // slider value or list index
};
std::span<const AudioResetStep> AudioResetSteps();
