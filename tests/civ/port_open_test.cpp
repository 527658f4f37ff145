// Start-up's serial settings, opening the port on first use, and a port
// that fails while it is open.
#include "PortFixture.h"
#include "civ/PortOpening.h"

#include "platform/PreferencesFolder.h"

#include <QDir>

namespace {

using Flow = SerialPort::FlowControl;

// Starts the main window against a recording serial line and a port list set by each test, then
// checks which settings start-up takes, when the port is really opened and what a failure leaves
// behind. Port list and preferences must be in place before start(), because start-up matches one
// against the other. Results are read from the window's TX settings, the status text, the
// collected message boxes and the list of calls made on the line, which a test clears just before
// the step it measures. Two tests need no window and check the port search and the failure text
// directly.
class PortOpen : public PortFixture {};

TEST_F(PortOpen, FirstStartWithoutAFileUsesTheStartUpDefaultsAndCreatesNothing)
{
    ports.ports = {"ttyS0", "ttyUSB0"};
    // Listed before start-up so that the last check can show that starting adds no file to the
    // folder.
    const QStringList before = QDir(preferencesFolder()).entryList(QDir::Files);
    WinMain& w = start();

    // No name is stored, so nothing stands before the dash; a stored name that is missing from the
    // list would appear there.
    EXPECT_EQ(desktop.messages, QStringList{" - Selected COM port not found"});
    const SerialControl& tx = w.TXSettings();
    EXPECT_EQ(tx.port(), -1);
    // baud() is a position in the rate table, not a rate: 0 is 300, 8 is 9600, 10 is 19200 and 12
    // is 38400.
    EXPECT_EQ(tx.baud(), 0);
    EXPECT_EQ(line->baudRate(), 300);
    EXPECT_FALSE(tx.xon());
    EXPECT_FALSE(tx.cts());
    // The dtr() setting and the level of the DTR line are separate: the setting is off here while
    // the line itself is raised.
    EXPECT_FALSE(tx.dtr());
    EXPECT_EQ(line->flowControl(), Flow::None);
    EXPECT_TRUE(line->dtr());
    EXPECT_TRUE(line->rts());
    EXPECT_EQ(w.tacks, 6);

    EXPECT_FALSE(w.PortIsOpen);
    EXPECT_FALSE(line->isOpen());
    EXPECT_TRUE(line->calls.filter("open").isEmpty());
    EXPECT_EQ(status(), "COM Port closed");
    EXPECT_EQ(QDir(preferencesFolder()).entryList(QDir::Files), before);
}

TEST_F(PortOpen, StoredSettingsReachTXAndTheFileStaysAsItWas)
{
    ports.ports = {"ttyS0", "ttyUSB0", "ttyUSB1"};
    // Only some keys: the rest take their start-up defaults.
    writePreferences("\t<key>PortName</key>\n\t<string>ttyUSB1</string>\n"
                     "\t<key>Baud</key>\n\t<integer>12</integer>\n"
                     "\t<key>CheckXon</key>\n\t<true/>\n"
                     "\t<key>CheckDataTerminalReady</key>\n\t<false/>\n"
                     "\t<key>Ticks</key>\n\t<integer>15</integer>\n");
    const QByteArray before = preferencesBytes();
    WinMain& w = start();

    EXPECT_TRUE(desktop.messages.isEmpty());
    const SerialControl& tx = w.TXSettings();
    // ttyUSB1 is third in the list, so its position is 2.
    EXPECT_EQ(tx.port(), 2);
    EXPECT_EQ(line->portName(), "ttyUSB1");
    EXPECT_EQ(line->baudRate(), 38400);
    EXPECT_TRUE(tx.xon());
    EXPECT_FALSE(tx.cts());
    EXPECT_EQ(line->flowControl(), Flow::Software);
    EXPECT_FALSE(line->dtr());
    // CheckRequestToSend is not in the file, so RTS keeps its start-up default, which is on.
    EXPECT_TRUE(line->rts());
    EXPECT_EQ(w.tacks, 15);
    EXPECT_FALSE(line->isOpen());
    EXPECT_EQ(preferencesBytes(), before);
}

TEST_F(PortOpen, StoredNameMatchesIgnoringCaseFirstPortWins)
{
    // The position is the index expected in the listed names. In the last case the exact spelling
    // sits at 2, yet 1 wins because an earlier name already matches without regard to case.
    const struct {
        QStringList listed;
        int position;
    } cases[] = {
        {{"ttyS0", "ttyUSB0"}, 1},
        {{"TTYusb0", "ttyUSB0"}, 0},
        {{"ttyS0", "TTYUSB0", "ttyusb0"}, 1},
    };
    writePreferences("\t<key>PortName</key>\n\t<string>ttyusb0</string>\n");
    for (const auto& c : cases) {
        ports.ports = c.listed;
        WinMain& w = start();
        EXPECT_TRUE(desktop.messages.isEmpty()) << c.listed.join(',').toStdString();
        EXPECT_EQ(w.TXSettings().port(), c.position);
        // The line gets the name as the system lists it, not as the file spells it.
        EXPECT_EQ(line->portName(), c.listed[c.position]);
        delete &w;
    }
}

TEST_F(PortOpen, AStoredPortThatIsNotListedIsNamedAndEverythingElseApplies)
{
    ports.ports = {"ttyS0"};
    writePreferences("\t<key>PortName</key>\n\t<string>ttyUSB7</string>\n"
                     "\t<key>Baud</key>\n\t<integer>8</integer>\n"
                     "\t<key>CheckCTS</key>\n\t<true/>\n");
    WinMain& w = start();
    // The missing port is reported by its stored name, and the stored rate and handshake are still
    // applied.
    EXPECT_EQ(desktop.messages, QStringList{"ttyUSB7 - Selected COM port not found"});
    EXPECT_EQ(w.TXSettings().port(), -1);
    EXPECT_EQ(line->baudRate(), 9600);
    EXPECT_EQ(line->flowControl(), Flow::Hardware);
}

TEST_F(PortOpen, AStoredRateOutsideTheTableKeepsTheDesignRate)
{
    ports.ports = {"ttyS0"};
    // The table runs from 0 to 13, so 14 and -1 lie just outside it. Such a value gives position
    // 10, whereas a missing key gives 0.
    for (const char* baud : {"14", "-1", "1000000"}) {
        writePreferences(QString("\t<key>Baud</key>\n\t<integer>%1</integer>\n").arg(baud));
        WinMain& w = start();
        EXPECT_EQ(w.TXSettings().baud(), 10) << baud;
        EXPECT_EQ(line->baudRate(), 19200) << baud;
        delete &w;
    }
}

TEST(PortPosition, IgnoresCaseAndTakesTheFirstOrTheLastMatch)
{
    const QStringList list{"ttyS0", "TTYUSB0", "ttyusb0", "ttyACM0"};
    // With two names that match, the third argument decides: left out it gives the first, at 1,
    // and true gives the last, at 2. No match, an empty name and an empty list all give -1.
    EXPECT_EQ(portPosition(list, "ttyUSB0"), 1);
    EXPECT_EQ(portPosition(list, "ttyUSB0", true), 2);
    EXPECT_EQ(portPosition(list, "TTYacm0", true), 3);
    EXPECT_EQ(portPosition(list, "ttyUSB1"), -1);
    EXPECT_EQ(portPosition(list, ""), -1);
    EXPECT_EQ(portPosition({}, "ttyS0", true), -1);
}

TEST_F(PortOpen, OpensOnFirstUseClosingResettingAndFlushingFirst)
{
    ports.ports = {"ttyUSB0"};
    WinMain& w = start();
    // Start-up found no stored port, so one is chosen by hand; without it OpenPort() would fail
    // before it reaches the line.
    w.TXSettings().setPort(0, ports.ports);
    line->calls.clear();

    EXPECT_TRUE(w.OpenPort());
    EXPECT_EQ(line->calls, (QStringList{"close", "reset", "flush", "open"}));
    EXPECT_TRUE(w.PortIsOpen);
    EXPECT_EQ(status(), "COM Port open");

    // Open already: nothing at all happens.
    line->calls.clear();
    // Any status update would overwrite this marker, so its survival shows that the second call
    // returned early.
    w.control<QLabel>(u"StaticStatus").setText("marker");
    EXPECT_TRUE(w.OpenPort());
    EXPECT_TRUE(line->calls.isEmpty());
    EXPECT_EQ(status(), "marker");
    EXPECT_EQ(desktop.messages.size(), 1);  // the start-up one only
}

TEST(OpenFailureMessage, NamesEveryCode)
{
    // The number in the text is the code as passed in, even where the name falls back to
    // UnknownError, as for 0.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {100, "Can't open COM Port\n\nError 100 -  AccessDenied"},
        {101, "Can't open COM Port\n\nError 101 -  PortNotFound"},
        {102, "Can't open COM Port\n\nError 102 -  InvalidOptions"},
        {203, "Can't open COM Port\n\nError 203 -  OpenError"},
        {206, "Can't open COM Port\n\nError 206 -  ResourceError"},
        {204, "Can't open COM Port\n\nError 204 -  WriteError"},
        {211, "Can't open COM Port\n\nError 211 -  UnknownError"},
        {0, "Can't open COM Port\n\nError 0 -  UnknownError"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openFailureMessage(c.code), c.text) << c.code;
}

TEST_F(PortOpen, EveryFailedAttemptTriesAgainAndShowsTheBoxAgain)
{
    ports.ports = {"ttyUSB0"};
    WinMain& w = start();
    w.TXSettings().setPort(0, ports.ports);
    desktop.messages.clear();
    line->openError = 206;

    EXPECT_FALSE(w.OpenPort());
    EXPECT_FALSE(w.PortIsOpen);
    EXPECT_EQ(status(), "Can't open COM Port");
    EXPECT_EQ(desktop.messages, QStringList{"Can't open COM Port\n\nError 206 -  ResourceError"});

    line->calls.clear();
    line->openError = SerialPort::AccessDenied;
    EXPECT_FALSE(w.OpenPort());
    // A failed open leaves PortIsOpen false, so the next call runs the whole sequence again
    // instead of returning early.
    EXPECT_EQ(line->calls, (QStringList{"close", "reset", "flush", "open"}));
    ASSERT_EQ(desktop.messages.size(), 2);
    EXPECT_EQ(desktop.messages[1], "Can't open COM Port\n\nError 100 -  AccessDenied");

    line->openError = SerialPort::NoError;
    EXPECT_TRUE(w.OpenPort());
    EXPECT_EQ(status(), "COM Port open");
    EXPECT_EQ(desktop.messages.size(), 2);
}

TEST_F(PortOpen, NoPortFoundAtStartUpFailsTheFirstOpenWithPortNotFound)
{
    ports.ports = {"ttyUSB0"};
    WinMain& w = start();
    desktop.messages.clear();
    EXPECT_FALSE(w.OpenPort());
    // With no port chosen the failure is reported as 101 without an attempt to open the line.
    EXPECT_FALSE(line->calls.contains("open"));
    EXPECT_EQ(desktop.messages, QStringList{"Can't open COM Port\n\nError 101 -  PortNotFound"});
}

TEST_F(PortOpen, APortThatFailsWhileOpenIsClosedAndOpenedAgainByTheNextAction)
{
    ports.ports = {"ttyUSB0"};
    WinMain& w = start();
    w.TXSettings().setPort(0, ports.ports);
    ASSERT_TRUE(w.OpenPort());
    desktop.messages.clear();

    // Stands for the device dropping out while in use. The window closes the port and changes the
    // status but shows no box; that waits for the next OpenPort().
    emit line->failed();
    EXPECT_FALSE(w.PortIsOpen);
    EXPECT_FALSE(line->isOpen());
    EXPECT_EQ(line->write("\xFE"), -1);  // nothing written counts as sent
    EXPECT_EQ(status(), "Can't open COM Port");
    EXPECT_TRUE(desktop.messages.isEmpty());

    // Still gone: the next action says so.
    line->openError = SerialPort::PortNotFound;
    EXPECT_FALSE(w.OpenPort());
    EXPECT_EQ(desktop.messages, QStringList{"Can't open COM Port\n\nError 101 -  PortNotFound"});
    // Back again.
    line->openError = SerialPort::NoError;
    EXPECT_TRUE(w.OpenPort());
    EXPECT_TRUE(line->isOpen());
}

}  // namespace
