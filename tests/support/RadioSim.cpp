#include "RadioSim.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QByteArray OK(1, '\xFB');
const QByteArray NG(1, '\xFA');

quint8 at(const QByteArray& b, qsizetype i) { return static_cast<quint8>(b[i]); }

bool isBcd(quint8 b) { return (b >> 4) <= 9 && (b & 0x0F) <= 9; }
bool allBcd(const QByteArray& b)
{
    for (char c : b)
        if (!isBcd(static_cast<quint8>(c)))
            return false;
    return true;
}
int bcd(quint8 b) { return (b >> 4) * 10 + (b & 0x0F); }
quint8 toBcd(int n) { return static_cast<quint8>((n / 10) * 16 + n % 10); }
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(static_cast<char>(b));
    return out;
}
bool validMode(quint8 m) { return m <= 0x05 || m == 0x07 || m == 0x08; }
bool validFilter(quint8 f) { return f >= 1 && f <= 3; }
bool flag(const QByteArray& v) { return v.size() == 1 && at(v, 0) <= 1; }

// 10 decimal digits of Hz to the five bytes of a frequency field.
QByteArray qrg(qint64 hz)
{
    QByteArray out;
    for (int i = 0; i < 5; ++i, hz /= 100)
        out.append(static_cast<char>(toBcd(static_cast<int>(hz % 100))));
    return out;
}

const int kBandLowKHz[13] = {0, 1800, 3500, 7000, 10100, 14000, 18068, 21000, 24890, 28000, 50000, 144000, 15000};
// The upper edges of bands 1-11, in kHz.
const int kBandHighKHz[12] = {0, 2000, 4000, 7300, 10150, 14350, 18168, 21450, 24990, 29700, 54000, 146000};

}  // namespace

int RadioSim::itemLength(int item)
{
    if (item < 1 || item == 18 || item > 77)
        return -1;
    if (item <= 3)
        return 2;  // levels
    if (item == 12)
        return 4;  // offset and sign
    if (item >= 14 && item <= 16)
        return 3;  // offsets
    if (item == 53 || item == 54 || item == 73 || item == 74 || item == 76 || item == 77)
        return 2;
    return 1;
}

int RadioSim::bandOf(const QByteArray& f)
{
    qint64 hz = 0;
    for (qsizetype i = f.size() - 1; i >= 0; --i)
        hz = hz * 100 + bcd(at(f, i));
    for (int band = 1; band <= 11; ++band)
        if (hz >= kBandLowKHz[band] * 1000LL && hz <= kBandHighKHz[band] * 1000LL)
            return band;
    return 12;
}

QByteArray RadioSim::liveRegisterBytes() const
{
    const quint8 toneMode = dtcs ? 3 : toneSquelch ? 2 : repeaterTone ? 1 : 0;
    return frequency + bytes({mode, filter, data, ((duplex & 0x0F) << 4) | toneMode}) + vfoTones + dtcsCode;
}

void RadioSim::registerToVfo(const QByteArray& half)
{
    frequency = half.mid(0, 5);
    mode = at(half, 5);
    filter = at(half, 6);
    data = at(half, 7);
    duplex = static_cast<quint8>(0x10 + (at(half, 8) >> 4));
    const int toneMode = at(half, 8) & 0x0F;
    repeaterTone = toneMode == 1;
    toneSquelch = toneMode == 2;
    dtcs = toneMode == 3;
    vfoTones = half.mid(9, 6);
    dtcsCode = half.mid(15, 3);
}

RadioSim::RadioSim()
{
    frequency = qrg(14250000);
    dtcsCode = bytes({0x00, 0x00, 0x23});
    vfoTones = bytes({0x00, 0x08, 0x85, 0x00, 0x08, 0x85});
    for (int ch = 1; ch <= 102; ++ch)
        memories[ch] = QByteArray(1, '\xFF');
    for (int band = 1; band <= 12; ++band)
        for (int reg = 1; reg <= 3; ++reg) {
            const qint64 hz = (kBandLowKHz[band] + 10 * (reg - 1)) * 1000LL;
            const quint8 m = band <= 3 ? 0x00 : (band == 11 ? 0x05 : 0x01);
            registers[registerKey(band, reg)] =
                qrg(hz) + bytes({m, 0x01, 0x00, 0x00, 0x00, 0x08, 0x85, 0x00, 0x08, 0x85, 0x00, 0x00, 0x23});
        }
    for (int item = 1; item <= 77; ++item)
        if (itemLength(item) > 0)
            items[item] = QByteArray(itemLength(item), '\0');
    items[36] = QByteArray(1, '\x01');  // transceive on, as shipped
    const quint8 modes[] = {0, 1, 2, 3, 4, 5, 7, 8};
    for (quint8 m : modes) {
        for (quint8 d = 0; d <= 1; ++d)
            for (quint8 f = 1; f <= 3; ++f) {
                static const int narrow[] = {16, 9, 4}, rtty[] = {28, 9, 4}, wide[] = {34, 28, 22};
                const int* row = d == 1 || m == 3 || m == 7 ? narrow : (m == 4 || m == 8 ? rtty : wide);
                widths[widthKey(m, d, f)] = toBcd(row[f - 1]);
                shapes[widthKey(m, d, f)] = 0x00;
            }
        for (quint8 a = 1; a <= 3; ++a) {
            const int cw[] = {1, 4, 6}, ssb[] = {3, 8, 13}, am[] = {8, 10, 12};
            agcTimes[agcKey(m, a)] = toBcd(m == 2 ? am[a - 1] : (m <= 1 ? ssb[a - 1] : cw[a - 1]));
        }
    }
    vfoToRegister();
}

QStringList RadioSim::heardHex() const
{
    QStringList out;
    for (const QByteArray& b : heard)
        out << QString::fromLatin1(b.toHex(' ').toUpper());
    return out;
}

void RadioSim::receive(const QByteArray& input)
{
    if (out_)
        out_(input, 0);  // the bus echo, never late or damaged
    buffer_ += input;
    for (qsizetype end; (end = buffer_.indexOf('\xFD')) >= 0;) {
        const QByteArray frame = buffer_.left(end + 1);
        buffer_.remove(0, end + 1);
        // Noise and frames for other stations are only echoed.
        if (frame.size() < 5 || at(frame, 0) != 0xFE || at(frame, 1) != 0xFE || at(frame, 2) != 0x66)
            continue;
        const QByteArray body = frame.mid(4, frame.size() - 5);
        heard << body;
        QByteArray reply = answer(body);
        if (faults.toOtherController)
            for (const QByteArray& other : faults.toOtherController(body))
                say(OtherController, other);
        if (faults.loseAnswerTo && faults.loseAnswerTo(body))
            continue;
        quint8 to = at(frame, 3);
        if (faults.damageAnswer)
            faults.damageAnswer(body, reply, to);
        say(to, reply);
        if (faults.answerAgain)
            if (const std::optional<QByteArray> again = faults.answerAgain(body, reply))
                say(to, *again);
    }
}

void RadioSim::say(quint8 to, const QByteArray& body)
{
    QByteArray frame = bytes({0xFE, 0xFE, to, 0x66}) + body + bytes({0xFD});
    if (faults.drop != 0) {
        if (faults.drop > 0)
            --faults.drop;
        return;
    }
    if (faults.garble > 0) {
        --faults.garble;
        frame[0] = '\x00';
    }
    if (!out_)
        return;
    if (faults.split && frame.size() > 1) {
        const qsizetype half = frame.size() / 2;
        out_(frame.left(half), faults.delay);
        out_(frame.mid(half), faults.delay + faults.splitGap);
    } else {
        out_(frame, faults.delay);
    }
}

void RadioSim::report(const QByteArray& body)
{
    if (transceive())
        say(0x00, body);
}

void RadioSim::pressFilter()
{
    filter = filter % 3 + 1;
    vfoToRegister();
    report(bytes({0x01, mode, filter}));
}

void RadioSim::selectMode(quint8 m)
{
    mode = m;
    vfoToRegister();
    report(bytes({0x01, mode, filter}));
}

void RadioSim::tune(const QByteArray& f)
{
    vfoToRegister();  // the band left keeps the VFO as it was
    frequency = f;
    vfoToRegister();
    report(QByteArray(1, '\x00') + frequency);
}

QByteArray RadioSim::answer(const QByteArray& body)
{
    // A test may have set the VFO's members since the last frame: the live
    // register follows them before and after the frame.
    vfoToRegister();
    const QByteArray reply = answerFrame(body);
    vfoToRegister();
    return reply;
}

QByteArray RadioSim::answerFrame(const QByteArray& body)
{
    if (body.isEmpty())
        return NG;
    const quint8 cmd = at(body, 0);
    const QByteArray v = body.mid(1);
    switch (cmd) {
    case 0x00:  // operating frequency
        if (v.size() != 5 || !allBcd(v))
            return NG;
        frequency = v;
        return OK;
    case 0x01:  // mode and filter
    case 0x06:
        if (v.isEmpty() || v.size() > 2 || !validMode(at(v, 0)) || (v.size() == 2 && !validFilter(at(v, 1))))
            return NG;
        // Selecting a mode leaves data mode, as the radio does.
        mode = at(v, 0);
        if (v.size() == 2)
            filter = at(v, 1);
        data = 0x00;
        return OK;
    case 0x03:
        return v.isEmpty() ? QByteArray(1, '\x03') + frequency : NG;
    case 0x04:
        return v.isEmpty() ? bytes({0x04, mode, filter}) : NG;
    case 0x07:  // VFO operation
        return OK;
    case 0x0F:  // duplex
        if (v.isEmpty())
            return bytes({0x0F, duplex});
        if (v.size() != 1 || at(v, 0) < 0x10 || at(v, 0) > 0x12)
            return NG;
        duplex = at(v, 0);
        return OK;
    case 0x16:
        return v.isEmpty() ? NG : readOrSet16(at(v, 0), v.mid(1));
    case 0x1A:
        return v.isEmpty() ? NG : readOrSet1A(at(v, 0), v.mid(1));
    case 0x1B:  // DTCS polarity and code
        if (v.isEmpty() || at(v, 0) != 0x02)
            return NG;
        if (v.size() == 1)
            return bytes({0x1B, 0x02}) + dtcsCode;
        if (v.size() != 4 || !allBcd(v.mid(2)))
            return NG;
        dtcsCode = v.mid(1);
        return OK;
    default:
        return NG;
    }
}

QByteArray RadioSim::readOrSet16(quint8 sub, const QByteArray& v)
{
    quint8* value = nullptr;
    switch (sub) {
    case 0x12:  // AGC selection 1-3
        if (v.isEmpty())
            return bytes({0x16, 0x12, agc});
        if (v.size() != 1 || at(v, 0) < 1 || at(v, 0) > 3)
            return NG;
        agc = at(v, 0);
        return OK;
    case 0x42: value = &repeaterTone; break;
    case 0x43: value = &toneSquelch; break;
    case 0x49: value = &rttyFilter; break;
    case 0x4B: value = &dtcs; break;
    default: return NG;
    }
    if (v.isEmpty())
        return bytes({0x16, sub, *value});
    if (!flag(v))
        return NG;
    // One tone mode: a tone switched on switches the others off.
    if (sub != 0x49 && at(v, 0) == 1)
        repeaterTone = toneSquelch = dtcs = 0;
    *value = at(v, 0);
    return OK;
}

QByteArray RadioSim::readOrSet1A(quint8 sub, const QByteArray& v)
{
    const QByteArray head = bytes({0x1A, sub});
    switch (sub) {
    case 0x00: {  // memory channel
        if (v.size() < 2 || !isBcd(at(v, 0)) || !isBcd(at(v, 1)))
            return NG;
        const int ch = bcd(at(v, 0)) * 100 + bcd(at(v, 1));
        if (!memories.contains(ch))
            return NG;
        if (v.size() == 2)
            return head + v + memories[ch];
        if ((v.size() == 3 && at(v, 2) == 0xFF) || v.size() == 48) {
            memories[ch] = v.mid(2);
            return OK;
        }
        return NG;
    }
    case 0x01: {  // band-stacking register
        if (v.size() < 2 || !isBcd(at(v, 0)))
            return NG;
        const int key = registerKey(bcd(at(v, 0)), at(v, 1));
        if (!registers.contains(key))
            return NG;
        if (v.size() == 2)
            return head + v + registers[key];
        if (v.size() != 20 || !allBcd(v.mid(2, 5)))
            return NG;
        if (key == liveRegister()) {
            // The VFO takes only what it can hold.
            const QByteArray half = v.mid(2);
            if (!validMode(at(half, 5)) || !validFilter(at(half, 6)) || at(half, 7) > 1 || (at(half, 8) >> 4) > 2
                || (at(half, 8) & 0x0F) > 3)
                return NG;
            registerToVfo(half);
        }
        registers[key] = v.mid(2);
        return OK;
    }
    case 0x02: {  // keyer memory
        if (v.isEmpty() || at(v, 0) < 1 || at(v, 0) > 4)
            return NG;
        QByteArray& text = keyer[at(v, 0)];
        if (v.size() == 1)
            return head + v + text;
        text = v.mid(1);
        return OK;
    }
    case 0x03:    // filter width of the current mode and filter
    case 0x08: {  // its shape
        quint8& value = (sub == 0x03 ? widths : shapes)[widthKey(mode, data, filter)];
        if (v.isEmpty())
            return head + QByteArray(1, static_cast<char>(value));
        const int limit = sub == 0x08 ? 1 : ((mode == 4 || mode == 8) && data == 0 ? 31 : 40);
        if (v.size() != 1 || !isBcd(at(v, 0)) || bcd(at(v, 0)) > limit)
            return NG;
        value = at(v, 0);
        return OK;
    }
    case 0x04: {  // AGC time constant of the current mode and selection
        quint8& value = agcTimes[agcKey(mode, agc)];
        if (v.isEmpty())
            return head + QByteArray(1, static_cast<char>(value));
        if (v.size() != 1 || !isBcd(at(v, 0)) || bcd(at(v, 0)) > 13)
            return NG;
        value = at(v, 0);
        return OK;
    }
    case 0x05: {  // set-mode item
        if (v.isEmpty() || !isBcd(at(v, 0)))
            return NG;
        const int item = bcd(at(v, 0));
        const int len = itemLength(item);
        if (len < 0)
            return NG;
        if (v.size() == 1)
            return head + v + items[item];
        if (v.size() != 1 + len)
            return NG;
        items[item] = v.mid(1);
        return OK;
    }
    case 0x06:  // data mode
        if (v.isEmpty())
            return bytes({0x1A, 0x06, data});
        if (!flag(v))
            return NG;
        data = at(v, 0);
        return OK;
    default:
        return NG;
    }
}

bool RadioSim::applyScript(const QString& script, QString* error)
{
    static const QRegularExpression token(R"re("([^"]*)"|([0-9A-Fa-f]{2})(?=\s|$)|(\S+))re");
    const QStringList lines = script.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n];
        QByteArray body;
        bool bad = false;
        for (auto it = token.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(0).startsWith(u'#'))
                break;
            if (m.hasCaptured(1))
                body += m.captured(1).toLatin1();
            else if (m.hasCaptured(2))
                body += static_cast<char>(m.captured(2).toInt(nullptr, 16));
            else
                bad = true;
        }
        if (body.isEmpty() && !bad)
            continue;
        if (bad || answer(body) != OK) {
            if (error)
                *error = QStringLiteral("line %1 refused: %2").arg(n + 1).arg(line);
            return false;
        }
    }
    return true;
}

bool RadioSim::loadFixture(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = path + ": " + f.errorString();
        return false;
    }
    return applyScript(QString::fromUtf8(f.readAll()), error);
}

QString RadioSim::standardFixture() { return QStringLiteral(QE_RADIO_FIXTURE); }
