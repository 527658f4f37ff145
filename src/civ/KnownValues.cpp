#include "civ/KnownValues.h"

size_t qHash(const ValueKey& key, size_t seed)
{
    return qHashMulti(seed, key.control, key.index, key.row);
}

void KnownValues::heard(const ValueKey& key)
{
    // A table row's known mark travels with the row, in the table.
    if (key.row < 0)
        known_.insert(key, true);
    heard_.insert(key, ++clock_);
}

KnownValues::Action::Action(KnownValues& known) : known_(known) { known_.beginAction(); }

KnownValues::Action::~Action() { known_.endAction(); }

void KnownValues::beginAction()
{
    endAction();
    acting_ = true;
    actionMark_ = clock_;
}

void KnownValues::endAction()
{
    acting_ = false;
    asked_.clear();
    lastAsked_ = 0;
    lastTaken_ = 0;
    taken_.clear();
    refuted_.clear();
}

void KnownValues::expect(const ValueKey& key)
{
    if (acting_)
        asked_.insert(key, ++lastAsked_);
}

KnownValues::Answer KnownValues::answer(const ValueKey& key, const QByteArray& reply, std::function<void()> putBack,
                                        const QList<ValueKey>& alsoIn)
{
    const auto order = asked_.constFind(key);
    if (!acting_ || order == asked_.cend() || refuted_.contains(key))
        return Answer::Ignore;
    const auto first = taken_.find(key);
    if (first == taken_.end()) {
        if (*order < lastTaken_)
            return Answer::Ignore;
        QList<Marks> marks{marksOf(key)};
        for (const ValueKey& other : alsoIn)
            marks << marksOf(other);
        taken_.insert(key, {reply, std::move(putBack), marks});
        lastTaken_ = *order;
        return Answer::Take;
    }
    if (first->reply == reply)
        return Answer::Repeat;
    // Which of the two is the radio's cannot be told: the value goes back
    // to what it was before the first, in every control that holds it.
    const Taken was = *first;
    taken_.erase(first);
    refuted_.insert(key, true);
    if (was.putBack)
        was.putBack();
    for (const Marks& marks : was.marks)
        restore(marks);
    return Answer::Ignore;
}

void KnownValues::restore(const Marks& marks)
{
    if (marks.wasKnown)
        known_.insert(marks.key, true);
    else
        known_.remove(marks.key);
    if (marks.wasHeard > 0)
        heard_.insert(marks.key, marks.wasHeard);
    else
        heard_.remove(marks.key);
}

std::function<void()> rowPutBack(ListboxAccess& table, int row, int first, int last)
{
    QStringList cells;
    for (int c = first; c <= last; ++c)
        cells << table.cell(row, c);
    return [&table, row, first, cells, known = table.rowKnown(row)] {
        for (int c = 0; c < cells.size(); ++c)
            table.setCell(row, first + c, cells[c]);
        table.setRowKnown(row, known);
    };
}
