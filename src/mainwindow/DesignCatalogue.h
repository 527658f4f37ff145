#pragma once
// Every page's design table, and lookup of a design row by (name, index).
#include "mainwindow/ControlDesign.h"

#include <QList>
#include <span>

using DesignTable = std::span<const ControlDesign>;

// One function per table; each returns a static array.
DesignTable windowDesign();     // TabMain, the status row, TX, TimerListMem
DesignTable memoryPageDesign(); // design page 1
DesignTable filterPageDesign(); // design page 2
DesignTable agcPageDesign();    // design page 3
DesignTable cwRttyPageDesign(); // design page 4
DesignTable vfoPageDesign();    // design page 5
DesignTable audioPageDesign();  // design page 6
DesignTable setupPageDesign();  // design page 7

// The keyboard order of a row editor: its controls as the screen shows
// them, line by line and left to right, its buttons last. Read-only fields
// take no Tab stop and are not listed. CreateControls chains them.
using TabOrder = std::span<const char* const>;
TabOrder memoryEditorTabOrder();
TabOrder vfoEditorTabOrder();
// After the memory editor's Use, the Memory page's own controls below it as
// the screen shows them, top to bottom, then left to right.
TabOrder memoryButtonsTabOrder();

// All tables, window first, then pages 1 to 7.
QList<DesignTable> allDesigns();
// The design row of a control; nullptr when no table has it.
const ControlDesign* findDesign(QStringView name, int index = NoControlIndex);

// A label line: each word preceded by its number of blanks, so that the
// words stand under the controls they name. Kept for the program's life.
const char* spacedWords(std::initializer_list<std::pair<int, const char*>> words);
