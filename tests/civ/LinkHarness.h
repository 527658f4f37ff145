/*
 * Carries bytes from the fake port through the frame receiver to a recorder, so a test can see
 * which decoder a frame reached. The port's dataAvailable signal calls rx, which reads through the
 * two lambdas and passes hex text and raw bytes to dispatchFrame, and that calls the matching
 * method of rec.
 */
#pragma once
// A receive handler on a fake port, its frames routed to a recorder that
// keeps the link's properties the way the window does.
#include "FakeSerialPort.h"
#include "FakeUi.h"
#include "civ/DispatchTable.h"
#include "civ/FrameReceiver.h"
#include "civ/LinkDecoders.h"

#include <QObject>
#include <QStringList>
#include <functional>

class DecoderRecorder : public FrameDecoders {
public:
    void GetMemory(const QString& h, const QByteArray& raw) override { note("GetMemory", h, raw); }
    void GetQRG(const QString& h) override
    {
        // Logged before decoding, so onCall still sees the previous frequency.
        note("GetQRG", h);
        decodeQRG(h, frequ);
    }
    void GetMode(const QString& h) override
    {
        note("GetMode", h);
        decodeMode(h, modex, filterx);
    }
    void GetVFO(const QString& h) override { note("GetVFO", h); }
    void GetCW(const QString& h, const QByteArray& raw) override { note("GetCW", h, raw); }
    void GetAGCx(const QString& h) override { note("GetAGCx", h); }
    void GetDatamode(const QString& h) override
    {
        note("GetDatamode", h);
        // An answer in the wrong form gives no value and keeps the old flag: "1A 06 02" is logged
        // but changes nothing.
        if (const std::optional<bool> on = decodeDataMode(h))
            Datamode = *on;
    }
    void GetFilterWidth(const QString& h) override { note("GetFilterWidth", h); }
    void GetAGCTime(const QString& h) override { note("GetAGCTime", h); }
    void GetSetup(const QString& h) override { note("GetSetup", h); }
    void GetFilterShape(const QString& h) override { note("GetFilterShape", h); }
    void GetAudio(const QString& h) override { note("GetAudio", h); }
    // Bypasses note: raws gets no entry and onCall does not run, so after an FB or FA the indexes
    // of calls and raws no longer match.
    void acknowledged(bool accepted) override { calls << (accepted ? u"FB"_qs : u"FA"_qs); }

    QStringList calls;  // "GetMode 04 01 02"
    QList<QByteArray> raws;
    qint32 modex = 0, filterx = 0, frequ = 0;
    bool Datamode = false;
    // Runs inside every decoder call (a decoder's own message box, say).
    std::function<void(const QString&)> onCall;

private:
    void note(const char* name, const QString& h, const QByteArray& raw = {})
    {
        // With an empty h, trimmed removes the blank left after the name.
        calls << (QString::fromLatin1(name) + u' ' + h).trimmed();
        raws << raw;
        if (onCall)
            onCall(h);
    }
};

struct LinkHarness {
    LinkHarness()
        : rx(serin, {[this] { return port.readAll(); }, [this] { return port.bytesAvailable(); }},
             [this](const QString& h, const QByteArray& raw) { dispatchFrame(h, raw, rec); })
    {
        setUi(&fakeUi);
        QObject::connect(&port, &SerialPort::dataAvailable, [this] { rx.dataAvailable(); });
    }
    // Runs before the members are destroyed, so the global UI pointer is cleared while fakeUi
    // still exists.
    ~LinkHarness() { setUi(nullptr); }

    FakeUi fakeUi;
    FakeSerialPort port;
    QByteArray serin;
    DecoderRecorder rec;
    // Declared last: serin, port and rec are built before it and destroyed after it.
    FrameReceiver rx;
};

// "FE FE 00 66 04 01 02 FD" to its bytes.
inline QByteArray hexBytes(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }
