#pragma once
// Whether "Use" may store a frequency in a register row, and whether the
// write may send one.
#include "civ/UnsentFrames.h"

#include <QString>

#include <optional>

enum class RegisterQRG {
    Fits,
    NotForBand,  // "QRG is not for this band !"
    OutOfRange,  // "QRG is out of range !" (a "Gene" row)
};

// kHz for the row of ListVFO (-1: no row selected). A row of bands 1-11
// needs a frequency inside its band, a "Gene" row one inside none of them
// and within 30-60000 kHz.
RegisterQRG checkRegisterQRG(int row, double kHz);

// The message of a refusal, "" for Fits.
QString registerQRGMessage(RegisterQRG check);

// The write's band check: the frequency a register row's QRG cell sends
// (its Hz as the frame carries it) by the rule "Use" applies. Nothing when
// it fits, or when the cell holds no frequency at all (the QRG check names
// that one).
std::optional<ValueFault> checkRegisterBand(int row, const QString& qrg);
