#pragma once
// The drawing context handed to a list box's cell-background handler: one
// cell, with coordinates relative to its top-left corner.
#include <QColor>
#include <QPainter>
#include <QRect>

class CellGraphics {
public:
    CellGraphics(QPainter& painter, const QRect& cell) : painter_(painter), cell_(cell) {}

    int width() const { return cell_.width(); }
    int height() const { return cell_.height(); }
    void setForeColor(const QColor& color) { color_ = color; }
    // Fills with the fore colour; the rectangle is clipped to the cell.
    void fillRect(int x, int y, int w, int h)
    {
        painter_.fillRect(QRect(cell_.left() + x, cell_.top() + y, w, h).intersected(cell_), color_);
    }

private:
    QPainter& painter_;
    QRect cell_;
    QColor color_ = Qt::black;
};
