#include "LostAnswers.h"

#include <QHash>

#include <memory>

void loseAnswers(RadioSim& sim, const QStringList& bodiesHex, int times)
{
    auto left = std::make_shared<QHash<QByteArray, int>>();
    for (const QString& body : bodiesHex)
        left->insert(QByteArray::fromHex(body.toLatin1()), times);
    sim.faults.loseAnswerTo = [left](const QByteArray& body) {
        const auto it = left->find(body);
        if (it == left->end() || *it == 0)
            return false;
        if (*it > 0)
            --*it;
        return true;
    };
}

void loseEveryAnswer(RadioSim& sim)
{
    sim.faults.loseAnswerTo = [](const QByteArray&) { return true; };
}

void keepAnswers(RadioSim& sim) { sim.faults.loseAnswerTo = {}; }
