#pragma once
// The multi-column list box: rows of text cells under a heading row, single
// or multiple selection, optional drag-to-reorder of rows, per-column
// alignment, and the events the pages handle (Change, HeaderPressed,
// DragRow, DragReorderRows, CellBackgroundPaint).
#include "plist/ListboxAccess.h"

#include <QList>
#include <QStringList>
#include <QTreeView>

#include <functional>

class BindingSource;
class CellGraphics;
class ListBoxModel;

class ListBox : public QTreeView, public ListboxAccess {
    Q_OBJECT
public:
    enum class Align { Default, Left, Center, Right, Decimal };

    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    void setControlIndex(int index) { index_ = index; }

    // Layout.
    void setColumnCount(int columns);
    void setHeadings(const QStringList& headings);
    QString heading(int column) const;
    // "25,60,60": the first columns' widths; a list shorter than the column
    // count leaves the last column the remaining width, but never less than
    // its heading needs: when the view is too narrow for that (a vertical
    // scroll bar takes its share), the given columns narrow in proportion,
    // except those aligned on the decimal point, which would lose the
    // number's first digits.
    void setColumnWidths(const QString& widths);
    void setColumnAlignment(int column, Align align);
    Align columnAlignment(int column) const;
    // Moves the text by this many pixels (negative: to the left). For
    // Decimal the decimal point stands this far from the cell's right edge.
    void setColumnAlignmentOffset(int column, int offset);
    int columnAlignmentOffset(int column) const;
    void setMultiSelect(bool on);
    bool multiSelect() const;
    void setDragReorder(bool on);
    bool dragReorder() const { return dragReorder_; }

    // ListboxAccess
    QString controlName() const override { return objectName(); }
    int controlIndex() const override { return index_; }
    int columnCount() const override;
    int rowCount() const override;
    QString text() const override;
    QString cell(int row, int column) const override;
    void setCell(int row, int column, const QString& text) override;
    void addRow(const QString& text) override;
    void insertRow(int row, const QString& text) override;
    void removeRow(int row) override;
    void deleteAllRows() override;
    bool rowKnown(int row) const override;
    void setRowKnown(int row, bool known) override;
    int listIndex() const override;
    void setListIndex(int row) override;
    int selCount() const override;
    bool selected(int row) const override;
    void setSelected(int row, bool on) override;

    // Event handlers; an empty one counts as returning false.
    std::function<bool(int column)> headerPressed;
    std::function<bool(int row)> dragRow;
    std::function<bool(int newPosition, int parentRow)> dragReorderRows;
    std::function<bool(CellGraphics& g, int row, int column)> cellBackgroundPaint;

    // A click on a heading: raises HeaderPressed; unless that returns true,
    // sorts the rows by the column's text.
    void pressHeader(int column);
    // The end of a drag of the selected rows before row `position` (0 to the
    // row count): raises DragReorderRows; unless that returns true, moves
    // the selected rows there, in their order, keeping them selected.
    void dropSelectedRowsAt(int position);

    // A bound part for bindings, made anew at each call and owned by the
    // list box: "columnValueProvider_<n>" (text of column n of the selected
    // row) or "getSelectionProvider" (true while a row is selected);
    // nullptr for another name.
    BindingSource* boundPart(const QString& name);

signals:
    // The selection changed (Change event).
    void change();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<int> selectedRowList() const;
    int dropPositionAt(const QPoint& pos) const;
    void applyColumnWidths();

    ListBoxModel* model_;
    int index_ = NoControlIndex;
    bool dragReorder_ = false;
    QList<int> widths_;
    int fittedWidth_ = -1;  // the viewport width the columns were fitted to
    QList<Align> aligns_;
    QList<int> offsets_;

    friend class ListBoxDelegate;
};
