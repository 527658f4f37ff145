/*
 * Supplies the design rows of tab page 4, which holds the CW memories, the keyer settings and the
 * RTTY settings. The rows are plain data: createControl turns each into a widget on the page or,
 * when a parent is named, inside that group box. Rows are fetched by name and index, so their
 * order here does not decide when a control is made; the creation batches do. A row that is
 * renamed or added therefore needs the same key in those batches, and a changed group box name
 * must be carried into the parent of each row inside it.
 */
#include "mainwindow/DesignCatalogue.h"

namespace {

// qRgb adds full opacity, so the value is 0xFFBEC8E7. It fills the EditCW fields and EditQSO,
// where makeWidget sets it as the palette's Base colour, the one behind the text. Rows that give
// no background keep the colour of the style.
constexpr QRgb EditBlue = qRgb(0xBE, 0xC8, 0xE7);
// ">" then 52 "&": upper case, any character; the field holds 50.
constexpr const char* KeyerMemoryMask = ">&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&";

} // namespace

// Keyer memories and contest number (GroupBox7), keyer settings (GroupBox8),
// RTTY settings (GroupBox9) and the RTTY filter column beside them. Each
// popup's caption stands centred 18 pixels below it. The position of every
// popup is what the page sends and stores, so the item order is binding.
// PopRepeat and PopBKDelay get their rows when the window opens.
DesignTable cwRttyPageDesign()
{
    using K = ControlKind;
    // Used for the captions and for EditQSO. Centring works inside the label's own rect, so a
    // caption wider than its popup must start further left by half the difference: PopKeyerType
    // starts at 61 and is 90 wide, StaticText48 starts at 56 and is 100 wide, and both have their
    // middle at 106. When a popup is moved or resized, its caption's rect has to be changed along
    // with it.
    constexpr auto C = TextAlign::Center;
    // Used for the EditCW fields and for the labels M1: to M4: in front of them, so that the text
    // of all four memories starts at the same left edge.
    constexpr auto L = TextAlign::Left;
    // Static because Controls stores the address of each row, which must stay valid after this
    // function has returned. Rects are window coordinates even inside a group box: PopMark at
    // (382, 238) in GroupBox9 at (353, 205) ends up at (29, 33) within the box. Moving only the
    // box therefore leaves its contents where they are in the window: with the box's left at 363,
    // PopMark gets 19 and still shows at 382. The initializers must follow the member order of
    // ControlDesign, and members left out take their defaults.
    static const ControlDesign table[] = {
        {.name = "GroupBox7", .kind = K::GroupBox, .page = 4, .rect = {20, 35, 702, 164}, .text = "CW Memories"},
        {.name = "EditCW", .index = 1, .kind = K::EditField, .page = 4, .parent = "GroupBox7",
            .rect = {61, 66, 450, 22}, .mask = KeyerMemoryMask, .maxLength = 50, .align = L, .background = EditBlue},
        {.name = "StaticText37", .kind = K::StaticText, .page = 4, .parent = "GroupBox7", .rect = {38, 66, 30, 20},
            .text = "M1:", .align = L},
        {.name = "EditCW", .index = 2, .kind = K::EditField, .page = 4, .parent = "GroupBox7",
            .rect = {61, 96, 450, 22}, .mask = KeyerMemoryMask, .maxLength = 50, .align = L, .background = EditBlue},
        {.name = "StaticText38", .kind = K::StaticText, .page = 4, .parent = "GroupBox7", .rect = {38, 96, 30, 20},
            .text = "M2:", .align = L},
        {.name = "EditCW", .index = 3, .kind = K::EditField, .page = 4, .parent = "GroupBox7",
            .rect = {61, 126, 450, 22}, .mask = KeyerMemoryMask, .maxLength = 50, .align = L, .background = EditBlue},
        {.name = "StaticText39", .kind = K::StaticText, .page = 4, .parent = "GroupBox7", .rect = {38, 126, 30, 20},
            .text = "M3:", .align = L},
        {.name = "EditCW", .index = 4, .kind = K::EditField, .page = 4, .parent = "GroupBox7",
            .rect = {61, 155, 450, 22}, .mask = KeyerMemoryMask, .maxLength = 50, .align = L, .background = EditBlue},
        {.name = "StaticText40", .kind = K::StaticText, .page = 4, .parent = "GroupBox7", .rect = {38, 156, 30, 20},
            .text = "M4:", .align = L},
        {.name = "PopCWAbv", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox7", .rect = {607, 75, 100, 20},
            .text = "Normal\r190->ANO\r190->ANT\r90 -> NO\r90 -> NT"},
        {.name = "PopInc", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox7", .rect = {536, 75, 60, 20},
            .text = "M1\rM2\rM3\rM4\r"},
        {.name = "StaticText41", .kind = K::StaticText, .page = 4, .parent = "GroupBox7", .rect = {607, 93, 100, 20},
            .text = "Abrevation", .align = C},
        {.name = "StaticText42", .kind = K::StaticText, .page = 4, .parent = "GroupBox7", .rect = {536, 93, 60, 20},
            .text = "Increment", .align = C},
        {.name = "EditQSO", .kind = K::EditField, .page = 4, .parent = "GroupBox7", .rect = {536, 132, 60, 22},
            .mask = "####", .align = C, .background = EditBlue},
        {.name = "StaticText43", .kind = K::StaticText, .page = 4, .parent = "GroupBox7", .rect = {536, 150, 60, 20},
            .text = "QSO #", .align = C},
        {.name = "PopRepeat", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox7", .rect = {625, 132, 60, 20}},
        {.name = "StaticText44", .kind = K::StaticText, .page = 4, .parent = "GroupBox7", .rect = {625, 150, 60, 20},
            .text = "Repeat", .align = C},

        {.name = "GroupBox8", .kind = K::GroupBox, .page = 4, .rect = {36, 205, 260, 180}, .text = "CW Keyer"},
        {.name = "PopKeyerType", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox8", .rect = {61, 238, 90, 20},
            .text = "Straight\rBug-Key\rElec-Key"},
        {.name = "StaticText48", .kind = K::StaticText, .page = 4, .parent = "GroupBox8", .rect = {56, 256, 100, 20},
            .text = "Keyer Type", .align = C},
        {.name = "PopRatio", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox8", .rect = {188, 238, 70, 20},
            .text = "1:2.8\r1:2.9\r1:3.0\r1:3.1\r1:3.2\r1:3.3\r1:3.4\r1:3.5\r1:3.6\r1:3.7\r1:3.8\r1:3.9\r"
                    "1:4.0\r1:4.1\r1:4.2\r1:4.3\r1:4.4\r1:4.5\r"},
        {.name = "StaticText45", .kind = K::StaticText, .page = 4, .parent = "GroupBox8", .rect = {188, 256, 70, 20},
            .text = "./- Ratio", .align = C},
        {.name = "PopUpDown", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox8", .rect = {74, 288, 60, 20},
            .text = "Off\rOn"},
        {.name = "StaticText49", .kind = K::StaticText, .page = 4, .parent = "GroupBox8", .rect = {74, 306, 60, 20},
            .text = "U/D Keyer", .align = C},
        {.name = "PopPolartity", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox8", .rect = {183, 288, 80, 20},
            .text = "Normal\rReverse"},
        {.name = "StaticText47", .kind = K::StaticText, .page = 4, .parent = "GroupBox8", .rect = {173, 306, 100, 20},
            .text = "Paddle Polarity", .align = C},
        {.name = "PopRise", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox8", .rect = {188, 338, 70, 20},
            .text = "2 ms\r4 ms\r6 ms\r8 ms"},
        {.name = "StaticText46", .kind = K::StaticText, .page = 4, .parent = "GroupBox8", .rect = {188, 356, 70, 20},
            .text = "Rise Time", .align = C},
        {.name = "PopBKDelay", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox8", .rect = {74, 338, 60, 20}},
        {.name = "StaticText50", .kind = K::StaticText, .page = 4, .parent = "GroupBox8", .rect = {74, 356, 60, 20},
            .text = "BK Delay", .align = C},

        {.name = "GroupBox9", .kind = K::GroupBox, .page = 4, .rect = {353, 205, 350, 180}, .text = "RTTY Settings"},
        {.name = "PopMark", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox9", .rect = {382, 238, 90, 20},
            .text = "1275 Hz\r1615 Hz\r2125 Hz\r"},
        {.name = "StaticText51", .kind = K::StaticText, .page = 4, .parent = "GroupBox9", .rect = {386, 256, 80, 20},
            .text = "Mark", .align = C},
        {.name = "PopShift", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox9", .rect = {492, 238, 80, 20},
            .text = "170 Hz\r200 Hz\r425 Hz\r"},
        {.name = "StaticText52", .kind = K::StaticText, .page = 4, .parent = "GroupBox9", .rect = {491, 256, 80, 20},
            .text = "Shift", .align = C},
        {.name = "PopRTTYKey", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox9", .rect = {387, 288, 80, 20},
            .text = "Normal\rReverse"},
        {.name = "StaticText53", .kind = K::StaticText, .page = 4, .parent = "GroupBox9", .rect = {386, 306, 80, 20},
            .text = "Keying", .align = C},
        {.name = "PopUSOS", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox9", .rect = {502, 288, 60, 20},
            .text = "Off\rOn"},
        {.name = "StaticText54", .kind = K::StaticText, .page = 4, .parent = "GroupBox9", .rect = {492, 306, 80, 20},
            .text = "USOS", .align = C},
        {.name = "PopNewLine", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox9", .rect = {382, 338, 90, 20},
            .text = "CR or LF\rCR and LF\r"},
        {.name = "StaticText55", .kind = K::StaticText, .page = 4, .parent = "GroupBox9", .rect = {387, 356, 80, 20},
            .text = "New Line", .align = C},
        {.name = "PopScreen", .kind = K::PopupMenu, .page = 4, .parent = "GroupBox9", .rect = {492, 338, 80, 20},
            .text = "2 Lines\r3 Lines"},
        {.name = "StaticText56", .kind = K::StaticText, .page = 4, .parent = "GroupBox9", .rect = {486, 356, 90, 20},
            .text = "Decode Screen", .align = C},

        // Inside GroupBox9's frame, but children of the tab page itself.
        {.name = "PopRYFilterWidth", .kind = K::PopupMenu, .page = 4, .rect = {602, 238, 80, 20},
            .text = "250\r300\r350\r500\r1 KHz"},
        {.name = "StaticText93", .kind = K::StaticText, .page = 4, .rect = {590, 256, 100, 20},
            .text = "RTTY Filter Width", .align = C},
        {.name = "PopRYFilter", .kind = K::PopupMenu, .page = 4, .rect = {612, 288, 60, 20}, .text = "Off\rOn"},
        {.name = "StaticText94", .kind = K::StaticText, .page = 4, .rect = {602, 306, 80, 20}, .text = "RTTY Filter",
            .align = C},
        {.name = "PopTwin", .kind = K::PopupMenu, .page = 4, .rect = {612, 338, 60, 20}, .text = "Off\rOn"},
        {.name = "StaticText95", .kind = K::StaticText, .page = 4, .rect = {602, 356, 80, 20}, .text = "Twin Peak",
            .align = C},

        {.name = "PushRead4", .kind = K::PushButton, .page = 4, .rect = {20, 397, 120, 20}, .text = "Read from TRX"},
        {.name = "PushWrite4", .kind = K::PushButton, .page = 4, .rect = {160, 397, 120, 20}, .text = "Write to TRX"},
        {.name = "PushLoad4", .kind = K::PushButton, .page = 4, .rect = {330, 397, 120, 20}, .text = "Load Default"},
        {.name = "PushSave4", .kind = K::PushButton, .page = 4, .rect = {470, 397, 120, 20}, .text = "Save Default"},
        {.name = "PushDefault4", .kind = K::PushButton, .page = 4, .rect = {649, 397, 69, 20}, .text = "Reset"},
    };
    // The filter popups from PopRYFilterWidth to PopTwin overlap GroupBox9 but name no parent, so
    // box and popups are siblings on the page. Qt stacks later siblings on top, and the batches
    // make these popups after the box; the other way round, the box would lie over them and take
    // their mouse clicks.
    return table;
}
