#pragma once
// Whether "Use" may store a frequency in a register row.
#include <QString>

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
