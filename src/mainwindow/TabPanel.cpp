#include "mainwindow/TabPanel.h"

#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

TabPanel::TabPanel(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this))
{
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    connect(bar_, &QTabBar::currentChanged, this, [this](int value) {
        showPage(value);
        emit valueChanged(value);
    });
}

void TabPanel::setCaptions(const QStringList& captions)
{
    qDeleteAll(pages_);
    pages_.clear();
    const QSignalBlocker quiet(bar_);
    while (bar_->count() > 0)
        bar_->removeTab(0);
    for (const QString& caption : captions) {
        bar_->addTab(caption);
        auto* page = new QWidget(this);
        page->setGeometry(rect());
        pages_ << page;
    }
    bar_->raise();
    bar_->setCurrentIndex(pages_.isEmpty() ? -1 : 0);
    showPage(bar_->currentIndex());
    resizeEvent(nullptr);
}

QString TabPanel::caption(int page) const
{
    return bar_->tabText(page);
}

QWidget* TabPanel::page(int value) const
{
    return value >= 0 && value < pages_.size() ? pages_[value] : nullptr;
}

int TabPanel::value() const
{
    return bar_->currentIndex();
}

void TabPanel::setValue(int value)
{
    if (value >= 0 && value < pages_.size())
        bar_->setCurrentIndex(value);
}

void TabPanel::showPage(int value)
{
    for (int i = 0; i < pages_.size(); ++i)
        pages_[i]->setVisible(i == value);
}

void TabPanel::resizeEvent(QResizeEvent*)
{
    const QSize hint = bar_->sizeHint();
    bar_->setGeometry(0, 0, std::min(hint.width(), width()), hint.height());
    for (QWidget* page : pages_)
        page->setGeometry(rect());
}

void TabPanel::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = bar_->sizeHint();
    frame.tabBarRect = bar_->geometry();
    frame.rect = rect().adjusted(0, bar_->height() - 1, 0, 0);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}
