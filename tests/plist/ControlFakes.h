/*
 * Plain values take the place of window controls, so code written against the access interfaces
 * can run and be checked without a window. A list keeps its cells, a known flag for rows and a
 * single selection; a popup keeps its items and an index. Counters record selection calls on lists
 * and popups and value writes on text and boolean controls, so a test can tell a needless call
 * from none. A lowered capacity makes addRow or addItem ignore further entries, which a caller can
 * notice only by the count.
 */
#pragma once
// In-memory controls for the store's control helpers.
#include "plist/ControlAccess.h"

#include <QList>

#include <algorithm>
#include <QStringList>

class FakeListbox : public ListboxAccess {
public:
    FakeListbox(QString name, int index, int columns)
        : name_(std::move(name)), index_(index), columns_(columns)
    {
    }

    // Rows given as their cells; missing cells are empty.
    void setRows(const QList<QStringList>& rows)
    {
        rows_.clear();
        for (const QStringList& r : rows) {
            addRow(QString());
            // Cells beyond the column count are dropped by setCell: with two columns, the third
            // text of a row is lost.
            for (int c = 0; c < r.size(); ++c)
                setCell(rowCount() - 1, c, r[c]);
        }
    }
    QList<QStringList> rows() const { return rows_; }

    QString controlName() const override { return name_; }
    int controlIndex() const override { return index_; }
    int columnCount() const override { return columns_; }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QString text() const override { return selected_ < 0 ? QString() : cell(selected_, 0); }
    QString cell(int row, int column) const override
    {
        // Checking against columns_ is enough to index the row, because addRow and insertRow build
        // rows of exactly that many cells.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
            return QString();
        return rows_[row][column];
    }
    void setCell(int row, int column, const QString& text) override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
            return;
        rows_[row][column] = text;
    }
    void addRow(const QString& text) override
    {
        if (rowCount() >= capacity)
            return;
        QStringList row(columns_, QString());
        // With no columns there is no cell to hold the text, but the row is still added and
        // counted.
        if (columns_ > 0)
            row[0] = text;
        rows_.append(row);
        known_.append(false);
    }
    void insertRow(int row, const QString& text) override
    {
        QStringList cells(columns_, QString());
        if (columns_ > 0)
            cells[0] = text;
        // A position outside the list moves to the nearer end: with three rows, -2 inserts in
        // front and 9 appends.
        const int at = std::clamp(row, 0, rowCount());
        rows_.insert(at, cells);
        known_.insert(at, false);
    }
    void removeRow(int row) override
    {
        if (row >= 0 && row < rowCount()) {
            rows_.removeAt(row);
            known_.removeAt(row);
        }
    }
    void deleteAllRows() override
    {
        rows_.clear();
        known_.clear();
        // Without this, text() and selCount() would go on reporting a row that is gone.
        selected_ = -1;
    }
    bool rowKnown(int row) const override { return row >= 0 && row < known_.size() && known_[row]; }
    void setRowKnown(int row, bool known) override
    {
        if (row >= 0 && row < known_.size())
            known_[row] = known;
    }
    int listIndex() const override { return selected_; }
    void setListIndex(int row) override
    {
        // Counted before the check, so a refused index counts as a call too. With three rows, -1
        // clears the selection, while 3 or -2 leaves it as it was.
        ++selections;
        if (row >= -1 && row < rowCount())
            selected_ = row;
    }
    int selCount() const override { return selected_ < 0 ? 0 : 1; }
    bool selected(int row) const override { return row == selected_; }
    void setSelected(int row, bool on) override
    {
        // Selecting goes through setListIndex and so raises selections; deselecting does not, and
        // it has an effect only on the row that is selected.
        if (on)
            setListIndex(row);
        else if (row == selected_)
            selected_ = -1;
    }

    int selections = 0;    // calls of setListIndex
    int capacity = 100000; // rows beyond it are refused

private:
    QString name_;
    int index_;
    int columns_;
    QList<QStringList> rows_;
    QList<bool> known_;
    int selected_ = -1;
};

class FakePopup : public PopupAccess {
public:
    // Inside the initializer the moved items is the parameter, which hides the member of the same
    // name.
    FakePopup(QString name, int index, QStringList items = {})
        : items(std::move(items)), name_(std::move(name)), index_(index)
    {
    }

    QString controlName() const override { return name_; }
    int controlIndex() const override { return index_; }
    QString text() const override { return itemText(selected); }
    int itemCount() const override { return static_cast<int>(items.size()); }
    QString itemText(int item) const override
    {
        // Since setListIndex stores an index unchecked, this check also protects text(): with
        // three items, index 7 reads back as 7 and its text is empty.
        return item >= 0 && item < itemCount() ? items[item] : QString();
    }
    void addItem(const QString& text) override
    {
        if (itemCount() < capacity)
            items.append(text);
    }
    int listIndex() const override { return selected; }
    void setListIndex(int item) override
    {
        ++selections;
        selected = item;  // records whatever it is given
    }

    QStringList items;
    int selected = -1;
    int selections = 0;
    int capacity = 100000;

private:
    QString name_;
    int index_;
};

class FakeText : public TextControlAccess {
public:
    FakeText(QString name, int index, QString text = {})
        : value(std::move(text)), name_(std::move(name)), index_(index)
    {
    }
    QString controlName() const override { return name_; }
    int controlIndex() const override { return index_; }
    QString text() const override { return value; }
    void setText(const QString& text) override
    {
        // Counts a write of the same text too; the text given to the constructor does not count.
        ++writes;
        value = text;
    }

    QString value;
    int writes = 0;

private:
    QString name_;
    int index_;
};

class FakeBoolean : public BooleanControlAccess {
public:
    FakeBoolean(QString name, int index, bool on = false)
        : on(on), name_(std::move(name)), index_(index)
    {
    }
    QString controlName() const override { return name_; }
    int controlIndex() const override { return index_; }
    bool value() const override { return on; }
    void setValue(bool value) override
    {
        // Counts calls, not changes: setting true twice gives 2.
        ++writes;
        on = value;
    }

    bool on;
    int writes = 0;

private:
    QString name_;
    int index_;
};

class FakeWindow : public WindowAccess {
public:
    QString title() const override { return title_; }
    void setTitle(const QString& title) override { title_ = title; }
    int left() const override { return left_; }
    int top() const override { return top_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void setLeft(int v) override { left_ = v; }
    void setTop(int v) override { top_ = v; }
    void setWidth(int v) override { width_ = v; }
    void setHeight(int v) override { height_ = v; }

    QString title_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};
