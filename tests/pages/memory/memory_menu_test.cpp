// The Memory menu's row clipboard and the renumbering after a drag, on the
// window's own table.
#include "MemoryWindow.h"

#include "pages/memory/MemoryTable.h"

#include <QTimer>

// Fixture that fills the window's own table with rows that can be told apart, so a test can see
// where each one ends up after a command. Row r is named after its starting label and holds 1000 +
// r as frequency: row 3 is "N4" on 1003.000. A name that no longer matches its label shows that
// the row moved.
class MemoryMenu : public MemoryWindow {
protected:
    MemoryMenu()
    {
        for (int r = 0; r < MemoryRows; ++r) {
            list().setCell(r, MemCell::Name, u'N' + channelLabel(r));
            list().setCell(r, MemCell::RxQrg, QString::number(1000 + r) + QStringLiteral(".000"));
            list().setCell(r, MemCell::Split, QStringLiteral("Off"));
        }
    }
    QStringList labels()
    {
        QStringList out;
        for (int r = 0; r < list().rowCount(); ++r)
            out << list().cell(r, 0);
        return out;
    }
    // The labels by position: 1 to 99, then P1, P2 and C in rows 99 to 101. Every renumbering must
    // end here, whichever rows moved.
    static QStringList standardLabels()
    {
        QStringList out;
        for (int r = 0; r < MemoryRows; ++r)
            out << channelLabel(r);
        return out;
    }
    // Copies every cell, label and edit flag included, so comparing two snapshots also catches a
    // row that was only flagged.
    QList<QStringList> snapshot()
    {
        QList<QStringList> out;
        for (int r = 0; r < list().rowCount(); ++r)
            out << cells(r);
        return out;
    }
};

TEST_F(MemoryMenu, EachCommandNeedsExactlyOneSelectedRow)
{
    // The clip is filled so that Paste and Insert are refused for the selection and not for an
    // empty clip.
    w().memclip = QStringLiteral("X#1.000##############Off#######");
    const auto before = snapshot();
    for (int selected : {0, 2}) {
        // Clears the selection left by the previous pass; the loop then selects no row, or rows 10
        // and 11.
        list().setListIndex(-1);
        for (int i = 0; i < selected; ++i)
            list().setSelected(10 + i, true);
        ASSERT_EQ(list().selCount(), selected);
        EXPECT_FALSE(w().MemoryCut_Action());
        EXPECT_FALSE(w().MemoryCopy_Action());
        EXPECT_FALSE(w().MemoryPaste_Action());
        EXPECT_FALSE(w().MemoryInsertBlank_Action());
        EXPECT_FALSE(w().MemoryInsertfromClipboard_Action());
        EXPECT_EQ(snapshot(), before) << selected;
        EXPECT_EQ(w().memclip, "X#1.000##############Off#######");
    }
}

TEST_F(MemoryMenu, PasteAndInsertWithAnEmptyClipDoNothing)
{
    const auto before = snapshot();
    list().setListIndex(5);
    w().MemoryPaste_Action();
    w().MemoryInsertfromClipboard_Action();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MemoryMenu, CopyAndPasteOntoC)
{
    list().setListIndex(3);
    w().MemoryCopy_Action();
    // The clip holds cells 1 to 18, each ended by "#". The label (cell 0) and the flag (cell 19)
    // stay out, so a paste can't carry a channel number along.
    EXPECT_EQ(w().memclip, "N4#1003.000#########Off########");
    list().setListIndex(101);
    w().MemoryPaste_Action();
    // The target keeps its own label, takes the 18 clip cells and is flagged as edited.
    EXPECT_EQ(cells(101), QStringList({"C"}) + cells(3).mid(1, 18) + QStringList{"Edit"});
    EXPECT_EQ(list().listIndex(), 101);
    EXPECT_EQ(edit("EditName").text(), "N4") << "the editor shows the pasted row";
    EXPECT_EQ(edit("EditQRG1").text(), "1003.000");
    EXPECT_EQ(edit("EditChannel").text(), "C");

    list().setListIndex(50);
    w().MemoryPaste_Action();
    EXPECT_EQ(cells(50).mid(1, 18), cells(3).mid(1, 18)) << "the clip stays for the next paste";
}

TEST_F(MemoryMenu, CutOnChannel10ThenInsertGivesTheTableBack)
{
    const auto before = snapshot();
    list().setListIndex(9);
    w().MemoryCut_Action();
    EXPECT_EQ(w().memclip, "N10#1009.000#########Off########");
    EXPECT_EQ(labels(), standardLabels());
    EXPECT_EQ(list().cell(9, MemCell::Name), "N11");
    // Rows 10 to 98 moved up one and left a blank at channel 99. P1, P2 and C don't take part in
    // the shift.
    EXPECT_EQ(list().cell(98, MemCell::Name), "Blank");
    EXPECT_EQ(flaggedRows().first(), 7);
    // Rows 7 to 101 are flagged, 102 - 7 = 95, so the marks begin two rows above the cut one.
    EXPECT_EQ(flaggedRows().size(), 95);

    list().setListIndex(9);
    ASSERT_EQ(list().selCount(), 1);
    w().MemoryInsertfromClipboard_Action();
    EXPECT_EQ(labels(), standardLabels());
    // The insert pushes the blank at channel 99 out again. Flags are left out of the comparison
    // because the rows stay marked.
    for (int r = 0; r < MemoryRows; ++r)
        EXPECT_EQ(cells(r).mid(1, 18), before[r].mid(1, 18)) << r;
}

TEST_F(MemoryMenu, InsertBlankOnChannel1)
{
    list().setListIndex(0);
    w().MemoryInsertBlank_Action();
    EXPECT_EQ(labels(), standardLabels());
    EXPECT_EQ(list().cell(0, MemCell::Name), "Blank");
    EXPECT_EQ(list().cell(1, MemCell::Name), "N1");
    // N99 has dropped off the end: the shift stops before P1.
    EXPECT_EQ(list().cell(98, MemCell::Name), "N98");
    EXPECT_EQ(flaggedRows().size(), 102);
}

TEST_F(MemoryMenu, ADragEndsInOneRenumberingThatClearsTheSelection)
{
    list().setListIndex(4);  // channel 5
    // Dropping before row 10 lands in row 9, because taking row 4 out moves the rows below it up
    // by one.
    list().dropSelectedRowsAt(10);
    auto& timer = w().control<QTimer>(u"TimerListMem");
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(list().cell(9, MemCell::Name), "N5");
    EXPECT_EQ(list().cell(9, 0), "5") << "labels wait for the timer";

    // Called directly instead of waiting for the timer to fire.
    w().TimerListMem_Action();
    EXPECT_EQ(labels(), standardLabels());
    EXPECT_EQ(list().cell(9, MemCell::Name), "N5");
    EXPECT_EQ(flaggedRows().size(), 102);
    EXPECT_EQ(list().listIndex(), -1);
    EXPECT_FALSE(edit("EditName").isEnabled());
}

// "P1", "P2" and "C" change in place: the editor shows their new cells, so
// the next "Use" stores those and not the row the command replaced.
TEST_F(MemoryMenu, CommandsOnTheSpecialRowsShowTheNewRowInTheEditor)
{
    struct Case {
        const char* what;
        bool (WinMain::*command)();
        const char* nameShown;
        const char* nameAfterUse;
        const char* qrgAfterUse;
        bool refused;  // a blank row has no frequency to store
    };
    const Case cases[] = {
        {"Cut", &WinMain::MemoryCut_Action, "", "Blank", "", true},
        {"Insert Blank", &WinMain::MemoryInsertBlank_Action, "", "Blank", "", true},
        {"Insert from Clipboard", &WinMain::MemoryInsertfromClipboard_Action, "N4", "N4", "1003.000", false},
    };
    for (int r : {99, 100, 101}) {
        for (const Case& c : cases) {
            fakeUi.messages.clear();
            list().setCell(r, MemCell::Name, u'N' + channelLabel(r));
            // Differs from the clip's 1003.000, so a stale editor would show up in the stored
            // frequency.
            list().setCell(r, MemCell::RxQrg, QStringLiteral("1234.000"));
            list().setCell(r, MemCell::Flag, QString());
            // Row 3 is a safe source: commands on the last three rows leave it alone.
            w().memclip = memoryClipText(list(), 3);
            // The previous case may have left r selected; deselecting first makes the next line a
            // real change of selection that loads the reseeded row.
            list().setListIndex(-1);
            list().setListIndex(r);
            ASSERT_EQ(edit("EditName").text(), u'N' + channelLabel(r));

            (w().*c.command)();
            EXPECT_EQ(list().listIndex(), r) << c.what << " " << r;
            EXPECT_EQ(edit("EditName").text(), c.nameShown) << c.what << " " << r;
            // Stores what the editor holds. After Cut or Insert Blank that is an empty frequency,
            // so "Use" is refused and the row stays blank; an editor still on the old row would
            // put 1234.000 back.
            w().PushUse1_Action();
            EXPECT_EQ(list().cell(r, MemCell::Name), c.nameAfterUse) << c.what << " " << r;
            EXPECT_EQ(list().cell(r, MemCell::RxQrg), c.qrgAfterUse) << c.what << " " << r;
            EXPECT_EQ(fakeUi.messages, c.refused ? QStringList{"Enter a valid Frequency!"} : QStringList())
                << c.what << " " << r;
            EXPECT_EQ(labels(), standardLabels()) << c.what << " " << r;
        }
    }
}
