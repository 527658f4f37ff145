/*
 * Checks that the controls of five radio pages run the right handlers. WiredRadioPages sets up
 * controls and wiring, and its host records each handler run in calls, with the element number
 * after the name for controls in an array. The Open handlers have already written there during
 * setup, so the tests that operate controls clear the list first and then compare it with what
 * their own steps should cause.
 */
#include "RadioPagesHost.h"
#include "WiringCheck.h"

#include "mainwindow/EditField.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QSlider>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <numeric>

TEST(RadioPagesWiring, EachPageInstallsOnEveryDesignedElementAndNoneRunDuringCreation)
{
    using R = RadioPagesRecorder;
    WiredRadioPages pages;
    // The order has to match pages.installs, which is compared by index.
    const int designed[] = {designedInstalls(filterWiring<R>()), designedInstalls(agcWiring<R>()),
        designedInstalls(cwRttyWiring<R>()), designedInstalls(audioWiring<R>()), designedInstalls(setupWiring<R>())};
    for (int page = 0; page < 5; ++page)
        EXPECT_EQ(pages.installs[page], designed[page]) << "table " << page;
    // The total equals the sum of the five tables, so an install made outside them would show up
    // here.
    EXPECT_EQ(pages.controls.installCount(), std::accumulate(std::begin(designed), std::end(designed), 0));
    EXPECT_TRUE(pages.callsDuringCreation.isEmpty()) << qPrintable(pages.callsDuringCreation.join(", "));
    // Only the two Open handlers ran when the controls opened.
    EXPECT_EQ(pages.host.calls, (QStringList{"PopRepeat_Open", "PopBKDelay_Open"}));
}

TEST(RadioPagesWiring, ButtonsRunTheirPagesHandlers)
{
    WiredRadioPages pages;
    // Two names break the pattern: "Pushsave3" has a small s, and "PushDefault" carries no page
    // number.
    const char* buttons[][2] = {
        {"PushRead2", "PushRead2_Action"}, {"PushWrite2", "PushWrite2_Action"},
        {"PushDefault2", "PushDefault2_Action"}, {"PushSave2", "PushSave2_Action"},
        {"PushLoad2", "PushLoad2_Action"},
        {"PushRead3", "PushRead3_Action"}, {"PushWrite3", "PushWrite3_Action"},
        {"PushDefault3", "PushDefault3_Action"}, {"Pushsave3", "Pushsave3_Action"},
        {"PushLoad3", "PushLoad3_Action"},
        {"PushRead4", "PushRead4_Action"}, {"PushWrite4", "PushWrite4_Action"},
        {"PushDefault4", "PushDefault4_Action"}, {"PushSave4", "PushSave4_Action"},
        {"PushLoad4", "PushLoad4_Action"},
        {"PushRead7", "PushRead7_Action"}, {"PushWrite7", "PushWrite7_Action"},
        {"PushDefault7", "PushDefault7_Action"}, {"PushSave7", "PushSave7_Action"},
        {"PushLoad7", "PushLoad7_Action"},
        {"PushRead6", "PushRead6_Action"}, {"PushWrite6", "PushWrite6_Action"},
        {"PushDefault", "PushDefault_Action"}, {"PushSave6", "PushSave6_Action"},
        {"PushLoad6", "PushLoad6_Action"},
    };
    for (const auto& b : buttons) {
        // Clearing before each click leaves just that button's calls. The exact one-item list then
        // also fails if a handler runs twice.
        pages.host.calls.clear();
        pages.get<QPushButton>(b[0])->click();
        EXPECT_EQ(pages.host.calls, QStringList{b[1]}) << b[0];
    }
}

TEST(RadioPagesWiring, ArrayHandlersLearnTheElement)
{
    WiredRadioPages pages;
    pages.host.calls.clear();
    // A slider reports only a real change of value, so each number set here has to differ from the
    // one the control starts with.
    pages.get<PopupMenu>("PopWidth", 11)->setListIndex(12);
    pages.get<QCheckBox>("CheckSharp", 3)->click();
    pages.get<QSlider>("SliderAudio", 0)->setValue(4);
    pages.get<QSlider>("SliderAudio", 15)->setValue(20);
    pages.get<QSlider>("SliderMenu", 2)->setValue(73);
    auto* offset = pages.get<EditField>("EditMenue", 14);
    // The event is sent straight to the field, so no window needs to be shown or to have the
    // focus.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(offset, &out);
    EXPECT_EQ(pages.host.calls, (QStringList{"PopWidth_Change 11", "CheckSharp_Action 3",
                                    "SliderAudio_ValueChanged 0", "SliderAudio_ValueChanged 15",
                                    "SliderMenu_ValueChanged 2", "EditMenue_LostFocus 14"}));
}

TEST(RadioPagesWiring, ValuePopupsAndLabelsRunNothing)
{
    WiredRadioPages pages;
    pages.host.calls.clear();
    for (int i = 1; i <= 12; ++i)
        pages.get<PopupMenu>("PopAGC", i)->setListIndex(3);
    for (int item : {4, 13, 26, 37})
        pages.get<PopupMenu>("PopMenu", item)->setListIndex(1);
    for (const char* name : {"PopSign", "PopLimiter", "PopRatio", "PopMark", "PopRYFilter", "PopTwin"})
        pages.get<PopupMenu>(name)->setListIndex(1);
    // These two have an Open handler, which ran during setup; choosing another item afterwards
    // must run nothing.
    pages.get<PopupMenu>("PopRepeat")->setListIndex(5);
    pages.get<PopupMenu>("PopBKDelay")->setListIndex(55);
    pages.get<EditField>("EditCW", 1)->setText("CQ");
    EXPECT_TRUE(pages.host.calls.isEmpty()) << qPrintable(pages.host.calls.join(", "));
}
