#pragma once
// Value codings of the set-mode items (command 1A 05) of the Setup and Audio
// pages: slider levels, the offset fields of the Setup page, and the texts
// shown under the sliders. The value fields of a received frame are read
// with civ/SetModeItem.h.
#include "civ/UnsentFrames.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// A slider percentage 0-100 as a radio level 0-255: the smallest whole number
// not below p * 255 / 100 (50 -> 128, 1 -> 3).
qint32 PercentToLevel(qint32 percent);
// A radio level back to a percentage, the fraction dropped (128 -> 50,
// 2 -> 0). LevelToPercent(PercentToLevel(p)) == p for every p from 0 to 100.
qint32 LevelToPercent(qint32 level);

// The offset fields (MHz with three decimals) in their one written form: the
// first "," read as ".", the leading number of the text rounded to three
// decimals ("0.6" -> "0.600", "1,5" -> "1.500", "" and letters -> "0.000").
QString normalizedOffset(const QString& text);

// The three offset bytes of a field's text: the offset in 100 Hz units as six
// BCD digits, least significant pair first, the 100 Hz digit always 0
// ("0.600" -> 00 60 00, "1.234" -> 40 23 01). The text is read as its
// normalised form shows it, so "0.6" goes out as 0.600 MHz too. The third
// byte is the MHz digit, so a negative offset and one of 10 MHz or more are
// refused like a BCD overflow (empty).
[[nodiscard]] QByteArray OffsetField(const QString& text);
// Item 12's offset and sign byte: the offset of the text without its minus,
// then 1 ("_") for a text that shows one, else the sign popup's index.
[[nodiscard]] QByteArray signedOffsetField(const QString& text, int signIndex);
// Whether the radio takes a field's text: an offset of 0.000-9.999 MHz as
// its normalised form shows it ("" is 0.000), negative only where the item
// has a sign. A text that is not a number as a whole ("abc", "1abc") is
// refused too.
std::optional<ValueFault> checkOffset(const QString& text, bool hasSign);

// The text of three received offset fields (least significant first), or
// empty when they are no BCD bytes or the offset lies beyond 9.999 MHz,
// which the fields of the page cannot show ("40", "23", "01" -> "1.234").
std::optional<QString> offsetText(QStringView low, QStringView mid, QStringView high);
// A number of thousandths of a MHz in the written form (600 -> "0.600").
QString offsetFromThousandths(qint32 thousandths);

// The text under SliderAudio `index` for `value`; empty for an index that
// has no caption.
std::optional<QString> audioCaption(int index, int value);
// The text under a SliderMenu slider.
QString menuCaption(int value);
