#pragma once
// The radio's answers lost on the line, to the frames a test chooses: the
// bus still echoes every frame and a set frame still sets. Built on
// RadioSim::Faults::loseAnswerTo. Each call replaces what the simulator
// lost before; keepAnswers() ends the loss. Below them, answers damaged on
// the line (RadioSim::Faults::damageAnswer) or repeated by it
// (RadioSim::Faults::answerAgain), and a second controller on the bus
// (RadioSim::Faults::toOtherController), each also replacing its kind.
#include "RadioSim.h"

#include <QList>
#include <QStringList>

#include <functional>

inline constexpr int EveryTime = -1;

// The answers to the frames with these bodies (command onwards, in hex:
// "1A 05 53"): for each body, to the first `times` such frames, or to every
// one.
void loseAnswers(RadioSim& sim, const QStringList& bodiesHex, int times = EveryTime);
// The answers to the frames with this body that come n-th (from 1) among
// them, for each n in `nth`.
void loseNthAnswers(RadioSim& sim, const QString& bodyHex, const QList<int>& nth);
// Every answer while `now` holds (a page of a longer command, say).
void loseAnswersWhile(RadioSim& sim, std::function<bool()> now);
// The answers to the frames `lost` picks by their body (and, say, the
// radio's state when it hears them).
void loseAnswersWhere(RadioSim& sim, std::function<bool(const QByteArray& body)> lost);
// Every answer: the radio says nothing, only the bus echoes.
void loseEveryAnswer(RadioSim& sim);
// What the radio says next on its own (the report of a front-panel key).
void loseNextReport(RadioSim& sim);
// Every answer arrives again, whole, to us, with nobody else talking.
void keepAnswers(RadioSim& sim);

// The answer to the frames with this body (command onwards, in hex) arrives
// as `damage` makes it of the answer's body: a byte more or less, a byte
// changed. For the first `times` such frames, or every one.
void damageAnswers(RadioSim& sim, const QString& bodyHex, std::function<QByteArray(QByteArray answer)> damage,
                   int times = EveryTime);
// The answer to the frames with this body arrives with its byte `at`
// (counted from the command, 0) changed into `into`: a channel, register,
// memory or item number the line turned into another.
void changeAnswerByte(RadioSim& sim, const QString& bodyHex, int at, char into, int times = EveryTime);
// Every answer arrives as `damage` makes it of the frame heard and the
// answer's body (both command onwards); it returns the answer for a whole
// one.
void damageAnswersWhere(RadioSim& sim, std::function<QByteArray(const QByteArray& heard, QByteArray answer)> damage);
// The answer to the frames with this body arrives twice, the second time as
// `again` makes it of the answer: the same (a line that repeats a frame) or
// another. For the first `times` such frames, or every one.
void answerTwice(RadioSim& sim, const QString& bodyHex, std::function<QByteArray(QByteArray answer)> again,
                 int times = EveryTime);
// The answer to the frames with this body arrives addressed to the other
// controller (RadioSim::OtherController): its destination byte damaged.
void misaddressAnswers(RadioSim& sim, const QString& bodyHex, int times = EveryTime);
// A logger at RadioSim::OtherController shares the bus: right before the
// radio answers a frame of ours, it says what `said` gives for that frame
// (bodies in hex) to the logger.
void talkToOtherController(RadioSim& sim, std::function<QStringList(const QByteArray& heard)> said);
