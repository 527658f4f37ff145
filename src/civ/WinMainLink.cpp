// The main window's end of the link: the receive handler, the link's own
// decoders and the send-and-wait step, on the window's properties.
#include "civ/CIVFrame.h"
#include "civ/Codecs.h"
#include "civ/DispatchTable.h"
#include "civ/FrameReceiver.h"
#include "civ/LinkDecoders.h"
#include "civ/SendFrame.h"
#include "mainwindow/WinMain.h"
#include "platform/SerialPort.h"

namespace {

// Routed frames to the window's decoders.
class WindowDecoders : public FrameDecoders {
public:
    explicit WindowDecoders(WinMain& w) : w_(w) {}
    void GetMemory(const QString& h, const QByteArray& raw) override { w_.GetMemory(h, raw); }
    void GetQRG(const QString& h) override { w_.GetQRG(h); }
    void GetMode(const QString& h) override { w_.GetMode(h); }
    void GetVFO(const QString& h) override { w_.GetVFO(h); }
    void GetCW(const QString& h, const QByteArray& raw) override { w_.GetCW(h, raw); }
    void GetAGCx(const QString& h) override { w_.GetAGCx(h); }
    void setDatamode(bool on) override
    {
        w_.Datamode = on;
        w_.known.heard(RadioState::DataMode);
        w_.radioSelection.reported(RadioSelection::Setting::Data, on ? 1 : 0);
    }
    void GetFilterWidth(const QString& h) override { w_.GetFilterWidth(h); }
    void GetAGCTime(const QString& h) override { w_.GetAGCTime(h); }
    void GetSetup(const QString& h) override { w_.GetSetup(h); }
    void GetFilterShape(const QString& h) override { w_.GetFilterShape(h); }
    void GetAudio(const QString& h) override { w_.GetAudio(h); }
    void acknowledged(bool accepted) override { w_.radioSelection.acknowledged(accepted); }

private:
    WinMain& w_;
};

}  // namespace

struct CivLink {
    explicit CivLink(WinMain& w)
        : decoders(w),
          receiver(w.serin,
                   {[&w] { return w.TX ? w.TX->readAll() : QByteArray(); },
                    [&w] { return w.TX ? w.TX->bytesAvailable() : qint64(0); }},
                   [this](const QString& hexText, const QByteArray& raw) {
                       dispatchReceived(receiver.sender(), receiver.destination(), hexText, raw, decoders);
                   }),
          sender([&w] { return w.TX; }, [&w] { return w.tacks; }, [&w] { return w.actionStopped(); },
                 [&w](int code) { w.SendFailed(code); })
    {
    }

    WindowDecoders decoders;
    FrameReceiver receiver;
    FrameSender sender;
};

CivLink& WinMain::link()
{
    if (!link_)
        link_ = std::make_shared<CivLink>(*this);
    return *link_;
}

void WinMain::TX_DataAvailable() { link().receiver.dataAvailable(); }

void WinMain::GetMode(const QString& hexText)
{
    // Only a mode and filter the radio has count as its report: a sweep
    // puts it back later, or takes it as the cell its replies answer.
    if (!decodeMode(hexText, modex, filterx))
        return;
    known.heard(RadioState::Mode);
    // 01 is the radio's report of a change on its front panel, 04 its answer.
    const auto from = hexText.startsWith(u"01") ? RadioSelection::From::Report : RadioSelection::From::Answer;
    radioSelection.reported(RadioSelection::Setting::Mode, RadioSelection::modeValue(modex, filterx), from);
}

void WinMain::GetQRG(const QString& hexText)
{
    if (decodeQRG(hexText, frequ))
        known.heard(RadioState::Frequency);
}

bool WinMain::SendFrame(const CIVFrame& frame) { return link().sender.SendFrame(frame); }
bool WinMain::SendFrameFixedWait(const CIVFrame& frame) { return link().sender.SendFrameFixedWait(frame); }
bool WinMain::SendFrameXmitWait(const CIVFrame& frame) { return link().sender.SendFrameXmitWait(frame); }
bool WinMain::SendFrameNoWait(const CIVFrame& frame) { return link().sender.SendFrameNoWait(frame); }

void WinMain::WaitTacks()
{
    waitTicks([this] { return tacks; }, [this] { return actionStopped(); });
}

quint64 WinMain::framesFromRadioToUs() { return link().receiver.framesFromRadioToUs(); }
quint64 WinMain::bytesFromRadioToUs() { return link().receiver.bytesFromRadioToUs(); }
