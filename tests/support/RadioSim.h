#pragma once
// A stand-in for the radio (CI-V address 66h): it keeps the radio's state as
// the bytes that set frames carry, echoes every byte it hears (the bus does),
// answers read requests, acknowledges set frames with FB (FA for what it
// refuses) and reports front-panel changes while "CI-V Transceive" (set-mode
// item 36) is on. Register 1 of the band it is tuned to is its VFO: reading
// that register gives the VFO's settings, setting it sets them, and every
// change of the VFO changes it; tuning to another band leaves the old
// band's register as the VFO was and makes the new band's the live one.
// Transports (RadioOnFakePort, PtyRadio) carry its output;
// `faults` lets a test delay, drop, split or garble what the radio says, or
// lose its answers to chosen frames.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class RadioSim {
public:
    // What the radio says (not its echoes) can be made late, lost, cut in two
    // or damaged. Delays are ticks on the fake port and milliseconds on the pty.
    struct Faults {
        int delay = 0;
        // Lose the next n frames, reports included; -1 loses all. Window
        // tests lose answers through LostAnswers.h instead.
        int drop = 0;
        int garble = 0;      // damage the next n frames (their start byte)
        bool split = false;  // deliver each frame in two pieces...
        int splitGap = 0;    // ...the second this much later
        // Loses the answer to every frame body it returns true for (a set
        // frame still sets).
        std::function<bool(const QByteArray& body)> loseAnswerTo;
        // The answer to a frame body as the line delivers it: may change its
        // bytes (command onwards) or the destination address it carries.
        std::function<void(const QByteArray& heard, QByteArray& answer, quint8& to)> damageAnswer;
        // What the radio says to another controller on the bus (a logger at
        // OtherController) right before it answers a frame body: bodies,
        // command onwards.
        std::function<QList<QByteArray>(const QByteArray& heard)> toOtherController;
        // A second answer to a frame body, right after the first (a line
        // that repeats a frame, or damages the copy): made of the answer as
        // sent, or nothing.
        std::function<std::optional<QByteArray>(const QByteArray& heard, const QByteArray& answer)> answerAgain;
    };
    // The address of the other controller that shares the bus in tests.
    static constexpr quint8 OtherController = 0xE0;
    // One piece of output and how long after the input it is due.
    using Output = std::function<void(const QByteArray& bytes, int delay)>;

    RadioSim();  // a radio fresh from the factory (every channel empty)

    void setOutput(Output out) { out_ = std::move(out); }
    // Bytes arriving from the line: echoed at once, frames answered.
    void receive(const QByteArray& bytes);

    // Front panel.
    void pressFilter();  // the "Filter" key: next filter, 1-2-3-1
    void selectMode(quint8 mode);
    void tune(const QByteArray& qrg);  // five BCD bytes, least significant first

    // Seeds the state from a fixture: one frame body per line (command,
    // sub-command, data) as a controller would send it, hex bytes or a
    // "text" in double quotes; '#' starts a comment. Applied silently.
    bool loadFixture(const QString& path, QString* error = nullptr);
    bool applyScript(const QString& script, QString* error = nullptr);
    // The radio as the standard fixture seeds it.
    static QString standardFixture();

    // The reply body (command onwards) the radio gives to a body it hears:
    // data for a read, FB or FA. Changes the state for a set.
    QByteArray answer(const QByteArray& body);

    Faults faults;
    // Every frame body addressed to the radio, in order.
    QList<QByteArray> heard;
    QStringList heardHex() const;

    // The state, as set frames carry it. The VFO: frequency to dtcsCode
    // and vfoTones.
    QByteArray frequency;            // 5 BCD bytes
    quint8 mode = 0x01, filter = 0x02, data = 0x00, agc = 0x02;
    quint8 rttyFilter = 0x00, duplex = 0x10;
    // The tone switches; the radio keeps one tone mode, so switching one on
    // switches the others off.
    quint8 repeaterTone = 0, toneSquelch = 0, dtcs = 0;
    QByteArray dtcsCode;             // 1B 02: polarity, code (3 bytes)
    // The VFO's repeater and tone-squelch tones, as a register carries them
    // (3 bytes each); no VFO command sets them, a register 1A 01 frame does.
    QByteArray vfoTones;
    // Channel 1-99, 100 "P1", 101 "P2", 102 "C": FF (empty) or the 46 bytes
    // after the channel number. A channel absent here (00) is refused.
    QMap<int, QByteArray> memories;
    // Band 1-12 * 10 + register 1-3: the 18 bytes after band and register.
    // The live register's entry is brought up to date after every frame
    // and front-panel action; liveRegisterBytes() is always current, also
    // right after a test set the VFO's members.
    QMap<int, QByteArray> registers;
    QByteArray keyer[5];             // 1-4
    QMap<int, QByteArray> items;     // set-mode item: its value bytes
    // Per mode byte, data flag and filter: width number and shape byte.
    QMap<int, quint8> widths, shapes;
    // Per mode byte and AGC selection: time-constant number.
    QMap<int, quint8> agcTimes;

    static int widthKey(quint8 mode, quint8 data, quint8 filter) { return mode * 100 + data * 10 + filter; }
    static int agcKey(quint8 mode, quint8 agc) { return mode * 10 + agc; }
    static int registerKey(int band, int reg) { return band * 10 + reg; }
    // The band 1-11 a frequency (5 BCD bytes) lies in, edges included, else
    // 12 (general coverage).
    static int bandOf(const QByteArray& qrg);
    // The key of the live register: register 1 of the band the VFO is on.
    int liveRegister() const { return registerKey(bandOf(frequency), 1); }
    // The VFO's settings as the live register holds them (18 bytes).
    QByteArray liveRegisterBytes() const;
    // Value length of a set-mode item, -1 for an item the radio lacks.
    static int itemLength(int item);
    bool transceive() const { return items.value(36) == QByteArray(1, '\x01'); }

private:
    void vfoToRegister() { registers[liveRegister()] = liveRegisterBytes(); }
    void registerToVfo(const QByteArray& half);
    QByteArray answerFrame(const QByteArray& body);
    void say(quint8 to, const QByteArray& body);
    void report(const QByteArray& body);
    QByteArray readOrSet1A(quint8 sub, const QByteArray& v);
    QByteArray readOrSet16(quint8 sub, const QByteArray& v);

    Output out_;
    QByteArray buffer_;
};
