// Reading and writing the band-stacking registers against the radio
// simulator, and the decoder on the window's table.
#include "RegisterPage.h"
#include "pages/vfo/RegisterFrame.h"

#include <QPushButton>

namespace {

QStringList texts(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* t : list)
        out << QString::fromLatin1(t);
    return out;
}

// "1A 01 05 02": the band as BCD (its decimal digits), the register plain.
QString registerHead(int band, int reg)
{
    return QStringLiteral("1A 01 %1 %2").arg(band, 2, 10, QLatin1Char('0')).arg(reg, 2, 10, QLatin1Char('0'));
}

QStringList allRequests()
{
    QStringList out;
    for (int b = 1; b <= 12; ++b)
        for (int r = 1; r <= 3; ++r)
            out << registerHead(b, r);
    return out;
}

// The heard frames with the given prefix.
QStringList starting(const QStringList& heard, const QString& prefix)
{
    QStringList out;
    for (const QString& h : heard)
        if (h.startsWith(prefix))
            out << h;
    return out;
}

const QStringList EmptyRow = texts({"", "", "", "", "", "", "", "", ""});

}  // namespace

// ---- Reading ---------------------------------------------------------------

TEST_F(RegisterPage, ReadRequestsEveryRegisterInTableOrderAndFillsTheTable)
{
    attachRadio();
    list().setCell(13, 9, QStringLiteral("X"));
    window->control<QPushButton>(u"PushRead5").click();

    EXPECT_EQ(sim.heardHex(), allRequests());
    EXPECT_EQ(clock.pumps, 36 * 6) << "a full wait after every request, the last one included";
    EXPECT_EQ(cells(13), texts({"14250.000", "USB-D", "2", "-", "-", "-", "-", "", "X"}))
        << "the mark survives a read";
    EXPECT_EQ(cells(30), texts({"145000.000", "FM", "1", "88.5", "88.5", "Off", "-", "DUP-", ""}));
    EXPECT_EQ(cells(0), texts({"1800.000", "LSB", "1", "-", "-", "-", "-", "", ""}));
    EXPECT_EQ(cells(35), texts({"15020.000", "USB", "1", "-", "-", "-", "-", "", ""}));
    EXPECT_EQ(list().cell(35, 0), u"Gene/3");
    EXPECT_EQ(list().listIndex(), -1);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(bar().value(), 36);
    EXPECT_EQ(bar().maximum(), 36);
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(RegisterPage, LateReportsStillFillTheRowTheyName)
{
    attachRadio();
    sim.faults.delay = 8;  // each report arrives in the next request's wait
    window->PushRead5_Action();
    EXPECT_EQ(cells(13).mid(0, 2), texts({"14250.000", "USB-D"}));
    EXPECT_EQ(list().cell(35, 1), QString()) << "the last report is still on its way";
    radio->deliverAll();
    EXPECT_EQ(list().cell(35, 1), u"15020.000");
}

TEST_F(RegisterPage, ReadOrWriteWithAPortThatWillNotOpenDoesNothing)
{
    port->openError = SerialPort::PortNotFound;
    window->PushRead5_Action();
    window->PushWrite5_Action();
    EXPECT_TRUE(port->written.isEmpty());
    EXPECT_EQ(fakeUi.beeps, 0);
    EXPECT_EQ(fakeUi.messages.size(), 2) << "OpenPort's own message, once per press";
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(bar().value(), 0);
}

TEST_F(RegisterPage, DecoderWritesOnlyRowsThatExist)
{
    const QString report = QStringLiteral("1A 01 05 02 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23");
    list().setCell(13, 9, QStringLiteral("X"));
    window->GetVFO(QStringLiteral("1A 01 05 02"));
    EXPECT_EQ(cells(13), texts({"", "", "", "", "", "", "", "", "X"}));
    window->GetVFO(report);
    EXPECT_EQ(cells(13), texts({"14250.000", "USB-D", "2", "-", "-", "-", "-", "", "X"}));
    EXPECT_EQ(list().cell(13, 0), u"20m/2");

    // Damaged or foreign frames leave every row alone.
    list().setCell(13, 1, QStringLiteral("7000.000"));
    for (const char* bad : {"1A 01 05 02 00 00 25 14 00 01", "1A 01 13 01 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23",
             "1A 01 04 04 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23",
             "1A 01 05 00 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23"}) {
        window->GetVFO(QString::fromLatin1(bad));
    }
    for (int row = 0; row < 36; ++row) {
        if (row != 13) {
            EXPECT_EQ(cells(row), EmptyRow) << row;
        }
    }
    EXPECT_EQ(list().cell(13, 1), u"7000.000");

    // A table loaded from a file may be shorter.
    while (list().rowCount() > 10)
        list().removeRow(list().rowCount() - 1);
    window->GetVFO(report);
    EXPECT_EQ(list().rowCount(), 10);
}

// ---- Writing ---------------------------------------------------------------

TEST_F(RegisterPage, WriteWithNothingMarkedOnlyAsksForTheFrequency)
{
    attachRadio();
    list().setCell(5, 1, QStringLiteral("3600.000"));
    window->control<QPushButton>(u"PushWrite5").click();
    EXPECT_EQ(sim.heardHex(), texts({"07", "03"}));
    EXPECT_EQ(window->frequ, 14250000);
    EXPECT_EQ(bar().value(), 2);
    EXPECT_EQ(bar().maximum(), 43);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_EQ(cells(5), texts({"3600.000", "", "", "", "", "", "", "", ""}));
}

TEST_F(RegisterPage, WriteAllSendsEveryRegisterAndTheTunedBandsFirstRegisterLast)
{
    attachRadio();
    window->PushRead5_Action();
    for (int row = 0; row < 36; ++row)
        list().setCell(row, 9, row % 2 ? QStringLiteral("x") : QString());
    writeAll().setChecked(true);
    sim.heard.clear();
    fakeUi.beeps = 0;
    window->PushWrite5_Action();

    const QStringList heard = sim.heardHex();
    ASSERT_EQ(heard.size(), 2 + 35 + 6);
    EXPECT_EQ(heard.mid(0, 2), texts({"07", "03"}));
    QStringList heads;
    for (const QString& h : heard.mid(2, 35))
        heads << h.left(11);
    QStringList expected = allRequests();
    expected.removeAt(12);  // 20m/1: the radio is on 14.250 MHz
    EXPECT_EQ(heads, expected);
    EXPECT_EQ(heard.mid(2 + 35), texts({"00 00 00 00 14 00", "01 01 01", "0F 10", "16 42 00", "16 43 00", "16 4B 00"}))
        << "20m/1 as the radio holds it: 14000.000 USB filter 1";
    EXPECT_EQ(heard[2 + 12], u"1A 01 05 02 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23")
        << "a register read and written back unchanged carries the radio's bytes";
    for (int row = 0; row < 36; ++row)
        EXPECT_EQ(list().cell(row, 9), QString()) << row;
    EXPECT_TRUE(writeAll().isChecked());
    EXPECT_EQ(bar().value(), 43);
    EXPECT_EQ(fakeUi.beeps, 1);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_EQ(sim.registers.value(RadioSim::registerKey(11, 1)).toHex(' ').toUpper(),
        "00 00 00 45 01 05 01 00 12 00 08 85 00 08 85 00 00 23");
}

TEST_F(RegisterPage, MarkedRowsGoOutAndTheirEchoesShowTheDecodedForm)
{
    attachRadio();
    setCells(3, texts({"3550,5", "cw", "2", "Off", "Off", "Off", "-", "", "X"}));
    setCells(32, texts({"145500.000", "FM", "1", "88.5", "88.5", "Off", "-", "DUP+", "X"}));
    setCells(30, texts({"144100.000", "USB", "1", "-", "-", "-", "-", "", "done"}));
    window->PushWrite5_Action();

    EXPECT_EQ(sim.heardHex(), texts({"07", "03",
        "1A 01 02 01 00 05 55 03 00 03 02 00 00 00 08 85 00 08 85 00 00 23",
        "1A 01 11 03 00 00 50 45 01 05 01 00 22 00 08 85 00 08 85 00 00 23"}));
    // The echo rewrites the row from the bytes sent.
    EXPECT_EQ(cells(3), texts({"3550.500", "CW", "2", "-", "-", "-", "-", "", ""}));
    EXPECT_EQ(cells(32), texts({"145500.000", "FM", "1", "88.5", "88.5", "Off", "-", "DUP+", ""}));
    EXPECT_EQ(list().cell(30, 9), u"done") << "only \"X\" is a mark";
    EXPECT_EQ(bar().value(), 4);
}

TEST_F(RegisterPage, TheTunedBandDecidesWhichRowIsLive)
{
    struct Case {
        const char* qrg;  // the radio's frequency field
        int liveRow;
    } cases[] = {
        {"00 00 30 07 00", 6},    // 7300.000 kHz: the band's edge belongs to it
        {"01 00 30 07 00", 33},   // 7300.001 kHz: no band, "Gene"
        {"00 00 00 45 01", 30},   // 145 MHz
        {"00 00 00 05 00", 33},   // 5 MHz
    };
    for (const Case& c : cases) {
        attachRadio();
        sim.frequency = QByteArray::fromHex(QByteArray(c.qrg).replace(' ', ""));
        setCells(6, texts({"7100.000", "LSB", "1", "-", "-", "-", "-", "", "X"}));
        setCells(33, texts({"5000.000", "AM", "2", "-", "-", "-", "-", "", "X"}));
        setCells(30, texts({"144500.000", "USB", "3", "-", "-", "-", "-", "", "X"}));
        sim.heard.clear();
        window->PushWrite5_Action();
        const QStringList heard = sim.heardHex();
        const QString liveHead = registerHead(rowBand(c.liveRow), 1);
        EXPECT_TRUE(starting(heard, liveHead).isEmpty()) << c.qrg;
        EXPECT_EQ(starting(heard, QStringLiteral("1A 01")).size(), 2) << c.qrg;
        EXPECT_EQ(starting(heard, QStringLiteral("01 ")).size(), 1) << c.qrg;
        EXPECT_EQ(heard.mid(heard.size() - 6, 1), QStringList{starting(heard, QStringLiteral("00 ")).value(0)})
            << c.qrg << ": the live frames come last";
        radio.reset();
    }
}

TEST_F(RegisterPage, WithoutAFrequencyReplyGeneIsLive)
{
    attachRadio();
    sim.faults.drop = -1;  // the radio says nothing; the bus still echoes
    setCells(12, texts({"14100.000", "USB", "1", "-", "-", "-", "-", "", "X"}));
    setCells(33, texts({"5000.000", "AM-D", "2", "-", "-", "-", "-", "", "X"}));
    window->PushWrite5_Action();
    EXPECT_EQ(window->frequ, 0);
    EXPECT_EQ(sim.heardHex(), texts({"07", "03",
        "1A 01 05 01 00 00 10 14 00 01 01 00 00 00 08 85 00 08 85 00 00 23",
        "00 00 00 00 05 00", "01 02 02", "1A 06 01", "0F 10", "16 42 00", "16 43 00", "16 4B 00"}));
    EXPECT_TRUE(window->Datamode) << "the echo of our own 1A 06 01";
    EXPECT_EQ(window->modex, 2);
    EXPECT_EQ(window->filterx, 2);
    EXPECT_EQ(list().cell(33, 9), QString());
    EXPECT_EQ(cells(33).mid(0, 8), texts({"5000.000", "AM-D", "2", "-", "-", "-", "-", ""}))
        << "the live frames' echoes leave the table alone";
}

TEST_F(RegisterPage, LongestWriteCountsPastTheBarsMaximum)
{
    attachRadio();
    window->PushRead5_Action();  // every row holds a register
    settle();
    sim.heard.clear();
    writeAll().setChecked(true);
    setCells(12, texts({"14100.000", "FM-D", "1", "Off", "Off", "RR", "754", "DUP-", ""}));
    window->PushWrite5_Action();
    const QStringList heard = sim.heardHex();
    ASSERT_EQ(heard.size(), 45);
    EXPECT_EQ(heard.mid(37), texts({"00 00 00 10 14 00", "01 05 01", "1A 06 01", "0F 11", "16 42 00", "16 43 00",
        "16 4B 01", "1B 02 11 07 54"}));
    EXPECT_EQ(bar().value(), 45);
    EXPECT_EQ(sim.dtcsCode.toHex(' ').toUpper(), "11 07 54");
    EXPECT_EQ(sim.duplex, 0x11);
}

TEST_F(RegisterPage, ARowACodecRefusesKeepsItsMarkAndTheOthersStillGo)
{
    attachRadio();
    setCells(0, texts({"1850.000", "FM", "1", "Off", "1000.0", "Off", "-", "", "X"}));
    setCells(1, texts({"1860.000", "LSB", "1", "-", "-", "-", "-", "", "X"}));
    setCells(12, texts({"14100.000", "FM", "1", "Off", "Off", "NN", "12345", "", "X"}));
    window->PushWrite5_Action();
    const QStringList heard = sim.heardHex();
    EXPECT_TRUE(starting(heard, QStringLiteral("1A 01 01 01")).isEmpty());
    EXPECT_EQ(starting(heard, QStringLiteral("1A 01 01 02")).size(), 1);
    EXPECT_EQ(heard.mid(heard.size() - 1), texts({"16 4B 01"})) << "the code frame alone stays unsent";
    EXPECT_EQ(list().cell(0, 9), u"X");
    EXPECT_EQ(list().cell(1, 9), QString());
    EXPECT_EQ(list().cell(12, 9), u"X");
    EXPECT_EQ(fakeUi.messages, texts({"Number to high in 'Make2BCD'", "Number to high in 'Make2BCD'"}));
    EXPECT_EQ(fakeUi.beeps, 3) << "two refusals and the closing beep";
}

TEST_F(RegisterPage, MarksAndWriteAllAreReadAsTheLoopReachesEachRow)
{
    attachRadio();
    setCells(0, texts({"1850.000", "LSB", "1", "-", "-", "-", "-", "", "X"}));
    setCells(20, texts({"21100.000", "USB", "1", "-", "-", "-", "-", "", ""}));
    // During the wait of the first register frame the user marks a later row.
    bool marked = false;
    const auto previous = clock.onPump;
    clock.onPump = [&] {
        if (previous)
            previous();
        if (!marked && sim.heard.size() == 3) {
            marked = true;
            list().setCell(20, 9, QStringLiteral("X"));
        }
    };
    window->PushWrite5_Action();
    EXPECT_EQ(starting(sim.heardHex(), QStringLiteral("1A 01")).size(), 2);
    EXPECT_EQ(list().cell(20, 9), QString());
    clock.onPump = previous;
}

TEST_F(RegisterPage, AShortTableIsWrittenAsFarAsItGoes)
{
    attachRadio();
    window->PushRead5_Action();
    settle();
    sim.heard.clear();
    while (list().rowCount() > 5)
        list().removeRow(list().rowCount() - 1);
    writeAll().setChecked(true);
    window->PushWrite5_Action();
    QStringList heads;
    for (const QString& h : sim.heardHex())
        heads << h.left(11);
    EXPECT_EQ(heads, texts({"07", "03", "1A 01 01 01", "1A 01 01 02", "1A 01 01 03", "1A 01 02 01", "1A 01 02 02"}));
    EXPECT_EQ(list().rowCount(), 5);
}

// The port failing mid-write leaves the marks of the registers not written,
// and nothing more goes out.
TEST_F(RegisterPage, APortFailureKeepsTheMarksOfTheRegistersNotWritten)
{
    attachRadio();
    for (int row = 0; row < 6; ++row)
        setCells(row, texts({"1850.000", "LSB", "1", "-", "-", "-", "-", "", "X"}));
    line->writesLeft = 2 + 3;  // the two requests, then three registers
    window->PushWrite5_Action();
    EXPECT_EQ(line->written.size(), 5);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(list().cell(row, 9), row < 3 ? QString() : QStringLiteral("X")) << row;
    EXPECT_EQ(fakeUi.messages.size(), 1);
    EXPECT_TRUE(bar().isHidden());
}

// The port going away during a register's wait: that register's frame may
// have been lost with what the port held, so its row keeps its mark like
// every row after it; nothing more goes out and one box says why.
TEST_F(RegisterPage, APortThatFailsDuringARegistersWaitKeepsThatRegistersMark)
{
    for (int row = 0; row < 6; ++row)
        setCells(row, texts({"1850.000", "LSB", "1", "-", "-", "-", "-", "", "X"}));
    clock.onPump = [&] {
        if (line->written.size() == 2 + 3 && line->isOpen())
            emit line->failed();  // during the third register's wait
    };
    attachRadio();
    window->PushWrite5_Action();
    EXPECT_EQ(line->written.size(), 5);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(list().cell(row, 9), row < 2 ? QString() : QStringLiteral("X")) << row;
    ASSERT_EQ(fakeUi.messages.size(), 1);
    EXPECT_TRUE(fakeUi.messages[0].startsWith("The COM Port failed")) << fakeUi.messages[0].toStdString();
    EXPECT_FALSE(window->PortIsOpen);
    EXPECT_TRUE(bar().isHidden());
}

// A register never read or loaded has no frequency: "Write All" on a fresh
// window writes nothing but the two frames that find the live band.
TEST_F(RegisterPage, WriteAllOnAFreshWindowSendsNoRegister)
{
    attachRadio();
    const QMap<int, QByteArray> registers = sim.registers;
    const QByteArray frequency = sim.frequency;
    writeAll().setChecked(true);
    window->PushWrite5_Action();
    EXPECT_EQ(sim.heardHex(), texts({"07", "03"}));
    EXPECT_EQ(sim.registers, registers);
    EXPECT_EQ(sim.frequency, frequency);
    EXPECT_TRUE(fakeUi.messages.isEmpty());
    EXPECT_EQ(fakeUi.beeps, 1);
}

// Each live frame carries one value: a value the radio would refuse leaves
// that frame out, the others still go, and the row keeps its mark.
TEST_F(RegisterPage, LiveFramesWithValuesTheRadioRefusesStayUnsent)
{
    attachRadio();
    struct Case {
        QStringList cells;
        QStringList live;   // the frames after 07, 03
        const char* listed;
    } cases[] = {
        {texts({"14100.000", "USB", "", "-", "-", "-", "-", "", "X"}),
            texts({"00 00 00 10 14 00", "0F 10", "16 42 00", "16 43 00", "16 4B 00"}),
            "20m/1 Filter: \"\" is no filter 1-3"},
        {texts({"14100.000", "FM", "1", "Off", "999.9", "Off", "-", "", "X"}),
            texts({"00 00 00 10 14 00", "01 05 01", "0F 10", "16 43 00", "16 4B 00"}),
            "20m/1 TX Sub: \"999.9\" is no CTCSS tone"},
        {texts({"14100.000", "FM", "1", "Off", "Off", "NN", "999", "", "X"}),
            texts({"00 00 00 10 14 00", "01 05 01", "0F 10", "16 42 00", "16 43 00", "16 4B 01"}),
            "20m/1 Code: \"999\" is no DTCS code"},
        {texts({"0.000", "USB", "1", "-", "-", "-", "-", "Dup", "X"}),
            texts({"01 01 01", "16 42 00", "16 43 00", "16 4B 00"}),
            "20m/1 QRG: \"0.000\" is outside 0.03-60 MHz and 108-174 MHz\n20m/1 Dup: \"Dup\" is no duplex setting"},
    };
    for (const Case& c : cases) {
        sim.heard.clear();
        fakeUi.messages.clear();
        setCells(12, c.cells);
        window->PushWrite5_Action();
        EXPECT_EQ(sim.heardHex(), texts({"07", "03"}) + c.live) << c.listed;
        EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\n"_qs + QString::fromUtf8(c.listed)});
        EXPECT_EQ(list().cell(12, 9), u"X");
    }
}
