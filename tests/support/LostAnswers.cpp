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

void keepAnswers(RadioSim& sim)
{
    sim.faults.loseAnswerTo = {};
    sim.faults.damageAnswer = {};
    sim.faults.toOtherController = {};
    sim.faults.answerAgain = {};
}

namespace {

// True for the first `times` frames with this body (every one for EveryTime).
std::function<bool(const QByteArray&)> counted(const QString& bodyHex, int times)
{
    const QByteArray wanted = QByteArray::fromHex(bodyHex.toLatin1());
    auto left = std::make_shared<int>(times);
    return [wanted, left](const QByteArray& body) {
        if (body != wanted || *left == 0)
            return false;
        if (*left > 0)
            --*left;
        return true;
    };
}

}  // namespace

void damageAnswers(RadioSim& sim, const QString& bodyHex, std::function<QByteArray(QByteArray answer)> damage,
                   int times)
{
    sim.faults.damageAnswer = [hit = counted(bodyHex, times), damage = std::move(damage)](
                                  const QByteArray& heard, QByteArray& answer, quint8&) {
        if (hit(heard))
            answer = damage(answer);
    };
}

void changeAnswerByte(RadioSim& sim, const QString& bodyHex, int at, char into, int times)
{
    damageAnswers(
        sim, bodyHex,
        [at, into](QByteArray answer) {
            if (at < answer.size())
                answer[at] = into;
            return answer;
        },
        times);
}

void damageAnswersWhere(RadioSim& sim, std::function<QByteArray(const QByteArray& heard, QByteArray answer)> damage)
{
    sim.faults.damageAnswer = [damage = std::move(damage)](const QByteArray& heard, QByteArray& answer, quint8&) {
        answer = damage(heard, answer);
    };
}

void misaddressAnswers(RadioSim& sim, const QString& bodyHex, int times)
{
    sim.faults.damageAnswer = [hit = counted(bodyHex, times)](const QByteArray& heard, QByteArray&, quint8& to) {
        if (hit(heard))
            to = RadioSim::OtherController;
    };
}

void talkToOtherController(RadioSim& sim, std::function<QStringList(const QByteArray& heard)> said)
{
    sim.faults.toOtherController = [said = std::move(said)](const QByteArray& heard) {
        QList<QByteArray> bodies;
        for (const QString& body : said(heard))
            bodies << QByteArray::fromHex(body.toLatin1());
        return bodies;
    };
}

void answerTwice(RadioSim& sim, const QString& bodyHex, std::function<QByteArray(QByteArray answer)> again, int times)
{
    sim.faults.answerAgain = [hit = counted(bodyHex, times), again = std::move(again)](
                                 const QByteArray& heard, const QByteArray& answer) -> std::optional<QByteArray> {
        if (!hit(heard))
            return std::nullopt;
        return again(answer);
    };
}
