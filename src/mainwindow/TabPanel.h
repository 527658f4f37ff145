#pragma once
// A tab panel whose pages cover the whole panel, under the tab row: a
// control on a page keeps the same offset from the panel's corner whatever
// height the style gives the tabs, so design positions map exactly.
#include <QList>
#include <QWidget>

class QTabBar;

class TabPanel : public QWidget {
    Q_OBJECT
public:
    explicit TabPanel(QWidget* parent = nullptr);

    // One page per caption; replaces any pages there were.
    void setCaptions(const QStringList& captions);
    int count() const { return int(pages_.size()); }
    QString caption(int page) const;
    // The page widget for a value counted from 0; nullptr outside.
    QWidget* page(int value) const;

    // The page shown, counted from 0.
    int value() const;
    // A value outside the pages leaves the panel as it was.
    void setValue(int value);

signals:
    void valueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPage(int value);

    QTabBar* bar_;
    QList<QWidget*> pages_;
};
