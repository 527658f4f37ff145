/*
 * Judges the row editor's two frequencies in turn, receive before split, so input that fails both
 * gets only the receive message.
 */
#include "pages/memory/RowEditorRules.h"

#include "pages/memory/MemoryRow.h"

QString useRefusal(const QString& qrg1, const QString& name, bool split, const QString& qrg2)
{
    if (wholeNumber(qrg1) <= 30 && !isBlankName(name))
        return QStringLiteral("Enter a valid Frequency!");
    if (split && wholeNumber(qrg2) < 30)
        return QStringLiteral("Enter a valid Splitfrequency!");
    return {};
}
