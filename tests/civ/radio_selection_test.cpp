// What a sweep may take as the radio's answer: a reply fills the cell asked
// about only while the radio itself confirmed the selection the cell needs,
// and only until the sweep changes the selection again.
#include "civ/RadioSelection.h"

#include <gtest/gtest.h>

#include <vector>

using Setting = RadioSelection::Setting;
using Reply = RadioSelection::Reply;

namespace {

// A sweep that has set CW filter 2 and asked for the width of cell 2.
RadioSelection askedCw2()
{
    RadioSelection s;
    s.begin();
    s.change(Setting::Mode, RadioSelection::modeValue(3, 2));
    return s;
}

// A sweep on USB filter 1 with data mode on, both accepted: the Data row's
// prompts start from here.
RadioSelection onUsbData()
{
    RadioSelection s;
    s.begin();
    s.change(Setting::Mode, RadioSelection::modeValue(1, 1));
    s.acknowledged(true);
    s.change(Setting::Data, 1);
    s.acknowledged(true);
    return s;
}

}  // namespace

TEST(RadioSelection, OnlyTheRadiosAcceptanceOfTheChangeOrItsReportConfirms)
{
    const struct {
        const char* what;
        void (*after)(RadioSelection&);
        bool confirmed;
    } cases[] = {
        {"nothing yet", [](RadioSelection&) {}, false},
        {"FB", [](RadioSelection& s) { s.acknowledged(true); }, true},
        {"FA", [](RadioSelection& s) { s.acknowledged(false); }, false},
        {"FA, then FB of nothing", [](RadioSelection& s) { s.acknowledged(false); s.acknowledged(true); }, false},
        {"FB after another set frame", [](RadioSelection& s) { s.otherFrame(); s.acknowledged(true); }, false},
        {"report of CW 2", [](RadioSelection& s) { s.reported(Setting::Mode, 32); }, true},
        {"report of CW 3", [](RadioSelection& s) { s.reported(Setting::Mode, 33); }, false},
        {"FB, then a report of USB 2", [](RadioSelection& s) { s.acknowledged(true); s.reported(Setting::Mode, 12); },
         false},
        {"a data-mode report the sweep did not set", [](RadioSelection& s) { s.acknowledged(true); s.reported(Setting::Data, 1); },
         true},
    };
    for (const auto& c : cases) {
        RadioSelection s = askedCw2();
        s.ask(Reply::Width, 2);
        c.after(s);
        EXPECT_EQ(s.confirmed(), c.confirmed) << c.what;
        EXPECT_EQ(s.cellFor(Reply::Width), c.confirmed ? std::optional<int>(2) : std::nullopt) << c.what;
        EXPECT_EQ(s.cellFor(Reply::Shape), std::nullopt) << c.what << ": a shape was not asked for";
    }
}

TEST(RadioSelection, ARequestCountsUntilTheNextChangeAndEverySettingMustBeConfirmed)
{
    RadioSelection s = askedCw2();
    s.acknowledged(true);
    s.ask(Reply::Width, 2);
    s.ask(Reply::Shape, 2);
    EXPECT_EQ(s.cellFor(Reply::Width), 2) << "a late width during the shape's wait";
    s.change(Setting::Mode, RadioSelection::modeValue(3, 3));
    EXPECT_EQ(s.cellFor(Reply::Width), std::nullopt);
    s.acknowledged(true);
    EXPECT_EQ(s.cellFor(Reply::Width), std::nullopt) << "asked before the change";

    // The AGC sweep: mode and selection both.
    s.change(Setting::Agc, 1);
    s.ask(Reply::Time, 7);
    EXPECT_EQ(s.cellFor(Reply::Time), std::nullopt);
    s.reported(Setting::Agc, 2);
    EXPECT_EQ(s.cellFor(Reply::Time), std::nullopt) << "the radio is on another selection";
    s.reported(Setting::Agc, 1);
    EXPECT_EQ(s.cellFor(Reply::Time), 7);

    s.end();
    EXPECT_EQ(s.cellFor(Reply::Time), std::nullopt) << "no sweep, no cell";
    s.reported(Setting::Mode, 32);
    s.acknowledged(true);
    EXPECT_FALSE(s.confirmed());
}

// An FB names no frame: it is the change's own only when every earlier set
// frame of the sweep has had its FB or FA. A request is answered with data
// and owes none.
TEST(RadioSelection, AnAcceptanceConfirmsTheChangeOnlyWhenNoEarlierFrameStillOwesOne)
{
    using Step = void (*)(RadioSelection&);
    const Step change = [](RadioSelection& s) { s.change(Setting::Agc, 2); };
    const Step value = [](RadioSelection& s) { s.otherFrame(); };
    const Step fb = [](RadioSelection& s) { s.acknowledged(true); };
    const Step fa = [](RadioSelection& s) { s.acknowledged(false); };
    const Step request = [](RadioSelection& s) { s.ask(Reply::Time, 2); };
    const struct {
        const char* what;
        std::vector<Step> steps;
        bool confirmed;
    } cases[] = {
        {"the change, its FB", {change, fb}, true},
        {"a value frame and its FB, the change, its FB", {value, fb, change, fb}, true},
        {"a value frame, the change, one FB: maybe the value frame's", {value, change, fb}, false},
        {"a value frame, the change, two FBs", {value, change, fb, fb}, true},
        {"a value frame refused, then the change's FB", {value, change, fa, fb}, true},
        {"a value frame's FB, then the change refused", {value, change, fb, fa}, false},
        {"an earlier change whose FB is late, the next lost: the late FB", {change, request, change, fb}, false},
        {"requests owe nothing", {request, request, change, fb}, true},
        {"an FB nothing owes changes nothing", {fb, change}, false},
        {"...and the change's own FB still counts", {fb, change, fb}, true},
        {"an FA nothing owes leaves the count alone", {fa, value, change, fb}, false},
        {"two value frames, both FBs late, then the change's", {value, value, change, fb, fb, fb}, true},
    };
    for (const auto& c : cases) {
        RadioSelection s;
        s.begin();
        s.change(Setting::Mode, RadioSelection::modeValue(3, 1));
        s.acknowledged(true);
        for (Step step : c.steps)
            step(s);
        EXPECT_EQ(s.confirmed(), c.confirmed) << c.what;
    }

    // A new sweep owes nothing of the last one's.
    RadioSelection s;
    s.begin();
    s.otherFrame();
    s.begin();
    s.change(Setting::Agc, 1);
    s.acknowledged(true);
    EXPECT_TRUE(s.confirmed());
}

// After the operator's Filter key two witnesses must agree: the radio's last
// report of the key (a double press reports twice) and its answer to the
// sweep's question after it, in the sweep's mode and with a filter the
// radio has. A report the line changed into another filter, a lost report
// or answer, or the sweep's own frame before the answer settles the key on
// no filter, and nothing later changes that; once settled, a report of
// another filter means the radio is no longer there.
TEST(RadioSelection, AfterTheFilterKeyTheReportAndTheAnswerMustNameTheSameFilter)
{
    // R report, A the sweep's question and its answer (with mode * 10 +
    // filter), L an earlier question's answer, late, Q the sweep asks for a
    // value, V the sweep writes a value, B an FB.
    struct Step {
        char what;
        int value = 0;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::optional<int> filter;
    } cases[] = {
        {"nothing yet", {}, std::nullopt},
        {"the report, the answer still to come", {{'R', 12}}, std::nullopt},
        {"the answer alone: report lost, or no key", {{'A', 11}}, std::nullopt},
        {"report and answer of USB 2", {{'R', 12}, {'A', 12}}, 2},
        {"report and answer of USB 1 again", {{'R', 11}, {'A', 11}}, 1},
        {"a double press, 03 then 01", {{'R', 13}, {'R', 11}, {'A', 11}}, 1},
        {"the report garbled from 01 into 02", {{'R', 12}, {'A', 11}}, std::nullopt},
        {"the answer another filter", {{'R', 13}, {'A', 12}}, std::nullopt},
        {"another mode", {{'R', 33}, {'A', 33}}, std::nullopt},
        {"03, another mode, 02", {{'R', 13}, {'R', 33}, {'R', 12}, {'A', 12}}, 2},
        {"a filter the radio lacks", {{'R', 15}, {'A', 15}}, std::nullopt},
        {"no filter", {{'R', 10}, {'A', 10}}, std::nullopt},
        {"the sweep asks before the answer", {{'R', 12}, {'Q'}, {'A', 12}}, std::nullopt},
        {"the sweep writes before the answer", {{'R', 12}, {'V'}, {'A', 12}}, std::nullopt},
        {"a late FB confirms no key", {{'B'}}, std::nullopt},
        {"a late FB between report and answer", {{'R', 12}, {'B'}, {'A', 12}}, 2},
        {"settled, then a report of another filter", {{'R', 12}, {'A', 12}, {'R', 13}}, std::nullopt},
        {"settled, then the same report again", {{'R', 12}, {'A', 12}, {'R', 12}}, 2},
        {"settled, then a second answer", {{'R', 12}, {'A', 12}, {'A', 12}}, 2},
        {"settled on none, then report and answer agree", {{'R', 12}, {'A', 13}, {'R', 13}, {'A', 13}},
         std::nullopt},
        // The previous key's report and the answer to the previous prompt's
        // question, both late; this key's report lost.
        {"an earlier question's answer before the sweep asks", {{'R', 13}, {'L', 13}}, std::nullopt},
        {"an earlier question's answer, then the answer", {{'R', 13}, {'L', 13}, {'A', 11}}, std::nullopt},
        {"an earlier question's answer, then report and answer", {{'L', 11}, {'R', 12}, {'A', 12}}, 2},
    };
    for (const auto& c : cases) {
        RadioSelection s = onUsbData();
        s.ask(Reply::Width, 10);
        s.awaitFilterKey();
        EXPECT_TRUE(s.filterKeyOpen()) << c.what;
        EXPECT_EQ(s.cellFor(Reply::Width), std::nullopt) << c.what << ": asked before the key";
        for (const Step& step : c.steps) {
            switch (step.what) {
            case 'R': s.reported(Setting::Mode, step.value, RadioSelection::From::Report); break;
            case 'A':
                s.askFilterKey();
                s.reported(Setting::Mode, step.value, RadioSelection::From::Answer);
                break;
            case 'L': s.reported(Setting::Mode, step.value, RadioSelection::From::Answer); break;
            case 'Q': s.ask(Reply::Width, 11); break;
            case 'V': s.otherFrame(); break;
            default: s.acknowledged(true); break;
            }
        }
        EXPECT_EQ(s.reportedFilter(), c.filter) << c.what;
        EXPECT_EQ(s.confirmed(), c.filter.has_value()) << c.what;
    }
}

// What the previous prompt asked is no question of the next: a reply after
// the next key's report, before the sweep asks again, fills no cell.
TEST(RadioSelection, TheFilterKeyForgetsWhatThePreviousPromptAsked)
{
    RadioSelection s;
    s.begin();
    s.change(Setting::Mode, RadioSelection::modeValue(1, 1));
    s.acknowledged(true);
    s.awaitFilterKey();
    s.reported(Setting::Mode, 12, RadioSelection::From::Report);
    s.askFilterKey();
    s.reported(Setting::Mode, 12);
    s.ask(Reply::Width, 11);
    s.ask(Reply::Shape, 11);
    ASSERT_EQ(s.cellFor(Reply::Width), 11);

    s.awaitFilterKey();
    s.reported(Setting::Mode, 13, RadioSelection::From::Report);
    s.askFilterKey();
    s.reported(Setting::Mode, 13);
    ASSERT_TRUE(s.confirmed());
    EXPECT_EQ(s.cellFor(Reply::Width), std::nullopt);
    EXPECT_EQ(s.cellFor(Reply::Shape), std::nullopt);
    s.ask(Reply::Width, 12);
    EXPECT_EQ(s.cellFor(Reply::Width), 12);
}
