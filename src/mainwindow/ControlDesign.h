#pragma once
// Design data of the main window's controls: one ControlDesign row per
// control, or per element of a control array, kept as data.
//
// How a page comes to be:
//  1. Table. src/mainwindow/<Page>Design.cpp defines the page's function
//     declared in DesignCatalogue.h (memoryPageDesign(), filterPageDesign(),
//     ...), returning a static array of rows written with designated
//     initialisers; a field left out keeps the default below. Positions are
//     window coordinates (from the top-left corner of the window's content),
//     also for controls inside a group box or a tab page: the factory maps
//     them into the parent. Shared item lists live in ValueLists.h; a popup
//     with its own items gives them as literal text, one item per "\r".
//  2. Order. CreationOrder.cpp lists every control by (name, index) in the
//     seven creation batches; createControls() walks it and makes each row's
//     widget with all its design values; a key without a design row stops
//     the program. A parent (tab panel, group box) must come before its
//     children.
//  3. Wiring. src/mainwindow/<Page>Wiring.cpp holds the page's table of
//     Wiring<WinMain> rows (control, index or EachElement, event, handler
//     method; Wiring.h) and defines its wire function (PageWiring.h) with
//     installWiring(). WinMain's CreateControls step calls every wire
//     function after all controls exist, so creation runs no handler. Each
//     installation counts (Controls::installCount).
//  4. Open events run last (Controls::raiseOpenEvents), once per control.
//
// Handlers and pages reach a control through WinMain::control<T>(name,
// index) (or Controls::find / get<T>). Kinds: TabPanel, ListBox (also a
// ListboxAccess), EditField, PopupMenu, QCheckBox, QPushButton, QLabel,
// QGroupBox, QSlider, QProgressBar, SerialPort (TX), QTimer (TimerListMem).
// Tests: tests/mainwindow/ControlHost.h makes every designed control on a
// bare content widget.
#include "plist/ListboxAccess.h"

#include <QRgb>
#include <QStringList>

enum class ControlKind {
    TabPanel,
    ListBox,
    EditField,
    PopupMenu,
    CheckBox,
    PushButton,
    StaticText,
    GroupBox,
    Slider,
    ProgressBar,
    SerialPort, // TX: no face, no geometry
    Timer,      // TimerListMem: no face, no geometry
};

enum class TextAlign { Default, Left, Center, Right };

// A shared item list, built once (ValueLists.h).
using ItemList = const QStringList& (*)();

// Column layout and rows of a list box.
struct ListBoxDesign {
    int columnCount = 1;
    // Comma-separated widths; a list shorter than the column count leaves the
    // last column the remaining width.
    const char* columnWidths = "";
    // Headings separated by "\t"; nullptr for no heading row.
    const char* headings = nullptr;
    // Initial rows, one text per row for cell 0 (nullptr: no rows).
    ItemList initialRows = nullptr;
    bool multiSelect = false;
    bool dragReorder = false;
};

inline constexpr QRgb NoColor = 0; // qRgb() always sets the alpha byte

struct ControlRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlDesign {
    const char* name = nullptr;
    int index = NoControlIndex;
    ControlKind kind = ControlKind::StaticText;
    // Page of the parent tab panel, counted from 1; 0 on the window itself.
    int page = 0;
    // A group box or an inner tab panel; nullptr: TabMain (page > 0) or the
    // window (page 0).
    const char* parent = nullptr;
    ControlRect rect{};
    bool visible = true;
    bool enabled = true;
    // Caption or text. A popup's items, one per "\r" (a trailing "\r" adds no
    // item); a tab panel's page captions, one per "\r".
    const char* text = nullptr;
    ItemList items = nullptr;  // popup items from a shared list, instead of text
    int listIndex = 0;         // popup: selected item, -1 none
    int value = 0;             // check box 0/1; slider, progress bar, tab panel; timer period (ms); serial baud
    int minimum = 0;
    int maximum = 100;
    // Edit field: input mask ("999999.###"): '9' and '#' a digit, '.' the
    // decimal separator ("." or ","), '&' any character, '>' upper case from
    // here on; each position may be left empty.
    const char* mask = nullptr;
    int maxLength = 0; // 0: no limit
    bool readOnly = false; // also no Tab stop; a click still focuses it
    bool bold = false;
    TextAlign align = TextAlign::Default;
    int textSize = 12;
    QRgb background = NoColor;
    bool border = true;
    bool defaultButton = false; // pressed by Return while its page is shown
    bool cancelButton = false;  // pressed by Escape while its page is shown
    const ListBoxDesign* list = nullptr;
};
