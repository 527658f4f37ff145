#pragma once
// The TRCVR menu's commands press page buttons; they never talk to the radio
// themselves. The pages in tab order, with their page digit (the last two
// tabs have their digits swapped), the progress texts of the all-pages
// commands and the "Write All" box that "Write all to TRX" ticks around a
// page's write.
#include <QString>

#include <span>

struct RadioMenuPage {
    int digit;               // PushRead<digit>, PushWrite<digit>
    const char* readingText; // shown in StaticBarText during "Read all from TRX"
    const char* writingText; // ... during "Write all to TRX"
    const char* writeAllBox; // ticked for the page's write-all step; nullptr: none

    QString readButton() const { return QStringLiteral("PushRead%1").arg(digit); }
    QString writeButton() const { return QStringLiteral("PushWrite%1").arg(digit); }
};

// Indexed by the value of TabMain; also the order of the all-pages commands.
std::span<const RadioMenuPage> radioMenuPages();

// The page digit of a TabMain value; 0 for a value outside the pages.
int pageDigit(int tabValue);
