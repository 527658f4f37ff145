#pragma once
// How a table's columns share its width when the design's widths leave the
// last column too little room (a vertical scroll bar takes its share).
#include <QList>

// The widths of the given columns in a view `available` pixels wide, where
// the one column after them takes the rest and needs at least
// `lastMinimum`. What it lacks, the given columns give up in proportion to
// their widths, except those marked in `kept` (a missing mark: not kept);
// none goes below zero. Enough room: the given widths unchanged.
QList<int> fitColumnWidths(const QList<int>& given, const QList<bool>& kept, int available, int lastMinimum);
