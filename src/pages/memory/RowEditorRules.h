#pragma once
// The frequency test of the row editor's "Use".
#include <QString>

// The message that refuses the editor's frequencies, "" when they pass: the
// receive frequency must exceed 30 kHz in its whole part unless the name, as
// typed, is "Blank"; with split on, the split frequency must reach 30 kHz.
QString useRefusal(const QString& qrg1, const QString& name, bool split, const QString& qrg2);
