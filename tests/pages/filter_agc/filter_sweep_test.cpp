// "Read from TRX" and "Write to TRX" of the filter page against the radio
// simulator: the frames in order, the prompts, the bar, where the replies
// land and how the radio is left.
#include "PageFixture.h"

#include "RunEventLoop.h"
#include "app/MenuBar1.h"

#include <QAction>
#include <QSignalBlocker>
#include <QTimer>

namespace {

QStringList repeat(const QStringList& list, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out += list;
    return out;
}

class FilterSweep : public PageFixture {
protected:
    // The bar's value just before each frame went out.
    void recordBar()
    {
        auto previous = line->onWrite;
        line->onWrite = [this, previous](const QByteArray& bytes) {
            barBefore << bar().value();
            if (previous)
                previous(bytes);
        };
    }
    // The operator presses the radio's Filter key at every prompt.
    void operatorPressesFilter()
    {
        fakeUi.onMessageBox = [this](const QString& text) {
            if (text.contains(u"'Filter' on TRX"))
                sim.pressFilter();
        };
    }

    QList<int> barBefore;
};

// The radio's transceive and RTTY filter settings, its mode and data mode
// are asked for before anything changes; the two settings are put back
// before the mode at the end.
const QStringList readOpening = {"1A 05 36", "16 49", "04", "1A 06", "1A 05 36 01", "1A 06 00", "16 49 00"};
const QStringList settingsBack = {"1A 05 36 01", "16 49 00"};

}  // namespace

TEST_F(FilterSweep, ReadWalksEveryFilterAndPlacesTheRadiosValues)
{
    attachRadio();
    recordBar();
    operatorPressesFilter();
    seedDistinctWidths();
    simShape(3, 0, 1) = 0x00, simShape(3, 0, 2) = 0x01, simShape(3, 0, 3) = 0x01;
    simShape(4, 0, 3) = 0x01;                          // the RTTY row's one shape
    simShape(1, 0, 3) = 0x00;                          // the SSB row's one shape
    simShape(1, 1, 1) = 0x01, simShape(1, 1, 3) = 0x00;  // Data: 1 not sharp, 3 sharp
    sim.mode = 0x00;                                   // LSB, filter 3, before the sweep
    sim.filter = 0x03;

    press("PushRead2");

    QStringList expected = readOpening;
    for (const char* mode : {"03", "04", "01"}) {
        for (int f = 1; f <= 3; ++f) {
            expected << QStringLiteral("06 %1 0%2").arg(mode).arg(f) << "1A 03";
            if (QLatin1String(mode) == "03")
                expected << "1A 08";
        }
        if (QLatin1String(mode) != "03")
            expected << "1A 08";
    }
    // After each prompt the radio is asked which filter it is on.
    expected << "06 01 01" << "1A 06 01" << repeat({"04", "1A 03", "1A 08"}, 3) << settingsBack << "06 00 03";
    EXPECT_EQ(writtenBodies(), expected);
    EXPECT_EQ(sim.heardHex(), expected);
    EXPECT_EQ(clock.pumps, 44 * 6 + 3) << "every frame waited for; after each prompt one pump takes the report";

    const int widths[] = {16, 7, 4, 31, 9, 4, 34, 5, 22, 20, 9, 40};
    for (int cell = 1; cell <= 12; ++cell)
        EXPECT_EQ(width(cell).listIndex(), widths[cell - 1]) << cell;
    // CW: wide 1 sharp, narrow 2 and 3 not; RTTY and the shown SSB boxes one
    // shape each, the hidden SSB box as it was. The shown Data boxes each
    // hold the radio's own shape (filter 1's, read last, does not overwrite
    // filter 3's); the narrow one keeps its own.
    const bool sharps[] = {true, false, false, false, false, false, true, false, true, false, false, true};
    const bool shown[] = {true, true, true, true, true, true, true, false, true, true, false, true};
    for (int cell = 1; cell <= 12; ++cell) {
        EXPECT_EQ(sharp(cell).isChecked(), sharps[cell - 1]) << cell;
        EXPECT_EQ(!sharp(cell).isHidden(), shown[cell - 1]) << cell;
    }

    EXPECT_EQ(fakeUi.messages, repeat({"Press  first 'Filter' on TRX  then 'OK'!"}, 3)) << "every answer came";
    EXPECT_EQ(fakeUi.beeps, 4) << "one per prompt and one at the end";
    // The radio is back on its mode and filter; the reports stay on.
    EXPECT_EQ(sim.mode, 0x00);
    EXPECT_EQ(sim.filter, 0x03);
    EXPECT_TRUE(sim.transceive());
    EXPECT_EQ(sim.rttyFilter, 0x00);
    // The window's idea of the radio follows the radio's own answers and
    // reports (the last: the third Filter key, USB filter 1), never the
    // echoes of the sweep's frames.
    settle();
    EXPECT_EQ(window->modex, 1);
    EXPECT_EQ(window->filterx, 1);
    EXPECT_FALSE(window->Datamode) << "as the radio answered at the start";

    // Bar: 5 after the opening, 14 after CW, 21 after the RTTY shape, 28
    // after the SSB shape, still 28 through the data row, 29 at the end. The
    // two setting requests, the questions after the prompts and the two
    // settings put back do not step it.
    ASSERT_EQ(barBefore.size(), 44);
    EXPECT_EQ(barBefore[0], 0);
    EXPECT_EQ(barBefore[2], 0);
    EXPECT_EQ(barBefore[7], 5);
    EXPECT_EQ(barBefore[16], 14);
    EXPECT_EQ(barBefore[23], 21);
    EXPECT_EQ(barBefore[30], 28);
    EXPECT_EQ(barBefore[43], 28);
    EXPECT_EQ(bar().maximum(), 29);
    EXPECT_EQ(bar().value(), 29);
    EXPECT_TRUE(bar().isHidden());
}

TEST_F(FilterSweep, ReadBegunInDataModeTurnsItBackOnWithoutAWait)
{
    attachRadio();
    operatorPressesFilter();
    sim.data = 0x01;
    press("PushRead2");
    const QStringList frames = writtenBodies();
    ASSERT_EQ(frames.size(), 45);
    EXPECT_EQ(frames.mid(43), (QStringList{"06 01 02", "1A 06 01"}));
    EXPECT_EQ(clock.pumps, 44 * 6 + 3);
    EXPECT_EQ(sim.data, 0x01);
}

TEST_F(FilterSweep, WriteAfterResetSendsTheGridAndTheDataCellsTheRadioReports)
{
    attachRadio();
    recordBar();
    operatorPressesFilter();  // the radio goes 1 -> 2 -> 3 -> 1
    press("PushDefault2");
    ASSERT_TRUE(line->written.isEmpty()) << "Reset sends nothing";

    press("PushWrite2");

    const QStringList expected = {
        "1A 05 36", "16 49", "04", "1A 06", "1A 05 36 01", "1A 06 00", "16 49 00",
        "01 03 01", "1A 03 16", "1A 08 00", "01 03 02", "1A 03 09", "1A 08 00", "01 03 03", "1A 03 04", "1A 08 00",
        "01 04 01", "1A 03 28", "01 04 02", "1A 03 09", "01 04 03", "1A 03 04", "1A 08 00",
        "01 01 01", "1A 03 34", "1A 08 01", "01 01 02", "1A 03 28", "1A 08 01", "01 01 03", "1A 03 22", "1A 08 01",
        "01 01 01", "1A 06 01",
        "04", "1A 03 09",                // cell 11, box hidden
        "04", "1A 03 04",                // cell 12, box hidden
        "04", "1A 03 16", "1A 08 00",    // cell 10
        "1A 05 36 01", "16 49 00",
        "06 01 02",
    };
    EXPECT_EQ(writtenBodies(), expected);
    EXPECT_EQ(clock.pumps, (44 + 3) * 6) << "every frame and the 3 prompts waited for";
    EXPECT_EQ(fakeUi.messages, repeat({"Press 'Filter' on TRX !"}, 3));
    EXPECT_EQ(fakeUi.beeps, 4);

    // The radio holds what was sent, and is back on USB filter 2.
    EXPECT_EQ(simWidth(3, 0, 1), 0x16);
    EXPECT_EQ(simWidth(4, 0, 1), 0x28);
    EXPECT_EQ(simWidth(1, 0, 3), 0x22);
    EXPECT_EQ(simWidth(1, 1, 2), 0x09);
    EXPECT_EQ(simShape(1, 0, 2), 0x01);
    EXPECT_EQ(sim.mode, 0x01);
    EXPECT_EQ(sim.filter, 0x02);

    // The echoes put back only what each cell already held.
    const int widths[] = {16, 9, 4, 28, 9, 4, 34, 28, 22, 16, 9, 4};
    for (int cell = 1; cell <= 12; ++cell)
        EXPECT_EQ(width(cell).listIndex(), widths[cell - 1]) << cell;
    for (int cell = 1; cell <= 10; ++cell)
        EXPECT_EQ(sharp(cell).isChecked(), cell < 7 || cell == 10) << cell;

    // Bar: Maximum 28, 1 through the opening, 28 after data mode on; the
    // count goes on to 38 with the bar full.
    ASSERT_EQ(barBefore.size(), 44);
    EXPECT_EQ(barBefore[4], 0);
    EXPECT_EQ(barBefore[5], 1);
    EXPECT_EQ(barBefore[7], 1);
    EXPECT_EQ(barBefore[34], 28);
    EXPECT_EQ(bar().maximum(), 28);
    EXPECT_EQ(bar().value(), 28);
    EXPECT_TRUE(bar().isHidden());
}

TEST_F(FilterSweep, WriteSendsEveryShownShapeAndTurnsDataModeBackOn)
{
    attachRadio();
    operatorPressesFilter();
    sim.data = 0x01;
    knowEveryCell();
    for (int cell = 7; cell <= 12; ++cell)
        width(cell).setListIndex(40);  // all wide: every box shown
    sharp(7).setChecked(true);         // the SSB row ticked
    ASSERT_TRUE(sharp(9).isChecked());

    press("PushWrite2");

    const QStringList frames = writtenBodies();
    ASSERT_EQ(frames.size(), 47);
    EXPECT_EQ(frames.mid(23, 9), (QStringList{"01 01 01", "1A 03 40", "1A 08 00", "01 01 02", "1A 03 40", "1A 08 00",
                                     "01 01 03", "1A 03 40", "1A 08 00"}));
    EXPECT_EQ(frames.mid(45), (QStringList{"06 01 02", "1A 06 01"}));
    EXPECT_EQ(clock.pumps, (46 + 3) * 6);
    EXPECT_EQ(sim.data, 0x01);
}

// Without the radio's report of the key after a prompt (the operator did not
// press it), or with a report of a filter the grid has no cell for, the
// radio's answer to 04 alone takes no cell: each prompt asks once and
// writes nothing, and the Data cells are named, not written.
TEST_F(FilterSweep, WriteDataRowFollowsOnlyFiltersTheRadioConfirms)
{
    attachRadio();
    knowEveryCell();
    width(10).setListIndex(20);  // wide: its box shows, unticked
    const quint8 radioWidth = simWidth(1, 1, 1);
    int prompt = 0;
    fakeUi.onMessageBox = [&](const QString&) {
        if (++prompt == 2)
            line->feed(QByteArray::fromHex("FEFE0066010105FD"));
    };

    press("PushWrite2");

    const QStringList frames = writtenBodies();
    ASSERT_EQ(frames.size(), 37);
    EXPECT_EQ(frames.mid(29), (QStringList{"01 01 01", "1A 06 01",
                                  "04",  // no report: the radio's answer alone
                                  "04",  // filter 5 is no report
                                  "04",
                                  "1A 05 36 01", "16 49 00", "06 01 02"}));
    EXPECT_EQ(notSent(), "Not sent to the TRX:\nFilter Witdth: The TRX did not confirm its mode and filter for "
                         "Data 1, Data 2, Data 3; their values were not sent.");
    EXPECT_EQ(simWidth(1, 1, 1), radioWidth);
}

// The RTTY row's one shape comes from its first box, whatever the others
// hold, and goes out while the radio is on RTTY filter 3.
TEST_F(FilterSweep, WriteTakesTheRttyShapeFromTheFirstBox)
{
    attachRadio();
    knowEveryCell();
    sharp(4).setChecked(true);
    {
        const QSignalBlocker b5(sharp(5)), b6(sharp(6));
        sharp(5).setChecked(false);
        sharp(6).setChecked(false);
    }
    press("PushWrite2");
    const QStringList frames = writtenBodies();
    ASSERT_GE(frames.size(), 23);
    EXPECT_EQ(frames.mid(20, 3), (QStringList{"01 04 03", "1A 03 00", "1A 08 00"}));
    EXPECT_EQ(sim.shapes[RadioSim::widthKey(4, 0, 3)], 0x00);
    EXPECT_FALSE(sharp(6).isChecked()) << "the echo of our own frame changes no box";
}

// The sweeps need transceive on and the RTTY filter off while they run. The
// radio gets back what it held, and the two controls what they showed, known
// or not as they were, so the CW/RTTY and Setup pages read the radio's own
// settings and write the user's.
TEST_F(FilterSweep, ReadAndWriteLeaveTransceiveAndTheRttyFilterAsTheyWere)
{
    attachRadio();
    operatorPressesFilter();
    knowEveryCell();
    sim.items[36] = QByteArray(1, '\x00');  // Transceive Off
    sim.rttyFilter = 0x01;                  // RTTY Filter On
    PopupMenu& transceive = popup("PopMenu", 36);
    PopupMenu& rttyFilter = popup("PopRYFilter");

    for (const char* button : {"PushRead2", "PushWrite2"}) {
        SCOPED_TRACE(button);
        line->written.clear();
        sim.heard.clear();
        choose(transceive, 1);  // what the user chose
        rttyFilter.setListIndex(0);  // what start-up showed
        window->known.forget(rttyFilterKey());

        press(button);

        const QStringList frames = writtenBodies();
        ASSERT_GE(frames.size(), 10);
        EXPECT_EQ(frames.mid(0, 5), (QStringList{"1A 05 36", "16 49", "04", "1A 06", "1A 05 36 01"}));
        // Put back just before the mode.
        const qsizetype back = frames.lastIndexOf("1A 05 36 00");
        ASSERT_GT(back, 4);
        EXPECT_EQ(frames.value(back + 1), "16 49 01");
        EXPECT_TRUE(frames.value(back + 2).startsWith("06 ")) << frames.value(back + 2).toStdString();
        EXPECT_EQ(fakeUi.messages.size(), 3) << "the prompts only";
        fakeUi.messages.clear();
        EXPECT_FALSE(sim.transceive());
        EXPECT_EQ(sim.rttyFilter, 0x01);
        settle();
        EXPECT_EQ(transceive.listIndex(), 1);
        EXPECT_EQ(rttyFilter.listIndex(), 0);
        EXPECT_TRUE(window->known.known(transceiveKey()));
        EXPECT_FALSE(window->known.known(rttyFilterKey())) << "shows no value the radio gave";
    }

    // The CW/RTTY page then reads the radio's filter and writes the user's.
    press("PushRead4");
    settle();
    EXPECT_EQ(rttyFilter.listIndex(), 1);
    choose(rttyFilter, 0);
    press("PushWrite2");
    press("PushWrite4");
    EXPECT_EQ(sim.rttyFilter, 0x00);
}

// The sweep's end puts back only what its own answers set on the Setup and
// CW/RTTY pages: a choice the user makes there while it runs (at the first
// Filter prompt) stays, known as the user's edit, also when it equals what
// the radio answered; the other control shows what it showed before. The
// radio is put back as it answered.
TEST_F(FilterSweep, AChoiceTheUserMakesOnAnotherPageDuringASweepSurvivesItsEnd)
{
    attachRadio();
    knowEveryCell();
    PopupMenu& transceive = popup("PopMenu", 36);
    PopupMenu& rttyFilter = popup("PopRYFilter");
    const struct {
        const char* button;
        bool onTransceive;  // else the RTTY filter
        int choice;
    } cases[] = {
        {"PushRead2", true, 0}, {"PushRead2", false, 1}, {"PushRead2", false, 0},
        {"PushWrite2", true, 0}, {"PushWrite2", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << (c.onTransceive ? " transceive " : " RTTY filter ") << c.choice);
        choose(transceive, 1);       // the user's, known
        rttyFilter.setListIndex(0);  // start-up's, not known
        window->known.forget(rttyFilterKey());
        PopupMenu& chosen = c.onTransceive ? transceive : rttyFilter;
        const ValueKey chosenKey = c.onTransceive ? transceiveKey() : rttyFilterKey();
        const quint64 mark = window->known.now();
        bool chose = false;
        fakeUi.onMessageBox = [&](const QString& text) {
            if (!text.contains(u"'Filter' on TRX"))
                return;
            if (!chose)
                choose(chosen, c.choice);
            chose = true;
            sim.pressFilter();
        };

        press(c.button);
        settle();

        ASSERT_TRUE(chose);
        EXPECT_EQ(chosen.listIndex(), c.choice);
        EXPECT_TRUE(window->known.known(chosenKey));
        EXPECT_TRUE(window->known.learnedSince(chosenKey, mark)) << "the user's edit";
        if (c.onTransceive) {
            EXPECT_EQ(rttyFilter.listIndex(), 0);
            EXPECT_FALSE(window->known.known(rttyFilterKey()));
        } else {
            EXPECT_EQ(transceive.listIndex(), 1);
            EXPECT_TRUE(window->known.known(transceiveKey()));
        }
        EXPECT_TRUE(sim.transceive());
        EXPECT_EQ(sim.rttyFilter, 0x00);
    }
}

// The radio's answers about CI-V Transceive and the RTTY filter are the
// sweep's own. A choice the user makes in either popup right after the radio
// answered (during the opening's next question), or between the question
// and its answer, is neither overwritten by the answer nor sent by the
// closing: the radio gets back what it said, and the popup keeps the user's
// choice, known as the user's edit.
TEST_F(FilterSweep, TheClosingPutsBackTheRadiosAnswersNotAChoiceMadeMeanwhile)
{
    attachRadio();
    operatorPressesFilter();
    knowEveryCell();
    PopupMenu& transceive = popup("PopMenu", 36);
    PopupMenu& rttyFilter = popup("PopRYFilter");
    const struct {
        const char* button;
        bool onTransceive;  // else the RTTY filter
        const char* before;  // the frame the user chooses just before
    } cases[] = {
        {"PushRead2", true, "16 49"},     {"PushRead2", true, "1A 05 36"},
        {"PushRead2", false, "04"},       {"PushRead2", false, "16 49"},
        {"PushWrite2", true, "16 49"},    {"PushWrite2", true, "1A 05 36"},
        {"PushWrite2", false, "04"},      {"PushWrite2", false, "16 49"},
    };
    const auto radio = line->onWrite;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << (c.onTransceive ? " transceive" : " RTTY filter")
                                        << ", chosen before " << c.before);
        // Transceive off and the RTTY filter on, in the radio and the popups.
        sim.items[36] = QByteArray(1, '\x00');
        sim.rttyFilter = 0x01;
        choose(transceive, 0);
        choose(rttyFilter, 1);
        line->written.clear();
        PopupMenu& chosen = c.onTransceive ? transceive : rttyFilter;
        const ValueKey chosenKey = c.onTransceive ? transceiveKey() : rttyFilterKey();
        const quint64 mark = window->known.now();
        bool chose = false;
        line->onWrite = [&](const QByteArray& bytes) {
            if (!chose && writtenBodies().constLast() == QLatin1String(c.before)) {
                chose = true;
                choose(chosen, 1 - chosen.listIndex());
            }
            radio(bytes);
        };

        press(c.button);
        settle();
        line->onWrite = radio;

        ASSERT_TRUE(chose);
        EXPECT_FALSE(sim.transceive());
        EXPECT_EQ(sim.rttyFilter, 0x01);
        const QStringList frames = writtenBodies();
        EXPECT_EQ(frames.mid(frames.size() - 3), (QStringList{"1A 05 36 00", "16 49 01", "06 01 02"}));
        EXPECT_EQ(transceive.listIndex(), c.onTransceive ? 1 : 0);
        EXPECT_EQ(rttyFilter.listIndex(), c.onTransceive ? 1 : 0);
        EXPECT_TRUE(window->known.learnedSince(chosenKey, mark)) << "the user's edit";
        EXPECT_EQ(fakeUi.messages.size(), 3) << "the prompts only";
        fakeUi.messages.clear();
    }
}

// A known width cell without a selection sends no width and is listed at
// the end; the sweep goes on and ends as usual.
TEST_F(FilterSweep, WriteListsAWidthWithoutSelection)
{
    attachRadio();
    operatorPressesFilter();
    press("PushDefault2");
    width(2).setListIndex(-1);
    const quint8 radioWidth = simWidth(3, 0, 2);
    press("PushWrite2");
    const QStringList frames = writtenBodies();
    EXPECT_EQ(frames.mid(10, 3), (QStringList{"01 03 02", "1A 08 00", "01 03 03"}));
    EXPECT_EQ(fakeUi.messages.size(), 4) << "the prompts and the list";
    EXPECT_EQ(notSent(), "Not sent to the TRX:\nFilter width CW 2: \"\" has no selection");
    EXPECT_EQ(simWidth(3, 0, 2), radioWidth);
    EXPECT_EQ(sim.mode, 0x01);
    EXPECT_EQ(sim.filter, 0x02);
    EXPECT_EQ(bar().value(), 28);
    EXPECT_TRUE(bar().isHidden());
}

// Closing the window or quitting while a sweep's prompt is up closes the
// prompt and ends the command there, as closing during a wait does: no other
// prompt comes, the sweep's closing puts the radio back as it was found
// (mode and filter, data mode, transceive, RTTY filter), and the program
// quits once the sweep has returned.
TEST_F(FilterSweep, ClosingOrQuittingAtAPromptPutsTheRadioBackAndEndsTheProgram)
{
    QApplication::setQuitOnLastWindowClosed(false);
    attachRadio();
    struct Case {
        const char* how;
        const char* button;
        int prompt;  // the one it happens at; the operator presses at those before
    };
    QList<Case> cases;
    for (const char* how : {"close", "quit"})
        for (const char* button : {"PushRead2", "PushWrite2"})
            for (int prompt = 1; prompt <= 3; ++prompt)
                cases.append({how, button, prompt});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.button + " at prompt " + std::to_string(c.prompt));
        window->PushDefault2_Action();  // a grid to write
        window->quitting = false;
        // LSB-D filter 2, transceive off, RTTY filter on.
        sim.mode = 0x00, sim.filter = 0x02, sim.data = 0x01, sim.rttyFilter = 0x01;
        sim.items[36] = QByteArray(1, '\x00');
        window->show();
        line->written.clear();
        fakeUi.messages.clear();
        fakeUi.promptsClosed = 0;
        qsizetype writtenAtPrompt = -1;
        int prompt = 0;
        fakeUi.onMessageBox = [&](const QString&) {
            if (++prompt < c.prompt) {
                sim.pressFilter();
                return;
            }
            writtenAtPrompt = line->written.size();
            if (QLatin1String(c.how) == QLatin1String("close")) {
                window->close();  // its close button
            } else {
                window->menuBar1().item("FileQuit")->trigger();
                // The box stays up until something closes it.
                for (int i = 0; i < 100 && fakeUi.promptsClosed == 0; ++i)
                    QCoreApplication::processEvents();
            }
        };
        QTimer::singleShot(0, [&] { press(c.button); });

        EXPECT_EQ(runEventLoop(), 0) << "the program quits";

        EXPECT_GE(fakeUi.promptsClosed, 1);
        EXPECT_EQ(fakeUi.prompts, fakeUi.messages.size());
        EXPECT_EQ(fakeUi.messages.size(), c.prompt) << "the prompts up to this one, nothing after it";
        EXPECT_GT(writtenAtPrompt, 0);
        EXPECT_EQ(writtenBodies().mid(writtenAtPrompt),
                  (QStringList{"1A 05 36 00", "16 49 01", "06 00 02", "1A 06 01"}))
            << "the closing, nothing else";
        EXPECT_EQ(sim.mode, 0x00);
        EXPECT_EQ(sim.filter, 0x02);
        EXPECT_EQ(sim.data, 0x01);
        EXPECT_EQ(sim.rttyFilter, 0x01);
        EXPECT_FALSE(sim.transceive());
        EXPECT_TRUE(window->quitting);
        EXPECT_FALSE(window->isVisible());
        fakeUi.prompts = 0;
        // A quit asked for after the loop had ended; drop it here.
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
    window->quitting = false;
}
