// The real serial port on a pseudo-terminal: Okay in Preferences opens it
// with the chosen settings and frames written to TX arrive at the far end.
#include "FakeClock.h"
#include "PortFixture.h"
#include "civ/WinConfig.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/ListBox.h"
#include "pages/memory/MemoryRow.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

class PtyPort : public PortFixture {
protected:
    PtyPort()
    {
        setSerialPortMaker({});  // the production port
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0) {
            fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
            path = QString::fromLocal8Bit(name);
        }
        ports.ports = {"/dev/quendix-absent", path};
    }
    ~PtyPort() override
    {
        delete openWindow("WinMain");  // closes the port before its pty goes
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }

    // What arrives on the master side, until `wanted` bytes or `ms` have
    // passed. A read that expects bytes waits the long default, which only
    // a failure reaches; one that expects none names how long it watches.
    QByteArray readMaster(int wanted, int ms = 10000)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (got.size() < wanted && clock.elapsed() < ms) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buf[256];
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n > 0)
                    got.append(buf, n);
            }
            QCoreApplication::processEvents();
        }
        return got;
    }

    // Opens the pty's port through Preferences, no handshake.
    WinMain& openThroughPreferences()
    {
        WinMain& w = start();
        WinConfig& d = WinConfig::instance();
        d.PopupPort->setCurrentIndex(1);
        d.CheckCTS->setChecked(false);
        d.CheckXon->setChecked(false);
        d.PushOkay_Action();
        return w;
    }

    int master = -1;
    int slave = -1;
    QString path;
};

// Frames as the far end got them, cut at FD.
QList<QByteArray> framesOf(const QByteArray& bytes)
{
    QList<QByteArray> frames;
    for (const QByteArray& part : bytes.split(char(0xFD)))
        if (!part.isEmpty())
            frames << part + char(0xFD);
    return frames;
}

TEST_F(PtyPort, OkayOpensThePortWithItsSettingsAndAFrameReachesTheFarEnd)
{
    ASSERT_FALSE(path.isEmpty());
    WinMain& w = start();
    WinConfig& d = WinConfig::instance();
    ASSERT_EQ(d.PopupPort->itemText(1), path);
    d.PopupPort->setCurrentIndex(1);
    d.PopupBaud->setCurrentIndex(12);  // 38400
    d.CheckCTS->setChecked(false);
    d.CheckXon->setChecked(false);
    desktop.messages.clear();
    d.PushOkay_Action();

    ASSERT_TRUE(w.PortIsOpen) << desktop.messages.join('|').toStdString();
    EXPECT_EQ(status(), "COM Port open");
    EXPECT_TRUE(desktop.messages.isEmpty());

    termios t{};
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(t.c_cflag & PARENB);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_iflag & IXON);

    const QByteArray frame = QByteArray::fromHex("FEFE6600031A0D0AFD");  // CR LF pass unchanged
    ASSERT_TRUE(w.OpenPort());
    SerialPort* tx = w.TX;  // what the page actions write to
    ASSERT_EQ(tx, w.TXSettings().line());
    EXPECT_EQ(tx->write(frame), frame.size());
    EXPECT_EQ(readMaster(frame.size()).toHex(' '), frame.toHex(' '));
}

TEST_F(PtyPort, HandshakesReachTheLine)
{
    ASSERT_FALSE(path.isEmpty());
    WinMain& w = start();
    WinConfig& d = WinConfig::instance();
    d.PopupPort->setCurrentIndex(1);
    d.CheckXon->setChecked(true);
    d.CheckCTS->setChecked(false);
    d.PushOkay_Action();
    ASSERT_TRUE(w.PortIsOpen) << desktop.messages.join('|').toStdString();
    termios t{};
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
}

TEST_F(PtyPort, APortThatGoesAwayIsClosedAndTheNextOpenSaysSo)
{
    ASSERT_FALSE(path.isEmpty());
    // The port is reached through a name of the test's own, which it
    // removes with the pty: the kernel hands a freed pty's number to the
    // next program that asks for one, so the pty's own name may come back.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("ttyQuendix"));
    ASSERT_TRUE(QFile::link(path, name));
    ports.ports = {"/dev/quendix-absent", name};
    WinMain& w = start();
    WinConfig& d = WinConfig::instance();
    d.PopupPort->setCurrentIndex(1);
    d.PushOkay_Action();
    ASSERT_TRUE(w.PortIsOpen) << desktop.messages.join('|').toStdString();
    desktop.messages.clear();

    // The far end hangs up, as an unplugged adapter does.
    ::close(master);
    master = -1;
    ::close(slave);
    slave = -1;
    ASSERT_TRUE(QFile::remove(name));
    // The next frame finds out.
    SerialPort* tx = w.TXSettings().line();
    tx->write(QByteArray::fromHex("FEFE660003FD"));
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.PortIsOpen; }, 20000));
    EXPECT_EQ(status(), "Can't open COM Port");
    EXPECT_EQ(tx->write("\xFE"), -1);
    EXPECT_EQ(tx->bytesToWrite(), 0);
    EXPECT_TRUE(desktop.messages.isEmpty());

    EXPECT_FALSE(w.OpenPort());
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_TRUE(desktop.messages[0].startsWith("Can't open COM Port\n\nError "));
}

// The line held by the far end as XOFF holds it (the pty's output stopped):
// the memory write stops at its first frame, says the port stopped taking
// frames, keeps every mark, and what the port held never arrives once the
// line is let go. The same write on the free line sends every row.
TEST_F(PtyPort, AHeldLineStopsTheWriteAndWhatItHeldNeverArrives)
{
    ASSERT_FALSE(path.isEmpty());
    // The waits run at once; the port is the real one.
    FakeClock clock;
    const struct ClockInstalled {
        explicit ClockInstalled(Clock* c) { setTickClock(c); }
        ~ClockInstalled() { setTickClock(nullptr); }
    } installed(&clock);
    WinMain& w = openThroughPreferences();
    ASSERT_TRUE(w.PortIsOpen) << desktop.messages.join('|').toStdString();
    auto& list = w.control<ListBox>(u"ListMem");
    auto markRows = [&] {
        const QStringList row{"RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On", "Off"};
        for (int r = 0; r < 5; ++r) {
            for (int c = 1; c < MemCell::Count; ++c)
                list.setCell(r, c, row.value(c - 1));
            list.setCell(r, MemCell::Flag, EditFlag);
            list.setRowKnown(r, true);
        }
    };
    auto marked = [&] {
        int n = 0;
        for (int r = 0; r < list.rowCount(); ++r)
            n += list.cell(r, MemCell::Flag) == EditFlag;
        return n;
    };

    markRows();
    ASSERT_EQ(tcflow(slave, TCOOFF), 0);
    desktop.messages.clear();
    w.PushWrite1_Action();
    EXPECT_EQ(marked(), 5);
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_TRUE(desktop.messages[0].endsWith("The COM Port stopped taking frames."))
        << desktop.messages[0].toStdString();
    EXPECT_FALSE(w.PortIsOpen);
    ASSERT_EQ(tcflow(slave, TCOON), 0);
    EXPECT_TRUE(readMaster(1, 300).isEmpty());

    // Free: the next write opens the port again and every row goes out.
    desktop.messages.clear();
    w.PushWrite1_Action();
    EXPECT_EQ(marked(), 0);
    const QList<QByteArray> frames = framesOf(readMaster(5 * 45));
    ASSERT_EQ(frames.size(), 5);
    for (const QByteArray& frame : frames)
        EXPECT_TRUE(frame.startsWith(QByteArray::fromHex("FEFE66001A00"))) << frame.toHex(' ').toStdString();
}

}  // namespace
