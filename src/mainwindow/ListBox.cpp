#include "mainwindow/ListBox.h"

#include "mainwindow/BindingSource.h"
#include "mainwindow/CellGraphics.h"
#include "mainwindow/ColumnFit.h"

#include <QAbstractTableModel>
#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>

// Rows of text cells; every row has exactly columnCount cells.
class ListBoxModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.isValid())
            return rows_[index.row()][index.column()];
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return headings_.value(section);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return drag_ ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (drag_)
            f |= Qt::ItemIsDragEnabled;
        return f;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    void setColumns(int columns)
    {
        beginResetModel();
        columns_ = std::max(columns, 1);
        for (QStringList& row : rows_)
            row.resize(columns_);
        endResetModel();
    }
    void setHeadings(const QStringList& headings)
    {
        headings_ = headings;
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    }
    QString heading(int column) const { return headings_.value(column); }
    void setDrag(bool on) { drag_ = on; }

    bool valid(int row, int column) const
    {
        return row >= 0 && row < rows_.size() && column >= 0 && column < columns_;
    }
    QString cell(int row, int column) const { return valid(row, column) ? rows_[row][column] : QString(); }
    void setCell(int row, int column, const QString& text)
    {
        if (!valid(row, column) || rows_[row][column] == text)
            return;
        rows_[row][column] = text;
        const QModelIndex at = index(row, column);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
    void insert(int row, const QString& text)
    {
        row = std::clamp(row, 0, int(rows_.size()));
        QStringList cells(columns_);
        cells[0] = text;
        beginInsertRows({}, row, row);
        rows_.insert(row, cells);
        known_.insert(row, false);
        endInsertRows();
    }
    void remove(int row)
    {
        if (row < 0 || row >= rows_.size())
            return;
        beginRemoveRows({}, row, row);
        rows_.removeAt(row);
        known_.removeAt(row);
        endRemoveRows();
    }
    void clear()
    {
        beginResetModel();
        rows_.clear();
        known_.clear();
        endResetModel();
    }
    // Puts the rows into the order given by their present positions, one
    // row move at a time, so the selection travels with the rows.
    void reorder(const QList<int>& order)
    {
        QList<int> at(rows_.size());
        std::iota(at.begin(), at.end(), 0);
        for (int i = 0; i < order.size(); ++i) {
            const int p = int(at.indexOf(order[i]));
            if (p == i)
                continue;
            beginMoveRows({}, p, p, {}, i);
            rows_.move(p, i);
            known_.move(p, i);
            at.move(p, i);
            endMoveRows();
        }
    }
    void sortBy(int column)
    {
        QList<int> order(rows_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return QString::compare(rows_[a][column], rows_[b][column], Qt::CaseInsensitive) < 0;
        });
        reorder(order);
    }

    bool known(int row) const { return row >= 0 && row < known_.size() && known_[row]; }
    void setKnown(int row, bool on)
    {
        if (row >= 0 && row < known_.size())
            known_[row] = on;
    }

private:
    QList<QStringList> rows_;
    QList<bool> known_;  // beside rows_, moved with it
    QStringList headings_;
    int columns_ = 1;
    bool drag_ = false;
};

// Paints a cell: the page's background handler first, then the selection
// highlight, then the text at the column's alignment.
class ListBoxDelegate : public QStyledItemDelegate {
public:
    explicit ListBoxDelegate(ListBox* box) : QStyledItemDelegate(box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        bool handled = false;
        if (box_->cellBackgroundPaint) {
            painter->save();
            CellGraphics g(*painter, opt.rect);
            handled = box_->cellBackgroundPaint(g, index.row(), index.column());
            painter->restore();
        }
        if (handled)
            opt.state &= ~QStyle::State_Selected;
        QStyle* style = opt.widget ? opt.widget->style() : box_->style();
        opt.state &= ~QStyle::State_HasFocus;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        const bool selected = opt.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setClipRect(opt.rect);
        drawText(*painter, opt.rect.adjusted(2, 0, -2, 0), index.column(), text);
        painter->restore();
    }

private:
    void drawText(QPainter& p, const QRect& r, int column, const QString& text) const
    {
        const int offset = box_->columnAlignmentOffset(column);
        const QFontMetrics fm = p.fontMetrics();
        const int vcenter = Qt::AlignVCenter;
        switch (box_->columnAlignment(column)) {
        case ListBox::Align::Default:
        case ListBox::Align::Left:
            p.drawText(r.translated(offset, 0), vcenter | Qt::AlignLeft, text);
            break;
        case ListBox::Align::Center:
            p.drawText(r.translated(offset, 0), vcenter | Qt::AlignHCenter, text);
            break;
        case ListBox::Align::Right:
            p.drawText(r.translated(offset, 0), vcenter | Qt::AlignRight, text);
            break;
        case ListBox::Align::Decimal: {
            // The decimal point (or comma) stands `offset` pixels from the
            // right edge; text without one ends there.
            qsizetype dot = text.indexOf(QLatin1Char('.'));
            if (dot < 0)
                dot = text.indexOf(QLatin1Char(','));
            const QString whole = dot < 0 ? text : text.left(dot);
            const int x = r.right() + 1 + offset - fm.horizontalAdvance(whole);
            p.drawText(QRect(x, r.top(), fm.horizontalAdvance(text) + 1, r.height()), vcenter | Qt::AlignLeft, text);
            break;
        }
        }
    }

    ListBox* box_;
};

namespace {

class ColumnValueSource : public BindingSource {
public:
    ColumnValueSource(ListBox* box, int column) : BindingSource(box), box_(box), column_(column)
    {
        connect(box, &ListBox::change, this, &BindingSource::changed);
        QAbstractItemModel* m = box->model();
        connect(m, &QAbstractItemModel::dataChanged, this, &BindingSource::changed);
        connect(m, &QAbstractItemModel::rowsMoved, this, &BindingSource::changed);
        connect(m, &QAbstractItemModel::layoutChanged, this, &BindingSource::changed);
    }
    QVariant value() const override { return box_->cell(box_->listIndex(), column_); }

private:
    ListBox* box_;
    int column_;
};

class SelectionSource : public BindingSource {
public:
    explicit SelectionSource(ListBox* box) : BindingSource(box), box_(box)
    {
        connect(box, &ListBox::change, this, &BindingSource::changed);
    }
    QVariant value() const override { return box_->selCount() > 0; }

private:
    ListBox* box_;
};

} // namespace

ListBox::ListBox(QWidget* parent) : QTreeView(parent), model_(new ListBoxModel(this))
{
    setModel(model_);
    setItemDelegate(new ListBoxDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setHighlightSections(false);
    header()->setMinimumSectionSize(8); // narrow columns such as "Fi." are 20 wide
    connect(header(), &QHeaderView::sectionClicked, this, &ListBox::pressHeader);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::change);
    setColumnCount(1);
}

ListBox::~ListBox() = default;

void ListBox::setColumnCount(int columns)
{
    model_->setColumns(columns);
    const int n = model_->columnCount();
    aligns_.resize(n, Align::Default);
    offsets_.resize(n, 0);
    applyColumnWidths();
}

void ListBox::setHeadings(const QStringList& headings)
{
    model_->setHeadings(headings);
}

QString ListBox::heading(int column) const
{
    return model_->heading(column);
}

void ListBox::setColumnWidths(const QString& widths)
{
    widths_.clear();
    for (const QString& w : widths.split(QLatin1Char(','), Qt::SkipEmptyParts))
        widths_ << w.trimmed().toInt();
    applyColumnWidths();
}

void ListBox::applyColumnWidths()
{
    const int n = model_->columnCount();
    const bool lastTakesRest = widths_.size() < n;
    header()->setStretchLastSection(lastTakesRest);
    QList<int> widths = widths_.mid(0, n);
    // Hidden, the viewport has no width of its own yet: showing brings a
    // resize, and the fitting then.
    fittedWidth_ = isVisible() ? viewport()->width() : -1;
    if (lastTakesRest && widths.size() == n - 1 && fittedWidth_ >= 0) {
        QList<bool> kept;
        for (int c = 0; c < widths.size(); ++c)
            kept << (columnAlignment(c) == Align::Decimal);
        const int lastMinimum = header()->sectionSizeHint(n - 1);
        widths = fitColumnWidths(widths, kept, fittedWidth_, lastMinimum);
        // The header's stretch leaves the last column at the size it was
        // last given when the rest is less, so it is given the rest here.
        widths << std::max(lastMinimum, fittedWidth_ - std::accumulate(widths.begin(), widths.end(), 0));
    }
    for (int c = 0; c < widths.size(); ++c)
        header()->resizeSection(c, widths[c]);
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    // The vertical scroll bar came or went, or the table was resized.
    if (viewport()->width() != fittedWidth_)
        applyColumnWidths();
}

void ListBox::setColumnAlignment(int column, Align align)
{
    if (column >= 0 && column < aligns_.size()) {
        aligns_[column] = align;
        applyColumnWidths();
        viewport()->update();
    }
}

ListBox::Align ListBox::columnAlignment(int column) const
{
    return aligns_.value(column, Align::Default);
}

void ListBox::setColumnAlignmentOffset(int column, int offset)
{
    if (column >= 0 && column < offsets_.size()) {
        offsets_[column] = offset;
        viewport()->update();
    }
}

int ListBox::columnAlignmentOffset(int column) const
{
    return offsets_.value(column, 0);
}

void ListBox::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::multiSelect() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ListBox::setDragReorder(bool on)
{
    dragReorder_ = on;
    model_->setDrag(on);
    setDragEnabled(on);
    setAcceptDrops(on);
    setDropIndicatorShown(on);
    setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
}

int ListBox::columnCount() const
{
    return model_->columnCount();
}

int ListBox::rowCount() const
{
    return model_->rowCount();
}

QString ListBox::text() const
{
    return cell(listIndex(), 0);
}

QString ListBox::cell(int row, int column) const
{
    return model_->cell(row, column);
}

void ListBox::setCell(int row, int column, const QString& text)
{
    model_->setCell(row, column, text);
}

void ListBox::addRow(const QString& text)
{
    model_->insert(model_->rowCount(), text);
}

void ListBox::insertRow(int row, const QString& text)
{
    model_->insert(row, text);
}

void ListBox::removeRow(int row)
{
    model_->remove(row);
}

void ListBox::deleteAllRows()
{
    const bool hadSelection = selCount() > 0;
    model_->clear();
    // A reset drops the selection without telling the selection model's
    // listeners.
    if (hadSelection)
        emit change();
}

bool ListBox::rowKnown(int row) const { return model_->known(row); }

void ListBox::setRowKnown(int row, bool known) { model_->setKnown(row, known); }

QList<int> ListBox::selectedRowList() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int ListBox::listIndex() const
{
    const QList<int> rows = selectedRowList();
    return rows.isEmpty() ? -1 : rows.first();
}

void ListBox::setListIndex(int row)
{
    if (row == -1) {
        selectionModel()->clearSelection();
        return;
    }
    if (row < 0 || row >= rowCount())
        return;
    selectionModel()->setCurrentIndex(model_->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ListBox::selCount() const
{
    return int(selectionModel()->selectedRows().size());
}

bool ListBox::selected(int row) const
{
    return row >= 0 && row < rowCount() && selectionModel()->isRowSelected(row, {});
}

void ListBox::setSelected(int row, bool on)
{
    if (row < 0 || row >= rowCount())
        return;
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::Rows;
    if (!on)
        how |= QItemSelectionModel::Deselect;
    else if (multiSelect())
        how |= QItemSelectionModel::Select;
    else
        how |= QItemSelectionModel::ClearAndSelect;
    selectionModel()->select(model_->index(row, 0), how);
}

void ListBox::pressHeader(int column)
{
    if (headerPressed && headerPressed(column))
        return;
    if (column >= 0 && column < columnCount())
        model_->sortBy(column);
}

void ListBox::dropSelectedRowsAt(int position)
{
    const QList<int> moving = selectedRowList();
    if (moving.isEmpty())
        return;
    position = std::clamp(position, 0, rowCount());
    if (dragReorderRows && dragReorderRows(position, -1))
        return;
    QList<int> order;
    for (int r = 0; r < position; ++r)
        if (!moving.contains(r))
            order << r;
    order << moving;
    for (int r = position; r < rowCount(); ++r)
        if (!moving.contains(r))
            order << r;
    model_->reorder(order);
}

BindingSource* ListBox::boundPart(const QString& name)
{
    static const QString columnPart = QStringLiteral("columnValueProvider_");
    if (name == QLatin1String("getSelectionProvider"))
        return new SelectionSource(this);
    if (name.startsWith(columnPart)) {
        bool ok = false;
        const int column = name.mid(columnPart.size()).toInt(&ok);
        if (ok && column >= 0 && column < columnCount())
            return new ColumnValueSource(this, column);
    }
    return nullptr;
}

void ListBox::startDrag(Qt::DropActions supportedActions)
{
    if (!dragReorder_)
        return;
    // Rows never leave the table as a drag item: the drag only reorders.
    if (dragRow)
        dragRow(currentIndex().row());
    QTreeView::startDrag(supportedActions);
}

int ListBox::dropPositionAt(const QPoint& pos) const
{
    const QModelIndex at = indexAt(pos);
    if (!at.isValid())
        return rowCount();
    return pos.y() < visualRect(at).center().y() ? at.row() : at.row() + 1;
}

void ListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!dragReorder_ || event->source() != this) {
        event->ignore();
        return;
    }
    QTreeView::dragMoveEvent(event);
}

void ListBox::dropEvent(QDropEvent* event)
{
    if (!dragReorder_ || event->source() != this) {
        event->ignore();
        return;
    }
    dropSelectedRowsAt(dropPositionAt(event->position().toPoint()));
    // The rows are in place already; a copy action keeps the view from
    // removing the dragged rows as a move would.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}
