/*
 * Builds the modal Preferences window from a table of controls, fills it from the preferences file
 * and the system's port list, and carries out Okay or Cancel. The constructor creates the controls
 * and then loads them. Okay saves the choices, hands them to the main window's serial control,
 * reopens the port and reports the result; Cancel ends the window without touching file or port.
 */
#include "civ/WinConfig.h"

#include "app/OpenWindows.h"
#include "civ/PortOpening.h"
#include "civ/PortPreferences.h"
#include "civ/SerialControl.h"
#include "mainwindow/WinMain.h"
#include "platform/SystemPorts.h"
#include "plist/ControlAccess.h"
#include "platform/Ui.h"
#include "settings/SettingsTransfer.h"
#include "settings/WindowSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

enum class Kind { Slider, Label, Popup, Check, Push };

// The name becomes the widget's object name and, for a check box, also its key in the preferences
// file, so renaming a check box here loses its stored setting. CreateControls also picks the
// member pointer by name. The text is used for labels and push buttons alone.
struct Design {
    const char* name;
    Kind kind;
    QRect rect;  // left, top, width, height
    const char* text;
};

// In creation order.
const Design kControls[] = {
    {"SliderTicks", Kind::Slider, {124, 230, 130, 20}, ""},
    {"StaticText1", Kind::Label, {30, 55, 42, 20}, "Port:"},
    {"PopupPort", Kind::Popup, {124, 55, 157, 20}, ""},
    {"StaticText2", Kind::Label, {30, 90, 44, 20}, "Baud:"},
    {"PopupBaud", Kind::Popup, {124, 92, 115, 19}, ""},
    {"StaticText6", Kind::Label, {30, 125, 80, 20}, "Enable Xon:"},
    {"StaticText7", Kind::Label, {30, 159, 80, 20}, "Enable CTS:"},
    {"StaticText8", Kind::Label, {30, 195, 80, 20}, "Enable DTR:"},
    {"CheckXon", Kind::Check, {124, 125, 20, 20}, ""},
    {"CheckCTS", Kind::Check, {124, 160, 20, 20}, ""},
    {"CheckDTR", Kind::Check, {124, 195, 20, 20}, ""},
    {"StaticText3", Kind::Label, {30, 225, 36, 20}, "Delay:"},
    {"PushOkay", Kind::Push, {256, 270, 69, 20}, "Okay"},
    {"PushCancel", Kind::Push, {42, 270, 69, 20}, "Cancel"},
    {"CheckDataTerminalReady", Kind::Check, {285, 177, 20, 20}, ""},
    {"StaticText9", Kind::Label, {191, 142, 80, 20}, "Set RTS Line:"},
    {"StaticText11", Kind::Label, {191, 177, 80, 20}, "Set DTR Line:"},
    {"CheckRequestToSend", Kind::Check, {285, 142, 20, 20}, ""},
};

const QColor kLabelColour = QColor::fromRgb(0x334F9B);

// A check box as the store's check-box helpers see it: its name is the key.
class Checkbox : public CheckboxAccess {
public:
    // Holds a reference and copies nothing, so the check box must outlive this adapter; the
    // callers below make one per use.
    explicit Checkbox(QCheckBox& box) : box_(box) {}
    QString controlName() const override { return box_.objectName(); }
    int controlIndex() const override { return NoControlIndex; }
    bool value() const override { return box_.isChecked(); }
    void setValue(bool on) override { box_.setChecked(on); }

private:
    QCheckBox& box_;
};

}  // namespace

WinConfig::WinConfig()
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinMaxButtonsHint)
{
    markWindowOpen(this, staticMetaObject.className());
    setObjectName("WinConfig");
    setWindowTitle("Preferences");
    resize(ContentWidth, ContentHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setModal(true);
    // Okay and Cancel end the window; a dialog that finishes gets no close
    // event, so it stops counting as open here.
    connect(this, &QDialog::finished, this, [this] {
        markWindowClosed(this);
        // The finished signal is emitted while done() is still running, often from a button's
        // click, so the window must not be deleted until control is back in the event loop.
        deleteLater();
    });
    // The controls must exist first: Open writes through the member pointers set here.
    CreateControls();
    Open();
}

WinConfig::~WinConfig()
{
    // After a normal finish this is the second call for the same window; it covers a window
    // destroyed without finishing.
    markWindowClosed(this);
}

WinConfig& WinConfig::instance()
{
    return sharedWindow<WinConfig>();
}

void WinConfig::CreateControls()
{
    for (const Design& d : kControls) {
        QWidget* w = nullptr;
        switch (d.kind) {
        case Kind::Slider: {
            auto* slider = new QSlider(Qt::Horizontal, this);
            slider->setRange(MinTicks, MaxTicks);
            // A placeholder until Open sets the stored ticks.
            slider->setValue(2);
            slider->setSingleStep(1);
            slider->setPageStep(1);
            slider->setToolTip("For fast computers move slider more to the right");
            SliderTicks = slider;
            w = slider;
            break;
        }
        case Kind::Label: {
            auto* label = new QLabel(QString::fromLatin1(d.text), this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, kLabelColour);
            label->setPalette(pal);
            w = label;
            break;
        }
        case Kind::Popup: {
            auto* popup = new QComboBox(this);
            (qstrcmp(d.name, "PopupPort") == 0 ? PopupPort : PopupBaud) = popup;
            w = popup;
            break;
        }
        case Kind::Check: {
            auto* box = new QCheckBox(this);
            // A name that matches none of the tests ends up in CheckRequestToSend, so a new check
            // box in the table needs a branch of its own or it takes over that pointer. Popups and
            // push buttons work alike, with PopupBaud and PushCancel as the last choice.
            const QByteArray name(d.name);
            if (name == "CheckXon")
                CheckXon = box;
            else if (name == "CheckCTS")
                CheckCTS = box;
            else if (name == "CheckDTR")
                CheckDTR = box;
            else if (name == "CheckDataTerminalReady")
                CheckDataTerminalReady = box;
            else
                CheckRequestToSend = box;
            w = box;
            break;
        }
        case Kind::Push: {
            auto* button = new QPushButton(QString::fromLatin1(d.text), this);
            // An auto-default button becomes the default when it has the focus, and Return would
            // then press Cancel.
            button->setAutoDefault(false);
            (qstrcmp(d.name, "PushOkay") == 0 ? PushOkay : PushCancel) = button;
            w = button;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(d.name));
        w->setGeometry(d.rect);
        QFont font = w->font();
        // Sized in pixels like the rectangles in the table, so the text does not grow out of them
        // with the screen's point scaling.
        font.setPixelSize(12);
        w->setFont(font);
    }

    // Added in table order, so the position in the list is the rate index that is stored and given
    // to setBaud: position 10 is 19200.
    for (qint32 rate : SerialControl::Rates)
        PopupBaud->addItem(QString::number(rate));
    PopupBaud->setCurrentIndex(0);
    PushOkay->setDefault(true);  // Return

    connect(PushOkay, &QPushButton::clicked, this, &WinConfig::PushOkay_Action);
    connect(PushCancel, &QPushButton::clicked, this, &WinConfig::PushCancel_Action);
}

void WinConfig::Open()
{
    PreferencesDocument prefs;
    // A file start-up could not read shows the defaults start-up used.
    plistDict& root = prefs.stored();
    const QString name = root.GetString("PortName", QString());
    // A stored index outside the list selects no rate.
    const qint32 baud = root.GetInteger("Baud", 0);
    // With 14 rates a stored 13 selects 57600, while 14 clears the selection.
    PopupBaud->setCurrentIndex(baud >= 0 && baud < PopupBaud->count() ? baud : -1);
    for (QCheckBox* box : {CheckXon, CheckCTS, CheckDTR, CheckRequestToSend, CheckDataTerminalReady}) {
        Checkbox access(*box);
        root.GetCheckbox(access);
    }
    SliderTicks->setValue(storedTicks(root));

    // The list is kept because Okay passes a position in it to setPort; a fresh list could have
    // shifted if an adapter came or went while the dialog was open.
    ports_ = systemPorts().names();
    PopupPort->addItems(ports_);
    // Filling an empty popup selects its first entry, so this must follow addItems. For a stored
    // port that is not listed, -1 clears that selection instead of showing another port as the
    // chosen one.
    PopupPort->setCurrentIndex(portPosition(ports_, name, /*last=*/true));
}

void WinConfig::PushOkay_Action()
{
    // Read again here, not kept from Open, so keys written by other code in the meantime are not
    // overwritten with old values. It works on root(), not stored(), so whatever could be read of
    // a damaged file is written back too.
    PreferencesDocument prefs;
    plistDict& root = prefs.root();
    // A key of another type would refuse the value; it is replaced.
    dropMistyped(root, "PortName", "string");
    root.SetString("PortName", PopupPort->currentText());
    // With no rate selected (a stored one outside the list) the stored
    // "Baud" stays as it was.
    if (PopupBaud->currentIndex() >= 0) {
        dropMistyped(root, "Baud", "integer");
        root.SetInteger("Baud", PopupBaud->currentIndex());
    }
    for (QCheckBox* box : {CheckXon, CheckCTS, CheckDTR, CheckDataTerminalReady, CheckRequestToSend}) {
        dropMistyped(root, box->objectName(), "boolean");
        root.SetCheckbox(Checkbox(*box));
    }
    dropMistyped(root, "Ticks", "integer");
    root.SetInteger("Ticks", SliderTicks->value());
    if (!prefs.Save())
        ui().messageBox(PreferencesFile() + " could not be saved.");
    else if (!prefs.keptCopy().isEmpty())
        ui().messageBox(keptCopyMessage(PreferencesFile(), prefs.keptCopy()));

    // Reached after a failed save as well: the choices then hold for this run although the file
    // lacks them.
    WinMain& main = WinMain::instance();
    SerialControl& TX = main.TXSettings();
    TX.setPort(PopupPort->currentIndex(), ports_);
    // Closed even when it is open, unlike openPortOnDemand, so that the Open below is a new
    // attempt with the new settings.
    TX.Close();
    TX.Reset();
    TX.Flush();
    // With no rate selected this passes -1, which setBaud ignores, so TX keeps its rate just as
    // the file keeps its "Baud".
    TX.setBaud(PopupBaud->currentIndex());
    TX.setXON(CheckXon->isChecked());
    TX.setCTS(CheckCTS->isChecked());
    TX.setDTR(CheckDTR->isChecked());
    TX.setDataTerminalReady(CheckDataTerminalReady->isChecked());
    TX.setRequestToSend(CheckRequestToSend->isChecked());
    // The same value as stored under "Ticks", set here so that it applies without a restart.
    main.tacks = SliderTicks->value();

    PortState state = main.portState();
    // The port is opened first, as the argument, and the outcome is then reported. With no port
    // selected Open fails with PortNotFound. The dialog is still up while a failure is shown, and
    // it ends afterwards either way.
    reportOpenAttempt(state, TX.Open());
    done(Accepted);
}

void WinConfig::PushCancel_Action()
{
    done(Rejected);
}

// Escape and the title bar's close button arrive here through QDialog. PushCancel_Action must end
// with done(), since calling reject() there would come straight back.
void WinConfig::reject()
{
    PushCancel_Action();
}
