#include "settings/SettingsKeys.h"

#include "plist/ListboxAccess.h"
#include "plist/plistDict.h"

namespace {

using K = SettingsControlKind;
constexpr int N = NoControlIndex;

const SettingsKeyRow memoryKeys[] = {
    {"", "ListMem", N, N, K::ListBox, "", SettingsTable::Memory},
};

const SettingsKeyRow filterKeys[] = {
    {"Filterwidth.", "PopWidth", 1, 12, K::Popup, "0"},
    {"Sharp.", "CheckSharp", 1, 12, K::CheckBox, "false"},
};

const SettingsKeyRow agcKeys[] = {
    {"AGC.", "PopAGC", 1, 12, K::Popup, "0"},
};

const SettingsKeyRow cwRttyKeys[] = {
    {"CWText.", "EditCW", 1, 4, K::EditField, ""},
    {"CWInc", "PopInc", N, N, K::Popup, "0"},
    {"CWAbv", "PopCWAbv", N, N, K::Popup, "0"},
    {"CWRpt", "PopRepeat", N, N, K::Popup, "0"},
    {"CWNumber", "EditQSO", N, N, K::EditField, "1"},
    {"CWKeyer", "PopKeyerType", N, N, K::Popup, "0"},
    {"CWRatio", "PopRatio", N, N, K::Popup, "0"},
    {"CWUD", "PopUpDown", N, N, K::Popup, "0"},
    {"CWPaddle", "PopPolartity", N, N, K::Popup, "0"},
    {"CWRise", "PopRise", N, N, K::Popup, "0"},
    {"CWDelay", "PopBKDelay", N, N, K::Popup, "0"},
    {"RYMark", "PopMark", N, N, K::Popup, "0"},
    {"RYShift", "PopShift", N, N, K::Popup, "0"},
    {"RYUSOS", "PopUSOS", N, N, K::Popup, "0"},
    {"RYLine", "PopNewLine", N, N, K::Popup, "0"},
    {"RYKeying", "PopRTTYKey", N, N, K::Popup, "0"},
    {"RYTwin", "PopTwin", N, N, K::Popup, "0"},
    {"RYScreen", "PopScreen", N, N, K::Popup, "0"},
    {"RYFilterWidth", "PopRYFilterWidth", N, N, K::Popup, "0"},
    {"RYFilter", "PopRYFilter", N, N, K::Popup, "0"},
};

const SettingsKeyRow registerKeys[] = {
    {"", "ListVFO", N, N, K::ListBox, "", SettingsTable::Register},
};

// The set-mode items in item order; item 18 has no control, and the sign
// of item 12 comes just before its value.
const SettingsKeyRow setupKeys[] = {
    {"MenuSlider.", "SliderMenu", 1, 3, K::Slider, "0"},
    {"MenuPopups.", "PopMenu", 4, 11, K::Popup, "0"},
    {"Sign", "PopSign", N, N, K::Popup, "0"},
    {"MenuEdit.", "EditMenue", 12, 12, K::EditField, ""},
    {"MenuPopups.", "PopMenu", 13, 13, K::Popup, "0"},
    {"MenuEdit.", "EditMenue", 14, 16, K::EditField, ""},
    {"MenuPopups.", "PopMenu", 17, 17, K::Popup, "0"},
    {"MenuPopups.", "PopMenu", 19, 37, K::Popup, "0"},
};

const SettingsKeyRow audioKeys[] = {
    {"AudioSlider.", "SliderAudio", 0, 17, K::Slider, "0"},
    {"AudioCWLimit", "PopLimiter", N, N, K::Popup, "0"},
};

const SettingsPage pages[] = {
    {0, 1, "PushSave1", "PushLoad1", " Saving memories...", " Loading Memories...", " Loading memories...",
        memoryKeys},
    {1, 2, "PushSave2", "PushLoad2", " Saving filter...", " Loading Filter...", " Loading filter...", filterKeys},
    {2, 3, "Pushsave3", "PushLoad3", " Saving AGC...", " Loading AGC...", " Loading AGC...", agcKeys},
    {3, 4, "PushSave4", "PushLoad4", " Saving CW/RTTY...", " Loading CW/RTTY...", " Loading CW/RTTY...",
        cwRttyKeys},
    {4, 5, "PushSave5", "PushLoad5", " Saving register...", " Loading Register...", " Loading register...",
        registerKeys},
    {5, 7, "PushSave7", "PushLoad7", " Saving audio...", " Loading Audio...", " Loading audio...", audioKeys},
    {6, 6, "PushSave6", "PushLoad6", " Saving setup...", " Loading Setup...", " Loading setup...", setupKeys},
};

} // namespace

QString SettingsKey::typeName() const
{
    switch (kind) {
    case K::ListBox:
        return QStringLiteral("dict");
    case K::Popup:
    case K::Slider:
        return QStringLiteral("integer");
    case K::CheckBox:
        return QStringLiteral("boolean");
    case K::EditField:
        return QStringLiteral("string");
    }
    return {};
}

QList<SettingsKey> SettingsPage::keys() const
{
    QList<SettingsKey> keys;
    for (const SettingsKeyRow& row : rows) {
        const QString control = QString::fromLatin1(row.control);
        const QString missing = QString::fromLatin1(row.missing);
        if (row.kind == K::ListBox) {
            keys.append({plistDict::ControlKey(control, row.first), control, row.first, row.kind, missing,
                row.table});
        } else if (row.first == N) {
            keys.append({QString::fromLatin1(row.prefix), control, N, row.kind, missing, row.table});
        } else {
            for (int n = row.first; n <= row.last; ++n)
                keys.append({QString::fromLatin1(row.prefix) + QString::number(n), control, n, row.kind, missing,
                    row.table});
        }
    }
    return keys;
}

std::span<const SettingsPage> settingsPages()
{
    return pages;
}

const SettingsPage* settingsPageByDigit(int digit)
{
    for (const SettingsPage& page : pages)
        if (page.digit == digit)
            return &page;
    return nullptr;
}

const SettingsPage* settingsPageByTab(int tab)
{
    const auto all = settingsPages();
    return tab >= 0 && tab < int(all.size()) ? &all[tab] : nullptr;
}
