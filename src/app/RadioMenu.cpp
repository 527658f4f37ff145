// The four commands of the TRCVR menu.
#include "app/RadioMenu.h"

#include "app/PageAction.h"
#include "mainwindow/TabPanel.h"
#include "mainwindow/WinMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

std::span<const RadioMenuPage> radioMenuPages()
{
    static const RadioMenuPage pages[] = {
        {1, "Reading Memories ...", "Writing Memories ...", "CheckWriteAll"},
        {2, "Reading Filters ...", "Writing Filters ...", nullptr},
        {3, "Reading AGC ...", "Writing AGC ...", nullptr},
        {4, "Reading CW/RTTY ...", "Writing CW/RTTY ...", nullptr},
        {5, "Reading Registers ...", "Writing Registers ...", "CheckWriteAll5"},
        {7, "Reading Audio ...", "Writing Audio ...", nullptr},
        {6, "Reading Setup ...", "Writing Setup ...", nullptr},
    };
    return pages;
}

int pageDigit(int tabValue)
{
    const auto pages = radioMenuPages();
    return tabValue >= 0 && tabValue < int(pages.size()) ? pages[tabValue].digit : 0;
}

namespace {

enum class Direction { Read, Write };

void pressCurrentPage(WinMain& window, Direction direction)
{
    if (window.refuseWhileBusy())
        return;
    const int value = window.control<TabPanel>(u"TabMain").value();
    const auto pages = radioMenuPages();
    if (value < 0 || value >= int(pages.size()))
        return;
    const RadioMenuPage& page = pages[value];
    // A press runs the page action at once and returns when it has finished.
    RadioCommand command(window);
    command.press(direction == Direction::Read ? page.readButton() : page.writeButton());
}

// One command over every page: it stops at the first page whose port fails,
// and says what went wrong once, at its end.
void runAllPages(WinMain& window, Direction direction)
{
    if (window.refuseWhileBusy())
        return;
    RadioCommand command(window);
    auto& bar = window.control<QLabel>(u"StaticBarText");
    bar.setVisible(true);
    for (const RadioMenuPage& page : radioMenuPages()) {
        if (command.failed() || window.quitting)
            break;
        const bool reading = direction == Direction::Read;
        bar.setText(QString::fromLatin1(reading ? page.readingText : page.writingText));
        bar.repaint();
        // Every memory channel and every register, whatever their marks.
        QCheckBox* writeAll = !reading && page.writeAllBox
            ? &window.control<QCheckBox>(QString::fromLatin1(page.writeAllBox))
            : nullptr;
        if (writeAll)
            writeAll->setChecked(true);
        command.press(reading ? page.readButton() : page.writeButton());
        if (writeAll)
            writeAll->setChecked(false);
    }
    bar.setVisible(false);
}

} // namespace

bool WinMain::TRCVRReadfromTRX_Action()
{
    pressCurrentPage(*this, Direction::Read);
    return false;
}

bool WinMain::TRCVRWritetoTRX_Action()
{
    pressCurrentPage(*this, Direction::Write);
    return false;
}

bool WinMain::TRCVRReadallfromTRX_Action()
{
    runAllPages(*this, Direction::Read);
    return false;
}

bool WinMain::TRCVRWritealltoTRX_Action()
{
    runAllPages(*this, Direction::Write);
    return false;
}
