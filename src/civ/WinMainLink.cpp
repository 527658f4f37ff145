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
    void GetDatamode(const QString& h) override { w_.GetDatamode(h); }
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

// The link's decoders below keep the radio's state whatever asked for it.
// A reply with the command of the running action's own question (04, 03,
// 1A 06) is also that question's answer (OwnAnswers), whole or damaged:
// damaged, the value it was to give can no longer be told.

void WinMain::GetMode(const QString& hexText)
{
    // Only a mode and filter the radio has count as its report: a sweep
    // puts it back later, or takes it as the cell its replies answer.
    const bool whole = decodeMode(hexText, modex, filterx);
    // 04 is the radio's answer, 01 its report of a change on its front
    // panel: the report answers no question.
    const bool answer = hexText.startsWith(u"04");
    if (answer)
        ownAnswers.take(RadioState::Mode,
                        whole ? std::optional<int>(RadioSelection::modeValue(modex, filterx)) : std::nullopt);
    if (!whole)
        return;
    known.heard(RadioState::Mode);
    const auto from = answer ? RadioSelection::From::Answer : RadioSelection::From::Report;
    radioSelection.reported(RadioSelection::Setting::Mode, RadioSelection::modeValue(modex, filterx), from);
}

void WinMain::GetQRG(const QString& hexText)
{
    const bool whole = decodeQRG(hexText, frequ);
    ownAnswers.take(RadioState::Frequency, whole ? std::optional<int>(frequ) : std::nullopt);
    if (whole)
        known.heard(RadioState::Frequency);
}

void WinMain::GetDatamode(const QString& hexText)
{
    const std::optional<bool> on = decodeDataMode(hexText);
    ownAnswers.take(RadioState::DataMode, on ? std::optional<int>(*on ? 1 : 0) : std::nullopt);
    if (!on)
        return;
    Datamode = *on;
    known.heard(RadioState::DataMode);
    radioSelection.reported(RadioSelection::Setting::Data, *on ? 1 : 0);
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
