#include "mainwindow/DesignCatalogue.h"
#include "mainwindow/ValueLists.h"
#include "pages/vfo/RegisterFrame.h"

namespace {

// Three band-stacking registers per band, band-major: "160m/1" ... "Gene/3".
const QStringList& registerLabels()
{
    static const QStringList labels = [] {
        QStringList rows;
        for (int row = 0; row < RegisterRows; ++row)
            rows << registerLabel(row);
        return rows;
    }();
    return labels;
}

const ListBoxDesign RegisterTable{
    .columnCount = 10,
    .columnWidths = "60,80,80,60,60,60,60,40,40",
    .headings = "VFO\tQRG\tMode\tFilter\tRX Sub\tTX Sub\tDTCS\tCode\tDup\tEdit",
    .initialRows = registerLabels,
    .multiSelect = false,
    .dragReorder = false,
};

} // namespace

// The band-stacking register table, its row editor below it and the button
// column to its right.
DesignTable vfoPageDesign()
{
    using K = ControlKind;
    constexpr QRgb EditBlue = qRgb(190, 200, 231);
    static const ControlDesign table[] = {
        {.name = "ListVFO", .kind = K::ListBox, .page = 5, .rect = {10, 34, 600, 344}, .textSize = 10,
            .list = &RegisterTable},

        {.name = "EditQRG5", .kind = K::EditField, .page = 5, .rect = {22, 388, 90, 22},
            .mask = "999999.###", .background = EditBlue},
        {.name = "PopMode5", .kind = K::PopupMenu, .page = 5, .rect = {119, 389, 80, 20}, .items = ModeList},
        {.name = "PopFilter5", .kind = K::PopupMenu, .page = 5, .rect = {206, 389, 40, 20}, .items = FilterList},
        {.name = "PopRXSub5", .kind = K::PopupMenu, .page = 5, .rect = {253, 389, 70, 20}, .enabled = false,
            .items = ToneList},
        {.name = "PopTXSub5", .kind = K::PopupMenu, .page = 5, .rect = {329, 389, 70, 20}, .enabled = false,
            .items = ToneList},
        {.name = "PopDTCS5", .kind = K::PopupMenu, .page = 5, .rect = {406, 389, 50, 20}, .enabled = false,
            .items = DTCSPolarityList},
        {.name = "PopCode5", .kind = K::PopupMenu, .page = 5, .rect = {461, 389, 60, 20}, .enabled = false,
            .items = DTCSCodeList, .listIndex = -1},
        {.name = "PopDup5", .kind = K::PopupMenu, .page = 5, .rect = {528, 389, 65, 20}, .items = DuplexList},
        {.name = "StaticText36", .kind = K::StaticText, .page = 5, .rect = {50, 409, 540, 20},
            .text = spacedWords({{0, "QRG"}, {18, "Mode"}, {10, "Filter"}, {6, "RX-Sub"}, {8, "TX-Sub"},
                {9, "DTCS"}, {6, "Code"}, {10, "Dup"}}),
            .align = TextAlign::Left},
        {.name = "PushUse5", .kind = K::PushButton, .page = 5, .rect = {647, 389, 69, 20}, .text = "Use",
            .defaultButton = true},

        {.name = "PushRead5", .kind = K::PushButton, .page = 5, .rect = {618, 91, 120, 20}, .text = "Read from TRX"},
        {.name = "CheckWriteAll5", .kind = K::CheckBox, .page = 5, .rect = {642, 127, 80, 20}, .text = "Write All"},
        {.name = "PushWrite5", .kind = K::PushButton, .page = 5, .rect = {618, 150, 120, 20}, .text = "Write to TRX"},
        {.name = "PushLoad5", .kind = K::PushButton, .page = 5, .rect = {618, 213, 120, 20}, .text = "Load Default"},
        {.name = "PushSave5", .kind = K::PushButton, .page = 5, .rect = {618, 245, 120, 20}, .text = "Save Default"},
    };
    return table;
}

// The one line of the register editor, then its Use.
TabOrder vfoEditorTabOrder()
{
    static const char* const order[] = {
        "EditQRG5", "PopMode5", "PopFilter5", "PopRXSub5", "PopTXSub5", "PopDTCS5", "PopCode5", "PopDup5",
        "PushUse5",
    };
    return order;
}
