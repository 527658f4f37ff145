#pragma once
// The values a page write left unsent, gathered while it runs so that the
// user gets one message at its end instead of a box per frame.
#include <QList>
#include <QString>
#include <QStringList>

// A value that fails its check: the cell or item that holds it (may be
// empty), its text, and why the radio would not take it.
struct ValueFault {
    QString name;
    QString value;
    QString why;
};

class UnsentFrames {
public:
    // A fault of the row or item `where`: named "where name" (the fault's
    // cell name, when it has one), with the value as the page held it and
    // why the radio would not take it.
    void add(const QString& where, const ValueFault& fault);
    // A line of its own after the faults: what a page left out as a whole
    // ("Memory: 77 channels never read, loaded or edited"), or why it
    // stopped before changing anything.
    void note(const QString& line);
    bool empty() const { return entries_.isEmpty() && notes_.isEmpty(); }
    // The whole list, one line per frame left unsent, then the notes; ""
    // when there is neither.
    QString message() const;

private:
    struct Entry {
        QString what, value, why;
    };
    QList<Entry> entries_;
    QStringList notes_;
};
