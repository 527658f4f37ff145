#pragma once
// The About window: name, version, date, author and two links. Not modal;
// Okay or any key closes it, and the next "About..." builds it afresh.
#include <QWidget>

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    AboutWindow();
    ~AboutWindow() override;

    // The open About window, created when there is none.
    static AboutWindow& instance();

    static constexpr int ContentWidth = 394;
    static constexpr int ContentHeight = 254;

    // The link canvases: the web page and a new mail message.
    bool Canvas1_MouseDown(int x, int y);
    bool Canvas2_MouseDown(int x, int y);
    void PushOkay_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
};
