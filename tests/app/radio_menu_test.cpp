// The TRCVR menu: which page buttons its commands press, in which order,
// with which progress text, and the two "Write All" boxes around the write.
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "RadioWindow.h"
#include "app/MenuBar1.h"
#include "app/PageAction.h"
#include "app/RadioMenu.h"
#include "civ/PortOpening.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/TabPanel.h"
#include "mainwindow/WinMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One press of a page button and what the window showed at that moment.
struct Press {
    QString button;
    QString barText;
    bool barVisible;
    bool writeAll;  // CheckWriteAll
    bool writeAll5; // CheckWriteAll5
};

class RadioMenu : public RadioWindow {
protected:
    RadioMenu()
    {
        for (const char* kind : {"PushRead", "PushWrite"})
            for (int digit = 1; digit <= 7; ++digit) {
                const QString name = QString::fromLatin1(kind) + QString::number(digit);
                QObject::connect(&w().control<QPushButton>(name), &QPushButton::clicked, [this, name] {
                    presses.push_back({name, bar().text(), !bar().isHidden(), box("CheckWriteAll").isChecked(),
                        box("CheckWriteAll5").isChecked()});
                    if (onPress)
                        onPress();
                });
            }
        window->tacks = 1;
    }

    QLabel& bar() const { return window->control<QLabel>(u"StaticBarText"); }
    QLabel& status() const { return window->control<QLabel>(u"StaticStatus"); }
    QCheckBox& box(const char* name) const { return window->control<QCheckBox>(QString::fromLatin1(name)); }
    void showPage(int value) { window->control<TabPanel>(u"TabMain").setValue(value); }
    QStringList pressedButtons() const
    {
        QStringList names;
        for (const Press& p : presses)
            names << p.button;
        return names;
    }

    QList<Press> presses;
    std::function<void()> onPress;
};

TEST_F(RadioMenu, PageDigitsFollowTheTabsButAudioAndSetupSwap)
{
    const int digits[] = {1, 2, 3, 4, 5, 7, 6};
    for (int value = 0; value < 7; ++value)
        EXPECT_EQ(pageDigit(value), digits[value]) << value;
    EXPECT_EQ(pageDigit(-1), 0);
    EXPECT_EQ(pageDigit(7), 0);
}

TEST_F(RadioMenu, ReadAndWriteFromTrxPressTheButtonsOfThePageShown)
{
    const char* reads[] = {"PushRead1", "PushRead2", "PushRead3", "PushRead4", "PushRead5", "PushRead7", "PushRead6"};
    for (int value = 0; value < 7; ++value) {
        showPage(value);
        presses.clear();
        EXPECT_FALSE(window->TRCVRReadfromTRX_Action());
        EXPECT_EQ(pressedButtons(), QStringList{reads[value]}) << value;
        presses.clear();
        EXPECT_FALSE(window->TRCVRWritetoTRX_Action());
        EXPECT_EQ(pressedButtons(), QStringList{QString(reads[value]).replace("Read", "Write")}) << value;
    }
    // Neither touches the progress text.
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(bar().text(), "Untitled");
}

TEST_F(RadioMenu, ReadAllPressesEveryPageInTabOrderWithItsText)
{
    showPage(3); // the page shown does not matter
    EXPECT_FALSE(window->TRCVRReadallfromTRX_Action());
    const QStringList buttons{"PushRead1", "PushRead2", "PushRead3", "PushRead4", "PushRead5", "PushRead7",
        "PushRead6"};
    const QStringList texts{"Reading Memories ...", "Reading Filters ...", "Reading AGC ...",
        "Reading CW/RTTY ...", "Reading Registers ...", "Reading Audio ...", "Reading Setup ..."};
    ASSERT_EQ(pressedButtons(), buttons);
    for (int i = 0; i < presses.size(); ++i) {
        EXPECT_EQ(presses[i].barText, texts[i]) << i;
        EXPECT_TRUE(presses[i].barVisible) << i;
        EXPECT_FALSE(presses[i].writeAll || presses[i].writeAll5) << i;
    }
    EXPECT_TRUE(bar().isHidden());
}

TEST_F(RadioMenu, WriteAllTicksEachWriteAllBoxForItsOwnPageOnlyAndLeavesBothUnticked)
{
    EXPECT_FALSE(window->TRCVRWritealltoTRX_Action());
    const QStringList buttons{"PushWrite1", "PushWrite2", "PushWrite3", "PushWrite4", "PushWrite5", "PushWrite7",
        "PushWrite6"};
    const QStringList texts{"Writing Memories ...", "Writing Filters ...", "Writing AGC ...",
        "Writing CW/RTTY ...", "Writing Registers ...", "Writing Audio ...", "Writing Setup ..."};
    ASSERT_EQ(pressedButtons(), buttons);
    for (int i = 0; i < presses.size(); ++i) {
        EXPECT_EQ(presses[i].barText, texts[i]) << i;
        EXPECT_TRUE(presses[i].barVisible) << i;
        EXPECT_EQ(presses[i].writeAll, i == 0) << i;
        EXPECT_EQ(presses[i].writeAll5, i == 4) << i;
    }
    EXPECT_FALSE(box("CheckWriteAll").isChecked());
    EXPECT_FALSE(box("CheckWriteAll5").isChecked());
    EXPECT_TRUE(bar().isHidden());

    // Ticked by the user beforehand: unticked afterwards all the same.
    box("CheckWriteAll").setChecked(true);
    box("CheckWriteAll5").setChecked(true);
    window->TRCVRWritealltoTRX_Action();
    EXPECT_FALSE(box("CheckWriteAll").isChecked());
    EXPECT_FALSE(box("CheckWriteAll5").isChecked());
}

const QString NoAnswer = QStringLiteral(
    "No answer from the transceiver. Check that it is on, its CI-V address is 66h and its CI-V baud rate "
    "matches Preferences.");

// The port failing under a page stops the whole command at once: no further
// frame and no further page, one box saying why, the bars hidden and the
// status row saying the port failed.
TEST_F(RadioMenu, APortFailureStopsTheCommandWithOneBox)
{
    attachRadio();
    for (bool reading : {true, false}) {
        presses.clear();
        fakeUi.messages.clear();
        line->writesLeft = 40;  // fails inside the first page (the memory channels)
        // Marked rows the write sends: known, as if loaded.
        auto& memory = window->control<ListBox>(u"ListMem");
        for (int r = 0; r < memory.rowCount(); ++r)
            memory.setRowKnown(r, true);
        reading ? window->TRCVRReadallfromTRX_Action() : window->TRCVRWritealltoTRX_Action();
        EXPECT_EQ(presses.size(), 1) << reading;
        EXPECT_EQ(line->written.size(), 40) << reading;
        ASSERT_EQ(fakeUi.messages.size(), 1) << reading;
        EXPECT_EQ(fakeUi.messages[0], sendFailureMessage(204));
        EXPECT_TRUE(fakeUi.messages[0].contains("WriteError"));
        EXPECT_TRUE(bar().isHidden());
        EXPECT_TRUE(control<QProgressBar>("ProgressMem").isHidden());
        EXPECT_EQ(status().text(), "Can't open COM Port");
        EXPECT_FALSE(box("CheckWriteAll").isChecked());
        // The next command opens the port again.
        line->written.clear();
        line->writesLeft = -1;
    }
    presses.clear();
    fakeUi.messages.clear();
    window->TRCVRReadfromTRX_Action();
    EXPECT_EQ(presses.size(), 1);
    EXPECT_EQ(line->written.size(), 103);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_EQ(status().text(), "COM Port open");
}

// A port that will not open stops the command at its first page: the
// opening's box, once.
TEST_F(RadioMenu, APortThatWillNotOpenIsReportedOncePerCommand)
{
    line->openError = SerialPort::PortNotFound;
    const QString failure = openFailureMessage(SerialPort::PortNotFound);
    window->TRCVRReadallfromTRX_Action();
    EXPECT_EQ(fakeUi.messages, QStringList{failure});
    EXPECT_EQ(presses.size(), 1);
    window->TRCVRWritealltoTRX_Action();
    EXPECT_EQ(fakeUi.messages, (QStringList{failure, failure}));
    EXPECT_EQ(presses.size(), 2);
    EXPECT_FALSE(box("CheckWriteAll").isChecked());
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(status().text(), "Can't open COM Port");
}

// The line echoes but the radio says nothing: one message after the command,
// whether it ran one page or all of them; a radio that answers gets none.
TEST_F(RadioMenu, ARadioThatNeverAnswersIsToldOncePerCommand)
{
    attachRadio();
    loseEveryAnswer(sim);
    window->TRCVRReadallfromTRX_Action();
    EXPECT_EQ(presses.size(), 7);
    // Nothing else: the sweeps stopped at their openings, and a read sends
    // no values.
    EXPECT_EQ(fakeUi.messages, QStringList{NoAnswer});
    fakeUi.messages.clear();
    showPage(2);
    window->TRCVRReadfromTRX_Action();
    EXPECT_EQ(fakeUi.messages, QStringList{NoAnswer});
    fakeUi.messages.clear();
    w().PushRead4_Action();
    EXPECT_EQ(fakeUi.messages, QStringList{NoAnswer});

    fakeUi.messages.clear();
    keepAnswers(sim);
    window->TRCVRReadallfromTRX_Action();
    window->TRCVRReadfromTRX_Action();
    EXPECT_FALSE(fakeUi.messages.contains(NoAnswer)) << fakeUi.messages.join("|").toStdString();
}

// Right after start nothing is known: "Write all to TRX" changes nothing on
// the radio and names what each page left out, once, in one message.
TEST_F(RadioMenu, AFreshWriteAllSendsNothingAndNamesEveryPageOnce)
{
    attachRadio();
    window->TRCVRWritealltoTRX_Action();
    EXPECT_EQ(presses.size(), 7);
    EXPECT_TRUE(sim.heard.isEmpty()) << sim.heardHex().join('|').toStdString();
    ASSERT_EQ(fakeUi.messages.size(), 1) << fakeUi.messages.join('|').toStdString();
    EXPECT_EQ(fakeUi.messages[0], "Not sent to the TRX:\n"
                                  "Memory: 102 channels never read, loaded or edited\n"
                                  "Filter Witdth: 16 values never read, loaded or edited\n"
                                  "AGC Time: 12 values never read, loaded or edited\n"
                                  "CW/RTTY: 23 values never read, loaded or edited\n"
                                  "VFO Register: 36 registers never read, loaded or edited\n"
                                  "Audio: 19 items never read, loaded or edited\n"
                                  "Setup: 36 items never read, loaded or edited");
    EXPECT_EQ(fakeUi.beeps, 0) << "every page ends quietly when it has nothing known to send";
}

// While a command runs, every other command that talks to the radio or
// changes the pages is refused with a beep; the running one goes on as if
// nothing had been pressed.
TEST_F(RadioMenu, NothingElseStartsWhileACommandRuns)
{
    int tried = 0;
    int beepsBefore = 0;
    clock.onPump = [&] {
        if (line->written.size() != 50 || tried)
            return;
        ++tried;
        beepsBefore = fakeUi.beeps;
        // Every way in: the menu's items (their shortcuts run these), the
        // page buttons, Reset and the page defaults.
        for (const char* item : {"TRCVRReadfromTRX", "TRCVRReadallfromTRX", "TRCVRWritealltoTRX",
                                 "FileLoadfromFile", "FileLoadallDefault", "MemoryLoadmemoryfrom", "ApplePreferences"})
            window->menuBar1().item(item)->trigger();
        window->TRCVRReadfromTRX_Action();
        for (const char* button : {"PushRead1", "PushWrite1", "PushRead5", "PushDefault2", "PushLoad1", "PushSave4"})
            control<QPushButton>(button).click();
    };
    attachRadio();
    window->TRCVRReadfromTRX_Action();
    EXPECT_EQ(tried, 1);
    EXPECT_EQ(line->written.size(), 103) << "one read of 103 channels, nothing in between";
    EXPECT_EQ(fakeUi.beeps - beepsBefore, 14 + 1) << "a beep for each refusal, then the read's own";
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_EQ(window->radioCommand, nullptr);

    // Afterwards everything works again.
    presses.clear();
    control<QPushButton>("PushRead4").click();
    EXPECT_EQ(pressedButtons(), QStringList{"PushRead4"});
}

// How the end message lists the names of one group.
TEST(MissedNames, RunsOfThreeOrMoreNumbersAreOneRange)
{
    using L = PageAction::Listing;
    const struct {
        QStringList names;
        L listing;
        const char* listed;
    } cases[] = {
        {{"1", "2", "3"}, L::Runs, "1-3"},
        {{"7", "8"}, L::Runs, "7, 8"},
        {{"50"}, L::Runs, "50"},
        {{"3", "7", "19", "P2"}, L::Runs, "3, 7, 19, P2"},
        {{"1", "2", "3", "4", "6", "7", "9", "10", "11", "P1", "P2", "C"}, L::Runs, "1-4, 6, 7, 9-11, P1, P2, C"},
        {{"97", "98", "99", "P1", "P2", "C"}, L::Runs, "97-99, P1, P2, C"},
        // Only plain numbers make a run, and only rising by one.
        {{"01", "02", "03"}, L::Runs, "01, 02, 03"},
        {{"3", "2", "1"}, L::Runs, "3, 2, 1"},
        {{"1", "2", "P1", "3", "4", "5"}, L::Runs, "1, 2, P1, 3-5"},
        {{"1", "1", "2", "3"}, L::Runs, "1, 1-3"},
        {{}, L::Runs, ""},
        {{"1", "2", "3"}, L::OneByOne, "1, 2, 3"},
        {{"02", "03", "04"}, L::OneByOne, "02, 03, 04"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listedNames(c.names, c.listing), c.listed) << c.names.join(' ').toStdString();
}

TEST_F(RadioMenu, TheMenuItemsRunTheCommands)
{
    showPage(6);
    window->menuBar1().item("TRCVRReadfromTRX")->trigger();
    window->menuBar1().item("TRCVRWritetoTRX")->trigger();
    EXPECT_EQ(pressedButtons(), (QStringList{"PushRead6", "PushWrite6"}));
    presses.clear();
    window->menuBar1().item("TRCVRReadallfromTRX")->trigger();
    window->menuBar1().item("TRCVRWritealltoTRX")->trigger();
    EXPECT_EQ(presses.size(), 14);
}


} // namespace
