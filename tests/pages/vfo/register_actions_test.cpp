// Reading and writing the band-stacking registers against the radio
// simulator, and the decoder on the window's table.
#include "RegisterPage.h"
#include "pages/vfo/RegisterFrame.h"

#include <QPushButton>

#include <algorithm>
#include <vector>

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

// What the write can change on the radio: the VFO's settings and every
// register.
QString radioState(const RadioSim& sim)
{
    QStringList parts{QString::fromLatin1(sim.frequency.toHex(' ')),
        QStringLiteral("mode %1 filter %2 data %3").arg(sim.mode).arg(sim.filter).arg(sim.data),
        QStringLiteral("dup %1 tones %2 %3 dtcs %4 %5")
            .arg(sim.duplex)
            .arg(sim.repeaterTone)
            .arg(sim.toneSquelch)
            .arg(sim.dtcs)
            .arg(QString::fromLatin1(sim.dtcsCode.toHex(' ')))};
    for (auto r = sim.registers.begin(); r != sim.registers.end(); ++r)
        parts << QString::number(r.key()) + u':' + QString::fromLatin1(r.value().toHex(' '));
    return parts.join(u'|');
}

const char* NoFrequencyNote =
    "VFO Register: The TRX did not report its frequency; it was switched to VFO mode, nothing else was changed.";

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
    for (int row = 0; row < 36; ++row)
        EXPECT_TRUE(list().rowKnown(row)) << row;
}

TEST_F(RegisterPage, LateReportsStillFillTheRowTheyName)
{
    attachRadio();
    sim.faults.delay = 8;  // each report arrives in the next request's wait
    window->PushRead5_Action();
    EXPECT_EQ(cells(13).mid(0, 2), texts({"14250.000", "USB-D"}));
    // The last one comes while the read waits on for it.
    EXPECT_EQ(list().cell(35, 1), u"15020.000");
    EXPECT_TRUE(list().rowKnown(35));
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join('|').toStdString();
}

// A read on a line that loses replies names exactly the registers without
// an answer; those rows keep what they held, known or not.
TEST_F(RegisterPage, AReadNamesTheRegistersThatGotNoAnswer)
{
    struct Case {
        QStringList lost;               // requests whose answer is lost
        std::vector<int> rows;          // their rows
        const char* message;            // "" for none
    } cases[] = {
        {{}, {}, ""},
        {{"1A 01 05 01", "1A 01 10 03"}, {12, 29},
            "No answer for: VFO registers 20m/1, 6m/3. Read again to complete the page."},
        {{"1A 01 01 01", "1A 01 12 03"}, {0, 35},
            "No answer for: VFO registers 160m/1, Gene/3. Read again to complete the page."},
    };
    const QStringList loaded = texts({"14100.000", "CW", "1", "-", "-", "-", "-", "", ""});
    for (const Case& c : cases) {
        for (int row = 0; row < 36; ++row) {
            setCells(row, EmptyRow);
            list().setRowKnown(row, false);
        }
        loadCells(12, loaded);  // 20m/1 as a settings file left it
        attachRadio();
        loseAnswers(sim, c.lost, 1);
        fakeUi.messages.clear();
        window->PushRead5_Action();

        EXPECT_EQ(fakeUi.messages, c.message[0] ? texts({c.message}) : QStringList()) << c.message;
        for (int row = 0; row < 36; ++row) {
            const bool lost = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
            if (!lost)
                EXPECT_TRUE(list().rowKnown(row)) << c.message << " " << row;
            else if (row == 12)
                EXPECT_TRUE(list().rowKnown(row) && cells(row) == loaded) << "a loaded row keeps its values";
            else
                EXPECT_TRUE(!list().rowKnown(row) && cells(row) == EmptyRow) << c.message << " " << row;
        }
    }
}

// A report that does not decode into values of the lists (a digit that is
// no BCD digit, a code outside its table) is no answer: the row keeps what
// it held and is not known; a read names it.
TEST_F(RegisterPage, AReportThatDoesNotDecodeIsNoAnswer)
{
    const QStringList held = texts({"14100.000", "CW", "1", "-", "-", "-", "-", "", ""});
    // The decoder's table has the rest.
    const char* garbled[] = {
        "1A 01 05 01 00 00 2A 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23",  // frequency digit
        "1A 01 05 01 00 00 25 14 00 06 02 00 00 00 08 85 00 08 85 00 00 23",  // mode 06 has no name
        "1A 01 05 01 00 00 25 14 00 05 01 00 03 00 08 85 00 08 85 00 00 24",  // 024 is no code
    };
    for (const char* report : garbled) {
        setCells(12, held);
        receiveAsked(registerKey(12), QString::fromLatin1(report));
        EXPECT_EQ(cells(12), held) << report;
        EXPECT_FALSE(list().rowKnown(12)) << report;
    }
    // The echo of our own frame is no answer and changes nothing.
    whileAsked({registerKey(12)}, [&] {
        line->feed(
            QByteArray::fromHex("FE FE 66 00 1A 01 05 01 00 00 25 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23 FD"));
    });
    EXPECT_EQ(cells(12), held);
    EXPECT_FALSE(list().rowKnown(12));
    receiveAsked(registerKey(12), QStringLiteral("1A 01 05 01 00 00 25 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23"));
    EXPECT_TRUE(list().rowKnown(12));

    // In a read, such a report leaves its register named.
    attachRadio();
    sim.registers[RadioSim::registerKey(6, 3)][2] = '\x0A';  // 18.0A8 MHz
    fakeUi.messages.clear();
    window->PushRead5_Action();
    EXPECT_EQ(fakeUi.messages, texts({"No answer for: VFO registers 17m/3. Read again to complete the page."}));
    EXPECT_EQ(cells(17), EmptyRow);
}

// A register reply one byte longer or shorter than the radio's form, or
// sent to another controller, is no answer: the row keeps what it held, the
// read names it, and Write All leaves the radio's register alone.
TEST_F(RegisterPage, AReplyOfAnotherLengthOrForAnotherControllerIsNoAnswer)
{
    auto damaged = [](std::function<QByteArray(QByteArray)> damage) {
        return [damage](RadioSim& s) { damageAnswers(s, "1A 01 05 01", damage); };
    };
    const struct {
        const char* what;
        std::function<void(RadioSim&)> fault;
    } cases[] = {
        {"a byte more at the end", damaged([](QByteArray a) { return a + '\x00'; })},
        {"a byte more after the register", damaged([](QByteArray a) { return a.insert(4, '\x00'); })},
        {"a byte fewer", damaged([](QByteArray a) { return a.left(a.size() - 1); })},
        {"to another controller", [](RadioSim& s) { misaddressAnswers(s, "1A 01 05 01"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim = RadioSim();
        const QByteArray radios = sim.registers[RadioSim::registerKey(5, 1)];
        c.fault(sim);
        restart();
        const QStringList before = cells(12);

        window->PushRead5_Action();

        EXPECT_EQ(fakeUi.messages, texts({"No answer for: VFO registers 20m/1. Read again to complete the page."}));
        EXPECT_EQ(cells(12), before);
        EXPECT_FALSE(list().rowKnown(12));
        EXPECT_TRUE(list().rowKnown(13));

        keepAnswers(sim);
        sim.heard.clear();
        fakeUi.messages.clear();
        writeAll().setChecked(true);
        window->PushWrite5_Action();
        for (const QString& body : sim.heardHex())
            EXPECT_FALSE(body.startsWith(u"1A 01 05 01 ")) << body.toStdString();
        EXPECT_EQ(sim.registers[RadioSim::registerKey(5, 1)], radios);
    }
}

// A register reply whose frequency the line moved out of the register's
// band (to a frequency the radio has, but not in that band), or whose DTCS
// code it changed into none of the radio's codes (a first digit other than
// 0, a code not in the list; with DTCS on or off), is no answer: the row
// keeps what it held, the read names it, and Write All leaves the radio's
// register alone.
TEST_F(RegisterPage, AReplyOutsideItsRegistersBandOrCodesIsNoAnswer)
{
    // 2m/2: 145.500 MHz FM with DTCS RN 754.
    const QByteArray dtcsRegister = QByteArray::fromHex("000050450105010003000885000885100754");
    const struct {
        const char* what;
        const char* request;
        int row;
        int at;  // the answer byte the line changes, counted from the command (0)
        char into;
        const char* name;
    } cases[] = {
        {"40m/2 on 14.010 MHz", "1A 01 03 02", 7, 7, '\x14', "40m/2"},
        {"2m/1 on 147.000 MHz", "1A 01 11 01", 30, 7, '\x47', "2m/1"},
        {"Gene/2 on 14.010 MHz", "1A 01 12 02", 34, 7, '\x14', "Gene/2"},
        {"Gene/3 on 115.020 MHz", "1A 01 12 03", 35, 8, '\x01', "Gene/3"},
        {"2m/2 DTCS code 07 54 -> 17 54", "1A 01 11 02", 31, 20, '\x17', "2m/2"},
        {"2m/2 DTCS code 07 54 -> 27 54", "1A 01 11 02", 31, 20, '\x27', "2m/2"},
        {"2m/2 DTCS code 754 -> 799", "1A 01 11 02", 31, 21, '\x99', "2m/2"},
        {"2m/1 without DTCS, code 023 -> 099", "1A 01 11 01", 30, 21, '\x99', "2m/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim = RadioSim();
        sim.registers[RadioSim::registerKey(11, 2)] = dtcsRegister;
        const QMap<int, QByteArray> radios = sim.registers;
        changeAnswerByte(sim, QString::fromLatin1(c.request), c.at, c.into);
        restart();
        const QStringList before = cells(c.row);

        window->PushRead5_Action();

        EXPECT_EQ(fakeUi.messages,
                  texts({qPrintable(QStringLiteral("No answer for: VFO registers %1. Read again to complete the page.")
                                        .arg(QLatin1StringView(c.name)))}));
        EXPECT_EQ(cells(c.row), before);
        EXPECT_FALSE(list().rowKnown(c.row));
        EXPECT_TRUE(list().rowKnown(c.row - 1));

        keepAnswers(sim);
        sim.heard.clear();
        fakeUi.messages.clear();
        writeAll().setChecked(true);
        window->PushWrite5_Action();
        for (const QString& body : sim.heardHex())
            EXPECT_FALSE(body.startsWith(QString::fromLatin1(c.request) + u' ')) << body.toStdString();
        EXPECT_EQ(sim.registers, radios) << "every register of the radio is as it was";
    }
}

// A register reply whose band or register byte the line changed into
// another valid register answers no register the read asked at that moment:
// it fills and marks no row (neither one already answered, which it leaves
// with two answers, nor one asked before the last one answered, nor one
// whose own answer is then lost). A register's own reply the line damaged
// with its band and register whole (a byte cut out, a frequency outside the
// register's band, a DTCS code none of the radio's) fills nothing, yet it is
// the register's answer: the changed reply, before or after it, is a second
// one. The read names the register the reply was for, and Write All leaves
// every register of the radio as it was.
TEST_F(RegisterPage, AReplyWhoseRegisterTheLineChangedFillsNoRow)
{
    RadioSim radio;
    radio.tune(QByteArray::fromHex("0000050700"));  // 7.050 MHz: 40m/1 is the live register
    sim = radio;
    restart();
    window->PushRead5_Action();
    ASSERT_TRUE(fakeUi.messages.isEmpty());
    QList<QStringList> clean;
    for (int row = 0; row < 36; ++row)
        clean << cells(row);

    using Damage = std::function<QByteArray(QByteArray)>;
    const Damage cut = [](QByteArray a) { return a.left(a.size() - 1); };
    const char* Both = "No answer for: VFO registers 20m/2, 20m/3. Read again to complete the page.";
    const struct {
        const char* what;
        const char* changed;  // the request whose reply arrives with another band or register
        int at;               // the byte the line changes
        char into;
        const char* own;      // a request whose own answer is lost or damaged, or ""
        Damage damage;        // what the line makes of that answer; none: it is lost
        QList<int> named;     // rows the read names
        const char* message;
        int delay = 0;  // of every reply, in ticks; the read waits 6 after a request
    } cases[] = {
        // Its 20m frequency lies outside 30m: refused, but it names 30m/1,
        // whose answer it makes a second one.
        {"the band, into one already answered", "1A 01 05 01", 2, '\x04', "", {}, {9, 12},
         "No answer for: VFO registers 30m/1, 20m/1. Read again to complete the page."},
        {"the register, into the next one, whose own answer is lost", "1A 01 05 01", 3, '\x02', "1A 01 05 02", {},
         {12, 13}, "No answer for: VFO registers 20m/1, 20m/2. Read again to complete the page."},
        {"the band, into a register asked before the last one answered, whose own answer was lost", "1A 01 05 01",
         2, '\x04', "1A 01 04 01", {}, {9, 12},
         "No answer for: VFO registers 30m/1, 20m/1. Read again to complete the page."},
        {"the register, into one whose own reply lost a byte", "1A 01 05 03", 3, '\x02', "1A 01 05 02", cut,
         {13, 14}, Both},
        {"the register, into one whose own reply has a frequency outside 20m", "1A 01 05 03", 3, '\x02',
         "1A 01 05 02", [](QByteArray a) { a[7] = '\x07'; return a; }, {13, 14}, Both},
        {"the register, into one whose own reply has a DTCS code none of the radio's", "1A 01 05 03", 3, '\x02',
         "1A 01 05 02", [](QByteArray a) { a[20] = '\x17'; return a; }, {13, 14}, Both},
        {"late, the register, into the next one, whose own reply then lost a byte", "1A 01 05 02", 3, '\x03',
         "1A 01 05 03", cut, {13, 14}, Both, 8},
    };
    const auto body = [](const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim = radio;
        sim.faults.delay = c.delay;
        damageAnswersWhere(sim, [&](const QByteArray& heard, QByteArray answer) {
            if (heard == body(c.changed))
                answer[c.at] = c.into;
            else if (c.damage && heard == body(c.own))
                answer = c.damage(answer);
            return answer;
        });
        if (c.own[0] && !c.damage)
            loseAnswers(sim, texts({c.own}));
        restart();
        QList<QStringList> before;
        for (int row = 0; row < 36; ++row)
            before << cells(row);

        window->PushRead5_Action();
        settle();

        EXPECT_EQ(fakeUi.messages, texts({c.message}));
        for (int row = 0; row < 36; ++row) {
            const bool named = c.named.contains(row);
            EXPECT_EQ(cells(row), named ? before[row] : clean[row]) << row;
            EXPECT_EQ(list().rowKnown(row), !named) << row;
        }

        sim.faults = RadioSim::Faults{};
        sim.heard.clear();
        fakeUi.messages.clear();
        writeAll().setChecked(true);
        window->PushWrite5_Action();
        writeAll().setChecked(false);
        EXPECT_EQ(starting(sim.heardHex(), QStringLiteral("1A 01 ")).size(), 35 - c.named.size());
        EXPECT_EQ(sim.registers, radio.registers) << "the radio's registers are as they were";
    }
}

// On a slow line the read ends before the last reports come; those that
// come after its end message change no row and mark none read: Gene/3's,
// whose register the line turned into Gene/1, does not set Gene/1, and the
// next Write All leaves the radio's registers as they were.
TEST_F(RegisterPage, ReportsAfterTheEndMessageChangeNothing)
{
    RadioSim stored;
    stored.tune(QByteArray::fromHex("0000050700"));  // 7.050 MHz: 40m/1 is the live register
    sim = stored;
    sim.faults.delay = 150;  // 2.5 s; the wait is 6 ticks
    changeAnswerByte(sim, "1A 01 12 03", 3, '\x01');
    restart();

    window->PushRead5_Action();

    ASSERT_EQ(fakeUi.messages.size(), 1);
    EXPECT_TRUE(fakeUi.messages[0].contains(QStringLiteral("Gene/1, Gene/2, Gene/3."))) << fakeUi.messages[0].toStdString();
    ASSERT_GT(radio->pending(), 0);
    QList<QStringList> atTheEnd;
    QList<bool> knownAtTheEnd;
    for (int row = 0; row < 36; ++row) {
        atTheEnd << cells(row);
        knownAtTheEnd << list().rowKnown(row);
    }
    const QStringList messages = fakeUi.messages;

    settle();  // the late reports, with no action running

    EXPECT_EQ(radio->pending(), 0);
    for (int row = 0; row < 36; ++row) {
        EXPECT_EQ(cells(row), atTheEnd[row]) << row;
        EXPECT_EQ(list().rowKnown(row), knownAtTheEnd[row]) << row;
    }
    EXPECT_EQ(fakeUi.messages, messages);

    sim.faults.delay = 0;
    keepAnswers(sim);
    writeAll().setChecked(true);
    window->PushWrite5_Action();
    EXPECT_EQ(sim.registers, stored.registers) << "the radio's registers are as they were";
}

// During a write the program asks for no register: a register reply that
// arrives then (the line made one of an answer) changes and marks no row.
TEST_F(RegisterPage, ARegisterReplyDuringTheWriteChangesNothing)
{
    const QStringList loaded = texts({"14100.000", "CW", "1", "-", "-", "-", "-", "", ""});
    loadCells(13, loaded);  // 20m/2
    list().setCell(13, CellEdit, QStringLiteral("X"));
    attachRadio();
    // The answer to the write of 20m/2 arrives as a report of 20m/3.
    damageAnswersWhere(sim, [](const QByteArray& heard, QByteArray answer) {
        if (heard.startsWith(QByteArray::fromHex("1A010502")))
            return QByteArray::fromHex("1A010503000025140001020000000885000885000023");
        return answer;
    });
    const QStringList row14 = cells(14);

    window->PushWrite5_Action();

    EXPECT_EQ(starting(sim.heardHex(), QStringLiteral("1A 01 05 02")).size(), 1);
    EXPECT_EQ(cells(13), loaded);
    EXPECT_EQ(cells(14), row14);
    EXPECT_FALSE(list().rowKnown(14));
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
    // While a read asks for every register. The request's own form (its
    // echo, which no decoder sees; from the radio, a reply cut short) fills
    // nothing.
    whileAsked(everyRegister(), [&] { window->GetVFO(QStringLiteral("1A 01 05 02")); });
    EXPECT_EQ(cells(13), texts({"", "", "", "", "", "", "", "", "X"}));
    whileAsked(everyRegister(), [&] { window->GetVFO(report); });
    EXPECT_EQ(cells(13), texts({"14250.000", "USB-D", "2", "-", "-", "-", "-", "", "X"}));
    EXPECT_EQ(list().cell(13, 0), u"20m/2");

    // Damaged or foreign frames leave every row alone.
    list().setCell(13, 1, QStringLiteral("7000.000"));
    whileAsked(everyRegister(), [&] {
        for (const char* bad :
             {"1A 01 05 02 00 00 25 14 00 01", "1A 01 13 01 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23",
              "1A 01 04 04 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23",
              "1A 01 05 00 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23"})
            window->GetVFO(QString::fromLatin1(bad));
    });
    for (int row = 0; row < 36; ++row) {
        if (row != 13) {
            EXPECT_EQ(cells(row), EmptyRow) << row;
        }
    }
    EXPECT_EQ(list().cell(13, 1), u"7000.000");

    // A table cut short (no load does that: it always holds 36 rows) takes
    // no report past its end.
    while (list().rowCount() > 10)
        list().removeRow(list().rowCount() - 1);
    whileAsked(everyRegister(), [&] { window->GetVFO(report); });
    EXPECT_EQ(list().rowCount(), 10);
}

// ---- Writing ---------------------------------------------------------------

// A write with no register to send (none marked or ticked, or only rows the
// program never read, loaded or edited) sends nothing at all, not even VFO
// mode and the frequency question; what it skipped as unknown is said once.
TEST_F(RegisterPage, AWriteWithNothingKnownToSendSendsNothing)
{
    const QStringList filled = texts({"3600.000", "LSB", "1", "-", "-", "-", "-", "", ""});
    const QStringList marked = texts({"3600.000", "LSB", "1", "-", "-", "-", "-", "", "X"});
    struct Case {
        const char* what;
        bool writeAll;
        std::vector<int> knownRows, markedRows;
        const char* note;  // "" for no message
    } cases[] = {
        {"fresh, nothing marked", false, {}, {}, ""},
        {"fresh, Write All", true, {}, {}, "VFO Register: 36 registers never read, loaded or edited"},
        {"marked rows never known", false, {}, {3, 4, 12}, "VFO Register: 3 registers never read, loaded or edited"},
        {"one marked row never known", false, {5}, {4}, "VFO Register: 1 register never read, loaded or edited"},
        {"known rows, none marked", false, {3, 5}, {}, ""},
    };
    for (const Case& c : cases) {
        for (int row = 0; row < 36; ++row) {
            setCells(row, EmptyRow);
            list().setRowKnown(row, false);
        }
        for (int row : c.knownRows)
            loadCells(row, filled);
        for (int row : c.markedRows)
            setCells(row, marked);
        writeAll().setChecked(c.writeAll);
        attachRadio();
        const QString before = radioState(sim);
        sim.heard.clear();
        fakeUi.messages.clear();
        fakeUi.beeps = 0;
        window->control<QPushButton>(u"PushWrite5").click();

        EXPECT_TRUE(sim.heardHex().isEmpty()) << c.what;
        EXPECT_EQ(radioState(sim), before) << c.what;
        EXPECT_EQ(fakeUi.messages,
            c.note[0] ? QStringList{u"Not sent to the TRX:\n"_qs + QString::fromLatin1(c.note)} : QStringList())
            << c.what;
        // Nothing known to send ends quietly, as on every page; nothing
        // chosen is an ordinary end.
        EXPECT_EQ(fakeUi.beeps, c.note[0] ? 0 : 1) << c.what;
        EXPECT_TRUE(bar().isHidden());
        for (int row : c.markedRows)
            EXPECT_EQ(list().cell(row, 9), u"X") << c.what;
        EXPECT_EQ(writeAll().isChecked(), c.writeAll);
    }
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
    EXPECT_EQ(heard.mid(2 + 35), texts({"00 00 00 25 14 00", "01 01 02", "0F 10", "16 42 00", "16 43 00", "16 4B 00"}))
        << "20m/1 as the radio holds it, the VFO: 14250.000 USB filter 2";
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

TEST_F(RegisterPage, MarkedRowsGoOutAndTheirEchoesChangeNoRow)
{
    attachRadio();
    loadCells(3, texts({"3550,5", "cw", "2", "Off", "Off", "Off", "-", "", "X"}));
    loadCells(32, texts({"145500.000", "FM", "1", "88.5", "88.5", "Off", "-", "DUP+", "X"}));
    loadCells(30, texts({"144100.000", "USB", "1", "-", "-", "-", "-", "", "done"}));
    window->PushWrite5_Action();

    EXPECT_EQ(sim.heardHex(), texts({"07", "03",
        "1A 01 02 01 00 05 55 03 00 03 02 00 00 00 08 85 00 08 85 00 00 23",
        "1A 01 11 03 00 00 50 45 01 05 01 00 22 00 08 85 00 08 85 00 00 23"}));
    // The echo of our own frame changes nothing: the row keeps its text; only
    // the mark is gone.
    EXPECT_EQ(cells(3), texts({"3550,5", "cw", "2", "Off", "Off", "Off", "-", "", ""}));
    EXPECT_EQ(cells(32), texts({"145500.000", "FM", "1", "88.5", "88.5", "Off", "-", "DUP+", ""}));
    EXPECT_EQ(list().cell(30, 9), u"done") << "only \"X\" is a mark";
    EXPECT_EQ(bar().value(), 4);
}

// A row marked by "Use" is the user's: it goes out although never read.
TEST_F(RegisterPage, ARowStoredWithUseIsWritten)
{
    attachRadio();
    list().setListIndex(31);
    qrg().setText(QStringLiteral("145200"));
    window->PushUse5_Action();
    window->PushWrite5_Action();
    EXPECT_EQ(sim.heardHex(), texts({"07", "03", "1A 01 11 02 00 00 20 45 01 03 01 00 00 00 08 85 00 08 85 00 00 23"}));
    EXPECT_TRUE(fakeUi.messages.isEmpty());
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
        loadCells(6, texts({"7100.000", "LSB", "1", "-", "-", "-", "-", "", "X"}));
        loadCells(33, texts({"5000.000", "AM", "2", "-", "-", "-", "-", "", "X"}));
        loadCells(30, texts({"144500.000", "USB", "3", "-", "-", "-", "-", "", "X"}));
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

// The live register is the tuned band's first, so the write learns the
// VFO's frequency before it changes anything: only an answer from the radio
// counts, a lost one is asked once more, and without one the write stops.
// An answer the line damaged, its command intact (a byte more), is the
// question's answer, so it is not asked again; it says no frequency, alone
// or beside a whole answer with another one (before or after it: another
// request's, its number changed), and the write stops.
TEST_F(RegisterPage, TheWriteChangesNothingUntilTheRadioReportsItsFrequency)
{
    // On 14.250 MHz 20m/1 is live; Gene/1 goes as a register.
    const QStringList twenty = texts({"14100.000", "USB", "1", "-", "-", "-", "-", "", "X"});
    const QStringList liveFrames = texts({"00 00 00 10 14 00", "01 01 01", "0F 10", "16 42 00", "16 43 00", "16 4B 00"});
    const QStringList gene1 = texts({"5000.000", "AM-D", "2", "-", "-", "-", "-", "", "X"});
    const QString gene = u"1A 01 12 01 00 00 00 05 00 02 02 01 00 00 08 85 00 08 85 00 00 23"_qs;
    enum class Damaged { No, Alone, OtherBefore, OtherAfter };
    struct Case {
        const char* what;
        int lost;             // answers to 03 lost
        const char* before;   // a frequency the radio reported before the write, or nullptr
        QStringList frames;   // after 07
        bool stopped;
        Damaged damaged = Damaged::No;  // the first answer to 03
    } cases[] = {
        {"clean line", 0, nullptr, texts({"03"}) + QStringList{gene} + liveFrames, false},
        {"lost once", 1, nullptr, texts({"03", "03"}) + QStringList{gene} + liveFrames, false},
        {"lost twice", 2, nullptr, texts({"03", "03"}), true},
        {"lost twice, an older answer at hand", 2, "03 00 00 00 05 00", texts({"03", "03"}), true},
        {"damaged", 0, nullptr, texts({"03"}), true, Damaged::Alone},
        {"damaged, another frequency before it", 0, nullptr, texts({"03"}), true, Damaged::OtherBefore},
        {"damaged, another frequency after it", 0, nullptr, texts({"03"}), true, Damaged::OtherAfter},
    };
    const QByteArray otherAnswer = QByteArray::fromHex("030000000500");  // 5 MHz
    const auto damaged = [](QByteArray answer) { return answer + answer.back(); };
    for (const Case& c : cases) {
        attachRadio();
        loadCells(12, twenty);
        loadCells(33, gene1);
        if (c.before)
            receive(QString::fromLatin1(c.before));
        loseAnswers(sim, {"03"}, c.lost);
        if (c.damaged == Damaged::OtherBefore) {
            damageAnswers(sim, u"03"_qs, [&](QByteArray) { return otherAnswer; }, 1);
            answerTwice(sim, u"03"_qs, [&](QByteArray) { return damaged(sim.answer(QByteArray::fromHex("03"))); }, 1);
        } else if (c.damaged != Damaged::No) {
            damageAnswers(sim, u"03"_qs, damaged, 1);
            if (c.damaged == Damaged::OtherAfter)
                answerTwice(sim, u"03"_qs, [&](QByteArray) { return otherAnswer; }, 1);
        }
        const QString before = radioState(sim);
        fakeUi.messages.clear();
        window->PushWrite5_Action();

        EXPECT_EQ(sim.heardHex(), texts({"07"}) + c.frames) << c.what;
        if (c.stopped) {
            EXPECT_EQ(radioState(sim), before) << c.what;
            EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\n"_qs + QLatin1StringView(NoFrequencyNote)});
            EXPECT_EQ(list().cell(12, 9), u"X");
            EXPECT_EQ(list().cell(33, 9), u"X");
        } else {
            EXPECT_EQ(window->frequ, 14250000) << c.what;
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << c.what;
            EXPECT_EQ(list().cell(12, 9), QString());
        }
        EXPECT_TRUE(bar().isHidden());
        sim.heard.clear();
    }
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
    loadCells(0, texts({"1850.000", "FM", "1", "Off", "1000.0", "Off", "-", "", "X"}));
    loadCells(1, texts({"1860.000", "LSB", "1", "-", "-", "-", "-", "", "X"}));
    loadCells(12, texts({"14100.000", "FM", "1", "Off", "Off", "NN", "12345", "", "X"}));
    window->PushWrite5_Action();
    const QStringList heard = sim.heardHex();
    EXPECT_TRUE(starting(heard, QStringLiteral("1A 01 01 01")).isEmpty());
    EXPECT_EQ(starting(heard, QStringLiteral("1A 01 01 02")).size(), 1);
    EXPECT_EQ(heard.size(), 3) << "the live row, whose code no field holds, sends none of its frames";
    EXPECT_EQ(list().cell(0, 9), u"X");
    EXPECT_EQ(list().cell(1, 9), QString());
    EXPECT_EQ(list().cell(12, 9), u"X");
    EXPECT_EQ(fakeUi.messages,
        texts({"Number to high in 'Make2BCD'", "Not sent to the TRX:\n20m/1 Code: \"12345\" is no DTCS code"}));
    EXPECT_EQ(fakeUi.beeps, 2) << "the register's refusal and the closing beep";
}

TEST_F(RegisterPage, MarksAndWriteAllAreReadAsTheLoopReachesEachRow)
{
    attachRadio();
    loadCells(0, texts({"1850.000", "LSB", "1", "-", "-", "-", "-", "", "X"}));
    loadCells(20, texts({"21100.000", "USB", "1", "-", "-", "-", "-", "", ""}));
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
        loadCells(row, texts({row < 3 ? "1850.000" : "3550.000", "LSB", "1", "-", "-", "-", "-", "", "X"}));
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
        loadCells(row, texts({row < 3 ? "1850.000" : "3550.000", "LSB", "1", "-", "-", "-", "-", "", "X"}));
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

// Register rows the radio would not take as they stand are listed and not
// sent: a frequency outside the register's own band (the rule of "Use"), or
// a tone together with DTCS. The others still go.
TEST_F(RegisterPage, RegistersTheRadioWouldNotTakeAreListedNotSent)
{
    struct Case {
        int row;
        QStringList cells;
        const char* listed;  // nullptr: sent
    } cases[] = {
        // In table order, as the write meets them.
        {1, texts({"7050.000", "LSB", "1", "-", "-", "-", "-", "", "X"}), "160m/2 QRG: \"7050.000\" is not for this band"},
        {2, texts({"2000.000", "LSB", "1", "-", "-", "-", "-", "", "X"}), nullptr},
        {13, texts({"14350,001", "USB", "1", "-", "-", "-", "-", "", "X"}), "20m/2 QRG: \"14350,001\" is not for this band"},
        {30, texts({"145000.000", "FM", "1", "88.5", "88.5", "Off", "-", "", "X"}), nullptr},
        {31, texts({"145000.000", "FM", "1", "Off", "88.5", "NN", "023", "", "X"}),
            "2m/2 DTCS: \"NN\" is on together with a TX Sub or RX Sub tone; the radio takes one tone mode"},
        {32, texts({"145000.000", "FM", "1", "100.0", "100.0", "rr", "754", "DUP-", "X"}),
            "2m/3 DTCS: \"rr\" is on together with a TX Sub or RX Sub tone; the radio takes one tone mode"},
        {33, texts({"30.000", "AM", "1", "-", "-", "-", "-", "", "X"}), nullptr},  // Gene/1, not live on 20m
        {34, texts({"14200.000", "USB", "1", "-", "-", "-", "-", "", "X"}), "Gene/2 QRG: \"14200.000\" is not for this band"},
        {35, texts({"150000.000", "FM", "1", "Off", "Off", "Off", "-", "", "X"}),
            "Gene/3 QRG: \"150000.000\" is out of range (30-60000 kHz)"},
    };
    attachRadio();
    QStringList listed, sent;
    for (const Case& c : cases) {
        loadCells(c.row, c.cells);
        if (c.listed)
            listed << QString::fromUtf8(c.listed);
        else
            sent << registerHead(rowBand(c.row), rowRegister(c.row));
    }
    window->PushWrite5_Action();
    QStringList heads;
    for (const QString& h : starting(sim.heardHex(), QStringLiteral("1A 01")))
        heads << h.left(11);
    EXPECT_EQ(heads, sent);
    EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\n"_qs + listed.join(u'\n')});
    for (const Case& c : cases)
        EXPECT_EQ(list().cell(c.row, 9), c.listed ? u"X"_qs : QString()) << c.row;
}

// The live register goes out whole or not at all: one value the radio would
// not take, or a codec would refuse, keeps every one of its frames back, so
// the VFO is not left half changed. The row is listed and keeps its mark.
TEST_F(RegisterPage, ALiveRowWithOneBadValueSendsNoneOfItsFrames)
{
    attachRadio();
    struct Case {
        QStringList cells;
        const char* listed;
    } cases[] = {
        {texts({"14100.000", "USB", "", "-", "-", "-", "-", "", "X"}), "20m/1 Filter: \"\" is no filter 1-3"},
        {texts({"14100.000", "FM", "1", "Off", "999.9", "Off", "-", "", "X"}), "20m/1 TX Sub: \"999.9\" is no CTCSS tone"},
        {texts({"14100.000", "FM", "1", "Off", "Off", "NN", "999", "", "X"}), "20m/1 Code: \"999\" is no DTCS code"},
        {texts({"14100.000", "FM", "1", "Off", "Off", "NN", "12345", "", "X"}), "20m/1 Code: \"12345\" is no DTCS code"},
        {texts({"0.000", "USB", "1", "-", "-", "-", "-", "Dup", "X"}),
            "20m/1 QRG: \"0.000\" is outside 0.03-60 MHz and 108-174 MHz\n20m/1 Dup: \"Dup\" is no duplex setting"},
        {texts({"7050.000", "LSB", "1", "-", "-", "-", "-", "", "X"}), "20m/1 QRG: \"7050.000\" is not for this band"},
        {texts({"14100.000", "FM", "1", "88.5", "88.5", "NN", "023", "", "X"}),
            "20m/1 DTCS: \"NN\" is on together with a TX Sub or RX Sub tone; the radio takes one tone mode"},
    };
    for (const Case& c : cases) {
        sim.heard.clear();
        fakeUi.messages.clear();
        loadCells(12, c.cells);
        const QString before = radioState(sim);
        window->PushWrite5_Action();
        EXPECT_EQ(sim.heardHex(), texts({"07", "03"})) << c.listed;
        EXPECT_EQ(radioState(sim), before) << c.listed;
        EXPECT_EQ(fakeUi.messages, QStringList{u"Not sent to the TRX:\n"_qs + QString::fromUtf8(c.listed)});
        EXPECT_EQ(list().cell(12, 9), u"X");
    }
}
