// The whole program as a user with a radio runs it: the real serial port on
// a pseudo-terminal with the radio simulator on the far side, the real tick
// clock (which stands still while the radio's answer is on its way), the
// port chosen in Preferences, the TRCVR and File menu commands.
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "PtyRadio.h"
#include "app/OpenWindows.h"
#include "plist/QtPrint.h"
#include "civ/PortPreferences.h"
#include "civ/WinConfig.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/memory/MemoryFrame.h"
#include "pages/memory/MemoryRow.h"
#include "pages/vfo/RegisterFrame.h"
#include "platform/Clock.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemPorts.h"
#include "platform/Ui.h"
#include "settings/SettingsKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The production port, counting the bytes the program hands it and takes
// from it.
class CountingPort : public QtSerialPort {
public:
    CountingPort(QObject* parent, qint64& written, qint64& read)
        : QtSerialPort(parent), written_(written), read_(read)
    {
    }
    qint64 write(const QByteArray& bytes) override
    {
        const qint64 n = QtSerialPort::write(bytes);
        written_ += std::max<qint64>(n, 0);
        return n;
    }
    QByteArray readAll() override
    {
        QByteArray bytes = QtSerialPort::readAll();
        read_ += bytes.size();
        return bytes;
    }

private:
    qint64& written_;
    qint64& read_;
};

// The real clock, held still while the radio's answer is on its way: a wait
// of `tacks` ticks cannot run out before the answer is in, however slow a
// busy machine is to hand it on; on a quiet line it is the real clock. The
// pumps are the real clock's own. An answer still on its way after 30 s of
// real time is a fault (this line loses nothing): the test fails there,
// naming what it waited for. The clock then runs freely so that the command
// ends, and the test stops at its next check of stopped().
class AnswerPacedClock : public Clock {
public:
    // `onItsWay` names what of the radio's answer is still on its way, and
    // is empty when nothing is.
    explicit AnswerPacedClock(std::function<QString()> onItsWay) : onItsWay_(std::move(onItsWay)) {}
    qint32 ticks() override
    {
        const qint32 now = real_.ticks();
        if (!stopped_) {
            const QString waitingFor = onItsWay_();
            if (!waitingFor.isEmpty()) {
                if (!holding_) {
                    holding_ = true;
                    holdStart_ = now;
                }
                if (now - holdStart_ < MaxHoldTicks)
                    return held_;
                stopped_ = true;
                giveUp(waitingFor);
            }
        }
        holding_ = false;
        return held_ = now;
    }
    void doEvents(int allowance) override { real_.doEvents(allowance); }
    // Whether a hold ran out: the test has failed, and the clock no longer
    // waits for anything.
    bool stopped() const { return stopped_; }

    static constexpr qint32 MaxHoldTicks = 30 * 60;

private:
    static void giveUp(const QString& waitingFor)
    {
        FAIL() << "the clock held still for " << MaxHoldTicks / 60 << " s of real time, waiting for "
               << waitingFor.toStdString();
    }

    QtClock real_;
    std::function<QString()> onItsWay_;
    bool holding_ = false;
    bool stopped_ = false;
    qint32 holdStart_ = 0;
    qint32 held_ = 0;
};

int fromBcd(quint8 b) { return (b >> 4) * 10 + (b & 0x0F); }
QString hexOf(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

class EndToEnd : public ::testing::Test {
protected:
    EndToEnd()
    {
        QFile::remove(PreferencesFile());
        setUi(&fakeUi);
        setSystemPorts(&ports);
        setSerialPortMaker([this](QObject* parent) { return new CountingPort(parent, programWrote, programRead); });
        setTickClock(&clock);
        ports.ports = {QStringLiteral("/dev/quendix-absent"), radio.slavePath()};
        radio.locked([](RadioSim& sim) {
            QString error;
            EXPECT_TRUE(sim.loadFixture(RadioSim::standardFixture(), &error)) << error.toStdString();
        });
        // The operator presses the radio's Filter key whenever asked to.
        fakeUi.onMessageBox = [this](const QString& text) {
            if (text.contains(QLatin1String("'Filter' on TRX")))
                radio.pressFilter();
        };
    }
    ~EndToEnd() override
    {
        delete openWindow("WinConfig");
        delete openWindow("WinMain");  // closes the port before its pty goes
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setTickClock(nullptr);
        setSerialPortMaker({});
        setSystemPorts(nullptr);
        setUi(nullptr);
        QFile::remove(PreferencesFile());
    }

    // What of the radio's answer to what the program wrote is still on its
    // way, empty when nothing is: the radio has not read it all, is still
    // answering, or the program has not taken all it said. Read in the order
    // the bytes travel, so that bytes moving on between two readings still
    // show in the later one.
    QString answerOnItsWay() const
    {
        const qint64 heard = radio.bytesHeard();
        const bool owing = radio.owing();
        const qint64 said = radio.bytesSaid();
        QStringList parts;
        if (heard < programWrote)
            parts << QStringLiteral("the radio to read what the program wrote (%1 of %2 bytes read)")
                         .arg(heard)
                         .arg(programWrote);
        if (owing)
            parts << QStringLiteral("the radio to finish its answer");
        if (programRead < said)
            parts << QStringLiteral("the program to take what the radio said (%1 of %2 bytes taken)")
                         .arg(programRead)
                         .arg(said);
        return parts.join(QStringLiteral(", "));
    }

    // The first start: the user picks the radio's port in Preferences.
    WinMain& startAndChoosePort()
    {
        WinMain& w = WinMain::instance();
        WinConfig& d = WinConfig::instance();
        d.PopupPort->setCurrentIndex(1);
        d.PopupBaud->setCurrentIndex(12);  // 38400
        d.CheckCTS->setChecked(false);
        d.CheckXon->setChecked(false);
        d.SliderTicks->setValue(Ticks);
        d.PushOkay_Action();
        delete openWindow("WinConfig");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w;
    }
    // A later start: the window takes the stored port.
    WinMain& restart()
    {
        delete openWindow("WinMain");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return WinMain::instance();
    }

    static QString status(const WinMain& w) { return w.control<QLabel>(u"StaticStatus").text(); }
    static ListBox& listMem(const WinMain& w) { return w.control<ListBox>(u"ListMem"); }
    static ListBox& listVFO(const WinMain& w) { return w.control<ListBox>(u"ListVFO"); }
    static QStringList row(const ListBox& box, int r)
    {
        QStringList cells;
        for (int c = 0; c < box.columnCount(); ++c)
            cells << box.cell(r, c);
        return cells;
    }

    // Every memory row, as the frame that would store it, against what the
    // radio holds for that channel (the bytes after the channel number).
    void expectMemoryTableIsRadio(const WinMain& w, const char* when)
    {
        const ListBox& box = listMem(w);
        ASSERT_EQ(box.rowCount(), MemoryRows) << when;
        const auto memories = radio.locked([](RadioSim& sim) { return sim.memories; });
        for (int r = 0; r < MemoryRows; ++r) {
            const QByteArray frame = memoryWriteFrame(row(box, r)).bytes();
            ASSERT_GT(frame.size(), 9) << when << " row " << r;
            EXPECT_EQ(hexOf(frame.mid(8, frame.size() - 9)), hexOf(memories.value(r + 1)))
                << when << " row " << r << ": " << row(box, r).join('|').toStdString();
        }
    }
    // The same for every band-stacking register.
    void expectRegisterTableIsRadio(const WinMain& w, const char* when)
    {
        const ListBox& box = listVFO(w);
        ASSERT_EQ(box.rowCount(), RegisterRows) << when;
        const auto registers = radio.locked([](RadioSim& sim) { return sim.registers; });
        for (int r = 0; r < RegisterRows; ++r) {
            const int band = rowBand(r), reg = rowRegister(r);
            EXPECT_EQ(hexOf(BandStackRegister(band, reg, row(box, r)).mid(2)),
                      hexOf(registers.value(RadioSim::registerKey(band, reg))))
                << when << " row " << r << ": " << row(box, r).join('|').toStdString();
        }
    }

    // "key=value" for every control a settings file stores, every page.
    static QStringList everyPage(const WinMain& w)
    {
        QStringList out;
        for (const SettingsPage& page : settingsPages())
            for (const SettingsKey& key : page.keys()) {
                QString v;
                switch (key.kind) {
                case SettingsControlKind::Popup:
                    v = QString::number(w.control<PopupMenu>(key.control, key.index).listIndex());
                    break;
                case SettingsControlKind::Slider:
                    v = QString::number(w.control<QSlider>(key.control, key.index).value());
                    break;
                case SettingsControlKind::CheckBox:
                    v = w.control<QCheckBox>(key.control, key.index).isChecked() ? "true" : "false";
                    break;
                case SettingsControlKind::EditField:
                    v = w.control<EditField>(key.control, key.index).text();
                    break;
                case SettingsControlKind::ListBox: {
                    const auto& box = w.control<ListBox>(key.control, key.index);
                    for (int r = 0; r < box.rowCount(); ++r)
                        v += row(box, r).join(u'|') + u';';
                    break;
                }
                }
                out << key.key + u'=' + v;
            }
        return out;
    }

    // The filter page's prompts: the only boxes a run without faults shows.
    QStringList prompts() const { return fakeUi.messages.filter(QLatin1String("'Filter' on TRX")); }

    static constexpr int Ticks = 1;
    FakeUi fakeUi;
    FakePortList ports;
    PtyRadio radio;  // outlives every window
    qint64 programWrote = 0;
    qint64 programRead = 0;
    AnswerPacedClock clock{[this] { return answerOnItsWay(); }};
};

TEST_F(EndToEnd, ReadAllFillsEveryPageWithTheRadiosValuesAndSaveAllLoadsBackIntoAFreshWindow)
{
    ASSERT_TRUE(radio.ok());
    WinMain* w = &startAndChoosePort();
    ASSERT_EQ(w->tacks, Ticks);
    fakeUi.messages.clear();
    ASSERT_NO_FATAL_FAILURE(w->TRCVRReadallfromTRX_Action());

    EXPECT_EQ(status(*w), "COM Port open");
    EXPECT_TRUE(w->PortIsOpen);
    EXPECT_EQ(fakeUi.messages, prompts()) << fakeUi.messages.join('|').toStdString();
    EXPECT_EQ(prompts().size(), 3);

    expectMemoryTableIsRadio(*w, "read");
    EXPECT_EQ(row(listMem(*w), 6)[MemCell::Name].trimmed(), "RPT");
    EXPECT_EQ(row(listMem(*w), 6)[MemCell::RxQrg], "145600.000");
    EXPECT_EQ(row(listMem(*w), 1)[MemCell::Name], BlankName);
    expectRegisterTableIsRadio(*w, "read");

    // CW/RTTY: the keyer memories.
    for (int n = 1; n <= 4; ++n) {
        const QByteArray keyer = radio.locked([n](RadioSim& sim) { return sim.keyer[n]; });
        EXPECT_EQ(w->control<EditField>(u"EditCW", n).text().trimmed(), QString::fromLatin1(keyer).trimmed()) << n;
    }
    // Setup and Audio: items the fixture sets.
    EXPECT_EQ(hexOf(radio.locked([](RadioSim& sim) { return sim.items.value(12); })), "00 60 00 01");
    EXPECT_EQ(w->control<EditField>(u"EditMenue", 12).text(), "0.600");
    EXPECT_EQ(w->control<EditField>(u"EditMenue", 14).text(), "1.234");
    EXPECT_EQ(w->control<PopupMenu>(u"PopMenu", 8).text(), "RF+SQL");
    EXPECT_EQ(w->control<QSlider>(u"SliderMenu", 1).value(), 50);
    EXPECT_EQ(w->control<QSlider>(u"SliderAudio", 0).value(), 5);
    EXPECT_EQ(w->control<QSlider>(u"SliderAudio", 15).value(), 12);
    EXPECT_EQ(w->control<PopupMenu>(u"PopLimiter").text(), "On");

    // Filter widths: CW, RTTY, SSB and SSB data rows, filters 1-3; AGC
    // times: CW, RTTY, SSB, AM rows, fast/mid/slow.
    const auto [widths, agcTimes] = radio.locked([](RadioSim& sim) { return std::pair(sim.widths, sim.agcTimes); });
    const int widthRows[][2] = {{3, 0}, {4, 0}, {1, 0}, {1, 1}};
    const int agcRows[] = {3, 4, 1, 2};
    for (int r = 0; r < 4; ++r)
        for (int f = 1; f <= 3; ++f) {
            const int cell = 3 * r + f;
            const quint8 mode = quint8(widthRows[r][0]), data = quint8(widthRows[r][1]);
            EXPECT_EQ(w->control<PopupMenu>(u"PopWidth", cell).listIndex(),
                      fromBcd(widths.value(RadioSim::widthKey(mode, data, quint8(f)))))
                << "width cell " << cell;
            EXPECT_EQ(w->control<PopupMenu>(u"PopAGC", cell).listIndex(),
                      fromBcd(agcTimes.value(RadioSim::agcKey(quint8(agcRows[r]), quint8(f)))))
                << "AGC cell " << cell;
        }
    EXPECT_EQ(w->control<PopupMenu>(u"PopWidth", 2).listIndex(), 12) << "CW filter 2 as the fixture sets it";
    EXPECT_EQ(w->control<PopupMenu>(u"PopAGC", 9).listIndex(), 12) << "USB slow as the fixture sets it";

    // Save all, then load all into a fresh window.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("radio.plist"));
    const QStringList shown = everyPage(*w);
    fakeUi.saveAnswers = {path};
    w->FileSavetoFile_Action();
    ASSERT_TRUE(QFile::exists(path));

    w = &restart();
    ASSERT_NE(everyPage(*w), shown) << "a fresh window shows the defaults";
    fakeUi.openAnswers = {path};
    w->FileLoadfromFile_Action();
    EXPECT_EQ(everyPage(*w), shown);
    EXPECT_EQ(fakeUi.messages, prompts()) << fakeUi.messages.join('|').toStdString();
}

// A clean Read all, and the Write all of what it read, send exactly the
// frames recorded in data/clean_frames.txt, with the operator's prompts
// where they came: a change that adds, drops or reorders a frame on a clean
// line shows here, and in the diff of the recording. On a mismatch the frames
// sent are written beside the test program, to compare.
TEST_F(EndToEnd, ACleanReadAllAndWriteAllSendTheRecordedFrames)
{
    ASSERT_TRUE(radio.ok());
    WinMain& w = startAndChoosePort();
    QStringList sent;
    const auto takeHeard = [this, &sent] {
        sent << radio.locked([](RadioSim& sim) {
            const QStringList heard = sim.heardHex();
            sim.heard.clear();
            return heard;
        });
    };
    fakeUi.onMessageBox = [&](const QString& text) {
        if (!text.contains(QLatin1String("'Filter' on TRX")))
            return;
        takeHeard();
        sent << QStringLiteral("# prompt");
        radio.pressFilter();
    };
    takeHeard();
    sent.clear();
    fakeUi.messages.clear();

    sent << QStringLiteral("# Read all");
    ASSERT_NO_FATAL_FAILURE(w.TRCVRReadallfromTRX_Action());
    takeHeard();
    sent << QStringLiteral("# Write all");
    ASSERT_NO_FATAL_FAILURE(w.TRCVRWritealltoTRX_Action());
    takeHeard();
    ASSERT_EQ(fakeUi.messages, prompts()) << fakeUi.messages.join('|').toStdString();

    QFile recorded(QStringLiteral(E2E_TEST_DATA "/clean_frames.txt"));
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expected = QString::fromLatin1(recorded.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (sent != expected) {
        QFile out(QCoreApplication::applicationDirPath() + QStringLiteral("/clean_frames.sent.txt"));
        if (out.open(QIODevice::WriteOnly | QIODevice::Text))
            out.write((sent.join(u'\n') + u'\n').toLatin1());
        ADD_FAILURE() << "the frames sent differ from the recording; they are in " << out.fileName().toStdString();
    }
    EXPECT_EQ(sent.size(), expected.size());
}

TEST_F(EndToEnd, EditsWrittenWithWriteAllReadBackInAFreshWindow)
{
    ASSERT_TRUE(radio.ok());
    WinMain* w = &startAndChoosePort();
    fakeUi.messages.clear();
    ASSERT_NO_FATAL_FAILURE(w->TRCVRReadallfromTRX_Action());
    ASSERT_EQ(fakeUi.messages, prompts()) << fakeUi.messages.join('|').toStdString();

    // Channel 3 (empty) becomes a copy of channel 7 under another name and
    // frequency; register 160m/2 moves and changes mode.
    ListBox& mem = listMem(*w);
    for (int c = MemCell::Name; c < MemCell::Flag; ++c)
        mem.setCell(2, c, mem.cell(6, c));
    mem.setCell(2, MemCell::Name, QStringLiteral("E2E EDIT"));
    mem.setCell(2, MemCell::RxQrg, QStringLiteral("145725.000"));
    mem.setCell(2, MemCell::Flag, EditFlag);
    ListBox& vfo = listVFO(*w);
    const int reg = registerRow(1, 2);
    vfo.setCell(reg, CellQRG, QStringLiteral("1912.500"));
    vfo.setCell(reg, CellMode, QStringLiteral("CW"));
    vfo.setCell(reg, CellEdit, QStringLiteral("X"));
    const QStringList editedMem = row(mem, 2), editedReg = row(vfo, reg);
    fakeUi.messages.clear();

    ASSERT_NO_FATAL_FAILURE(w->TRCVRWritealltoTRX_Action());

    EXPECT_EQ(status(*w), "COM Port open");
    EXPECT_EQ(fakeUi.messages, prompts()) << fakeUi.messages.join('|').toStdString();
    EXPECT_EQ(prompts().size(), 3);
    const auto [channel3, register2] = radio.locked([](RadioSim& sim) {
        return std::pair(sim.memories.value(3), sim.registers.value(RadioSim::registerKey(1, 2)));
    });
    EXPECT_EQ(channel3.right(9), "E2E EDIT ");
    EXPECT_EQ(hexOf(channel3.mid(1, 5)), "00 50 72 45 01");
    EXPECT_EQ(hexOf(register2.left(6)), "00 25 91 01 00 03");
    expectMemoryTableIsRadio(*w, "written");
    expectRegisterTableIsRadio(*w, "written");

    // A fresh window, on the port and wait start-up found stored, reads
    // them back.
    w = &restart();
    EXPECT_EQ(w->tacks, Ticks);
    fakeUi.messages.clear();
    ASSERT_NO_FATAL_FAILURE(w->TRCVRReadallfromTRX_Action());
    EXPECT_EQ(status(*w), "COM Port open");
    EXPECT_EQ(fakeUi.messages, prompts()) << fakeUi.messages.join('|').toStdString();
    QStringList readMem = row(listMem(*w), 2), readReg = row(listVFO(*w), reg);
    EXPECT_EQ(readMem.mid(MemCell::Name, MemCell::Flag - 1), editedMem.mid(MemCell::Name, MemCell::Flag - 1));
    EXPECT_EQ(readReg.mid(CellQRG, CellEdit - 1), editedReg.mid(CellQRG, CellEdit - 1));
    expectMemoryTableIsRadio(*w, "read back");
    expectRegisterTableIsRadio(*w, "read back");
}

}  // namespace
