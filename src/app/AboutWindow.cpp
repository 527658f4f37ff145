#include "app/AboutWindow.h"

#include "app/AboutInfo.h"
#include "app/OpenWindows.h"
#include "platform/Ui.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <functional>

namespace {

// A surface without a face that takes the clicks on a link above it.
class Canvas : public QWidget {
public:
    Canvas(QWidget* parent, std::function<void(int, int)> mouseDown)
        : QWidget(parent), mouseDown_(std::move(mouseDown))
    {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        mouseDown_(at.x(), at.y());
        event->accept();
    }

private:
    std::function<void(int, int)> mouseDown_;
};

struct Label {
    const char* name;
    QRect geometry;
    QString text;
    int size;
    bool bold;
    bool underline;
    Qt::Alignment align;
    const char* colour;
};

struct Line {
    QLine line;
};

// The narrowest letters a text is drawn with, in percent of their width.
constexpr int NarrowestStretch = 85;

// Texts keep their design size. The design font was narrower than most: a
// text wider than its box is drawn with narrower letters, and what still
// does not fit is cut with an ellipsis, the whole text in the tool tip.
void fitToBox(QLabel& label, QFont font, int width)
{
    const QString text = label.text();
    auto fits = [&] { return QFontMetrics(font).horizontalAdvance(text) <= width; };
    for (int stretch = 99; !fits() && stretch >= NarrowestStretch; --stretch)
        font.setStretch(stretch);
    label.setFont(font);
    if (fits())
        return;
    label.setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    label.setToolTip(text);
}

const QList<Line> kFrame = {
    {QLine(0, 5, 391, 5)}, {QLine(0, 249, 390, 249)}, {QLine(5, 0, 5, 241)},
    {QLine(389, 1, 389, 251)}};

}  // namespace

AboutWindow::AboutWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    markWindowOpen(this, staticMetaObject.className());
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("AboutWindow");
    setWindowTitle("About QUEndix746PRO");
    setFixedSize(ContentWidth, ContentHeight);
    installEventFilter(this);
    CreateControls();
    show();
}

AboutWindow::~AboutWindow()
{
    markWindowClosed(this);
}

AboutWindow& AboutWindow::instance()
{
    return sharedWindow<AboutWindow>();
}

void AboutWindow::CreateControls()
{
    const QString web = AboutInfo::WebAddress;
    const QList<Label> labels = {
        {"StaticText1", QRect(15, 13, 365, 51), "QUEndix746PRO ver. 2.0.2", 28, true, false,
         Qt::AlignHCenter | Qt::AlignTop, "#000000"},
        {"StaticText2", QRect(20, 150, 239, 27), "For further information  see:", 14, true, false,
         Qt::AlignLeft | Qt::AlignTop, "#000000"},
        {"StaticLink", QRect(179, 180, 190, 20), web + "\r", 12, false, true,
         Qt::AlignLeft | Qt::AlignTop, "#0C1FB9"},
        {"StaticText4", QRect(283, 63, 110, 20), "31-Jan-2007", 12, false, false,
         Qt::AlignLeft | Qt::AlignTop, "#000000"},
        {"StaticText3", QRect(20, 82, 269, 26), QString("Author: ") + AboutInfo::Author, 14, true,
         false, Qt::AlignLeft | Qt::AlignTop, "#000000"},
        {"StaticText5", QRect(210, 112, 160, 20),
         QString("e-mail: ") + AboutInfo::MailAddress, 12, false, true,
         Qt::AlignLeft | Qt::AlignTop, "#0C1FB9"},
    };

    // Creation order: Canvas1 lies under StaticLink, Canvas2 under StaticText5;
    // the labels let clicks through to them.
    auto* canvas1 = new Canvas(this, [this](int x, int y) { Canvas1_MouseDown(x, y); });
    canvas1->setObjectName("Canvas1");
    canvas1->setGeometry(175, 179, 190, 20);

    auto addLabel = [this](const Label& row) {
        auto* label = new QLabel(this);
        label->setObjectName(row.name);
        label->setGeometry(row.geometry);
        // A trailing CR is part of the text but not drawn.
        label->setText(row.text.endsWith('\r') ? row.text.chopped(1) : row.text);
        label->setProperty("designText", row.text);
        label->setAlignment(row.align);
        // Design sizes are in points of 1/72 inch as the layout was drawn:
        // pixels here, so the texts fit their boxes at any screen density.
        QFont font = label->font();
        font.setPixelSize(row.size);
        font.setBold(row.bold);
        font.setUnderline(row.underline);
        fitToBox(*label, font, row.geometry.width());
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(row.colour));
        label->setPalette(palette);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    for (int i = 0; i < 5; ++i)
        addLabel(labels[i]);

    auto* okay = new QPushButton("Okay", this);
    okay->setObjectName("PushOkay");
    okay->setGeometry(39, 212, 69, 20);
    okay->setDefault(true);
    QFont font = okay->font();
    font.setPixelSize(12);
    okay->setFont(font);
    connect(okay, &QPushButton::clicked, this, &AboutWindow::PushOkay_Action);
    okay->installEventFilter(this);
    okay->setFocus();

    auto* canvas2 = new Canvas(this, [this](int x, int y) { Canvas2_MouseDown(x, y); });
    canvas2->setObjectName("Canvas2");
    canvas2->setGeometry(206, 113, 160, 20);
    addLabel(labels[5]);
}

bool AboutWindow::Canvas1_MouseDown(int, int)
{
    ui().openUrl(AboutInfo::WebAddress);
    return true;
}

bool AboutWindow::Canvas2_MouseDown(int, int)
{
    ui().openUrl(QString("mailto:") + AboutInfo::MailAddress);
    return true;
}

void AboutWindow::PushOkay_Action()
{
    close();
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    markWindowClosed(this);
    event->accept();
}

void AboutWindow::paintEvent(QPaintEvent*)
{
    // The light frame along the four edges.
    QPainter painter(this);
    painter.setPen(QPen(QColor("#BEC8E7"), 10));
    for (const Line& l : kFrame)
        painter.drawLine(l.line);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Any key closes the window, also while Okay has the focus.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control
            || key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_AltGr;
        if (!modifierOnly) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
