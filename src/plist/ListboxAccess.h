#pragma once
// What the store (and the page logic) needs of a multi-column list box,
// without a widget: rows of text cells, a selection, and the control's
// name and index. The main window's list box implements it; tests can use
// a plain in-memory table.
#include <QString>

#include <limits>

// The control index of a control that is not an element of a control array.
// Settings files key such controls with this number ("ListMem.-2147483648").
inline constexpr int NoControlIndex = std::numeric_limits<int>::min();

class ListboxAccess {
public:
    virtual ~ListboxAccess() = default;

    virtual QString controlName() const = 0;
    // NoControlIndex for a control outside a control array.
    virtual int controlIndex() const = 0;

    virtual int columnCount() const = 0;
    virtual int rowCount() const = 0;

    // The text of the selected row (its cell 0); "" while none is selected.
    virtual QString text() const = 0;
    // "" for a row or column that does not exist.
    virtual QString cell(int row, int column) const = 0;
    // A row or column that does not exist is left alone.
    virtual void setCell(int row, int column, const QString& text) = 0;

    // Appends a row whose cell 0 is `text`; the other cells are empty.
    virtual void addRow(const QString& text) = 0;
    // Inserts a row before `row`; a position past the end appends.
    virtual void insertRow(int row, const QString& text) = 0;
    // A row that does not exist is left alone.
    virtual void removeRow(int row) = 0;
    virtual void deleteAllRows() = 0;

    // Whether the row's values are known: read from the radio, loaded, reset
    // or edited (civ/KnownValues.h). The mark moves with its row; a new row
    // is not known. A row that does not exist is not known and is left
    // alone.
    virtual bool rowKnown(int row) const = 0;
    virtual void setRowKnown(int row, bool known) = 0;

    // The first selected row, -1 while none is selected.
    virtual int listIndex() const = 0;
    // Selects exactly `row`; -1 clears the selection. A row that does not
    // exist leaves the selection as it was.
    virtual void setListIndex(int row) = 0;
    virtual int selCount() const = 0;
    virtual bool selected(int row) const = 0;
    virtual void setSelected(int row, bool on) = 0;
};
