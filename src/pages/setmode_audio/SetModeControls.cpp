/*
 * Ties the rows of the item tables to the live controls of the main window. On a write the pages
 * ask rowKnown, then checkRowValue, and only then rowValueBytes, which reads the control afresh. A
 * decoded reply goes to takeAnswer, which consults w.known before applyUpdate fills the control
 * and heardRow marks it; the Setup page's Reset uses applyUpdate and learnRow instead. Item 12
 * spans two controls, its edit field and the sign popup, so most steps treat it apart.
 */
#include "pages/setmode_audio/SetModeControls.h"

#include "mainwindow/EditField.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/SliderValue.h"
#include "mainwindow/WinMain.h"
#include "pages/setmode_audio/SetModeCodings.h"

#include <QProgressBar>
#include <QSlider>

namespace {

bool isPopup(const SetModeRow& row) { return row.coding == SetModeCoding::IndexByte; }
bool isOffset(const SetModeRow& row)
{
    return row.coding == SetModeCoding::Offset || row.coding == SetModeCoding::SignedOffset;
}
bool hasSign(const SetModeRow& row) { return row.coding == SetModeCoding::SignedOffset; }

// Overloads the offsetText of SetModeCodings.h, which builds a text from received fields; this one
// returns the edit field's text, not yet normalised.
QString offsetText(const WinMain& w, const SetModeRow& row)
{
    return w.control<EditField>(QString::fromLatin1(row.control), row.index).text();
}

const ValueKey& signKey()
{
    static const ValueKey key{QString::fromLatin1(SetupSignControl)};
    return key;
}

int signIndex(const WinMain& w) { return w.control<PopupMenu>(QString::fromLatin1(SetupSignControl)).listIndex(); }

const ValueFault NoSelection{QString(), QString(), QStringLiteral("has no selection")};

}  // namespace

// Not for offset rows: they would fall through to the slider lookup under an edit field's name, so
// the callers here rule them out first.
qint32 rowValue(const WinMain& w, const SetModeRow& row)
{
    const QString name = QString::fromLatin1(row.control);
    if (isPopup(row))
        return w.control<PopupMenu>(name, row.index).listIndex();
    return w.control<QSlider>(name, row.index).value();
}

QByteArray rowValueBytes(const WinMain& w, const SetModeRow& row)
{
    if (!isOffset(row))
        return valueBytes(row, rowValue(w, row));
    if (row.coding == SetModeCoding::Offset)
        return OffsetField(offsetText(w, row));
    // A minus in the text overrides the popup: "-0,6" gives 00 60 00 and sign byte 01 even with
    // "+" selected.
    return signedOffsetField(offsetText(w, row), signIndex(w));
}

std::optional<ValueFault> checkRowValue(const WinMain& w, const SetModeRow& row)
{
    if (isPopup(row)) {
        const qint32 index = rowValue(w, row);
        // The same bounds as in valueBytes, so a popup refused here is one that would have given
        // no bytes.
        if (index < row.minimum || index > row.maximum)
            return NoSelection;
        return std::nullopt;
    }
    if (!isOffset(row))
        return std::nullopt;  // a slider always holds a value of its item
    const QString text = offsetText(w, row);
    if (auto fault = checkOffset(text, hasSign(row)))
        return fault;
    // A minus in the text is the sign; without one the popup gives it.
    const int sign = signIndex(w);
    // The normalised text decides, as in signedOffsetField: "-0.0001" rounds to "0.000", shows no
    // minus and so needs a popup selection.
    if (hasSign(row) && !normalizedOffset(text).startsWith(u'-') && (sign < 0 || sign > 1))
        return ValueFault{QStringLiteral("sign"), QString(), NoSelection.why};
    return std::nullopt;
}

void applyUpdate(WinMain& w, const SetModeUpdate& update)
{
    const SetModeRow& row = *update.row;
    const QString name = QString::fromLatin1(row.control);
    if (isOffset(row)) {
        // The sign first, then the text.
        if (row.coding == SetModeCoding::SignedOffset)
            w.control<PopupMenu>(QString::fromLatin1(SetupSignControl)).setListIndex(update.value);
        w.control<EditField>(name, row.index).setText(update.text);
    } else if (isPopup(row)) {
        w.control<PopupMenu>(name, row.index).setListIndex(update.value);
    } else {
        setSliderValue(w.control<QSlider>(name, row.index), update.value);
    }
}

ValueKey rowKey(const SetModeRow& row) { return {QString::fromLatin1(row.control), row.index}; }

bool rowKnown(const WinMain& w, const SetModeRow& row)
{
    if (!w.known.known(rowKey(row)))
        return false;
    // The sign comes from a minus in the known text, else from the popup,
    // which must then be known too.
    return !hasSign(row) || normalizedOffset(offsetText(w, row)).startsWith(u'-') || w.known.known(signKey());
}

// The sign is marked with the text because applyUpdate set both; rowKnown needs it once the text
// has no minus.
void learnRow(WinMain& w, const SetModeRow& row)
{
    w.known.learn(rowKey(row));
    if (hasSign(row))
        w.known.learn(signKey());
}

void heardRow(WinMain& w, const SetModeRow& row)
{
    w.known.heard(rowKey(row));
    if (hasSign(row))
        w.known.heard(signKey());
}

void takeAnswer(WinMain& w, const SetModeUpdate& update, const QString& reply)
{
    const SetModeRow& row = *update.row;
    // The control as it is now, should a different answer follow.
    SetModeUpdate now{&row, 0, {}};
    if (isOffset(row)) {
        now.text = offsetText(w, row);
        now.value = hasSign(row) ? signIndex(w) : 0;
    } else {
        now.value = rowValue(w, row);
    }
    // Item 12's sign is part of its value: a second, different answer puts
    // back what was known of both.
    const QList<ValueKey> alsoIn = hasSign(row) ? QList<ValueKey>{signKey()} : QList<ValueKey>{};
    // The closure holds its own copy of now, so it does not depend on this call's locals; the row
    // pointer inside stays valid because the decoders point into static tables.
    if (w.known.answer(rowKey(row), reply.toLatin1(), [&w, now] { applyUpdate(w, now); }, alsoIn)
        != KnownValues::Answer::Take)
        return;
    applyUpdate(w, update);
    heardRow(w, row);
}

// Without a named row there is no key to report the reply under.
void refuseAnswer(WinMain& w, const SetModeRow* named, const QString& reply)
{
    if (named)
        w.known.refused(rowKey(*named), reply.toLatin1());
}
