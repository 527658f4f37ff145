#include "civ/DispatchTable.h"

#include "civ/CIVFrame.h"

namespace {

DispatchRule first(QStringList prefixes, Decoder d) { return {std::move(prefixes), -1, -1, d}; }
DispatchRule items(int a, int b, Decoder d) { return {{}, a, b, d}; }

QString itemKey(int item) { return QStringLiteral("1A 05 %1").arg(item, 2, 10, QLatin1Char('0')); }

}  // namespace

// clang-format off
const std::array<DispatchRule, 19> DispatchTable = {{
    /*  1 */ first({"1A 00"}, Decoder::GetMemory),
    /*  2 */ first({"03"}, Decoder::GetQRG),
    /*  3 */ first({"04", "06", "01"}, Decoder::GetMode),
    /*  4 */ first({"1A 01"}, Decoder::GetVFO),
    /*  5 */ first({"1A 02"}, Decoder::GetCW),
    /*  6 */ first({"16 12"}, Decoder::GetAGCx),
    /*  7 */ first({"16 49"}, Decoder::GetCW),
    /*  8 */ first({"1A 06"}, Decoder::GetDatamode),
    /*  9 */ first({"1A 03"}, Decoder::GetFilterWidth),
    /* 10 */ first({"1A 04"}, Decoder::GetAGCTime),
    /* 11 */ items(1, 37, Decoder::GetSetup),
    /* 12 */ first({"1A 08"}, Decoder::GetFilterShape),
    /* 13 */ items(38, 50, Decoder::GetAudio),
    /* 14 */ items(51, 53, Decoder::GetCW),
    /* 15 */ items(56, 61, Decoder::GetCW),
    /* 16 */ items(62, 69, Decoder::GetCW),
    /* 17 */ items(73, 75, Decoder::GetAudio),
    /* 18 */ first({"1A 05 76"}, Decoder::GetCW),
    /* 19 */ first({"1A 05 77", "1A 05 54", "1A 05 55"}, Decoder::GetAudio),
}};
// clang-format on

bool DispatchRule::matches(const QString& hexText) const
{
    if (!prefixes.isEmpty()) {
        for (const QString& p : prefixes)
            if (hexText.left(p.size()).compare(p, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // A text comparison, as the rule is written: "1A 05 3F" lies inside
    // 01..37 only if it sorts there.
    const QString head = hexText.left(8).toUpper();
    return head >= itemKey(firstItem) && head <= itemKey(lastItem);
}

Decoder routeFrame(const QString& hexText)
{
    for (const DispatchRule& rule : DispatchTable)
        if (rule.matches(hexText))
            return rule.decoder;
    return Decoder::None;
}

Decoder dispatchFrame(const QString& hexText, const QByteArray& raw, FrameDecoders& to)
{
    const Decoder d = routeFrame(hexText);
    switch (d) {
    case Decoder::None: break;
    case Decoder::GetMemory: to.GetMemory(hexText, raw); break;
    case Decoder::GetQRG: to.GetQRG(hexText); break;
    case Decoder::GetMode: to.GetMode(hexText); break;
    case Decoder::GetVFO: to.GetVFO(hexText); break;
    case Decoder::GetCW: to.GetCW(hexText, raw); break;
    case Decoder::GetAGCx: to.GetAGCx(hexText); break;
    case Decoder::GetDatamode: to.GetDatamode(hexText); break;
    case Decoder::GetFilterWidth: to.GetFilterWidth(hexText); break;
    case Decoder::GetAGCTime: to.GetAGCTime(hexText); break;
    case Decoder::GetSetup: to.GetSetup(hexText); break;
    case Decoder::GetFilterShape: to.GetFilterShape(hexText); break;
    case Decoder::GetAudio: to.GetAudio(hexText); break;
    }
    return d;
}

bool dispatchReceived(int sender, int destination, const QString& hexText, const QByteArray& raw,
                      FrameDecoders& to)
{
    if (!civ::fromRadioToUs(sender, destination))
        return false;
    if (hexText == u"FB" || hexText == u"FA")
        to.acknowledged(hexText == u"FB");
    else
        dispatchFrame(hexText, raw, to);
    return true;
}
