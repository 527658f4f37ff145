#pragma once
// The "Preferences" dialog: the serial port, its rate, the three handshakes,
// the DTR and RTS line levels and the wait after each frame. It is filled
// from the preferences file when made; Okay stores, applies and reopens the
// port, Cancel does nothing. Either closes it, and the next showing builds
// it afresh.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;

class WinConfig : public QDialog {
    Q_OBJECT
public:
    WinConfig();
    ~WinConfig() override;

    // The open dialog, created (and filled) when there is none.
    static WinConfig& instance();

    static constexpr int ContentWidth = 361;
    static constexpr int ContentHeight = 310;

    void PushOkay_Action();
    void PushCancel_Action();

    // The controls with a value, by their names.
    QSlider* SliderTicks = nullptr;
    QComboBox* PopupPort = nullptr;
    QComboBox* PopupBaud = nullptr;
    QCheckBox* CheckXon = nullptr;
    QCheckBox* CheckCTS = nullptr;
    QCheckBox* CheckDTR = nullptr;
    QPushButton* PushOkay = nullptr;
    QPushButton* PushCancel = nullptr;
    QCheckBox* CheckDataTerminalReady = nullptr;
    QCheckBox* CheckRequestToSend = nullptr;

public slots:
    // Escape and the window's close button cancel.
    void reject() override;

private:
    void CreateControls();
    void Open();

    QStringList ports_;  // the system's ports as PopupPort lists them
};
