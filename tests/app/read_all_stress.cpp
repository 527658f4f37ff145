// A long, randomised run of "Read all" on a hostile line, then a clean
// "Write all": whatever the line did to the read, the radio must end as it
// began. ctest runs a few seeds of it under a few line settings
// (tests/app/CMakeLists.txt); run more by hand:
// read_all_stress [--gtest_filter=Seeds/ReadAllStress.Run/7].
// STRESS_SEEDS=n runs seeds 1..n (24 unless set); gtest's sharding
// (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX) splits them between runs.
#include "LostAnswers.h"
#include "RadioWindow.h"
#include "mainwindow/WinMain.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

// Everything a read must leave alone and a write of what was read must put
// back as it was: every channel, register, keyer memory, item (CI-V
// Transceive among them), filter width and shape and AGC time, and the
// operating state the sweeps select and put back.
struct RadioState {
    QMap<int, QByteArray> memories, registers, items;
    QByteArray keyer[5];
    QMap<int, quint8> widths, shapes, agcTimes;
    quint8 rttyFilter = 0;
    // The VFO; register 1 of its band holds the same, so a write of that
    // register changes these.
    quint8 mode = 0, filter = 0, data = 0, agc = 0, duplex = 0, repeaterTone = 0, toneSquelch = 0, dtcs = 0;
    QByteArray frequency, dtcsCode, vfoTones;

    explicit RadioState(const RadioSim& s)
        : memories(s.memories), registers(s.registers), items(s.items), widths(s.widths), shapes(s.shapes),
          agcTimes(s.agcTimes), rttyFilter(s.rttyFilter), mode(s.mode), filter(s.filter), data(s.data), agc(s.agc),
          duplex(s.duplex), repeaterTone(s.repeaterTone), toneSquelch(s.toneSquelch), dtcs(s.dtcs),
          frequency(s.frequency), dtcsCode(s.dtcsCode), vfoTones(s.vfoTones)
    {
        // The live register as the radio reports it, also when the VFO was
        // set directly since its last frame.
        registers[s.liveRegister()] = s.liveRegisterBytes();
        for (int i = 0; i < 5; ++i)
            keyer[i] = s.keyer[i];
    }
};

QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }
QString hex(quint8 b) { return QStringLiteral("%1").arg(int(b), 2, 16, QChar(u'0')).toUpper(); }

// Every key whose value differs, those in one map only included ("absent"
// on the side that lacks it).
template <class V>
void compareMaps(const char* what, const QMap<int, V>& before, const QMap<int, V>& after, QStringList& out)
{
    QList<int> keys = before.keys();
    for (int key : after.keys())
        if (!before.contains(key))
            keys << key;
    for (int key : keys) {
        if (before.contains(key) && after.contains(key) && before[key] == after[key])
            continue;
        const auto text = [&](const QMap<int, V>& m) { return m.contains(key) ? hex(m[key]) : u"absent"_qs; };
        out << QStringLiteral("%1 %2: %3 -> %4").arg(what).arg(key).arg(text(before), text(after));
    }
}

template <class V>
void compare(const char* what, const V& before, const V& after, QStringList& out)
{
    if (before != after)
        out << QStringLiteral("%1: %2 -> %3").arg(QLatin1StringView(what), hex(before), hex(after));
}

// What changed from `before` to `after`.
QStringList changes(const RadioState& before, const RadioState& after)
{
    QStringList out;
    compareMaps("channel", before.memories, after.memories, out);
    compareMaps("register", before.registers, after.registers, out);
    compareMaps("item", before.items, after.items, out);
    compareMaps("width", before.widths, after.widths, out);
    compareMaps("shape", before.shapes, after.shapes, out);
    compareMaps("agc time", before.agcTimes, after.agcTimes, out);
    for (int i = 1; i <= 4; ++i)
        if (before.keyer[i] != after.keyer[i])
            out << QStringLiteral("keyer %1: %2 -> %3").arg(i).arg(QString::fromLatin1(before.keyer[i]),
                                                                   QString::fromLatin1(after.keyer[i]));
    compare("rtty filter", before.rttyFilter, after.rttyFilter, out);
    compare("vfo frequency", before.frequency, after.frequency, out);
    compare("vfo mode", before.mode, after.mode, out);
    compare("vfo filter", before.filter, after.filter, out);
    compare("vfo data mode", before.data, after.data, out);
    compare("vfo duplex", before.duplex, after.duplex, out);
    compare("vfo repeater tone", before.repeaterTone, after.repeaterTone, out);
    compare("vfo tone squelch", before.toneSquelch, after.toneSquelch, out);
    compare("vfo tones", before.vfoTones, after.vfoTones, out);
    compare("vfo dtcs", before.dtcs, after.dtcs, out);
    compare("vfo dtcs code", before.dtcsCode, after.dtcsCode, out);
    compare("agc selection", before.agc, after.agc, out);
    return out;
}

quint8 toBcd(int n) { return static_cast<quint8>((n / 10) * 16 + n % 10); }
quint8 sub2(const QByteArray& a) { return a.size() > 2 ? static_cast<quint8>(a[2]) : 0; }

class ReadAllStress : public RadioWindow, public ::testing::WithParamInterface<int> {
protected:
    std::mt19937 rng{static_cast<unsigned>(GetParam())};
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // A radio with more to lose than the standard one: more channels,
    // distinct widths, shapes and time constants, random switches.
    void seedRadio()
    {
        const QList<int> filled = sim.memories.keys();
        QList<QByteArray> stored;
        for (int ch : filled)
            if (sim.memories[ch].size() == 46)
                stored << sim.memories[ch];
        for (int n = 0; n < 20; ++n) {
            const int ch = 1 + pick(102);
            QByteArray m = stored[pick(stored.size())];
            // The 10 kHz digits of the receive half, and of the split half
            // unless split is on (both halves alike, as the radio keeps them).
            m[3] = static_cast<char>(toBcd(pick(100)));
            if (!(static_cast<quint8>(m[0]) & 0x10))
                m[21] = m[3];
            m[37 + pick(9)] = static_cast<char>('A' + pick(26));
            sim.memories[ch] = m;
        }
        for (auto it = sim.widths.begin(); it != sim.widths.end(); ++it) {
            const int mode = it.key() / 100, data = it.key() / 10 % 10;
            const int limit = (mode == 4 || mode == 8) && data == 0 ? 31 : 40;
            it.value() = toBcd(pick(limit + 1));
        }
        for (auto it = sim.shapes.begin(); it != sim.shapes.end(); ++it)
            it.value() = static_cast<quint8>(pick(2));
        // Where the radio ties shapes, one shape: the CW filters of one width
        // class, the RTTY filters, the SSB and the Data filters (a narrow SSB
        // or Data filter reports its row's shape; the page reads the SSB
        // shape once, on filter 3, whatever its width).
        const quint8 cwShape[2] = {quint8(pick(2)), quint8(pick(2))}, rttyShape = quint8(pick(2)),
                     rowShape[2] = {quint8(pick(2)), quint8(pick(2))};
        for (quint8 f = 1; f <= 3; ++f) {
            const auto narrow = [&](int mode, int data) {
                const quint8 w = sim.widths[RadioSim::widthKey(mode, data, f)];
                return (w >> 4) * 10 + (w & 0x0F) < 10;
            };
            sim.shapes[RadioSim::widthKey(3, 0, f)] = cwShape[narrow(3, 0)];
            sim.shapes[RadioSim::widthKey(4, 0, f)] = rttyShape;
            for (int data = 0; data <= 1; ++data)
                sim.shapes[RadioSim::widthKey(1, data, f)] = rowShape[data];
        }
        for (auto it = sim.agcTimes.begin(); it != sim.agcTimes.end(); ++it)
            it.value() = toBcd(pick(14));
        sim.rttyFilter = static_cast<quint8>(pick(2));
        sim.items[36] = QByteArray(1, static_cast<char>(chance(0.8) ? 1 : 0));
        sim.agc = static_cast<quint8>(1 + pick(3));
        sim.filter = static_cast<quint8>(1 + pick(3));
        if (GetParam() % 3 == 0)
            tuneTo2mFm();
    }

    // The radio on 2 m FM: the live register is 2m/1, with a duplex, a tone
    // mode, tones and a DTCS code the write must put back through the VFO.
    // A generator of its own leaves the rest of the seed as it was.
    void tuneTo2mFm()
    {
        std::mt19937 own(static_cast<unsigned>(GetParam()));
        const auto draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(own); };
        const auto byte = [](int b) { return static_cast<char>(b); };
        static const int tones[] = {670, 885, 1000, 1230, 1514, 2541};  // tenths of Hz
        static const int codes[] = {23, 125, 311, 754};
        static const int polarities[] = {0x00, 0x01, 0x10, 0x11};
        const auto tone = [&] {
            const int t = tones[draw(std::size(tones))];
            return QByteArray{1, '\0'} + byte(toBcd(t / 100)) + byte(toBcd(t % 100));
        };
        const int kHz = 144000 + 10 * draw(200);  // 144.000-145.990 MHz
        sim.frequency = QByteArray{1, '\0'} + byte(toBcd(kHz % 10 * 10)) + byte(toBcd(kHz / 10 % 100))
                        + byte(toBcd(kHz / 1000 % 100)) + byte(toBcd(kHz / 100000));
        sim.mode = 0x05;
        sim.data = 0x00;
        sim.duplex = static_cast<quint8>(0x10 + draw(3));
        const int toneMode = draw(4);  // off, repeater tone, tone squelch, DTCS
        sim.repeaterTone = toneMode == 1;
        sim.toneSquelch = toneMode == 2;
        sim.dtcs = toneMode == 3;
        sim.vfoTones = tone() + tone();
        const int code = codes[draw(std::size(codes))];
        sim.dtcsCode = QByteArray{1, byte(polarities[draw(4)])} + byte(toBcd(code / 100)) + byte(toBcd(code % 100));
    }

    // The line during the read.
    bool hostile = false;
    const bool slowLine = GetParam() % 4 == 0;
    // STRESS_LOSS and STRESS_GARBLE, in percent, change the rates.
    const double lossRate = rate("STRESS_LOSS", 27), garbleRate = rate("STRESS_GARBLE", 6);
    static double rate(const char* name, int percent)
    {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue(name, &ok);
        return (ok ? n : percent) / 100.0;
    }
    // What the radio was on before the read: a sweep's closing selects it
    // again, and the next sweep's opening asks for it.
    quint8 originalMode = 0, originalFilter = 0;
    qint64 lastDue = 0;  // answers arrive in the order given
    int lost = 0, garbled = 0, late = 0, others = 0, twice = 0, misaddressed = 0, doubles = 0, quiet = 0,
        unpressed = 0, popupChanges = 0, garbledReports = 0;
    QStringList garbles;
    QStringList events;  // every frame heard during the read and what became of its answer
    // The same, for telling which garbles no program could see.
    struct Heard {
        QByteArray body;
        bool intact = true;  // its answer reached us whole
        QByteArray namesInstead;  // the request whose number the line put into the answer
        QString page;             // the page whose action asked
        qint64 at = 0, due = 0;   // when it was heard, when its answer arrives
        bool reached = true;      // its answer came to us (not lost, not to another controller)
        QByteArray answer;        // as it came, damaged or not
    };
    qint64 readEnd = 0;
    // When the action of the page that asked the i-th frame ended, as far
    // as the line can tell: the next page's first frame.
    qint64 pageEnd(int i) const
    {
        for (int j = i + 1; j < heardLog.size(); ++j)
            if (heardLog[j].page != heardLog[i].page)
                return heardLog[j].at;
        return readEnd;
    }
    QList<Heard> heardLog;

    void orderedDelay(int wanted)
    {
        const qint64 due = std::max<qint64>(clock.now + wanted, lastDue);
        lastDue = due;
        sim.faults.delay = static_cast<int>(due - clock.now);
    }

    // A byte the radio never sends in a number or code field, or a byte more
    // or fewer: forms and values no radio holds, so the program can tell.
    QByteArray garble(const QByteArray& heard, QByteArray a)
    {
        if (a.size() < 2 || static_cast<quint8>(a[0]) == 0xFB || static_cast<quint8>(a[0]) == 0xFA)
            return a;
        const quint8 cmd = static_cast<quint8>(a[0]), sub = static_cast<quint8>(a[1]);
        const int kind = pick(5);
        ++garbled;
        if (kind == 0 && !(cmd == 0x1A && sub == 0x02)) {  // one byte more or fewer (a keyer text has no fixed length)
            if (chance(0.5))
                a.append(static_cast<char>(a.back()));
            else
                a.chop(1);
            garbles << QStringLiteral("%1: length").arg(hex(heard));
            return a;
        }
        if (kind == 1 && cmd == 0x1A && (sub == 0x00 || sub == 0x01 || sub == 0x02 || sub == 0x05) && a.size() > 3) {
            // The number the answer is for, changed into another valid one.
            const int at = sub == 0x00 ? 2 + pick(2) : (sub == 0x01 ? 2 + pick(2) : 2);
            const quint8 was = static_cast<quint8>(a[at]);
            quint8 into = was;
            while (into == was)
                into = sub == 0x02 ? static_cast<quint8>(1 + pick(4))
                                   : (sub == 0x01 && at == 3 ? static_cast<quint8>(1 + pick(3))
                                                             : toBcd(pick(sub == 0x00 && at == 2 ? 2 : 13)));
            a[at] = static_cast<char>(into);
            garbles << QStringLiteral("%1: number byte %2 %3 -> %4").arg(hex(heard)).arg(at).arg(was, 2, 16).arg(into, 2, 16);
            return a;
        }
        if (kind == 2 && cmd == 0x1A && sub == 0x00 && a.size() == 50) {
            // A code byte out of its range in either half.
            const int half = 5 + 18 * pick(2);
            const struct {
                int offset;
                quint8 into;
            } codes[] = {{6, 0x13}, {6, 0x00}, {7, 0x11}, {8, 0x31}, {8, 0x15}, {15, 0x12}, {15, 0x21}};
            const auto& c = codes[pick(std::size(codes))];
            a[half + c.offset] = static_cast<char>(c.into);
            garbles << QStringLiteral("%1: code byte %2 -> %3").arg(hex(heard)).arg(half + c.offset).arg(c.into, 2, 16);
            return a;
        }
        if (kind == 2 && a.size() >= 3) {
            // A BCD value beyond what its field holds.
            int at = -1;
            quint8 into = 0;
            if (cmd == 0x1A && (sub == 0x03 || sub == 0x04 || sub == 0x08 || sub == 0x06) && a.size() == 3) {
                at = 2;
                into = sub == 0x03 ? toBcd(41 + pick(59)) : sub == 0x04 ? toBcd(14 + pick(86)) : toBcd(2 + pick(98));
            } else if (cmd == 0x16 && (sub == 0x12 || sub == 0x49) && a.size() == 3) {
                at = 2;
                into = sub == 0x12 ? toBcd(4 + pick(96)) : toBcd(2 + pick(98));
            } else if (cmd == 0x04 && a.size() == 3) {
                at = 1 + pick(2);
                into = at == 1 ? (chance(0.5) ? 0x06 : 0x09) : (chance(0.5) ? 0x00 : 0x04);
            } else if (cmd == 0x1A && sub == 0x05 && a.size() > 3 && sub2(a) != 0x53) {  // 9999 is a QSO number
                at = 3 + pick(a.size() - 3);
                into = 0x99;
                for (int i = 3; i < a.size(); ++i)
                    a[i] = '\x99';
            } else if (cmd == 0x1A && sub == 0x01 && a.size() == 22) {
                const struct {
                    int offset;
                    quint8 into;
                } codes[] = {{5, 0x06}, {5, 0x09}, {6, 0x04}, {7, 0x02}, {8, 0x31}, {8, 0x15}, {15, 0x12}};
                const auto& c = codes[pick(std::size(codes))];
                at = 4 + c.offset;
                into = c.into;
            }
            if (at >= 0) {
                a[at] = static_cast<char>(into);
                garbles << QStringLiteral("%1: byte %2 out of range -> %3").arg(hex(heard)).arg(at).arg(into, 2, 16);
                return a;
            }
        }
        if (kind == 3 && cmd == 0x04 && a.size() == 3 && heardLog.size() > 1
            && heardLog[heardLog.size() - 2].body.startsWith('\x06')
            && heardLog[heardLog.size() - 2].body != QByteArray("\x06") + char(originalMode) + char(originalFilter)) {
            // The filter the radio is on, changed into another right after
            // the sweep selected one: it knows which. (The opening's own
            // question has nothing to compare with.)
            a[2] = static_cast<char>(static_cast<quint8>(a[2]) % 3 + 1);
            garbles << QStringLiteral("%1: filter -> %2").arg(hex(heard)).arg(int(a[2]));
            return a;
        }
        // A byte with a nibble no BCD field holds, after the command.
        const int at = 1 + pick(a.size() - 1);
        a[at] = static_cast<char>(0xA0 + pick(0x5C));
        garbles << QStringLiteral("%1: byte %2 not BCD").arg(hex(heard)).arg(at);
        return a;
    }

    // The settings a sweep asks for and puts back at its end: CI-V
    // Transceive, the RTTY filter, the AGC selection, the mode and filter,
    // data mode.
    struct SweepSettings {
        QByteArray transceive;
        quint8 rttyFilter = 0, agc = 0, mode = 0, filter = 0, data = 0;
        friend bool operator==(const SweepSettings&, const SweepSettings&) = default;
        QString text() const
        {
            return QStringLiteral("transceive %1, rtty filter %2, agc %3, mode %4 filter %5 data %6")
                .arg(hex(transceive), hex(rttyFilter), hex(agc), hex(mode), hex(filter), hex(data));
        }
    };
    SweepSettings sweepSettings() const
    {
        return {sim.items.value(36), sim.rttyFilter, sim.agc, sim.mode, sim.filter, sim.data};
    }
    static bool sweepPage(const QString& page)
    {
        return page.contains(u"Filters") || page.contains(u"AGC");
    }
    // The questions whose answers an action keeps for its own use: those of
    // a sweep's opening, and the VFO write's about the frequency it goes by.
    static bool ownQuestion(const QByteArray& heard, const QString& page)
    {
        if (sweepPage(page))
            return heard == QByteArray::fromHex("1A0536") || heard == QByteArray::fromHex("1649")
                   || heard == QByteArray::fromHex("1612") || heard == QByteArray::fromHex("04")
                   || heard == QByteArray::fromHex("1A06");
        return page.startsWith(u"Writing Registers") && heard == QByteArray::fromHex("03");
    }
    // Draws of their own, so the line's other faults stay as they were.
    std::mt19937 ownRng{static_cast<unsigned>(GetParam()) * 7919u + 1u};
    std::optional<QByteArray> ownAgain;  // the second reply to the question just heard
    QSet<QByteArray> ownAsked;           // the own questions heard on the page so far
    QString sweepPageNow;
    SweepSettings beforeSweep;
    int ownPatterns = 0;
    QStringList sweepChanges;  // a setting a sweep left changed

    // A sweep's opening question about a setting it puts back, or the VFO
    // write's about the frequency, gets now and then its answer damaged with
    // its command intact, and beside it (before or after) a whole answer with
    // another value: the action must stop without changing what it cannot
    // put back. (The first time the page asks: the sweeps ask 04 and 1A 06
    // again later, to confirm what they set.)
    bool ownQuestionPattern(const QByteArray& heard, QByteArray& answer)
    {
        if (!ownQuestion(heard, sweepPageNow) || answer.size() <= heard.size() || !answer.startsWith(heard)
            || ownAsked.contains(heard))
            return false;
        ownAsked.insert(heard);
        const auto draw = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(ownRng); };
        if (draw(4) != 0)
            return false;
        ++ownPatterns;
        // Another value: the AGC selection or the filter (01-03) turned on by
        // one, a switch flipped, the frequency moved to another band.
        const quint8 value = static_cast<quint8>(answer.back());
        QByteArray other = answer;
        if (heard == QByteArray::fromHex("03"))
            other[4] = static_cast<char>(other[4] == '\x05' ? 0x14 : 0x05);
        else if (heard == QByteArray::fromHex("1612") || heard == QByteArray::fromHex("04"))
            other.back() = static_cast<char>(value % 3 + 1);
        else
            other.back() = static_cast<char>(value ^ 1);
        QByteArray damaged = answer;
        if (draw(2) == 0)
            damaged.append(damaged.back());  // a byte more
        else
            damaged.back() = static_cast<char>(0xA7);  // a value the setting has not, no BCD
        const bool otherFirst = draw(2) == 0;
        answer = otherFirst ? other : damaged;
        ownAgain = otherFirst ? damaged : other;
        events.back() += QStringLiteral(" own question: %1 then %2").arg(hex(answer), hex(*ownAgain));
        return true;
    }
    // On every frame we write: a sweep page just ended leaves the settings
    // it puts back as the radio had them when it began.
    void checkSweepsOnWrite()
    {
        const auto radioSide = line->onWrite;
        line->onWrite = [this, radioSide](const QByteArray& bytes) {
            const QString page = control<QLabel>("StaticBarText").text();
            if (page != sweepPageNow) {
                if (sweepPage(sweepPageNow) && sweepSettings() != beforeSweep)
                    sweepChanges << QStringLiteral("%1 (%2 -> %3)")
                                        .arg(sweepPageNow, beforeSweep.text(), sweepSettings().text());
                sweepPageNow = page;
                beforeSweep = sweepSettings();
                ownAsked.clear();
            }
            radioSide(bytes);
        };
    }

    void makeLineHostile()
    {
        hostile = true;
        sim.faults.toOtherController = [this](const QByteArray& heard) {
            QList<QByteArray> said;
            if (!hostile) {
                sim.faults.delay = 0;
                return said;
            }
            // A slow line brings every answer 2-4 s late; else some come
            // after their request's wait.
            orderedDelay(slowLine ? 120 + pick(120)
                                  : (chance(0.1) ? window->tacks + 1 + pick(3 * window->tacks) : 0));
            events << QStringLiteral("t%1 %2 delay %3").arg(clock.now).arg(hex(heard)).arg(sim.faults.delay);
            heardLog << Heard{heard, true, {}, control<QLabel>("StaticBarText").text(), clock.now,
                              clock.now + sim.faults.delay, true, {}};
            if (heard.startsWith("\x1A") && chance(0.08)) {
                ++others;
                // Another controller's exchange: the same kind of frame, other values.
                QByteArray other = sim.answer(heard.left(heard.size() > 1 ? 2 : 1));
                if (other.size() > 2)
                    other[other.size() - 1] = static_cast<char>(toBcd(pick(100)));
                said << other;
            }
            if (sim.faults.delay > 0)
                ++late;
            return said;
        };
        sim.faults.loseAnswerTo = [this](const QByteArray&) {
            if (hostile && chance(lossRate)) {
                ++lost;
                events.back() += QStringLiteral(" lost");
                heardLog.back().intact = false;
                heardLog.back().reached = false;
                return true;
            }
            return false;
        };
        sim.faults.damageAnswer = [this](const QByteArray& heard, QByteArray& answer, quint8& to) {
            if (!hostile)
                return;
            if (ownQuestionPattern(heard, answer)) {
                heardLog.back().intact = false;
                heardLog.back().answer = answer;
                return;
            }
            if (chance(garbleRate)) {
                answer = garble(heard, answer);
                events.back() += QStringLiteral(" garbled: ") + hex(answer);
                heardLog.back().intact = false;
                if (answer.size() > heard.size() && answer.left(heard.size()) != heard && answer.startsWith(heard.left(2)))
                    heardLog.back().namesInstead = answer.left(heard.size());
            } else if (answer == QByteArray(1, '\xFB') && chance(0.03)) {
                events.back() += QStringLiteral(" FB -> FA");
                heardLog.back().intact = false;
                answer = QByteArray(1, '\xFA');
            } else if (chance(0.02)) {
                events.back() += QStringLiteral(" to E0");
                heardLog.back().intact = false;
                ++misaddressed;
                heardLog.back().reached = false;
                to = RadioSim::OtherController;
            }
            heardLog.back().answer = answer;
        };
        sim.faults.answerAgain = [this](const QByteArray&, const QByteArray& answer) -> std::optional<QByteArray> {
            const bool repeat = hostile && chance(0.02);
            if (ownAgain) {
                const QByteArray again = *ownAgain;
                ownAgain.reset();
                return again;
            }
            if (!repeat)
                return std::nullopt;
            ++twice;
            events.back() += QStringLiteral(" twice");
            return answer;
        };
    }

    QStringList touched;  // the popups the user changed during the read
    void userTouchesPopups()
    {
        const auto radioSide = line->onWrite;
        line->onWrite = [this, radioSide](const QByteArray& bytes) {
            radioSide(bytes);
            if (!hostile)
                return;
            const QString page = control<QLabel>("StaticBarText").text();
            if (!page.startsWith(u"Reading Filters") && !page.startsWith(u"Reading AGC"))
                return;
            if (!chance(0.03))
                return;
            ++popupChanges;
            PopupMenu& p = chance(0.5) ? popup("PopMenu", 36) : popup("PopRYFilter");
            const int index = pick(p.count());
            p.setListIndex(index);
            emit p.activated(index);
            touched << p.objectName();
        };
    }

    void operatorAtPrompts(bool clean)
    {
        fakeUi.onMessageBox = [this, clean](const QString& text) {
            if (!text.contains(QLatin1String("'Filter' on TRX")))
                return;
            orderedDelay(0);
            const int what = clean ? 0 : pick(11);
            if (hostile)
                events << QStringLiteral("t%1 prompt (%2), radio on filter %3").arg(clock.now).arg(what).arg(sim.filter);
            if (what == 10 && lastDue <= clock.now && sim.transceive()) {
                // The key's report garbled into another filter.
                ++garbledReports;
                sim.faults.drop = 1;
                sim.pressFilter();
                line->feed(fromRadio(QStringLiteral("01 %1 %2").arg(sim.mode, 2, 16, QChar(u'0'))
                                         .arg(sim.filter % 3 + 1, 2, 16, QChar(u'0'))));
                return;
            }
            // The operator takes a while to read the prompt, and to click
            // OK after the key: the line goes on meanwhile.
            const auto takeTime = [this, clean](int most) {
                if (clean)
                    return;
                clock.now += pick(most);
                radio->deliverDue();
                QCoreApplication::processEvents();
            };
            takeTime(150);
            if (what == 7) {
                ++unpressed;
                return;
            }
            if (what == 8) {
                ++quiet;
                sim.faults.drop = 1;
            }
            sim.pressFilter();
            if (what == 9) {
                ++doubles;
                sim.pressFilter();
            }
            takeTime(60);
        };
    }
    // The request a changed value of the radio answers.
    static QByteArray requestOf(const QString& change)
    {
        const QStringList w = change.split(u' ');
        const int n = w.value(w.first() == u"agc" ? 2 : 1).chopped(1).toInt();
        if (w.first() == u"channel")
            return QByteArray::fromHex("1A00") + char(toBcd(n / 100)) + char(toBcd(n % 100));
        if (w.first() == u"register")
            return QByteArray::fromHex("1A01") + char(toBcd(n / 10)) + char(n % 10);
        if (w.first() == u"item")
            return QByteArray::fromHex("1A05") + char(toBcd(n));
        if (w.first() == u"keyer")
            return QByteArray::fromHex("1A02") + char(n);
        return {};
    }
    // What became of a request's own answer, as far as the program can know.
    enum class Own {
        Heard,      // it came, whole or damaged, with the request's number, while its page's action ran
        AfterEnd,   // the same, once that action had ended, when no reply counts any more
        NeverHeard, // lost, sent to another controller, or its number changed into another
    };
    Own ownAnswer(int i) const
    {
        const Heard& h = heardLog[i];
        if (!h.reached || !h.answer.startsWith(h.body))
            return Own::NeverHeard;
        return h.due > pageEnd(i) ? Own::AfterEnd : Own::Heard;
    }
    // A change set aside: why, and the answer whose number the line changed.
    struct Excuse {
        QString why;
        int by = -1;  // in heardLog
    };
    // Whether no program could have told that the value's answer came from
    // another request: the line put this value's number into another
    // request's answer, this value's own answer was never heard while its
    // page's action ran (one heard damaged, with its number, is the value's
    // answer and voids the other), and no answer of the kind came between
    // the two requests (or this value was asked after the other), so the
    // changed answer looks like this value's own, late or in turn.
    Excuse undetectable(const QString& change) const
    {
        const QByteArray target = requestOf(change);
        if (target.isEmpty())
            return {};
        int t = -1;
        for (int i = 0; i < heardLog.size(); ++i)
            if (heardLog[i].body == target)
                t = i;
        if (t < 0)
            return {};
        const Own own = ownAnswer(t);
        if (own == Own::Heard)
            return {};
        for (int s = 0; s < heardLog.size(); ++s) {
            if (heardLog[s].namesInstead != target)
                continue;
            bool answeredBetween = false;
            for (int i = t + 1; i < s; ++i)
                answeredBetween |= heardLog[i].body.left(2) == target.left(2) && ownAnswer(i) == Own::Heard;
            // Asked later, the value takes the changed answer only once asked.
            if ((t > s && heardLog[s].due >= heardLog[t].at) || (t < s && !answeredBetween))
                return {QStringLiteral("%1 (the answer to %2 named it, its own %3)")
                            .arg(change.section(u':', 0, 0), hex(heardLog[s].body),
                                 own == Own::AfterEnd ? u"came after its page's action ended"_qs
                                                      : u"was never heard"_qs),
                        s};
        }
        return {};
    }
    // The radio as it began, with the live register written as `answer`, the
    // answer for another register whose number the line changed into it.
    RadioState withLiveRegister(const QByteArray& request, const QByteArray& answer) const
    {
        RadioSim radio = began;
        radio.faults = RadioSim::Faults{};
        radio.answer(request + answer.mid(request.size()));
        return RadioState(radio);
    }
    RadioSim began;  // the radio before the read
};

TEST_P(ReadAllStress, Run)
{
    attachRadio();
    seedRadio();
    began = sim;
    const RadioState original(sim);
    originalMode = sim.mode;
    originalFilter = sim.filter;
    operatorAtPrompts(false);
    makeLineHostile();
    userTouchesPopups();
    checkSweepsOnWrite();

    window->TRCVRReadallfromTRX_Action();
    readEnd = clock.now;
    hostile = false;
    settle();
    const QStringList readMessages = fakeUi.messages;
    const QStringList afterRead = changes(original, RadioState(sim));
    EXPECT_TRUE(afterRead.isEmpty()) << "the read changed the radio:\n  " << afterRead.join("\n  ").toStdString();

    // The user puts the popups he played with back as the radio had them.
    if (touched.contains(u"PopMenu")) {
        PopupMenu& p = popup("PopMenu", 36);
        p.setListIndex(static_cast<quint8>(original.items[36][0]));
        emit p.activated(p.listIndex());
    }
    if (touched.contains(u"PopRYFilter")) {
        PopupMenu& p = popup("PopRYFilter");
        p.setListIndex(original.rttyFilter);
        emit p.activated(p.listIndex());
    }

    // STRESS_HOSTILE_WRITE=1: the write goes over the same line. What it
    // sends is what the radio holds, so whatever the line loses, the radio
    // must end as it began all the same.
    const bool hostileWrite = qEnvironmentVariableIntValue("STRESS_HOSTILE_WRITE") == 1;
    if (hostileWrite) {
        hostile = true;
        operatorAtPrompts(false);
    } else {
        keepAnswers(sim);
        sim.faults = RadioSim::Faults{};
        operatorAtPrompts(true);
    }
    fakeUi.messages.clear();
    window->TRCVRWritealltoTRX_Action();
    hostile = false;
    settle();
    QStringList afterWrite = changes(original, RadioState(sim));
    QStringList unseen;
    // The live register is written through the VFO: set aside, it excuses
    // the VFO's changes that the answer it took makes, and no other.
    QStringList liveChanges;
    const QString live = QStringLiteral("register %1:").arg(sim.liveRegister());
    for (qsizetype i = afterWrite.size() - 1; i >= 0; --i)
        if (const Excuse excuse = undetectable(afterWrite[i]); !excuse.why.isEmpty()) {
            if (afterWrite[i].startsWith(live))
                liveChanges = changes(original, withLiveRegister(requestOf(afterWrite[i]), heardLog[excuse.by].answer));
            unseen << excuse.why;
            afterWrite.removeAt(i);
        }
    afterWrite.removeIf([&](const QString& change) {
        if (!change.startsWith(u"vfo ") || !liveChanges.contains(change))
            return false;
        unseen << change + u" (the live register's)"_qs;
        return true;
    });
    EXPECT_TRUE(sweepChanges.isEmpty()) << "a sweep left a setting it puts back changed: "
                                        << sweepChanges.join(u", ").toStdString() << "\nevents:\n  "
                                        << events.join("\n  ").toStdString();
    if (!unseen.isEmpty())
        std::printf("seed %d: undetectable: %s\n", GetParam(), qPrintable(unseen.join(u"; ")));
    EXPECT_TRUE(afterWrite.isEmpty()) << "the write changed the radio:\n  " << afterWrite.join("\n  ").toStdString()
                                      << "\ngarbles:\n  " << garbles.join("\n  ").toStdString();
    std::printf("seed %d: lost %d, garbled %d, late %d, other controller %d, twice %d, misaddressed %d, "
                "double presses %d, quiet %d, unpressed %d, garbled reports %d, popup changes %d, own questions "
                "damaged %d; read messages %lld%s\n",
                GetParam(), lost, garbled, late, others, twice, misaddressed, doubles, quiet, unpressed, garbledReports, popupChanges,
                ownPatterns,
                static_cast<long long>(readMessages.size()), slowLine ? " (slow line)" : "");
    if (!afterRead.isEmpty() || !afterWrite.isEmpty()) {
        QStringList grid;
        for (int key : {301, 302, 303, 401, 402, 403, 101, 102, 103, 111, 112, 113})
            grid << QStringLiteral("%1: %2/%3").arg(key).arg(original.widths[key], 2, 16, QChar(u'0')).arg(original.shapes[key]);
        std::printf("  grid before (width/shape): %s\n", qPrintable(grid.join(u", ")));
    }
    if (!afterRead.isEmpty() || !afterWrite.isEmpty())
        std::printf("  garbles:\n    %s\n  messages:\n    %s\n  events:\n    %s\n", qPrintable(garbles.join("\n    ")),
                    qPrintable(readMessages.join("\n    ")), qPrintable(events.join("\n    ")));
}

// Every value the stress run compares: a radio that differs in one of them
// alone shows that change, so a comparison left out fails here.
TEST(ReadAllStressComparison, EveryValueOfTheRadioIsCompared)
{
    const struct {
        const char* change;  // how the change shows
        std::function<void(RadioSim&)> make;
    } cases[] = {
        {"channel 5:", [](RadioSim& r) { r.memories[5] = QByteArray(46, '\x01'); }},
        {"register 21:", [](RadioSim& r) { r.registers[21][3] = '\x02'; }},
        {"item 36:", [](RadioSim& r) { r.items[36] = QByteArray(1, '\x00'); }},
        {"width ", [](RadioSim& r) { ++r.widths.first(); }},
        {"shape ", [](RadioSim& r) { r.shapes.first() ^= 1; }},
        {"agc time ", [](RadioSim& r) { ++r.agcTimes.first(); }},
        {"keyer 2:", [](RadioSim& r) { r.keyer[2] = "CQ"; }},
        {"rtty filter:", [](RadioSim& r) { r.rttyFilter ^= 1; }},
        {"vfo frequency:", [](RadioSim& r) { r.frequency[2] = '\x26'; }},
        {"vfo mode:", [](RadioSim& r) { r.mode = 0x03; }},
        {"vfo filter:", [](RadioSim& r) { r.filter = r.filter % 3 + 1; }},
        {"vfo data mode:", [](RadioSim& r) { r.data ^= 1; }},
        {"vfo duplex:", [](RadioSim& r) { r.duplex = 0x12; }},
        {"vfo repeater tone:", [](RadioSim& r) { r.repeaterTone ^= 1; }},
        {"vfo tone squelch:", [](RadioSim& r) { r.toneSquelch ^= 1; }},
        {"vfo tones:", [](RadioSim& r) { r.vfoTones[2] = '\x00'; }},
        {"vfo dtcs:", [](RadioSim& r) { r.dtcs ^= 1; }},
        {"vfo dtcs code:", [](RadioSim& r) { r.dtcsCode[2] = '\x25'; }},
        {"agc selection:", [](RadioSim& r) { r.agc = r.agc % 3 + 1; }},
    };
    const RadioSim radio;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        RadioSim changed = radio;
        c.make(changed);
        const QStringList found = changes(RadioState(radio), RadioState(changed));
        EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                [&](const QString& line) { return line.startsWith(QLatin1StringView(c.change)); }))
            << found.join(u"; ").toStdString();
    }
    EXPECT_TRUE(changes(RadioState(radio), RadioState(radio)).isEmpty());
}

int seeds()
{
    const int n = qEnvironmentVariableIntValue("STRESS_SEEDS");
    return n > 0 ? n : 24;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReadAllStress, ::testing::Range(1, seeds() + 1));

}  // namespace
