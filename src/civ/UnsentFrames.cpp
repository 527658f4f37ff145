/*
 * Collects faults and notes separately, so the message puts the faults first whatever order they
 * arrived in.
 */
#include "civ/UnsentFrames.h"

void UnsentFrames::add(const QString& where, const ValueFault& fault)
{
    entries_.append({fault.name.isEmpty() ? where : where + u' ' + fault.name, fault.value, fault.why});
}

void UnsentFrames::note(const QString& line) { notes_.append(line); }

QString UnsentFrames::message() const
{
    if (empty())
        return QString();
    QString text = QStringLiteral("Not sent to the TRX:");
    // One arg call fills the three places in a single pass, so a "%2" inside a value stays as
    // text.
    for (const Entry& e : entries_)
        text += QStringLiteral("\n%1: \"%2\" %3").arg(e.what, e.value, e.why);
    for (const QString& line : notes_)
        text += u'\n' + line;
    return text;
}
