#include "mainwindow/DesignCatalogue.h"
#include "mainwindow/ValueLists.h"

namespace {

constexpr QRgb EditBlue = qRgb(190, 200, 231);

const ListBoxDesign MemoryTable{
    .columnCount = 20,
    .columnWidths = "25,60,60,40,20,40,40,35,35,30,30,30,60,40,20,40,40,35,35",
    .headings = "Ch.\tName\tRX QRG\tMode\tFi.\tRX Sub\tTX Sub\tDTCS\tCode\tDup\tScan\tSplit\t"
                "TX QRG\tMode\tFi.\tRX Sub\tTX Sub\tDTCS\tCode\tFlag",
    .multiSelect = true,
    .dragReorder = true,
};

} // namespace

// The memory table, its row editor (receive half at top 304, split half at
// 347) and the page's buttons.
DesignTable memoryPageDesign()
{
    using K = ControlKind;
    static const ControlDesign table[] = {
        {.name = "ListMem", .kind = K::ListBox, .page = 1, .rect = {10, 42, 730, 251}, .textSize = 10,
            .list = &MemoryTable},

        // Receive half.
        {.name = "EditChannel", .kind = K::EditField, .page = 1, .rect = {10, 304, 20, 22},
            .readOnly = true, .bold = true, .align = TextAlign::Center, .background = qRgb(229, 228, 231)},
        {.name = "EditName", .kind = K::EditField, .page = 1, .rect = {37, 304, 85, 22},
            .maxLength = 9, .background = EditBlue},
        {.name = "EditQRG1", .kind = K::EditField, .page = 1, .rect = {129, 304, 90, 22},
            .mask = "999999.###", .background = EditBlue},
        {.name = "PopMode1", .kind = K::PopupMenu, .page = 1, .rect = {226, 305, 80, 20}, .items = ModeList},
        {.name = "PopFilter1", .kind = K::PopupMenu, .page = 1, .rect = {313, 305, 40, 20}, .items = FilterList},
        {.name = "PopRXSub1", .kind = K::PopupMenu, .page = 1, .rect = {360, 305, 70, 20}, .enabled = false,
            .items = ToneList},
        {.name = "PopTXSub1", .kind = K::PopupMenu, .page = 1, .rect = {436, 305, 70, 20}, .enabled = false,
            .items = ToneList},
        {.name = "PopDTCS1", .kind = K::PopupMenu, .page = 1, .rect = {513, 305, 50, 20}, .enabled = false,
            .items = DTCSPolarityList},
        {.name = "PopCode1", .kind = K::PopupMenu, .page = 1, .rect = {568, 305, 60, 20}, .enabled = false,
            .items = DTCSCodeList, .listIndex = -1},
        {.name = "PopDup", .kind = K::PopupMenu, .page = 1, .rect = {635, 305, 65, 20}, .items = DuplexList},
        {.name = "CheckScan", .kind = K::CheckBox, .page = 1, .rect = {707, 305, 20, 20}, .text = "Scan"},

        // The line naming the editor's columns, between the two halves.
        {.name = "StaticText15", .kind = K::StaticText, .page = 1, .rect = {9, 325, 730, 20},
            .text = spacedWords({{1, "Ch."}, {8, "Name"}, {19, "QRG"}, {14, "Mode"}, {12, "Filter"},
                {6, "RX-Sub"}, {8, "TX-Sub"}, {9, "DTCS"}, {6, "Code"}, {11, "Dup"}, {7, "Scan"}}),
            .align = TextAlign::Left},

        // Split half.
        {.name = "StaticText16", .kind = K::StaticText, .page = 1, .rect = {27, 348, 30, 20}, .text = "Split:",
            .align = TextAlign::Left},
        {.name = "CheckSplit", .kind = K::CheckBox, .page = 1, .rect = {58, 347, 20, 20}, .text = "Untitled"},
        {.name = "EditQRG2", .kind = K::EditField, .page = 1, .rect = {129, 347, 90, 22},
            .mask = "999999.###", .background = EditBlue},
        {.name = "PopMode2", .kind = K::PopupMenu, .page = 1, .rect = {226, 347, 80, 20}, .items = ModeList},
        {.name = "PopFilter2", .kind = K::PopupMenu, .page = 1, .rect = {313, 347, 40, 20}, .items = FilterList},
        {.name = "PopRXSub2", .kind = K::PopupMenu, .page = 1, .rect = {360, 347, 70, 20}, .enabled = false,
            .items = ToneList},
        {.name = "PopTXSub2", .kind = K::PopupMenu, .page = 1, .rect = {436, 347, 70, 20}, .enabled = false,
            .items = ToneList},
        {.name = "PopDTCS2", .kind = K::PopupMenu, .page = 1, .rect = {513, 347, 50, 20}, .enabled = false,
            .items = DTCSPolarityList},
        {.name = "PopCode2", .kind = K::PopupMenu, .page = 1, .rect = {568, 347, 60, 20}, .enabled = false,
            .items = DTCSCodeList, .listIndex = -1},

        // Write-all box, editor buttons, page buttons.
        {.name = "CheckWriteAll", .kind = K::CheckBox, .page = 1, .rect = {162, 378, 80, 20}, .text = "Write All"},
        {.name = "PushBlank", .kind = K::PushButton, .page = 1, .rect = {512, 380, 69, 20}, .text = "Blank "},
        {.name = "PushCancel", .kind = K::PushButton, .page = 1, .rect = {592, 380, 69, 20}, .text = "Cancel",
            .cancelButton = true},
        {.name = "PushUse1", .kind = K::PushButton, .page = 1, .rect = {672, 380, 69, 20}, .text = "Use",
            .defaultButton = true},
        {.name = "PushRead1", .kind = K::PushButton, .page = 1, .rect = {6, 400, 120, 20}, .text = "Read from TRX"},
        {.name = "PushWrite1", .kind = K::PushButton, .page = 1, .rect = {134, 400, 120, 20}, .text = "Write to TRX"},
        {.name = "PushLoad1", .kind = K::PushButton, .page = 1, .rect = {262, 400, 120, 20}, .text = "Load Default"},
        {.name = "PushSave1", .kind = K::PushButton, .page = 1, .rect = {390, 400, 120, 20}, .text = "Save Default"},
    };
    return table;
}

// The receive line, then the split line, then Blank, Cancel and Use.
TabOrder memoryEditorTabOrder()
{
    static const char* const order[] = {
        "EditName", "EditQRG1", "PopMode1", "PopFilter1", "PopRXSub1", "PopTXSub1", "PopDTCS1", "PopCode1",
        "PopDup", "CheckScan",
        "CheckSplit", "EditQRG2", "PopMode2", "PopFilter2", "PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2",
        "PushBlank", "PushCancel", "PushUse1",
    };
    return order;
}

// Write All sits above the row of Read, Write, Load and Save.
TabOrder memoryButtonsTabOrder()
{
    static const char* const order[] = {
        "PushUse1", "CheckWriteAll", "PushRead1", "PushWrite1", "PushLoad1", "PushSave1",
    };
    return order;
}
