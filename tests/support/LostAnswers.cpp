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

void loseNthAnswers(RadioSim& sim, const QString& bodyHex, const QList<int>& nth)
{
    const QByteArray wanted = QByteArray::fromHex(bodyHex.toLatin1());
    auto seen = std::make_shared<int>(0);
    sim.faults.loseAnswerTo = [wanted, nth, seen](const QByteArray& body) {
        return body == wanted && nth.contains(++*seen);
    };
}

void loseAnswersWhile(RadioSim& sim, std::function<bool()> now)
{
    sim.faults.loseAnswerTo = [now = std::move(now)](const QByteArray&) { return now(); };
}

void loseAnswersWhere(RadioSim& sim, std::function<bool(const QByteArray& body)> lost)
{
    sim.faults.loseAnswerTo = std::move(lost);
}

void loseNextReport(RadioSim& sim) { sim.faults.drop = 1; }

void loseEveryAnswer(RadioSim& sim)
{
    sim.faults.loseAnswerTo = [](const QByteArray&) { return true; };
}

void keepAnswers(RadioSim& sim) { sim.faults.loseAnswerTo = {}; }
