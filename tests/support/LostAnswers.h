#pragma once
// The radio's answers lost on the line, to the frames a test chooses: the
// bus still echoes every frame and a set frame still sets. Built on
// RadioSim::Faults::loseAnswerTo. Each call replaces what the simulator
// lost before; keepAnswers() ends the loss.
#include "RadioSim.h"

#include <QStringList>

inline constexpr int EveryTime = -1;

// The answers to the frames with these bodies (command onwards, in hex:
// "1A 05 53"): for each body, to the first `times` such frames, or to every
// one.
void loseAnswers(RadioSim& sim, const QStringList& bodiesHex, int times = EveryTime);
// Every answer: the radio says nothing, only the bus echoes.
void loseEveryAnswer(RadioSim& sim);
// Every answer arrives again.
void keepAnswers(RadioSim& sim);
