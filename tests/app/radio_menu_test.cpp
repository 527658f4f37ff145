// The TRCVR menu: which page buttons its commands press, in which order,
// with which progress text, and the two "Write All" boxes around the write.
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "app/MenuBar1.h"
#include "app/RadioMenu.h"
#include "civ/PortOpening.h"
#include "mainwindow/ControlFactory.h"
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

class RadioMenu : public ::testing::Test {
protected:
    RadioMenu()
    {
        setSerialPortMaker([](QObject* parent) { return new FakeSerialPort(parent); });
        window = std::make_unique<WinMain>();
        setSerialPortMaker({});
        for (const char* kind : {"PushRead", "PushWrite"})
            for (int digit = 1; digit <= 7; ++digit) {
                const QString name = QString::fromLatin1(kind) + QString::number(digit);
                QObject::connect(&window->control<QPushButton>(name), &QPushButton::clicked, [this, name] {
                    presses.push_back({name, bar().text(), !bar().isHidden(), box("CheckWriteAll").isChecked(),
                        box("CheckWriteAll5").isChecked()});
                    if (onPress)
                        onPress();
                });
            }
    }

    QLabel& bar() const { return window->control<QLabel>(u"StaticBarText"); }
    QCheckBox& box(const char* name) const { return window->control<QCheckBox>(QString::fromLatin1(name)); }
    void showPage(int value) { window->control<TabPanel>(u"TabMain").setValue(value); }
    QStringList pressedButtons() const
    {
        QStringList names;
        for (const Press& p : presses)
            names << p.button;
        return names;
    }

    std::unique_ptr<WinMain> window;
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

// A page action that fails (its port cannot be opened) shows its message and
// returns; the all-pages commands still go through every step.
TEST_F(RadioMenu, FailingPagesDoNotStopTheAllPagesCommands)
{
    FakeUi fake;
    setUi(&fake);
    // Counted by their own text: a page action that is written opens the
    // port as well and reports that failure besides.
    onPress = [] { ui().messageBox("page failed"); };
    window->TRCVRReadallfromTRX_Action();
    EXPECT_EQ(fake.messages.count("page failed"), 7);
    EXPECT_TRUE(bar().isHidden());
    presses.clear();
    window->TRCVRWritealltoTRX_Action();
    EXPECT_EQ(fake.messages.count("page failed"), 14);
    EXPECT_EQ(presses.size(), 7);
    EXPECT_FALSE(box("CheckWriteAll").isChecked());
    EXPECT_FALSE(box("CheckWriteAll5").isChecked());
    EXPECT_TRUE(bar().isHidden());
    setUi(nullptr);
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


// With a port that cannot be opened, every page action reports it itself: the
// all-pages commands show the port's message once per page and still run
// through every page.
TEST(RadioMenuWithoutPort, EveryPageReportsThePortThatWillNotOpen)
{
    FakeUi fake;
    setUi(&fake);
    setSerialPortMaker([](QObject* parent) {
        auto* port = new FakeSerialPort(parent);
        port->openError = SerialPort::PortNotFound;
        return port;
    });
    auto window = std::make_unique<WinMain>();
    setSerialPortMaker({});
    fake.messages.clear();
    const QString failure = openFailureMessage(SerialPort::PortNotFound);

    window->TRCVRReadallfromTRX_Action();
    EXPECT_EQ(fake.messages.count(failure), 7);
    EXPECT_TRUE(window->control<QLabel>(u"StaticBarText").isHidden());
    EXPECT_EQ(window->control<QLabel>(u"StaticStatus").text(), u"Can't open COM Port");

    window->TRCVRWritealltoTRX_Action();
    EXPECT_EQ(fake.messages.count(failure), 14);
    EXPECT_FALSE(window->control<QCheckBox>(u"CheckWriteAll").isChecked());
    EXPECT_FALSE(window->control<QCheckBox>(u"CheckWriteAll5").isChecked());
    EXPECT_EQ(fake.messages.size(), 14);
    setUi(nullptr);
}

} // namespace
