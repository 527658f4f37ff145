// The radio stand-in that every page's tests talk to.
#include "FakeClock.h"
#include "LinkHarness.h"
#include "RadioOnFakePort.h"
#include "RadioSim.h"
#include "civ/SendFrame.h"

#include <gtest/gtest.h>

namespace {

RadioSim seeded()
{
    RadioSim sim;
    QString error;
    EXPECT_TRUE(sim.loadFixture(RadioSim::standardFixture(), &error)) << error.toStdString();
    return sim;
}

QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }
QString answerTo(RadioSim& sim, const char* body) { return hex(sim.answer(hexBytes(body))); }

const char* kHalf7 = "00 00 60 45 01 05 01 00 11 00 08 85 00 08 85 00 00 23";

}  // namespace

TEST(RadioSim, AnswersEveryReadOfTheVocabulary)
{
    RadioSim sim = seeded();
    const QString ch7 = QStringLiteral("1A 00 00 07 01 %1 %1 52 50 54 20 20 20 20 20 20").arg(kHalf7);
    const struct {
        const char* request;
        QString reply;
    } cases[] = {
        {"03", "03 00 00 25 14 00"},
        {"04", "04 01 02"},
        {"16 12", "16 12 02"},
        {"16 49", "16 49 00"},
        {"1A 00 00 07", ch7},
        {"1A 00 01 01", "1A 00 01 01 FF"},  // "P2", empty
        {"1A 00 00 50", "1A 00 00 50 FF"},
        {"1A 01 05 02", "1A 01 05 02 00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23"},
        {"1A 01 12 03", "1A 01 12 03 00 00 02 15 00 01 01 00 00 00 08 85 00 08 85 00 00 23"},
        {"1A 02 04", "1A 02 04 51 52 5A 3F"},
        {"1A 03", "1A 03 28"},  // USB filter 2
        {"1A 04", "1A 04 08"},  // USB mid
        {"1A 05 01", "1A 05 01 01 28"},
        {"1A 05 12", "1A 05 12 00 60 00 01"},
        {"1A 05 36", "1A 05 36 01"},
        {"1A 05 53", "1A 05 53 00 01"},
        {"1A 05 76", "1A 05 76 00 75"},
        {"1A 05 70", "1A 05 70 00"},
        {"1A 06", "1A 06 00"},
        {"1A 08", "1A 08 00"},
        {"0F", "0F 10"},
        {"1B 02", "1B 02 00 00 23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerTo(sim, c.request), c.reply) << c.request;
}

TEST(RadioSim, AcknowledgesSetsAndRefusesWhatItLacks)
{
    RadioSim sim = seeded();
    const struct {
        const char* frame;
        const char* answer;
    } cases[] = {
        {"00 00 00 07 14 00", "FB"}, {"01 03 01", "FB"},       {"06 04", "FB"},
        {"07", "FB"},                {"0F 11", "FB"},          {"16 12 03", "FB"},
        {"16 42 01", "FB"},          {"16 43 00", "FB"},       {"16 49 01", "FB"},
        {"16 4B 01", "FB"},          {"1A 06 01", "FB"},       {"1A 08 01", "FB"},
        {"1A 03 31", "FB"},          {"1A 04 13", "FB"},       {"1A 05 55 00", "FB"},
        {"1A 05 12 00 50 00 00", "FB"},
        {"1A 00 01 01 FF", "FB"},    {"1B 02 10 07 54", "FB"},
        {"1A 02 01 20", "FB"},
        // Refused: no such channel, register, memory, item or mode; wrong
        // lengths; values out of range; commands outside the vocabulary.
        {"1A 00 00 00", "FA"},       {"1A 00 01 03", "FA"},    {"1A 00 00 0A", "FA"},
        {"1A 00 00 05 00", "FA"},    {"1A 01 13 01", "FA"},    {"1A 01 05 04", "FA"},
        {"1A 01 05 02 00", "FA"},    {"1A 02 05", "FA"},       {"1A 05 18", "FA"},
        {"1A 05 78", "FA"},          {"1A 05 00", "FA"},       {"1A 05 01 01", "FA"},
        {"1A 05 36 01 00", "FA"},    {"06 06 01", "FA"},       {"01 03 04", "FA"},
        {"16 12 04", "FA"},          {"16 49 02", "FA"},       {"1A 06 02", "FA"},
        {"1A 03 41", "FA"},          {"1A 03 1A", "FA"},       {"1A 04 14", "FA"},
        {"0F 13", "FA"},             {"05 00 00 07 14 00", "FA"}, {"1A 09", "FA"},
        {"FB", "FA"},                {"", "FA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerTo(sim, c.frame), c.answer) << c.frame;
}

TEST(RadioSim, SetsAreReadBackAsWritten)
{
    RadioSim sim = seeded();
    const QString full = QStringLiteral("1A 00 00 42 11 %1 %1 41 42 43 20 20 20 20 20 20").arg(kHalf7);
    const struct {
        QString set;
        const char* read;
        QString reply;
    } cases[] = {
        {full, "1A 00 00 42", full},
        {"1A 00 00 07 FF", "1A 00 00 07", "1A 00 00 07 FF"},
        {"1A 01 01 03 00 00 80 01 00 03 01 00 00 00 08 85 00 08 85 00 00 23", "1A 01 01 03",
         "1A 01 01 03 00 00 80 01 00 03 01 00 00 00 08 85 00 08 85 00 00 23"},
        {"1A 02 02 20 41", "1A 02 02", "1A 02 02 20 41"},
        {"1A 05 14 90 99 09", "1A 05 14", "1A 05 14 90 99 09"},
        {"1A 05 73 02 55", "1A 05 73", "1A 05 73 02 55"},
        {"16 12 01", "16 12", "16 12 01"},
        {"00 00 00 00 50 00", "03", "03 00 00 00 50 00"},
        {"06 07 03", "04", "04 07 03"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(sim.answer(hexBytes(c.set.toLatin1()))), "FB") << c.set.toStdString();
        EXPECT_EQ(answerTo(sim, c.read), c.reply) << c.read;
    }
}

// Width, shape and AGC time belong to the mode, data mode, filter and AGC
// selection the radio is in, as the filter and AGC sweeps rely on.
TEST(RadioSim, WidthShapeAndAgcFollowTheCurrentMode)
{
    RadioSim sim = seeded();
    const struct {
        const char* select;
        const char* width;
        const char* shape;
    } cases[] = {
        {"06 03 01", "1A 03 16", "1A 08 00"}, {"06 03 02", "1A 03 12", "1A 08 01"},
        {"06 04 01", "1A 03 28", "1A 08 00"}, {"06 01 03", "1A 03 22", "1A 08 00"},
    };
    for (const auto& c : cases) {
        sim.answer(hexBytes(c.select));
        EXPECT_EQ(answerTo(sim, "1A 03"), c.width) << c.select;
        EXPECT_EQ(answerTo(sim, "1A 08"), c.shape) << c.select;
    }
    sim.answer(hexBytes("06 01 01"));
    sim.answer(hexBytes("1A 06 01"));
    sim.answer(hexBytes("1A 03 07"));
    EXPECT_EQ(answerTo(sim, "1A 03"), "1A 03 07");
    sim.answer(hexBytes("1A 06 00"));
    EXPECT_EQ(answerTo(sim, "1A 03"), "1A 03 34") << "the data row is a width of its own";

    sim.answer(hexBytes("16 12 03"));
    EXPECT_EQ(answerTo(sim, "1A 04"), "1A 04 12");
    sim.answer(hexBytes("06 02 02"));
    EXPECT_EQ(answerTo(sim, "1A 04"), "1A 04 12") << "AM slow as shipped";
    sim.answer(hexBytes("1A 04 05"));
    sim.answer(hexBytes("06 01 02"));
    EXPECT_EQ(answerTo(sim, "1A 04"), "1A 04 12");
    sim.answer(hexBytes("06 02 02"));
    EXPECT_EQ(answerTo(sim, "1A 04"), "1A 04 05");
}

// Selecting a mode, with or without a filter, leaves data mode, as the
// radio does; a mode frame it refuses leaves it on.
TEST(RadioSim, AModeFrameLeavesDataMode)
{
    RadioSim sim = seeded();
    const struct {
        const char* frame;
        const char* answer;
        const char* data;
    } cases[] = {
        {"06 01 01", "FB", "1A 06 00"}, {"01 03 02", "FB", "1A 06 00"}, {"06 04", "FB", "1A 06 00"},
        {"01 01", "FB", "1A 06 00"},    {"06 06 01", "FA", "1A 06 01"}, {"01 01 04", "FA", "1A 06 01"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(answerTo(sim, "1A 06 01"), "FB");
        EXPECT_EQ(answerTo(sim, c.frame), c.answer) << c.frame;
        EXPECT_EQ(answerTo(sim, "1A 06"), c.data) << c.frame;
    }
}

// Register 1 of the tuned band is the VFO, as on the radio: each VFO
// command shows in it, setting it sets the VFO, and tuning to another band
// leaves the old band's register as the VFO was and makes the new band's
// the live one.
TEST(RadioSim, RegisterOneOfTheTunedBandIsTheVfo)
{
    RadioSim sim = seeded();
    const struct {
        const char* frame;  // sent first, "" for none
        const char* reg;    // a register read afterwards
        const char* reply;  // its 18 bytes
    } steps[] = {
        {"", "1A 01 05 01", "00 00 25 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23"},
        {"00 00 00 15 14 00", "1A 01 05 01", "00 00 15 14 00 01 02 00 00 00 08 85 00 08 85 00 00 23"},
        {"01 05 03", "1A 01 05 01", "00 00 15 14 00 05 03 00 00 00 08 85 00 08 85 00 00 23"},
        {"1A 06 01", "1A 01 05 01", "00 00 15 14 00 05 03 01 00 00 08 85 00 08 85 00 00 23"},
        {"0F 12", "1A 01 05 01", "00 00 15 14 00 05 03 01 20 00 08 85 00 08 85 00 00 23"},
        {"16 42 01", "1A 01 05 01", "00 00 15 14 00 05 03 01 21 00 08 85 00 08 85 00 00 23"},
        // One tone mode: tone squelch on puts the repeater tone off.
        {"16 43 01", "1A 01 05 01", "00 00 15 14 00 05 03 01 22 00 08 85 00 08 85 00 00 23"},
        {"16 42 00", "1A 01 05 01", "00 00 15 14 00 05 03 01 22 00 08 85 00 08 85 00 00 23"},
        {"16 4B 01", "1A 01 05 01", "00 00 15 14 00 05 03 01 23 00 08 85 00 08 85 00 00 23"},
        {"1B 02 10 07 54", "1A 01 05 01", "00 00 15 14 00 05 03 01 23 00 08 85 00 08 85 10 07 54"},
        // Another band: 20m/1 keeps the VFO as it left, 40m/1 is the VFO.
        {"00 00 00 05 07 00", "1A 01 05 01", "00 00 15 14 00 05 03 01 23 00 08 85 00 08 85 10 07 54"},
        {"", "1A 01 03 01", "00 00 05 07 00 05 03 01 23 00 08 85 00 08 85 10 07 54"},
        {"", "1A 01 05 02", "00 00 25 14 00 01 02 01 00 00 08 85 00 08 85 00 00 23"},
        // Setting the live register sets the VFO, tones included.
        {"1A 01 03 01 00 00 10 07 00 00 01 00 12 00 10 00 00 12 30 00 00 23", "1A 01 03 01",
         "00 00 10 07 00 00 01 00 12 00 10 00 00 12 30 00 00 23"},
    };
    for (const auto& s : steps) {
        if (s.frame[0]) {
            ASSERT_EQ(answerTo(sim, s.frame), "FB") << s.frame;
            EXPECT_EQ(hex(sim.registers.value(sim.liveRegister())), hex(sim.liveRegisterBytes()))
                << s.frame << ": the table holds the live register after every frame";
        }
        EXPECT_EQ(answerTo(sim, s.reg), QStringLiteral("%1 %2").arg(QLatin1StringView(s.reg), QLatin1StringView(s.reply)))
            << s.frame;
    }
    EXPECT_EQ(answerTo(sim, "03"), "03 00 00 10 07 00");
    EXPECT_EQ(answerTo(sim, "04"), "04 00 01");
    EXPECT_EQ(answerTo(sim, "0F"), "0F 11");
    EXPECT_EQ(answerTo(sim, "16 43"), "16 43 01");
    EXPECT_EQ(answerTo(sim, "16 4B"), "16 4B 00");
    EXPECT_EQ(answerTo(sim, "1A 06"), "1A 06 00");

    // A test that sets the VFO's members finds them in the live register.
    sim.filter = 0x03;
    EXPECT_EQ(hex(sim.liveRegisterBytes()), "00 00 10 07 00 00 03 00 12 00 10 00 00 12 30 00 00 23");
    EXPECT_EQ(answerTo(sim, "1A 01 03 01"), "1A 01 03 01 00 00 10 07 00 00 03 00 12 00 10 00 00 12 30 00 00 23");
}

TEST(RadioSim, FixtureErrorsNameTheLine)
{
    RadioSim sim;
    QString error;
    EXPECT_FALSE(sim.applyScript("# fine\n1A 05 36 00\n1A 05 99 01\n", &error));
    EXPECT_EQ(error, "line 3 refused: 1A 05 99 01");
    EXPECT_FALSE(sim.applyScript("1A 05 3 01", &error));
    EXPECT_EQ(error, "line 1 refused: 1A 05 3 01");
    EXPECT_FALSE(sim.loadFixture("/no/such/fixture", &error));
}

namespace {

// The whole chain in-process: sender, fake port, simulator, receive handler.
struct SimLink {
    explicit SimLink(RadioSim s = seeded())
        : sim(std::move(s)), sender([this] { return &link.port; }, [this] { return tacks; }, {})
    {
        setTickClock(&clock);
        link.port.open();
        radio = std::make_unique<RadioOnFakePort>(sim, link.port, &clock);
        QObject::connect(&link.port, &SerialPort::dataAvailable, [this] { ++events; });
    }
    ~SimLink() { setTickClock(nullptr); }

    RadioSim sim;
    FakeClock clock;
    LinkHarness link;
    qint32 tacks = 6;
    FrameSender sender;
    std::unique_ptr<RadioOnFakePort> radio;
    int events = 0;
};

}  // namespace

TEST(RadioSim, EchoThenReplyWithinTheWait)
{
    SimLink s;
    s.sender.SendFrame(CIVFrame(0x04));
    EXPECT_EQ(s.link.rec.calls, (QStringList{"GetMode 04", "GetMode 04 01 02"}));
    EXPECT_EQ(s.link.rec.modex, 1);
    EXPECT_EQ(s.link.rec.filterx, 2);
    s.sender.SendFrame(CIVFrame(0x1A, 0x05).byte(0x36).byte(0x00));
    EXPECT_EQ(s.link.rec.calls.last(), "GetSetup 1A 05 36 00") << "FB is dropped";
    EXPECT_EQ(s.sim.heardHex(), (QStringList{"04", "1A 05 36 00"}));
    EXPECT_FALSE(s.sim.transceive());
}

TEST(RadioSim, ReportsThePanelWhileTransceiveIsOn)
{
    SimLink s;
    s.sim.pressFilter();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.link.rec.calls, QStringList{"GetMode 01 01 03"});
    EXPECT_EQ(s.link.rec.filterx, 3);
    s.sim.pressFilter();
    s.sim.tune(hexBytes("00 00 07 14 00"));
    QCoreApplication::processEvents();
    EXPECT_EQ(s.link.rec.calls.mid(1), QStringList{"GetMode 01 01 01"}) << "the 00 report is dropped";

    s.sender.SendFrame(CIVFrame(0x1A, 0x05).byte(0x36).byte(0x00));
    s.link.rec.calls.clear();
    s.sim.pressFilter();
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.link.rec.calls.isEmpty());
    EXPECT_EQ(s.sim.filter, 2);
}

TEST(RadioSim, FaultsDelayDropSplitAndGarble)
{
    {
        SCOPED_TRACE("a reply later than the wait is decoded in the next one");
        SimLink s;
        s.sim.faults.delay = 8;
        s.sender.SendFrame(CIVFrame(0x04));
        EXPECT_EQ(s.link.rec.calls, QStringList{"GetMode 04"});
        s.sender.SendFrame(CIVFrame(0x03));
        EXPECT_EQ(s.link.rec.calls, (QStringList{"GetMode 04", "GetQRG 03", "GetMode 04 01 02"}));
        s.radio->deliverAll();
        EXPECT_EQ(s.link.rec.calls.last(), "GetQRG 03 00 00 25 14 00");
    }
    {
        SCOPED_TRACE("dropped replies leave only the echoes");
        SimLink s;
        s.sim.faults.drop = 1;
        s.sender.SendFrame(CIVFrame(0x04));
        s.sender.SendFrame(CIVFrame(0x16, 0x12));
        EXPECT_EQ(s.link.rec.calls, (QStringList{"GetMode 04", "GetAGCx 16 12", "GetAGCx 16 12 02"}));
    }
    {
        SCOPED_TRACE("a reply in two pieces is joined by the receiver");
        SimLink s;
        s.sim.faults.split = true;
        s.sim.faults.splitGap = 2;
        s.sender.SendFrame(CIVFrame(0x1A, 0x05).byte(0x12));
        EXPECT_EQ(s.events, 3);
        EXPECT_EQ(s.link.rec.calls, (QStringList{"GetSetup 1A 05 12", "GetSetup 1A 05 12 00 60 00 01"}));
    }
    {
        SCOPED_TRACE("a garbled reply costs one error, the next is fine");
        SimLink s;
        FakeUi& ui = s.link.fakeUi;
        s.sim.faults.garble = 1;
        s.sender.SendFrame(CIVFrame(0x04));
        s.sender.SendFrame(CIVFrame(0x04));
        EXPECT_EQ(ui.messages, QStringList{"Communication Error !"});
        EXPECT_EQ(s.link.rec.calls, (QStringList{"GetMode 04", "GetMode 04", "GetMode 04 01 02"}));
    }
}
