// Which of the radio's answers a page's decoder may take: only while a page
// action runs that asked for the value, in the order asked, and one answer
// per value.
#include "civ/KnownValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Answer = KnownValues::Answer;

const ValueKey A{QStringLiteral("A")};
const ValueKey B{QStringLiteral("B")};
const ValueKey C{QStringLiteral("C")};
const ValueKey NotAsked{QStringLiteral("D")};

ValueKey keyOf(char name)
{
    switch (name) {
    case 'A': return A;
    case 'B': return B;
    case 'C': return C;
    default: return NotAsked;
    }
}

}  // namespace

// An action asks for A, B and C in this order; the answers arrive as each
// case gives them (a value and its reply, or a reply for the value its
// decoder refused). A decoder hears what it takes.
TEST(KnownValuesAnswers, InTheOrderAskedAndOnePerValue)
{
    struct Step {
        char key;
        const char* reply;
        Answer verdict;
        bool refused = false;  // the decoder refused it: no verdict
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        const char* answered;  // the values that count as answered at the end
    } cases[] = {
        {"every answer in order", {{'A', "1", Answer::Take}, {'B', "2", Answer::Take}, {'C', "3", Answer::Take}},
         "ABC"},
        {"one lost", {{'A', "1", Answer::Take}, {'C', "3", Answer::Take}}, "AC"},
        {"a value asked before the last one answered",
         {{'B', "2", Answer::Take}, {'A', "1", Answer::Ignore}, {'C', "3", Answer::Take}}, "BC"},
        {"the answer again", {{'A', "1", Answer::Take}, {'A', "1", Answer::Repeat}, {'B', "2", Answer::Take}}, "AB"},
        {"the answer again after the next one", {{'A', "1", Answer::Take}, {'B', "2", Answer::Take},
                                                  {'A', "1", Answer::Repeat}}, "AB"},
        // Out of turn, but still a second answer: which is the radio's cannot
        // be told (the first may have been another value's, late).
        {"a different answer after the next one", {{'A', "1", Answer::Take}, {'B', "2", Answer::Take},
                                                   {'A', "9", Answer::Ignore}, {'A', "1", Answer::Ignore}}, "B"},
        {"two different answers, then the first again",
         {{'A', "1", Answer::Take}, {'A', "9", Answer::Ignore}, {'A', "1", Answer::Ignore}, {'B', "2", Answer::Take}},
         "B"},
        {"a value not asked", {{'D', "4", Answer::Ignore}, {'A', "1", Answer::Take}}, "A"},
        // A refused reply is the value's answer all the same, in its turn.
        {"a refused reply, then another for the value",
         {{'A', "1?", {}, true}, {'A', "9", Answer::Ignore}, {'B', "2", Answer::Take}}, "B"},
        {"an answer, then a refused reply for the value",
         {{'A', "1", Answer::Take}, {'A', "1?", {}, true}, {'A', "1", Answer::Ignore}, {'B', "2", Answer::Take}},
         "B"},
        {"a refused reply, then one for a value asked before",
         {{'B', "2?", {}, true}, {'A', "1", Answer::Ignore}, {'C', "3", Answer::Take}}, "C"},
        {"a refused reply for a value not asked", {{'D', "4?", {}, true}, {'A', "1", Answer::Take}}, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KnownValues known;
        const KnownValues::Action action(known);
        for (const ValueKey& key : {A, B, C})
            known.expect(key);
        for (const Step& step : c.steps) {
            if (step.refused) {
                known.refused(keyOf(step.key), step.reply);
                continue;
            }
            const Answer verdict = known.answer(keyOf(step.key), step.reply);
            EXPECT_EQ(verdict, step.verdict) << step.key << step.reply;
            if (verdict == Answer::Take)
                known.heard(keyOf(step.key));
        }
        QString answered;
        for (char name : {'A', 'B', 'C'})
            if (known.heardInAction(keyOf(name)))
                answered += QLatin1Char(name);
        EXPECT_EQ(answered, QString::fromLatin1(c.answered));
    }
}

// No page action runs, before one or after it ended: nothing is taken.
TEST(KnownValuesAnswers, NothingOutsideAnAction)
{
    KnownValues known;
    known.expect(A);
    EXPECT_EQ(known.answer(A, "1"), Answer::Ignore);
    {
        const KnownValues::Action action(known);
        known.expect(A);
        EXPECT_EQ(known.answer(A, "1"), Answer::Take);
        known.heard(A);
    }
    EXPECT_EQ(known.answer(A, "2"), Answer::Ignore) << "late, and different: still nothing";
    EXPECT_TRUE(known.known(A));
    const KnownValues::Action next(known);
    EXPECT_EQ(known.answer(A, "1"), Answer::Ignore) << "the next action has not asked";
    EXPECT_FALSE(known.heardInAction(A));
}

// A different second answer, also one its decoder refused, puts back what
// the first one filled, and what was known and heard of the value before
// it: in every control that holds the value (here A, with B as its second
// control).
TEST(KnownValuesAnswers, ADifferentAnswerPutsTheFirstBack)
{
    const struct {
        bool aBefore, bBefore;  // known before the action
        bool refused;           // the second reply was refused
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, false},
                 {false, false, true},  {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "A known before: " << c.aBefore << ", B known before: " << c.bBefore
                                        << ", second refused: " << c.refused);
        KnownValues known;
        if (c.aBefore)
            known.learn(A);
        if (c.bBefore)
            known.learn(B);
        QString control = QStringLiteral("as loaded");
        const KnownValues::Action action(known);
        known.expect(A);
        ASSERT_EQ(known.answer(A, "1", [&, was = control] { control = was; }, {B}), Answer::Take);
        control = QStringLiteral("first answer");
        known.heard(A);
        known.heard(B);
        if (c.refused)
            known.refused(A, "2");
        else
            EXPECT_EQ(known.answer(A, "2", [&] { control = QStringLiteral("wrong put-back"); }, {B}),
                      Answer::Ignore);
        EXPECT_EQ(control, QStringLiteral("as loaded"));
        EXPECT_EQ(known.known(A), c.aBefore);
        EXPECT_EQ(known.known(B), c.bBefore);
        EXPECT_FALSE(known.heardInAction(A));
        EXPECT_FALSE(known.heardInAction(B));
    }
}
