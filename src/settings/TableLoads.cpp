#include "settings/TableLoads.h"

#include "pages/memory/MemoryTable.h"
#include "pages/vfo/RegisterFrame.h"
#include "plist/ListboxAccess.h"
#include "plist/plistDocument.h"

#include <algorithm>

namespace {

const QString kArray = QStringLiteral("array");

bool sameType(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Rows the store reads for a box, kept apart from the box itself: the
// table's own rows are replaced one by one afterwards, never emptied. Takes
// no rows past `limit` (-1: no limit).
class StoredRows : public ListboxAccess {
public:
    StoredRows(const ListboxAccess& box, int limit)
        : name_(box.controlName()), index_(box.controlIndex()), columns_(box.columnCount()), limit_(limit)
    {
    }

    QList<QStringList> rows;

    QString controlName() const override { return name_; }
    int controlIndex() const override { return index_; }
    int columnCount() const override { return columns_; }
    int rowCount() const override { return int(rows.size()); }
    QString text() const override { return {}; }
    QString cell(int row, int column) const override { return rows.value(row).value(column); }
    void setCell(int row, int column, const QString& text) override
    {
        if (row >= 0 && row < rowCount() && column >= 0 && column < columns_)
            rows[row][column] = text;
    }
    void addRow(const QString& text) override { insertRow(rowCount(), text); }
    void insertRow(int row, const QString& text) override
    {
        if (limit_ >= 0 && rowCount() >= limit_)
            return;
        QStringList cells(std::max(columns_, 1));
        cells[0] = text;
        rows.insert(std::clamp(row, 0, rowCount()), cells);
    }
    void removeRow(int row) override
    {
        if (row >= 0 && row < rowCount())
            rows.removeAt(row);
    }
    void deleteAllRows() override { rows.clear(); }
    bool rowKnown(int) const override { return false; }
    void setRowKnown(int, bool) override {}
    int listIndex() const override { return -1; }
    void setListIndex(int) override {}
    int selCount() const override { return 0; }
    bool selected(int) const override { return false; }
    void setSelected(int, bool) override {}

private:
    QString name_;
    int index_;
    int columns_;
    int limit_;
};

// Whether the node stored for the box reads as its table: a dict whose
// "elements" is an array, of arrays of cells when the box has several
// columns (only the first `maxRows` rows are read, -1 for all).
bool storesTable(plistDict& root, const QString& key, const ListboxAccess& box, int maxRows)
{
    if (!sameType(root.GetType(key), QStringLiteral("dict")))
        return false;
    plistDict& node = root.child(key);
    const QString elementsKey = QStringLiteral("elements");
    if (!sameType(node.GetType(elementsKey), kArray))
        return false;
    if (box.columnCount() < 2)
        return true;
    const plistDict& rows = node.child(elementsKey);
    const qint32 read = maxRows < 0 ? rows.count() : std::min(rows.count(), maxRows);
    for (qint32 r = 0; r < read; ++r)
        if (!sameType(rows.typeAt(r), kArray))
            return false;
    return true;
}

} // namespace

std::optional<QList<QStringList>> storedTable(plistDict& root, const ListboxAccess& box, int maxRows)
{
    const QString key = plistDict::ControlKey(box.controlName(), box.controlIndex());
    if (!storesTable(root, key, box, maxRows))
        return std::nullopt;
    StoredRows stored(box, maxRows);
    root.GetListbox(stored, false);
    return stored.rows;
}

int loadMemoryTable(plistDict& root, ListboxAccess& listMem, int maxRows)
{
    const auto stored = storedTable(root, listMem, std::clamp(maxRows, 0, MemoryRows));
    if (!stored)
        return -1;
    if (stored->isEmpty())
        return 0;
    fitMemoryTable(listMem);
    const int replaced = std::min(int(stored->size()), listMem.rowCount());
    for (int r = 0; r < replaced; ++r) {
        const QStringList& cells = (*stored)[r];
        for (int c = MemCell::Name; c < MemCell::Flag; ++c)
            listMem.setCell(r, c, cells.value(c));
        listMem.setCell(r, MemCell::Flag, QString());
        listMem.setRowKnown(r, true);
    }
    listMem.setListIndex(-1);
    return replaced;
}

int loadRegisterTable(plistDict& root, ListboxAccess& listVFO)
{
    const auto stored = storedTable(root, listVFO, RegisterRows);
    if (!stored)
        return -1;
    if (stored->isEmpty())
        return 0;
    fitRegisterTable(listVFO);
    const int replaced = std::min(int(stored->size()), listVFO.rowCount());
    for (int r = 0; r < replaced; ++r) {
        const QStringList& cells = (*stored)[r];
        for (int c = CellQRG; c < RegisterCellCount; ++c)
            listVFO.setCell(r, c, cells.value(c));
        // A register without a frequency was never read before it was
        // saved: it holds nothing of the radio's.
        listVFO.setRowKnown(r, !listVFO.cell(r, CellQRG).trimmed().isEmpty());
    }
    listVFO.setListIndex(-1);
    return replaced;
}

int loadTable(plistDict& root, SettingsTable table, ListboxAccess& box)
{
    switch (table) {
    case SettingsTable::Memory:
        return loadMemoryTable(root, box);
    case SettingsTable::Register:
        return loadRegisterTable(root, box);
    case SettingsTable::None:
        break;
    }
    return -1;
}

bool holdsTable(plistDict& root, const QString& key)
{
    const QString elementsKey = QStringLiteral("elements");
    if (!sameType(root.GetType(key), QStringLiteral("dict")))
        return false;
    plistDict& node = root.child(key);
    if (!sameType(node.GetType(elementsKey), kArray))
        return false;
    const plistDict& rows = node.child(elementsKey);
    for (qint32 r = 0; r < rows.count(); ++r) {
        const plistDict* cells = rows.childAt(r);
        if (!cells || !cells->isArray)
            return false;
        for (qint32 c = 0; c < cells->count(); ++c)
            if (!sameType(cells->typeAt(c), QStringLiteral("string")))
                return false;
    }
    return true;
}

void leaveOutMisshapenTables(plist& document)
{
    plistDict& root = *document.root;
    bool leftOut = false;
    for (const SettingsPage& page : settingsPages())
        for (const SettingsKey& key : page.keys())
            if (key.table != SettingsTable::None && root.Exists(key.key) && !holdsTable(root, key.key)) {
                leftOut = true;
                // A later entry of the same key that holds a whole table stands instead.
                const auto later = std::find_if(document.repeatedEntries.begin(), document.repeatedEntries.end(),
                                                [&](const auto& e) { return holdsTable(*e, key.key); });
                if (later == document.repeatedEntries.end() || !root.TakeEntry(key.key, **later))
                    root.Remove(key.key);
            }
    if (leftOut)
        document.markNotWhole();
}
