#pragma once
// The one main window: its shared properties, its creation steps and every
// handler it owns. This header is a table of contents; each body lives in the
// folder of the subsystem that owns it (menu handlers in src/app, the receive
// handler and decoders in src/civ, page actions under src/pages, default and
// file commands in src/settings).
#include "civ/KnownValues.h"
#include "civ/OwnAnswers.h"
#include "civ/RadioSelection.h"
#include "civ/SerialControl.h"
#include "mainwindow/Controls.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class CellGraphics;
class CIVFrame;
class QAction;
class QCloseEvent;
class MenuBar1;
class RadioCommand;
struct PortState;
class SerialPort;
struct CivLink;

class WinMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the creation steps Layout, CreateControls, AddMenuHandlers,
    // SetupBindings, Open; the window counts as open from the first line.
    WinMain();
    ~WinMain() override;

    // The open main window, created when there is none.
    static WinMain& instance();

    // Size of the window's content (below the menu bar).
    static constexpr int ContentWidth = 750;
    static constexpr int ContentHeight = 480;

    // ---- Shared properties ------------------------------------------------
    QByteArray serin;        // receive buffer: start of a frame not yet complete
    qint32 modex = 0;        // mode code of the last mode frame seen
    qint32 filterx = 0;      // filter 1-3 of the last mode frame seen
    bool Datamode = false;   // data mode on, as last reported
    qint32 AGCx = 0;         // AGC selection 1-3 last reported
    qint32 frequ = 0;        // operating frequency in Hz from the last reply
    qint32 tacks = 0;        // wait after each frame, in ticks; set by Open
    QString memclip;         // Memory menu row clipboard; empty: nothing copied
    bool PortIsOpen = false; // the port was opened successfully
    // Which values of the pages came from the radio, a load, a Reset or the
    // user (civ/KnownValues.h); a write sends only those.
    KnownValues known;
    // What a running sweep set the radio to and what the radio confirmed of
    // it; which cell a width, shape or time-constant reply fills.
    RadioSelection radioSelection;
    // What the filter grid's rules lean on (pages/filter_agc/WindowFilterGrid.h):
    // the cell whose width is being changed (0: none), and the loads setting
    // the grid now.
    int filterWidthChanging = 0;
    int filterGridLoads = 0;
    // What a running sweep asked the radio for its own use: the settings it
    // puts back, kept apart from the controls that show them.
    OwnAnswers ownAnswers;

    // Closing while a page action waits inside the event pump: the window
    // hides, waits return at once, and the quit comes when the outermost
    // action returns (see app/ActionScope.h).
    bool quitting = false;
    int actionDepth = 0;
    // A sweep putting the radio back (PageAction::Restoring): while it does,
    // a close lets its frames go on until `restoreDeadline`, about 2 s after
    // the close.
    int restoring = 0;
    mutable std::optional<qint32> restoreDeadline;

    // The command talking to the radio now, or none (app/PageAction.h). While
    // one runs, the buttons and menu commands that would talk to the radio or
    // change page contents are refused; `commandPress` lets the running
    // command's own press of a page button through.
    RadioCommand* radioCommand = nullptr;
    bool commandPress = false;
    // Beeps and says true while a command runs: the caller then does nothing.
    bool refuseWhileBusy();
    // The running action must end now: the port failed under it, or the
    // window is closing (and no sweep is putting the radio back, or its time
    // for that is up).
    bool actionStopped() const;

    // ---- Controls --------------------------------------------------------------
    // Every control of every page, by name and index (mainwindow/ControlDesign.h).
    Controls& controls() { return controls_; }
    const Controls& controls() const { return controls_; }
    // A control by name (and index). A control that does not exist, or is of
    // another kind, is a fault of the program and stops it.
    template <class T>
    T& control(QStringView name, int index = NoControlIndex) const;

    // ---- Creation steps, in the order they run -----------------------------
    void Layout();           // menu bar, size, title, frame
    void CreateControls();   // every control of every page
    void AddMenuHandlers();  // the 19 menu items to their handlers
    void SetupBindings();    // the Memory page's editor bindings
    void Open();             // stored serial settings, tacks

    // ---- Menus -------------------------------------------------------------
    MenuBar1& menuBar1() const;
    // Enables the Memory menu's clipboard items by the current page, the
    // memory table's selection and memclip. Runs before the menu shows and
    // before a shortcut is matched; call it as well when one of those changes.
    void EnableMenuItems();
    // The current page of TabMain (0 = "Memory").
    virtual int currentPage() const;
    // The number of selected rows of ListMem.
    virtual int selectedMemoryRows() const;

    // A registered menu handler: item name and window method.
    using MenuHandler = bool (WinMain::*)();
    struct MenuHandlerEntry {
        const char* item;
        MenuHandler handler;
    };
    // The registrations, in the order they are made.
    static const QList<MenuHandlerEntry>& menuHandlers();

    // File menu
    bool ApplePreferences_Action();
    bool AppleAbout_Action();
    bool FileLoadfromDefault_Action();
    bool FileLoadallDefault_Action();
    bool FileLoadfromFile_Action();
    bool FileSavetoDefault_Action();
    bool FileSaveallDefault_Action();
    bool FileSavetoFile_Action();
    // TRCVR menu
    bool TRCVRReadfromTRX_Action();
    bool TRCVRReadallfromTRX_Action();
    bool TRCVRWritetoTRX_Action();
    bool TRCVRWritealltoTRX_Action();
    // Memory menu
    bool MemoryCut_Action();
    bool MemoryCopy_Action();
    bool MemoryPaste_Action();
    bool MemoryInsertBlank_Action();
    bool MemoryInsertfromClipboard_Action();
    bool MemoryLoadmemoryfrom_Action();
    bool MemorySaveMemoryas_Action();

    // ---- Transceiver link --------------------------------------------------
    // The serial-port control, set by Open once the controls exist; its
    // dataAvailable runs TX_DataAvailable.
    SerialPort* TX = nullptr;
    // What TX holds by position and index: port, rate, handshakes and line
    // levels. Open attaches it to TX and applies the stored settings.
    SerialControl& TXSettings() { return txSettings_; }
    // TX, PortIsOpen and StaticStatus, as opening the port uses them.
    PortState portState();
    // Opens the port on first use; false when it cannot be opened.
    bool OpenPort();
    void TX_DataAvailable();
    void GetMode(const QString& hexText);
    void GetQRG(const QString& hexText);
    void GetDatamode(const QString& hexText);
    // Write one frame to TX and wait after it: tacks ticks; a fixed 6 ticks;
    // until the port has sent it, then one pump; or not at all. Then, on a
    // held line, until the frame has left the port (at most 2 s from the
    // write). False when the frame did not go out: a codec refused one of
    // its fields, the window is closing (which also ends a running wait at
    // once), or the port failed: it did not take the frame whole or did not
    // send it within 2 s (SendFailed has then stopped the command and
    // dropped what the port still held).
    bool SendFrame(const CIVFrame& frame);
    bool SendFrameFixedWait(const CIVFrame& frame);
    bool SendFrameXmitWait(const CIVFrame& frame);
    bool SendFrameNoWait(const CIVFrame& frame);
    // The wait step alone: tacks ticks while the event loop runs.
    void WaitTacks();
    // Frames received so far that the radio sent to this program (66h to 00):
    // its answers and its transceive reports, whatever their content.
    quint64 framesFromRadioToUs();
    // Bytes of those frames received so far, of one still arriving too.
    quint64 bytesFromRadioToUs();
    // The port failed (error `code`; NoError when it did not take or send a
    // frame): it is closed, the status row says so and the running command
    // stops. Also the end of TX's failed() signal (TX_Failed).
    void SendFailed(int code);

    // ---- Memory page ---------------------------------------------------------
    bool ListMem_DragReorderRows(int newPosition, int parentRow);
    bool ListMem_DragRow(int row);
    bool ListMem_HeaderPressed(int column);
    bool ListMem_CellBackgroundPaint(CellGraphics& g, int row, int column);
    void ListMem_Open();
    void ListMem_Change();
    void EditName_GotFocus();
    void EditQRG1_GotFocus();
    void EditQRG1_LostFocus();
    void EditQRG2_GotFocus();
    void EditQRG2_LostFocus();
    void CheckSplit_Action();
    void PushUse1_Action();
    void PushRead1_Action();
    void PopMode1_Change();
    void PopRXSub1_Change();
    void PopTXSub1_Change();
    void PopDTCS1_Change();
    void PopMode2_Change();
    void PopRXSub2_Change();
    void PopTXSub2_Change();
    void PopDTCS2_Change();
    void PushBlank_Action();
    void PushWrite1_Action();
    void TimerListMem_Action();
    void PushCancel_Action();
    void RenumberListMem(int from);
    void GetMemory(const QString& hexText, const QByteArray& raw);

    // ---- Page defaults (Save Default / Load Default) -------------------------
    void PushSave1_Action();
    void PushLoad1_Action();
    void PushSave2_Action();
    void PushLoad2_Action();
    void Pushsave3_Action();
    void PushLoad3_Action();
    void PushSave4_Action();
    void PushLoad4_Action();
    void PushSave5_Action();
    void PushLoad5_Action();
    void PushSave6_Action();
    void PushLoad6_Action();
    void PushSave7_Action();
    void PushLoad7_Action();

    // ---- Filter width and AGC pages -----------------------------------------
    void PushRead2_Action();
    void PushWrite2_Action();
    void PushDefault2_Action();
    void PopWidth_Change(int index);
    void CheckSharp_Action(int index);
    void PushRead3_Action();
    void PushWrite3_Action();
    void PushDefault3_Action();
    void GetFilterWidth(const QString& hexText);
    void GetFilterShape(const QString& hexText);
    void GetAGCTime(const QString& hexText);
    void GetAGCx(const QString& hexText);

    // ---- VFO Register page ---------------------------------------------------
    void PushRead5_Action();
    void PushWrite5_Action();
    void PushUse5_Action();
    bool ListVFO_HeaderPressed(int column);
    bool ListVFO_CellBackgroundPaint(CellGraphics& g, int row, int column);
    void ListVFO_Open();
    void ListVFO_Change();
    void EditQRG5_GotFocus();
    void EditQRG5_LostFocus();
    void PopMode5_Change();
    void PopRXSub5_Change();
    void PopTXSub5_Change();
    void PopDTCS5_Change();
    void GetVFO(const QString& hexText);

    // ---- CW/RTTY page --------------------------------------------------------
    void PushRead4_Action();
    void PushWrite4_Action();
    void PushDefault4_Action();
    void PopRepeat_Open();
    void PopBKDelay_Open();
    void GetCW(const QString& hexText, const QByteArray& raw);

    // ---- Audio and Setup pages -----------------------------------------------
    void PushRead7_Action();
    void PushWrite7_Action();
    void PushDefault7_Action();
    void SliderAudio_ValueChanged(int index);
    void GetAudio(const QString& hexText);
    void PushRead6_Action();
    void PushWrite6_Action();
    void PushDefault_Action();
    void SliderMenu_ValueChanged(int index);
    void EditMenue_LostFocus(int index);
    void GetSetup(const QString& hexText);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runMenuHandler(MenuHandler handler);

    Controls controls_;
    SerialControl txSettings_;

    // TX reported an error while open (its adapter went away, a write or
    // read failed).
    void TX_Failed();

    CivLink& link();

    std::shared_ptr<CivLink> link_;  // receiver and sender, made on first use
};

template <class T>
T& WinMain::control(QStringView name, int index) const
{
    T* c = controls_.get<T>(name, index);
    if (!c)
        qFatal("WinMain: no control %s(%d) of that kind", qPrintable(name.toString()), index);
    return *c;
}
