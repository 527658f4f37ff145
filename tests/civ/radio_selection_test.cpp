// What a sweep may take as the radio's answer: a reply fills the cell asked
// about only while the radio itself confirmed the selection the cell needs,
// and only until the sweep changes the selection again.
#include "civ/RadioSelection.h"

#include <gtest/gtest.h>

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

TEST(RadioSelection, TheFilterKeyIsTheFilterTheRadioReportsInTheSameMode)
{
    const struct {
        const char* what;
        int report;  // mode * 10 + filter; 0: none
        std::optional<int> filter;
    } cases[] = {
        {"no report", 0, std::nullopt},
        {"USB filter 3", 13, 3},
        {"USB filter 1 again", 11, 1},
        {"another mode", 33, std::nullopt},
        {"a filter the radio lacks", 15, std::nullopt},
        {"no filter", 10, std::nullopt},
    };
    for (const auto& c : cases) {
        RadioSelection s;
        s.begin();
        s.change(Setting::Mode, RadioSelection::modeValue(1, 1));
        s.acknowledged(true);
        s.change(Setting::Data, 1);
        s.acknowledged(true);
        s.ask(Reply::Width, 10);
        s.awaitFilterKey();
        EXPECT_EQ(s.cellFor(Reply::Width), std::nullopt) << c.what << ": asked before the key";
        s.acknowledged(true);  // a late FB confirms no key press
        if (c.report)
            s.reported(Setting::Mode, c.report);
        EXPECT_EQ(s.reportedFilter(), c.filter) << c.what;
        EXPECT_EQ(s.confirmed(), c.filter.has_value()) << c.what;
    }
}
