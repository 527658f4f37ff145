#pragma once
// The order in which the window's controls are made: seven batches, each
// control by name and, for an array element, index.
#include <QList>
#include <QString>

struct ControlKey {
    QString name;
    int index;
    bool operator==(const ControlKey&) const = default;
};

// Batch 0 to 6; the first six hold 50 controls each, the last 15.
const QList<QList<ControlKey>>& creationBatches();
