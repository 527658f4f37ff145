// The Preferences dialog: filled from the file, Okay stores, applies and
// reopens the port, Cancel changes nothing.
#include "FileSizeLimit.h"
#include "PortFixture.h"
#include "civ/WinConfig.h"
#include "platform/PreferencesFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using Flow = SerialPort::FlowControl;

// Opens the Preferences dialog over the main window and follows each value from the preferences
// file to the controls and, on Okay, back to the file, the serial line and the wait between
// frames. Tests write the file and call start() first, then change controls on the single dialog
// instance and end with Okay or Cancel. Okay saves, applies and reopens the port, and a failed
// save or a failed open does not keep it from closing. Several tests damage or block the file to
// check what start-up, loading and saving then do. Those that redirect the preferences folder put
// the old one back at the end.
const QString kStored = "\t<key>PortName</key>\n\t<string>ttyusb0</string>\n"
                        "\t<key>Baud</key>\n\t<integer>12</integer>\n"
                        "\t<key>CheckXon</key>\n\t<false/>\n"
                        "\t<key>CheckCTS</key>\n\t<true/>\n"
                        "\t<key>CheckDTR</key>\n\t<true/>\n"
                        "\t<key>CheckDataTerminalReady</key>\n\t<false/>\n"
                        "\t<key>CheckRequestToSend</key>\n\t<true/>\n"
                        "\t<key>Ticks</key>\n\t<integer>9</integer>\n";

class PreferencesDialog : public PortFixture {
protected:
    // Runs before each test body, so the list is there for start(); a test that needs other ports
    // replaces it first.
    PreferencesDialog() { ports.ports = {"ttyS0", "ttyUSB0", "ttyUSB1"}; }

    // What the dialog shows, in one line.
    static QString shown(const WinConfig& d)
    {
        // The fields are port position, rate text, the five check boxes as 0 or 1, and the wait.
        // The file in kStored has only CheckCTS, CheckDTR and CheckRequestToSend on, which gives
        // 01101.
        return QString("%1|%2|%3%4%5%6%7|%8")
            .arg(d.PopupPort->currentIndex())
            .arg(d.PopupBaud->currentText())
            .arg(d.CheckXon->isChecked())
            .arg(d.CheckCTS->isChecked())
            .arg(d.CheckDTR->isChecked())
            .arg(d.CheckDataTerminalReady->isChecked())
            .arg(d.CheckRequestToSend->isChecked())
            .arg(d.SliderTicks->value());
    }
    static bool isOpen() { return openWindow("WinConfig") != nullptr; }
};

TEST_F(PreferencesDialog, LooksAsDesigned)
{
    start();
    WinConfig& d = WinConfig::instance();
    EXPECT_EQ(d.windowTitle(), "Preferences");
    EXPECT_EQ(d.size(), QSize(361, 310));
    // The 14 entries are positions 0 to 13, the same range that start-up accepts for a stored
    // rate.
    EXPECT_EQ(d.PopupBaud->count(), 14);
    EXPECT_EQ(d.PopupBaud->itemText(0), "300");
    EXPECT_EQ(d.PopupBaud->itemText(10), "19200");
    EXPECT_EQ(d.PopupBaud->itemText(13), "57600");
    // These limits also decide whether a stored wait is accepted at start-up.
    EXPECT_EQ(d.SliderTicks->minimum(), 1);
    EXPECT_EQ(d.SliderTicks->maximum(), 20);
    EXPECT_EQ(d.PushOkay->geometry(), QRect(256, 270, 69, 20));
    EXPECT_EQ(d.PushCancel->geometry(), QRect(42, 270, 69, 20));
    EXPECT_EQ(d.CheckRequestToSend->geometry(), QRect(285, 142, 20, 20));
    EXPECT_TRUE(d.PushOkay->isDefault());
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(&WinConfig::instance(), &d);  // one at a time
}

TEST_F(PreferencesDialog, WithoutAFileShowsNothingSelectedAndAllUnticked)
{
    start();
    WinConfig& d = WinConfig::instance();
    EXPECT_EQ(d.PopupPort->count(), 3);
    // The missing wait shows as start-up takes it.
    EXPECT_EQ(shown(d), "-1|300|00000|6");
    d.PushCancel_Action();
    EXPECT_FALSE(QFile::exists(PreferencesFile()));
}

TEST_F(PreferencesDialog, ShowsTheStoredValuesEachTimeAndTheLastPortOfEqualNames)
{
    // Positions 1 and 2 both match the stored ttyusb0. The dialog selects the last, 2, while
    // start-up takes the first, 1.
    ports.ports = {"ttyS0", "TTYUSB0", "ttyUSB0"};
    writePreferences(kStored);
    start();
    // The second round shows that a new showing is filled from the file again and not from the
    // tick dropped by Cancel.
    for (int showing = 0; showing < 2; ++showing) {
        WinConfig& d = WinConfig::instance();
        EXPECT_EQ(shown(d), "2|38400|01101|9") << showing;
        EXPECT_EQ(d.PopupPort->itemText(0), "ttyS0");
        d.CheckXon->setChecked(true);  // not stored: Cancel
        d.PushCancel_Action();
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(PreferencesDialog, OkayWithoutChangeStoresEveryKeyKeepsOthersAndReopensThePort)
{
    // Neither extra key belongs to the dialog. One is nested, to show that Okay keeps whole
    // dictionaries as well as plain values.
    writePreferences(kStored
                     + "\t<key>PushSave1.3</key>\n\t<string>foreign</string>\n"
                       "\t<key>Memory</key>\n\t<dict>\n\t\t<key>Row</key>\n\t\t<integer>4</integer>\n\t</dict>\n");
    WinMain& w = start();
    // Opened beforehand because OpenPort() does nothing on an open port, so the calls recorded
    // later can only come from a real reopening.
    ASSERT_TRUE(w.OpenPort());
    line->calls.clear();
    w.control<QLabel>(u"StaticStatus").setText("marker");

    WinConfig::instance().PushOkay_Action();
    EXPECT_FALSE(isOpen());

    plist saved(PreferencesFile());
    plistDict& root = *saved.root;
    EXPECT_EQ(root.GetString("PortName"), "ttyUSB0");  // as the system lists it
    EXPECT_EQ(root.GetInteger("Baud"), 12);
    EXPECT_EQ(root.GetType("CheckXon"), "boolean");
    EXPECT_FALSE(root.GetBoolean("CheckXon"));
    EXPECT_TRUE(root.GetBoolean("CheckCTS"));
    EXPECT_TRUE(root.GetBoolean("CheckDTR"));
    EXPECT_FALSE(root.GetBoolean("CheckDataTerminalReady"));
    EXPECT_TRUE(root.GetBoolean("CheckRequestToSend"));
    EXPECT_EQ(root.GetInteger("Ticks"), 9);
    EXPECT_EQ(root.GetString("PushSave1.3"), "foreign");
    EXPECT_EQ(root.child("Memory").GetInteger("Row"), 4);
    // Eight keys from kStored and the two foreign ones make ten; a duplicate or a stray key would
    // change the count.
    EXPECT_EQ(root.count(), 10);

    // The name is set before the usual opening sequence, so the port that opens is the one just
    // chosen.
    EXPECT_EQ(line->calls, (QStringList{"setPortName ttyUSB0", "close", "reset", "flush", "open"}));
    EXPECT_TRUE(line->isOpen());
    EXPECT_TRUE(w.PortIsOpen);
    EXPECT_EQ(status(), "COM Port open");
    EXPECT_EQ(w.tacks, 9);
    EXPECT_EQ(line->baudRate(), 38400);
    EXPECT_EQ(line->flowControl(), Flow::Hardware);
    EXPECT_FALSE(line->dtr());
    EXPECT_TRUE(line->rts());
    EXPECT_TRUE(desktop.messages.isEmpty());
}

TEST_F(PreferencesDialog, OkayAppliesTheChangesAndTheNextShowingAndStartUpSeeThem)
{
    WinMain& w = start();
    WinConfig& d = WinConfig::instance();
    d.PopupPort->setCurrentIndex(1);
    // Position 4 in the rate list is 2400.
    d.PopupBaud->setCurrentIndex(4);
    d.CheckXon->setChecked(true);
    d.CheckRequestToSend->setChecked(true);
    d.SliderTicks->setValue(20);
    d.PushOkay_Action();

    EXPECT_EQ(w.tacks, 20);
    EXPECT_EQ(line->portName(), "ttyUSB0");
    EXPECT_EQ(line->baudRate(), 2400);
    EXPECT_EQ(line->flowControl(), Flow::Software);
    // The box was left unticked, so Okay lowers DTR, which start-up without a file had raised.
    EXPECT_FALSE(line->dtr());
    EXPECT_TRUE(line->rts());
    // Port 1, rate 2400, only the first and last boxes on, wait 20: the values just stored.
    EXPECT_EQ(shown(WinConfig::instance()), "1|2400|10001|20");
    WinConfig::instance().PushCancel_Action();

    // Deleting the window and starting again stands for a restart, so what follows can only come
    // from the file.
    delete &w;
    desktop.messages.clear();
    WinMain& again = start();
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(again.tacks, 20);
    EXPECT_EQ(again.TXSettings().port(), 1);
    EXPECT_TRUE(again.TXSettings().xon());
}

TEST_F(PreferencesDialog, CancelChangesNothing)
{
    writePreferences(kStored);
    WinMain& w = start();
    const QByteArray before = preferencesBytes();
    line->calls.clear();
    // A copy, not a reference: a reference would follow any change and the comparisons below would
    // compare the settings with themselves.
    const SerialControl tx = w.TXSettings();

    WinConfig& d = WinConfig::instance();
    d.PopupPort->setCurrentIndex(0);
    d.PopupBaud->setCurrentIndex(0);
    d.CheckXon->setChecked(true);
    d.SliderTicks->setValue(20);
    // Goes through the dialog's own key handling instead of calling the Cancel action directly.
    QTest::keyClick(&d, Qt::Key_Escape);  // the cancel button

    EXPECT_FALSE(isOpen());
    EXPECT_EQ(preferencesBytes(), before);
    EXPECT_TRUE(line->calls.isEmpty());
    EXPECT_EQ(w.tacks, 9);
    EXPECT_EQ(w.TXSettings().port(), tx.port());
    EXPECT_EQ(w.TXSettings().baud(), tx.baud());
    EXPECT_EQ(w.TXSettings().xon(), tx.xon());
    EXPECT_FALSE(w.PortIsOpen);
    EXPECT_EQ(status(), "COM Port closed");
}

TEST_F(PreferencesDialog, AnUnlistedPortIsStoredEmptyAndTheOpenFailsButTheDialogCloses)
{
    writePreferences("\t<key>PortName</key>\n\t<string>ttyACM3</string>\n");
    WinMain& w = start();
    // Drops the start-up message about the missing port, so that only the failed open is left to
    // compare.
    desktop.messages.clear();
    WinConfig& d = WinConfig::instance();
    EXPECT_EQ(d.PopupPort->currentIndex(), -1);
    d.PushOkay_Action();

    EXPECT_FALSE(isOpen());
    // The default "unset" tells a key stored as an empty string from one that is not there at all.
    EXPECT_EQ(plist(PreferencesFile()).root->GetString("PortName", "unset"), "");
    EXPECT_EQ(w.TXSettings().port(), -1);
    EXPECT_FALSE(line->calls.contains("open"));
    EXPECT_FALSE(w.PortIsOpen);
    EXPECT_EQ(status(), "Can't open COM Port");
    EXPECT_EQ(desktop.messages, QStringList{"Can't open COM Port\n\nError 101 -  PortNotFound"});
}

TEST_F(PreferencesDialog, AStoredRateOutsideTheListSelectsNoneAndOkayKeepsTheRate)
{
    writePreferences("\t<key>Baud</key>\n\t<integer>14</integer>\n");
    WinMain& w = start();
    WinConfig& d = WinConfig::instance();
    // 14 is one past the last entry, so nothing is selected.
    EXPECT_EQ(d.PopupBaud->currentIndex(), -1);
    // A port must be chosen here, or the open would fail with PortNotFound.
    d.PopupPort->setCurrentIndex(0);
    d.PushOkay_Action();
    // With no rate selected, Okay leaves alone both the rate in use, 10 from start-up's fallback,
    // and the 14 in the file.
    EXPECT_EQ(w.TXSettings().baud(), 10);
    EXPECT_EQ(line->baudRate(), 19200);
    EXPECT_TRUE(w.PortIsOpen);
    EXPECT_EQ(plist(PreferencesFile()).root->GetInteger("Baud"), 14);
}

// A wait outside the slider's range would stall every radio command for
// days, or send all frames in one burst: it counts as missing.
TEST_F(PreferencesDialog, AStoredWaitOutsideTheSlidersRangeCountsAsMissing)
{
    // 0 and 21 lie just outside the slider's range and become 6, while 1 and 20 are its ends and
    // are kept.
    const std::pair<const char*, int> cases[] = {
        {"2147483647", 6}, {"0", 6}, {"-5", 6}, {"21", 6}, {"1", 1}, {"20", 20},
    };
    for (const auto& [stored, ticks] : cases) {
        SCOPED_TRACE(stored);
        writePreferences(QString("\t<key>Ticks</key>\n\t<integer>%1</integer>\n").arg(stored));
        WinMain& w = start();
        EXPECT_EQ(w.tacks, ticks);
        WinConfig& d = WinConfig::instance();
        EXPECT_EQ(d.SliderTicks->value(), ticks);
        d.PushCancel_Action();
        delete &w;
    }
}

// A preferences file that cannot be read whole, or holds no property list,
// is named once at start, and start-up and the dialog use the defaults, not
// what was read before the damage; "Load Default" of every page refuses it.
// The file stays as it is until something saves preferences; that save
// keeps it beside the new one and says so.
TEST_F(PreferencesDialog, AFileThatCannotBeReadIsNamedOnceAtStartAndKept)
{
    writePreferences(kStored);
    const QByteArray whole = preferencesBytes();
    {
        plist doc(PreferencesFile());
        // Saves the same content in binary form, so that a damaged binary file can be tested too.
        // The block ends before the bytes are read back.
        doc.isBinary = true;
        doc.Save();
    }
    const QByteArray binary = preferencesBytes();
    const QString file = PreferencesFile();
    // The first cut keeps ten characters from "<integer>12", that is "<integer>1", so it falls
    // inside the rate while the port name before it is still complete.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut inside a value after the port", whole.first(whole.indexOf("<integer>12") + 10)},
        {"cut after the top dict", whole.first(whole.lastIndexOf("</plist>"))},
        {"garbage after the end", whole + "\x01\x02garbage"},
        {"empty", QByteArray()},
        {"binary cut short", binary.chopped(20)},
        // No property list whose top is a dict.
        {"random bytes", QByteArray(3000, '\0').replace(QByteArray(1, '\0'), "\xd1\x3c\x0a\x8e\x22")},
        {"an array at the top", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<array>\n"
                                "\t<string>ttyUSB0</string>\n</array>\n</plist>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written byte for byte, since writePreferences() takes keys for a well-formed file.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        desktop.messages.clear();
        WinMain& w = start();
        // The file is named first. The second message has no port name because the defaults hold
        // none, even where the name came before the damage.
        EXPECT_EQ(desktop.messages, (QStringList{file + " could not be read; the defaults are used.",
                                                 " - Selected COM port not found"}));
        EXPECT_EQ(w.TXSettings().port(), -1);
        EXPECT_EQ(w.TXSettings().baud(), 0);
        EXPECT_FALSE(w.TXSettings().cts());
        EXPECT_EQ(w.tacks, 6);
        // Start-up must not rewrite the file, or the damaged original would be lost before anyone
        // could keep it.
        EXPECT_EQ(preferencesBytes(), c.bytes);

        WinConfig& d = WinConfig::instance();
        EXPECT_EQ(shown(d), "-1|300|00000|6");
        d.PushCancel_Action();
        // Runs the load action of all seven pages through member pointers, clearing the messages
        // each time so that each one must show exactly one box.
        for (void (WinMain::*load)() : {&WinMain::PushLoad1_Action, &WinMain::PushLoad2_Action,
                                        &WinMain::PushLoad3_Action, &WinMain::PushLoad4_Action,
                                        &WinMain::PushLoad5_Action, &WinMain::PushLoad6_Action,
                                        &WinMain::PushLoad7_Action}) {
            desktop.messages.clear();
            (w.*load)();
            EXPECT_EQ(desktop.messages, QStringList{file + " could not be read; nothing was loaded."});
        }
        EXPECT_EQ(preferencesBytes(), c.bytes);
        delete &w;
    }

    // Okay stores the dialog's values in a whole file again.
    WinMain& w = start();
    WinConfig& d = WinConfig::instance();
    d.PopupPort->setCurrentIndex(2);
    d.SliderTicks->setValue(4);
    desktop.messages.clear();
    d.PushOkay_Action();
    EXPECT_EQ(desktop.messages,
              QStringList{file + " could not be read; the old file was kept as " + file + ".damaged."});
    QFile copy(file + ".damaged");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The file on disk is still the last case of the loop, the array at the top, so the kept copy
    // must hold those bytes.
    EXPECT_EQ(copy.readAll(), std::end(cases)[-1].bytes);
    copy.remove();
    plist saved(file);
    // The new file must read whole again, so the next start does not report it.
    EXPECT_FALSE(saved.unreadable());
    EXPECT_EQ(saved.root->GetString("PortName"), "ttyUSB1");
    EXPECT_EQ(saved.root->GetInteger("Ticks"), 4);
    EXPECT_EQ(w.tacks, 4);
}

// Okay onto a full disk (writes past 100 bytes fail): one box names the
// file, which stays byte for byte; the settings are applied all the same.
TEST_F(PreferencesDialog, OkayOntoAFullDiskSaysSoAndKeepsTheFile)
{
    writePreferences(kStored);
    const QByteArray old = preferencesBytes();
    WinMain& w = start();
    desktop.messages.clear();
    // The stored keys alone take more than 100 bytes, so the save cannot finish. The lambda
    // returns the messages and the wait as bytes, and they are compared outside the limit.
    const auto told = underFileSizeLimit(100, [&] {
        WinConfig& d = WinConfig::instance();
        d.SliderTicks->setValue(4);
        d.PushOkay_Action();
        return (desktop.messages.join('\n') + QString("\ntacks %1").arg(w.tacks)).toUtf8();
    });
    ASSERT_TRUE(told);
    EXPECT_EQ(QString::fromUtf8(*told), PreferencesFile() + " could not be saved.\ntacks 4");
    EXPECT_EQ(preferencesBytes(), old);
    // Hidden files are listed too, so a partly written temporary file left behind would show up.
    EXPECT_EQ(QDir(preferencesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Quendix746.plist"});
}

TEST_F(PreferencesDialog, OkayOnAFreshAccountMakesThePreferencesFolder)
{
    QTemporaryDir home;
    const QString kept = preferencesFolder();
    // filePath() only builds the path; the folder does not exist yet, and Okay has to create it
    // before it can save.
    setPreferencesFolder(home.filePath(".config"));
    start();
    desktop.messages.clear();
    WinConfig& d = WinConfig::instance();
    d.PopupPort->setCurrentIndex(1);
    d.SliderTicks->setValue(4);
    d.PushOkay_Action();
    EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.messages.join('|').toStdString();
    EXPECT_EQ(plist(PreferencesFile()).root->GetInteger("Ticks"), 4);
    // The folder setting outlives this test, so it goes back before the temporary directory is
    // removed.
    setPreferencesFolder(kept);
}

TEST_F(PreferencesDialog, OkayReplacesPortKeysOfAnotherType)
{
    // The first three keys belong to the dialog but have the wrong type. Note is foreign, and its
    // integer must stay an integer.
    writePreferences("\t<key>CheckXon</key>\n\t<string>yes</string>\n"
                     "\t<key>Ticks</key>\n\t<string>abc</string>\n"
                     "\t<key>PortName</key>\n\t<integer>3</integer>\n"
                     "\t<key>Note</key>\n\t<integer>3</integer>\n");
    WinMain& w = start();
    WinConfig& d = WinConfig::instance();
    d.PopupPort->setCurrentIndex(1);
    d.CheckXon->setChecked(true);
    d.SliderTicks->setValue(12);
    d.PushOkay_Action();
    delete &w;

    plist saved(PreferencesFile());
    // Okay replaces the type along with the value; the restart below then reads all three back as
    // normal settings.
    EXPECT_EQ(saved.root->GetType("CheckXon"), "boolean");
    EXPECT_EQ(saved.root->GetType("Ticks"), "integer");
    EXPECT_EQ(saved.root->GetType("PortName"), "string");
    EXPECT_EQ(saved.root->GetType("Note"), "integer");
    WinMain& again = start();
    EXPECT_EQ(again.tacks, 12);
    EXPECT_TRUE(again.TXSettings().xon());
    EXPECT_EQ(again.TXSettings().port(), 1);
}

TEST_F(PreferencesDialog, AFileThatCannotBeSavedIsNamedAndTheSettingsStillApply)
{
    QTemporaryDir folder;
    const QString kept = preferencesFolder();
    setPreferencesFolder(folder.path());
    // A directory under the file's own name keeps the save from putting a file there.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Quendix746.plist"));  // in the way

    WinMain& w = start();
    desktop.messages.clear();
    WinConfig& d = WinConfig::instance();
    d.PopupPort->setCurrentIndex(2);
    d.SliderTicks->setValue(4);
    d.PushOkay_Action();

    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_TRUE(desktop.messages[0].contains(PreferencesFile())) << desktop.messages[0].toStdString();
    EXPECT_EQ(w.tacks, 4);
    EXPECT_EQ(line->portName(), "ttyUSB1");
    // The failed save does not stop the rest of Okay: the port chosen in the dialog is still set
    // and opened.
    EXPECT_TRUE(w.PortIsOpen);
    EXPECT_FALSE(isOpen());
    setPreferencesFolder(kept);
}

TEST_F(PreferencesDialog, TheMenuCommandShowsItModalAndReturnsWhenItCloses)
{
    WinMain& w = start();
    QString seenTitle;
    bool modal = false;
    // The menu command returns only when the dialog closes, so the checks inside it are queued
    // first and run from the dialog's own event loop. The lambda must also close the dialog, or
    // the call below would not come back.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<WinConfig*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        seenTitle = d->windowTitle();
        modal = d->isVisible() && d->isModal();
        d->SliderTicks->setValue(17);
        QTest::keyClick(d, Qt::Key_Return);  // the default button
    });
    EXPECT_FALSE(w.ApplePreferences_Action());
    EXPECT_EQ(seenTitle, "Preferences");
    EXPECT_TRUE(modal);
    EXPECT_FALSE(isOpen());
    // Return pressed the default button, Okay, so the 17 set inside the lambda was applied by the
    // time the command returned.
    EXPECT_EQ(w.tacks, 17);
}

}  // namespace
