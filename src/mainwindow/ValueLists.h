#pragma once
// The item lists that the mode, filter, tone, DTCS and duplex popups of the
// Memory and VFO Register pages share. Each is built once; an item's
// position is its index, and the tables' cells hold the item's text.
#include <QStringList>

const QStringList& ModeList();
const QStringList& FilterList();
const QStringList& ToneList();
const QStringList& DTCSPolarityList();
const QStringList& DTCSCodeList();
const QStringList& DuplexList();
