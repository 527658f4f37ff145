// Frames on the bus that are not the radio's exact answer to us. The bus is
// shared with a logger at another address: what the radio says to it
// (answers, reports, FB) fills no cell and confirms none of our sweep's
// changes; a sweep with that chatter on the line sends exactly the frames it
// sends without it and ends with the same grid. An answer garbled out of the
// radio's form fills nothing and is named.
#include "PageFixture.h"

#include "LostAnswers.h"

#include <functional>
#include <tuple>

namespace {

class BusFrames : public PageFixture {
protected:
    void SetUp() override
    {
        attachRadio();
        seedDistinctWidths();
        simShape(3, 0, 2) = 0x01;  // CW 2 soft
        for (quint8 m : {1, 2, 3, 4})
            for (quint8 a = 1; a <= 3; ++a) {
                const int time = m * 3 + a - 3;  // 1-12, each its own
                simTime(m, a) = quint8(time / 10 * 16 + time % 10);
            }
        fakeUi.onMessageBox = [this](const QString& text) {
            if (text.contains(u"'Filter' on TRX"))
                sim.pressFilter();
        };
    }

    // The logger hears, right before every answer of the radio to us, an
    // FB, a width, a shape and a time constant other than any the radio
    // holds, and a mode, data mode and AGC selection the sweep never sets.
    void loggerOnTheBus()
    {
        talkToOtherController(sim, [](const QByteArray&) {
            return QStringList{"FB", "1A 03 01", "1A 08 01", "1A 04 13", "04 05 01", "01 05 02", "1A 06 01",
                               "16 12 03", "FA"};
        });
    }

    struct Outcome {
        QStringList frames;  // bodies we wrote
        QList<int> widths, times;
        QList<bool> sharps;
        QStringList messages;  // the operator's prompts among them
    };
    Outcome run(const char* button)
    {
        line->written.clear();
        fakeUi.messages.clear();
        press(button);
        Outcome o{writtenBodies(), {}, {}, {}, fakeUi.messages};
        for (int cell = 1; cell <= 12; ++cell) {
            o.widths << width(cell).listIndex();
            o.times << agc(cell).listIndex();
            o.sharps << sharp(cell).isChecked();
        }
        return o;
    }
    static void expectSame(const Outcome& got, const Outcome& clean)
    {
        EXPECT_EQ(got.frames, clean.frames);
        EXPECT_EQ(got.widths, clean.widths);
        EXPECT_EQ(got.times, clean.times);
        EXPECT_EQ(got.sharps, clean.sharps);
        EXPECT_EQ(got.messages, clean.messages);
    }
};

}  // namespace

TEST_F(BusFrames, ReadsAndWritesSendTheSameFramesAndFillTheSameCells)
{
    for (const char* button : {"PushRead2", "PushRead3"}) {
        SCOPED_TRACE(button);
        const RadioSim radio = sim;
        restart();
        const Outcome clean = run(button);
        ASSERT_TRUE(clean.messages.filter(u"No answer"_qs).isEmpty()) << clean.messages.join(u" | ").toStdString();
        sim = radio;
        restart();
        loggerOnTheBus();
        expectSame(run(button), clean);
        keepAnswers(sim);
    }
    // The writes of what the reads found, on the radio with other values.
    for (const char* pair : {"2", "3"}) {
        SCOPED_TRACE(pair);
        const QByteArray read = QByteArray("PushRead") + pair, write = QByteArray("PushWrite") + pair;
        restart();
        run(read.constData());
        const RadioSim radio = sim;
        for (quint8 m : {1, 3, 4})
            for (quint8 f = 1; f <= 3; ++f)
                simWidth(m, 0, f) = 0x02;
        const RadioSim changed = sim;
        const Outcome clean = run(write.constData());
        const RadioSim cleanRadio = sim;
        sim = changed;
        loggerOnTheBus();
        expectSame(run(write.constData()), clean);
        EXPECT_EQ(sim.widths, cleanRadio.widths);
        EXPECT_EQ(sim.shapes, cleanRadio.shapes);
        EXPECT_EQ(sim.agcTimes, cleanRadio.agcTimes);
        keepAnswers(sim);
        sim = radio;
    }
}

// Our FB lost and the logger's FB in its place: the sweep still asks the
// radio what it is set to, as for any change it has no FB for, and every
// cell holds the radio's own value.
TEST_F(BusFrames, AnFBToTheLoggerConfirmsNoChangeOfOurs)
{
    const RadioSim radio = sim;
    restart();
    const Outcome clean = run("PushRead2");
    sim = radio;
    restart();
    loseAnswers(sim, {"06 03 02"}, 1);
    talkToOtherController(sim, [](const QByteArray& heard) {
        return heard == QByteArray::fromHex("060302") ? QStringList{"FB"} : QStringList{};
    });
    const Outcome got = run("PushRead2");
    EXPECT_GT(got.frames.count(u"04"_qs), clean.frames.count(u"04"_qs)) << "the change was confirmed by asking";
    EXPECT_EQ(got.widths, clean.widths);
    EXPECT_EQ(got.sharps, clean.sharps);
    EXPECT_EQ(got.messages, clean.messages);
}

// An answer of another length, or with a value the radio never sends, is
// garbled: its cell keeps what it held and the read names it; every other
// cell is filled as on a clean line.
TEST_F(BusFrames, AGarbledAnswerFillsNothingAndIsNamed)
{
    const RadioSim radio = sim;
    restart();
    const Outcome clean = run("PushRead2");
    const Outcome cleanAgc = run("PushRead3");
    auto extraByte = [](QByteArray a) { return a + '\x00'; };
    auto value = [](char v) { return [v](QByteArray a) { a[a.size() - 1] = v; return a; }; };
    const struct {
        const char* button;
        const char* body;  // the request whose first answer is garbled
        std::function<QByteArray(QByteArray)> damage;
        ValueKey key;
        const char* named;
    } cases[] = {
        {"PushRead2", "1A 03", extraByte, widthKey(1), "Filter widths CW 1"},
        {"PushRead2", "1A 03", [](QByteArray a) { return a.left(2); }, widthKey(1), "Filter widths CW 1"},
        {"PushRead2", "1A 08", extraByte, shapeKey(1), "Filter shapes CW 1"},
        {"PushRead2", "1A 08", value('\x02'), shapeKey(1), "Filter shapes CW 1"},
        {"PushRead3", "1A 04", extraByte, agcKey(1), "AGC times CW Fast"},
        {"PushRead3", "1A 04", value('\x14'), agcKey(1), "AGC times CW Fast"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.body + " " + c.named);
        sim = radio;
        restart();
        damageAnswers(sim, QString::fromLatin1(c.body), c.damage, 1);
        const Outcome got = run(c.button);
        EXPECT_FALSE(window->known.known(c.key));
        EXPECT_EQ(got.messages.filter(u"No answer"_qs),
                  QStringList{QStringLiteral("No answer for: %1. Read again to complete the page.").arg(c.named)});
        const bool filters = QByteArray(c.button) == "PushRead2";
        const QList<int>& gotValues = filters ? got.widths : got.times;
        const QList<int>& wantValues = filters ? clean.widths : cleanAgc.times;
        EXPECT_EQ(gotValues.mid(1), wantValues.mid(1));
    }
}

// The sweep's questions about the settings it puts back (mode, data mode,
// the AGC selection) answered out of the radio's form, the command whole (a
// byte too many, a value the radio has not): that reply is the question's
// answer, so the sweep does not ask again, but it says no value to put back.
// The sweep stops before its first changing frame, the radio and every cell
// stay as they were, and the read names every cell, as when the radio never
// answered the question.
TEST_F(BusFrames, GarbledSettingAnswersConfirmNothing)
{
    const RadioSim radio = sim;
    const struct {
        const char* button;
        const char* body;
        std::function<QByteArray(QByteArray)> damage;
    } cases[] = {
        {"PushRead2", "04", [](QByteArray a) { return a + '\x00'; }},
        {"PushRead2", "04", [](QByteArray a) { a[1] = '\x06'; return a; }},
        {"PushRead2", "1A 06", [](QByteArray a) { return a + '\x00'; }},
        {"PushRead2", "1A 06", [](QByteArray a) { a[2] = '\x02'; return a; }},
        {"PushRead3", "04", [](QByteArray a) { a[2] = '\x04'; return a; }},
        {"PushRead3", "16 12", [](QByteArray a) { a[2] = '\x04'; return a; }},
        {"PushRead3", "16 12", [](QByteArray a) { return a + '\x01'; }},
        {"PushRead3", "1A 06", [](QByteArray a) { return a.left(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.body);
        const bool filters = QByteArray(c.button) == "PushRead2";
        sim = radio;
        restart();
        loseAnswers(sim, {QString::fromLatin1(c.body)}, 2);
        const Outcome unanswered = run(c.button);  // the cells as a read the radio never answered leaves them
        sim = radio;
        restart();
        damageAnswers(sim, QString::fromLatin1(c.body), c.damage, 1);
        const Outcome got = run(c.button);

        const QStringList questions =
            filters ? QStringList{"1A 05 36", "16 49", "04", "1A 06"} : QStringList{"04", "16 12", "1A 06"};
        EXPECT_EQ(got.frames, questions) << "nothing but the questions, each once";
        EXPECT_EQ(std::tuple(sim.mode, sim.filter, sim.data, sim.agc),
                  std::tuple(radio.mode, radio.filter, radio.data, radio.agc));
        EXPECT_EQ(got.widths, unanswered.widths);
        EXPECT_EQ(got.sharps, unanswered.sharps);
        EXPECT_EQ(got.times, unanswered.times);
        EXPECT_EQ(got.messages,
                  QStringList{filters ? u"No answer for: Filter widths CW 1, CW 2, CW 3, RTTY 1, RTTY 2, RTTY 3, SSB 1, "
                                        u"SSB 2, SSB 3, Data 1, Data 2, Data 3; Filter shapes CW 1, CW 2, CW 3, RTTY, "
                                        u"SSB. Read again to complete the page."_qs
                                      : u"No answer for: AGC times CW Fast, CW Mid, CW Slow, RTTY Fast, RTTY Mid, RTTY "
                                        u"Slow, SSB Fast, SSB Mid, SSB Slow, AM Fast, AM Mid, AM Slow. Read again to "
                                        u"complete the page."_qs});
    }
}
