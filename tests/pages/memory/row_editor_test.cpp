// The row editor: showing a row, the popup interlocks, Use, Blank, Cancel.
#include "MemoryWindow.h"
#include "UserInput.h"

#include "pages/memory/RowEditorRules.h"

namespace {

// The popup is named without its half, so one expectation serves "PopRXSub1" as well as
// "PopRXSub2".
struct PopState {
    const char* popup;
    const char* text;
    bool enabled;
};

}  // namespace

// Half 1 is the receive side and half 2 the split side; the digit at the end of a popup's name
// tells them apart. Popups without a half, such as PopDup, are reached by their full name.
class RowEditor : public MemoryWindow {
protected:
    // A popup name of the half under test ("PopRXSub" + "1").
    QByteArray name(const char* base, int half) { return QByteArray(base) + QByteArray::number(half); }
    void chooseIn(const char* base, int half, const char* item) { choose(name(base, half), item); }
    // Compares just the popups listed, both text and enabled state; the others of that half go
    // unchecked. The what text tells in a failure which row or step was being shown.
    void expectPopups(int half, std::initializer_list<PopState> states, const char* what)
    {
        for (const PopState& s : states) {
            PopupMenu& p = pop(name(s.popup, half));
            EXPECT_EQ(p.text(), QString::fromLatin1(s.text)) << what << ": " << s.popup << half;
            EXPECT_EQ(p.isEnabled(), s.enabled) << what << ": " << s.popup << half << " enabled";
        }
    }
    void select(int r) { list().setListIndex(r); }
    // Selects a row holding these cells.
    void show(int r, const QStringList& cellsFromName)
    {
        // The cells go in first, because the editor is filled from the row at the moment it is
        // selected.
        setRow(r, cellsFromName);
        select(r);
    }
};

TEST_F(RowEditor, InterlocksInBothHalves)
{
    struct Step {
        const char* popup;
        const char* item;
    };
    // The setup steps bring the half into a starting state and the change is the step under test.
    // The expected list names the popups that matter, and messages is the count over setup and
    // change together.
    struct Case {
        const char* what;
        std::vector<Step> setup;
        Step change;
        std::vector<PopState> expected;
        int messages;
    };
    // Order decides the result here. Choosing 88.5 as tone squelch with no repeater tone copies it
    // to PopTXSub silently, while turning PopTXSub off afterwards puts 88.5 back and shows the
    // message.
    const Case cases[] = {
        {"FM to USB: tones and DTCS off, four disabled",
         {{"PopMode", "FM"}, {"PopRXSub", "88.5"}, {"PopTXSub", "100.0"}},
         {"PopMode", "USB"},
         {{"PopRXSub", "Off", false}, {"PopTXSub", "Off", false}, {"PopDTCS", "Off", false}, {"PopCode", "", false}},
         0},
        {"FM to FM-D is not FM",
         {{"PopMode", "FM"}, {"PopTXSub", "100.0"}},
         {"PopMode", "FM-D"},
         {{"PopRXSub", "Off", false}, {"PopTXSub", "Off", false}, {"PopDTCS", "Off", false}},
         0},
        {"back to FM: enabled, still off",
         {{"PopMode", "FM"}, {"PopMode", "USB"}},
         {"PopMode", "FM"},
         {{"PopRXSub", "Off", true}, {"PopTXSub", "Off", true}, {"PopDTCS", "Off", true}},
         0},
        {"tone squelch fills an empty repeater tone",
         {{"PopMode", "FM"}},
         {"PopRXSub", "88.5"},
         {{"PopRXSub", "88.5", true}, {"PopTXSub", "88.5", true}, {"PopDTCS", "Off", true}},
         0},
        {"tone squelch keeps a repeater tone",
         {{"PopMode", "FM"}, {"PopTXSub", "100.0"}},
         {"PopRXSub", "88.5"},
         {{"PopRXSub", "88.5", true}, {"PopTXSub", "100.0", true}},
         0},
        {"repeater tone off under a tone squelch comes back with a message",
         {{"PopMode", "FM"}, {"PopRXSub", "88.5"}},
         {"PopTXSub", "Off"},
         {{"PopRXSub", "88.5", true}, {"PopTXSub", "88.5", true}},
         1},
        {"tone squelch off leaves the repeater tone",
         {{"PopMode", "FM"}, {"PopRXSub", "88.5"}},
         {"PopRXSub", "Off"},
         {{"PopRXSub", "Off", true}, {"PopTXSub", "88.5", true}},
         0},
        {"a polarity turns both tones off and sets code 023",
         {{"PopMode", "FM"}, {"PopRXSub", "88.5"}, {"PopTXSub", "100.0"}},
         {"PopDTCS", "NR"},
         {{"PopRXSub", "Off", true}, {"PopTXSub", "Off", true}, {"PopDTCS", "NR", true}, {"PopCode", "023", true}},
         0},
        {"another polarity returns the code to 023",
         {{"PopMode", "FM"}, {"PopDTCS", "NN"}, {"PopCode", "754"}},
         {"PopDTCS", "RR"},
         {{"PopDTCS", "RR", true}, {"PopCode", "023", true}},
         0},
        {"DTCS off clears and disables the code",
         {{"PopMode", "FM"}, {"PopDTCS", "NN"}},
         {"PopDTCS", "Off"},
         {{"PopCode", "", false}},
         0},
        {"a tone turns DTCS off",
         {{"PopMode", "FM"}, {"PopDTCS", "NN"}},
         {"PopTXSub", "67.0"},
         {{"PopTXSub", "67.0", true}, {"PopDTCS", "Off", true}, {"PopCode", "", false}},
         0},
    };
    for (int half : {1, 2}) {
        for (const Case& c : cases) {
            // The old window has to be gone before the new one is built; assigning alone would
            // construct the second while the first still exists.
            window.reset();
            fakeUi.messages.clear();
            window = std::make_unique<WinMain>();
            // Cleared again after construction, so that nothing shown while the window opened is
            // counted against the case.
            fakeUi.messages.clear();
            fakeUi.beeps = 0;
            for (const Step& s : c.setup)
                chooseIn(s.popup, half, s.item);
            // 3 - half gives the other half, 2 for 1 and 1 for 2. Its values are read after the
            // setup, so a difference later can come only from the change.
            const QString otherMode = pop(name("PopMode", 3 - half)).text();
            const QString otherTone = pop(name("PopTXSub", 3 - half)).text();
            chooseIn(c.change.popup, half, c.change.item);
            for (const PopState& s : c.expected) {
                PopupMenu& p = pop(name(s.popup, half));
                EXPECT_EQ(p.text(), QString::fromLatin1(s.text)) << c.what << ": " << s.popup << half;
                EXPECT_EQ(p.isEnabled(), s.enabled) << c.what << ": " << s.popup << half << " enabled";
            }
            EXPECT_EQ(fakeUi.messages.size(), c.messages) << c.what;
            // The interlock message comes with one beep, unlike the refusals of Use, which show a
            // message without any.
            EXPECT_EQ(fakeUi.beeps, c.messages) << c.what;
            if (c.messages) {
                EXPECT_EQ(fakeUi.messages[0], "When RX Sub Tone is on then must TX Sub Tone be on also!");
            }
            EXPECT_EQ(pop(name("PopMode", 3 - half)).text(), otherMode) << c.what;
            EXPECT_EQ(pop(name("PopTXSub", 3 - half)).text(), otherTone) << c.what;
        }
    }
}

TEST_F(RowEditor, ShowingARowSetsTheEditor)
{
    // Items are matched loosely: "fm" selects "FM" and "88,5" selects "88.5". Row 3 is shown as
    // channel 4.
    show(3, rowCells({"RPT", "145600.000", "fm", "2", "88,5", "88.5", "Off", "-", "DUP-", "On", "Off"}));
    EXPECT_EQ(edit("EditChannel").text(), "4");
    EXPECT_EQ(edit("EditName").text(), "RPT");
    EXPECT_EQ(edit("EditQRG1").text(), "145600.000");
    expectPopups(1, {{"PopMode", "FM", true}, {"PopFilter", "2", true}, {"PopRXSub", "88.5", true},
                     {"PopTXSub", "88.5", true}, {"PopDTCS", "Off", true}},
                 "FM row");
    EXPECT_EQ(pop("PopDup").text(), "DUP-");
    EXPECT_TRUE(check("CheckScan").isChecked());
    EXPECT_FALSE(check("CheckSplit").isChecked());

    // A USB row after it: the mode handler turns the four off, "-" changes nothing.
    show(4, rowCells({"usbname", "14250.000", "usb", "1", "-", "-", "-", "-", "", "Off", "Off"}));
    expectPopups(1, {{"PopMode", "USB", true}, {"PopRXSub", "Off", false}, {"PopTXSub", "Off", false},
                     {"PopDTCS", "Off", false}, {"PopCode", "", false}},
                 "USB row");
    // The empty cell shows as "Off", so the "DUP-" of the row before does not linger.
    EXPECT_EQ(pop("PopDup").text(), "Off");

    // A row named blank in any case: empty fields, first items; mode and filter stay.
    show(5, rowCells({"bLaNk"}));
    EXPECT_EQ(edit("EditName").text(), "");
    EXPECT_EQ(edit("EditQRG1").text(), "");
    // USB and filter 1 are left over from row 4. The code shows its first item, 023, although it
    // is disabled, whereas turning DTCS off leaves it empty.
    expectPopups(1, {{"PopMode", "USB", true}, {"PopFilter", "1", true}, {"PopRXSub", "Off", false},
                     {"PopTXSub", "Off", false}, {"PopDTCS", "Off", false}, {"PopCode", "023", false}},
                 "blank row");
    EXPECT_FALSE(check("CheckScan").isChecked());

    // Names of blanks only show empty; a blank before "Blank" stays.
    show(6, rowCells({"   "}));
    EXPECT_EQ(edit("EditName").text(), "");
    show(7, rowCells({" Blank"}));
    EXPECT_EQ(edit("EditName").text(), " Blank");

    // Clearing the selection changes nothing.
    list().setListIndex(-1);
    // Rows 3 to 7 were shown before this, so an editor that reacted to index -1 by emptying itself
    // would be noticed here.
    EXPECT_EQ(edit("EditName").text(), " Blank");
    EXPECT_FALSE(pop("PopMode1").isEnabled()) << "the binding disables the editor";
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(RowEditor, ShowingFmDAndTheSplitHalf)
{
    // The same mode in both halves is treated differently when a row is shown: FM-D leaves the
    // receive tones enabled and disables the split ones. Choosing FM-D by hand disables them in
    // either half, as the interlock test has it.
    show(1, rowCells({"D", "145600.000", "FM-D", "1", "-", "-", "-", "-", "", "Off", "on", "7100.000", "FM-D", "3",
                      "-", "-", "-", "-"}));
    expectPopups(1, {{"PopMode", "FM-D", true}, {"PopRXSub", "Off", true}, {"PopTXSub", "Off", true},
                     {"PopDTCS", "Off", true}},
                 "receive FM-D enabled");
    // The row says "on" in lower case, which ticks the box just as "On" does.
    EXPECT_TRUE(check("CheckSplit").isChecked());
    EXPECT_TRUE(edit("EditQRG2").isEnabled());
    EXPECT_EQ(edit("EditQRG2").text(), "7100.000");
    expectPopups(2, {{"PopMode", "FM-D", true}, {"PopFilter", "3", true}, {"PopRXSub", "Off", false},
                     {"PopTXSub", "Off", false}, {"PopDTCS", "Off", false}, {"PopCode", "", false}},
                 "split FM-D disabled");

    // No split: unticked, the split frequency stays.
    show(2, rowCells({"N", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "Off"}));
    EXPECT_FALSE(check("CheckSplit").isChecked());
    EXPECT_FALSE(edit("EditQRG2").isEnabled());
    EXPECT_EQ(edit("EditQRG2").text(), "7100.000");
    EXPECT_FALSE(pop("PopRXSub2").isEnabled());
}

TEST_F(RowEditor, ARowWithOnlyAToneSquelchShowsTheMessage)
{
    // The tone squelch is 88.5 and the repeater tone "Off", the combination that the interlock
    // refuses. Showing the row therefore runs into the same rule: the message appears and the
    // editor takes 88.5 for both.
    show(0, rowCells({"T", "145000.000", "FM", "1", "88.5", "Off", "Off", "-", "", "Off", "Off"}));
    EXPECT_EQ(fakeUi.messages, QStringList{"When RX Sub Tone is on then must TX Sub Tone be on also!"});
    EXPECT_EQ(pop("PopTXSub1").text(), "88.5");
    EXPECT_EQ(list().cell(0, MemCell::RxTxSub), "Off") << "the row stays as it is";
}

TEST_F(RowEditor, TickingSplitCopiesTheReceiveModeAndFilter)
{
    // A row has to be selected, since without a selection the editor is disabled.
    select(0);
    choose("PopMode1", "FM");
    choose("PopFilter1", "2");
    // The copy is made at the moment of ticking, so mode and filter are chosen before it. FM
    // copied into the second half is also what enables its tone popups.
    check("CheckSplit").setChecked(true);
    EXPECT_EQ(pop("PopMode2").text(), "FM");
    EXPECT_EQ(pop("PopFilter2").text(), "2");
    EXPECT_TRUE(pop("PopRXSub2").isEnabled());
    choose("PopTXSub2", "100.0");
    // Unticking disables the split popups but does not reset them, so the 100.0 chosen above is
    // still there.
    check("CheckSplit").setChecked(false);
    EXPECT_FALSE(pop("PopRXSub2").isEnabled());
    EXPECT_FALSE(pop("PopCode2").isEnabled());
    EXPECT_EQ(pop("PopTXSub2").text(), "100.0") << "items stay";
}

TEST(RowEditorRules, FrequencyFormatting)
{
    // A comma counts as a point, and reading stops at the first character that does not fit:
    // "1,2,3" is 1.2 and "14250x" is 14250. Text without a number counts as 0. The result is
    // rounded to three decimals, 7050.1236 to 7050.124, and a leading zero is dropped, 0.25 to
    // ".250".
    const std::pair<const char*, const char*> cases[] = {
        {"7050", "7050.000"}, {"7050,5", "7050.500"}, {"7050.12345", "7050.123"}, {"7050.1236", "7050.124"},
        {"", ".000"}, {"abc", ".000"}, {".5", ".500"}, {"0.25", ".250"}, {"1,2,3", "1.200"},
        {"999999.999", "999999.999"}, {"14250x", "14250.000"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(formatKHz(in), out) << in;
}

TEST(RowEditorRules, UseRefusals)
{
    // An empty message means that Use goes ahead.
    struct Case {
        const char* qrg1;
        const char* name;
        bool split;
        const char* qrg2;
        const char* message;
    };
    // Reception starts at 31 and split at 30, both included: 30.999 and 29.999 are refused. A
    // blank name in any case skips the receive check but not the split check, and " Blank" with a
    // space in front does not count as blank.
    const Case cases[] = {
        {"30.999", "X", false, "", "Enter a valid Frequency!"},
        {"31", "X", false, "", ""},
        {"", "X", false, "", "Enter a valid Frequency!"},
        {"abc", "X", false, "", "Enter a valid Frequency!"},
        {"", "bLaNk", false, "", ""},
        {"", " Blank", false, "", "Enter a valid Frequency!"},
        {"14000", "X", true, "30", ""},
        {"14000", "X", true, "29.999", "Enter a valid Splitfrequency!"},
        {"", "Blank", true, "", "Enter a valid Splitfrequency!"},
        {"999999.999", "X", true, "999999.999", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(useRefusal(c.qrg1, c.name, c.split, c.qrg2), c.message)
            << c.qrg1 << "|" << c.name << "|" << c.split << "|" << c.qrg2;
}

TEST_F(RowEditor, UseStoresTheEditorAndFlagsTheRow)
{
    select(9);
    // The spaces around the name are removed when it is stored, and the frequency typed without
    // decimals is formatted in the cell and in the field.
    edit("EditName").setText("  RPT ");
    edit("EditQRG1").setText("145600");
    choose("PopMode1", "FM");
    choose("PopTXSub1", "88.5");
    choose("PopDup", "DUP-");
    check("CheckScan").setChecked(true);
    w().PushUse1_Action();
    // PopCode is disabled because DTCS is off, so its cell becomes "-", while the enabled popups
    // store "Off". Without split the seven split cells are written empty.
    EXPECT_EQ(cells(9), QStringList({"10"}) +
                            rowCells({"RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On", "Off",
                                      "", "", "", "", "", "", "", "Edit"}));
    EXPECT_EQ(edit("EditQRG1").text(), "145600.000");
    // Use leaves the row selected, so the second part can go on editing it.
    EXPECT_EQ(list().listIndex(), 9);

    // USB: the disabled popups store "-"; Dup "Off" stores "".
    choose("PopMode1", "USB");
    choose("PopDup", "Off");
    // Ticked before the split mode and filter are chosen, because ticking copies USB and 1 from
    // the receive half and would overwrite them.
    check("CheckSplit").setChecked(true);
    edit("EditQRG2").setText("14225");
    choose("PopMode2", "USB-D");
    choose("PopFilter2", "3");
    w().PushUse1_Action();
    // USB in one half and USB-D in the other disable all four popups on both sides, which gives
    // the two groups of four "-".
    EXPECT_EQ(cells(9).mid(1), rowCells({"RPT", "145600.000", "USB", "1", "-", "-", "-", "-", "", "On", "On",
                                         "14225.000", "USB-D", "3", "-", "-", "-", "-", "Edit"}));
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(RowEditor, UseRefusesBadFrequenciesAndChangesNothing)
{
    select(2);
    // Taken before the edits, so that the comparison at the end covers both refusals.
    const QStringList before = cells(2);
    edit("EditName").setText("X");
    edit("EditQRG1").setText("30.999");
    w().PushUse1_Action();
    EXPECT_EQ(fakeUi.messages, QStringList{"Enter a valid Frequency!"});
    // A valid receive frequency is needed to reach the split check, as the receive one is tested
    // first.
    edit("EditQRG1").setText("7000");
    check("CheckSplit").setChecked(true);
    edit("EditQRG2").setText("29.999");
    w().PushUse1_Action();
    EXPECT_EQ(fakeUi.messages.last(), "Enter a valid Splitfrequency!");
    EXPECT_EQ(cells(2), before);
    EXPECT_EQ(fakeUi.beeps, 0);
}

TEST_F(RowEditor, ShownRowsAreStoredBackAsTheyWere)
{
    // These rows are written the way Use stores them, "Off" for an enabled popup without a tone
    // and "-" for a disabled one, so a trip through the editor may add the flag and nothing else.
    const QList<QStringList> rows{
        rowCells({"RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On", "Off"}),
        rowCells({"TSQ", "145600.000", "FM", "3", "254.1", "254.1", "Off", "-", "DUP+", "Off", "Off"}),
        rowCells({"DCS", "29600.000", "FM", "2", "Off", "Off", "NR", "131", "", "On", "Off"}),
        rowCells({"DX", "14250.000", "USB-D", "2", "-", "-", "-", "-", "", "Off", "Off"}),
        rowCells({"SPLIT", "7050.000", "LSB", "1", "-", "-", "-", "-", "", "Off", "On", "7150.000", "FM", "2",
                  "Off", "100.0", "Off", "-"}),
        rowCells({"SPLIT2", "145000.000", "FM", "1", "Off", "67.0", "Off", "-", "", "Off", "On", "144000.000", "FM",
                  "3", "Off", "Off", "RR", "754"}),
        rowCells({"SPLIT3", "14000.000", "CW", "3", "-", "-", "-", "-", "", "Off", "On", "14100.000", "USB", "1",
                  "-", "-", "-", "-"}),
    };
    // Each shown after a row that leaves different values in the editor.
    for (int i = 0; i < rows.size(); ++i) {
        setRow(40 + i, rows[i]);
        // Selects the neighbour first, so that i = 3 shows row 42 and then row 43. Adding the size
        // keeps the remainder from going negative at i = 0, where it gives 6 and thus row 46.
        select(40 + (i + rows.size() - 1) % rows.size());
        select(40 + i);
        w().PushUse1_Action();
        QStringList expected = rows[i];
        // The lists start at the name and not at the label, so each cell sits one place lower than
        // its MemCell number.
        expected[MemCell::Flag - 1] = EditFlag;
        EXPECT_EQ(cells(40 + i).mid(1), expected) << i;
    }
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(RowEditor, BlankNamesMakeAnEmptyChannel)
{
    show(0, rowCells({"OLD", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "Off"}));
    edit("EditName").setText("bLaNk");
    edit("EditQRG1").setText("");
    w().PushUse1_Action();
    // The name stays as it was typed, and the 17 cells behind it are emptied, including the mode
    // and filter of the old row.
    EXPECT_EQ(cells(0).mid(1), QStringList({"bLaNk"}) + QStringList(17) + QStringList{"Edit"});

    show(1, rowCells({"OLD", "7000.000", "CW"}));
    edit("EditName").setText(" Blank");
    edit("EditQRG1").setText("");
    w().PushUse1_Action();
    EXPECT_EQ(fakeUi.messages, QStringList{"Enter a valid Frequency!"});
    // The check sees the name with its space and so demands a frequency. Storing trims it to
    // "Blank", and then the row is emptied like any blank one, the 7000 just typed included.
    edit("EditQRG1").setText("7000");
    w().PushUse1_Action();
    EXPECT_EQ(cells(1).mid(1), QStringList({"Blank"}) + QStringList(17) + QStringList{"Edit"});
}

TEST_F(RowEditor, BlankThenUseOrCancel)
{
    const QStringList split = rowCells({"S", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "On", "7100.000",
                                        "CW", "1", "-", "-", "-", "-"});
    show(101, split);
    // Blank works on the fields alone; the table changes only when Use follows. Cancel after it
    // therefore leaves the row with its split cells.
    w().PushBlank_Action();
    EXPECT_EQ(edit("EditName").text(), "Blank");
    EXPECT_FALSE(check("CheckSplit").isChecked());
    EXPECT_FALSE(edit("EditQRG2").isEnabled());
    EXPECT_EQ(cells(101).mid(1), split) << "the row itself is not touched";
    w().PushCancel_Action();
    EXPECT_EQ(list().listIndex(), -1);
    EXPECT_EQ(cells(101).mid(1), split);
    EXPECT_FALSE(edit("EditName").isEnabled());

    // Cancel took the selection away, so the row is selected again before the second round.
    select(101);
    w().PushBlank_Action();
    w().PushUse1_Action();
    // Label C is kept, as Use rewrites the cells from the name on.
    EXPECT_EQ(cells(101), QStringList({"C", "Blank"}) + QStringList(17) + QStringList{"Edit"});
}

// Cancel leaves no row selected, and the editor as a missing selection has
// it: the tone, DTCS and code popups of both halves disabled too, their
// items kept. The next row shown enables what it needs again.
TEST_F(RowEditor, CancelDisablesThePopupsAsNoSelectionDoes)
{
    // FM in both halves, with tones in the first and DTCS in the second, so that there are enabled
    // popups on each side for Cancel to disable.
    const QStringList fmSplit = rowCells({"FM", "145600.000", "FM", "1", "88.5", "88.5", "Off", "-", "", "Off", "On",
                                          "145000.000", "FM", "1", "Off", "Off", "NR", "131"});
    show(7, fmSplit);
    // PopCode is left out here because the first half has DTCS off and its code is disabled
    // already. The assertion makes sure that the later check sees a real change.
    for (int half : {1, 2})
        for (const char* p : {"PopRXSub", "PopTXSub", "PopDTCS"})
            ASSERT_TRUE(pop(name(p, half)).isEnabled()) << p << half;

    w().PushCancel_Action();

    EXPECT_EQ(list().listIndex(), -1);
    for (int half : {1, 2})
        for (const char* p : {"PopRXSub", "PopTXSub", "PopDTCS", "PopCode"})
            EXPECT_FALSE(pop(name(p, half)).isEnabled()) << p << half;
    expectPopups(1, {{"PopRXSub", "88.5", false}, {"PopTXSub", "88.5", false}}, "items kept");
    expectPopups(2, {{"PopDTCS", "NR", false}, {"PopCode", "131", false}}, "items kept");
    EXPECT_EQ(cells(7).mid(1), fmSplit);

    // The row is shown afresh after Cancel, which must bring back the enabled state and, in the
    // second half, the code popup too.
    select(7);
    expectPopups(1, {{"PopRXSub", "88.5", true}, {"PopDTCS", "Off", true}}, "shown again");
    expectPopups(2, {{"PopDTCS", "NR", true}, {"PopCode", "131", true}}, "shown again");
}

TEST_F(RowEditor, UseStoresIntoTheReportedRowOfASelection)
{
    // Two rows are selected at once, but Use writes into the single row that the list reports as
    // its index, here 3. Row 5 keeps its "Blank".
    list().setSelected(3, true);
    list().setSelected(5, true);
    ASSERT_EQ(list().selCount(), 2);
    edit("EditName").setText("MULTI");
    edit("EditQRG1").setText("3500");
    w().PushUse1_Action();
    EXPECT_EQ(list().cell(3, MemCell::Name), "MULTI");
    EXPECT_EQ(list().cell(5, MemCell::Name), "Blank");
}

TEST_F(RowEditor, LeavingAFrequencyFieldFormatsIt)
{
    // The focus handlers are called directly, so this needs neither a visible window nor a
    // selected row.
    edit("EditQRG1").setText("7050,5");
    w().EditQRG1_LostFocus();
    EXPECT_EQ(edit("EditQRG1").text(), "7050.500");
    // An empty field is formatted as well and becomes ".000", the same result that formatKHz gives
    // for empty text.
    edit("EditQRG2").setText("");
    w().EditQRG2_LostFocus();
    EXPECT_EQ(edit("EditQRG2").text(), ".000");
    edit("EditName").setText("NAME");
    w().EditName_GotFocus();
    EXPECT_EQ(edit("EditName").selectedText(), "NAME");
}

// Return and Escape inside an open list are the list's: they pick or close,
// and neither presses Use nor Cancel. With the list closed they do.
TEST_F(RowEditor, KeysInAnOpenListStayInTheList)
{
    // Focus and open popup lists need a window that is shown and active.
    showActive(w());
    const QStringList row = rowCells({"15M SSB", "21200.000", "USB", "1", "-", "-", "-", "-", "", "Off", "Off"});
    struct Case {
        const char* popup;
        Qt::Key key;
        const char* shows;
    };
    // Down moves the highlight one item on. Return or Enter then takes it, filter 1 becoming 2,
    // while Escape drops it and the old item stays.
    const Case cases[] = {
        {"PopFilter1", Qt::Key_Return, "2"},
        {"PopFilter1", Qt::Key_Enter, "2"},
        {"PopDup", Qt::Key_Escape, "Off"},
        {"PopMode1", Qt::Key_Escape, "USB"},
    };
    for (const Case& c : cases) {
        // The case before left row 13 selected with "NEW" in the name field; dropping the
        // selection makes the next show fill the editor again.
        list().setListIndex(-1);
        show(13, row);
        // Focus goes to the list first, so that the name field really gains it in each round and
        // selects its text.
        list().setFocus();
        edit("EditName").setFocus();  // selects the name, so typing replaces it
        // The typed name gives a stray key away: Use would write "NEW" into the row, and Cancel
        // would set the list index to -1.
        QTest::keyClicks(&edit("EditName"), "NEW");
        keysIntoOpenList(pop(c.popup), {Qt::Key_Down, c.key});
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.popup << " " << c.key;
        EXPECT_EQ(pop(c.popup).text(), c.shows) << c.popup << " " << c.key;
        EXPECT_EQ(list().listIndex(), 13) << c.popup << " " << c.key;
        EXPECT_EQ(edit("EditName").text(), "NEW") << c.popup << " " << c.key;
        EXPECT_EQ(cells(13).mid(1), row) << c.popup << " " << c.key;
    }
    EXPECT_TRUE(fakeUi.messages.isEmpty());

    // Closed: Return is Use, Escape is Cancel.
    pop("PopFilter1").setFocus();
    // Row 13 is still selected and "NEW" still stands in the field from the last round, so Use has
    // something visible to store.
    QTest::keyClick(&pop("PopFilter1"), Qt::Key_Return);
    EXPECT_EQ(list().cell(13, MemCell::Name), "NEW");
    EXPECT_EQ(list().cell(13, MemCell::Flag), EditFlag);
    QTest::keyClick(&pop("PopFilter1"), Qt::Key_Escape);
    EXPECT_EQ(list().listIndex(), -1);
}

// A click into a field selects its whole text, as tabbing in does, so
// typing replaces it; a second click places the cursor.
TEST_F(RowEditor, AClickIntoANameOrFrequencyFieldSelectsItAll)
{
    showActive(w());
    // Split is on, as EditQRG2 would otherwise be disabled and could not take the focus.
    show(14, rowCells({"15M SSB", "21200.000", "USB", "1", "-", "-", "-", "-", "", "Off", "On", "21300.000", "USB",
                       "1", "-", "-", "-", "-"}));
    for (const char* name : {"EditName", "EditQRG1", "EditQRG2"}) {
        EditField& field = edit(name);
        // Taking the focus away first makes the next click one that enters the field.
        list().setFocus();
        const QString text = field.text();
        clickInto(field);
        ASSERT_TRUE(field.hasFocus()) << name;
        EXPECT_EQ(field.selectedText(), text) << name;
        QTest::keyClick(&field, Qt::Key_1);
        EXPECT_EQ(field.text(), "1") << name;
        // Puts the text back while the field keeps its focus, so the following click is a second
        // one. It also leaves valid frequencies for the Use at the end.
        field.setText(text);
        clickInto(field);
        EXPECT_FALSE(field.hasSelectedText()) << name << ": the second click";
    }
    // The same path from click to table: "Z" replaces the whole name instead of being added to it,
    // and Use stores it.
    list().setFocus();
    clickInto(edit("EditName"));
    QTest::keyClicks(&edit("EditName"), "Z");
    w().PushUse1_Action();
    EXPECT_EQ(list().cell(14, MemCell::Name), "Z");
}

// DTCS "Off" keeps the code popup disabled however the half got enabled,
// so Use stores "-" for the code as for any row without DTCS.
TEST_F(RowEditor, WithDtcsOffTheCodeStaysDisabled)
{
    // DTCS "NR" enables the code popup first, so that the next row has to disable it again and
    // does not merely find it so.
    show(20, rowCells({"DCS", "145600.000", "FM", "1", "Off", "Off", "NR", "131", "", "Off", "Off"}));
    ASSERT_TRUE(pop("PopCode1").isEnabled());
    show(21, rowCells({"DATA", "145600.000", "FM-D", "1", "-", "-", "-", "-", "", "Off", "Off"}));
    expectPopups(1, {{"PopDTCS", "Off", true}, {"PopCode", "", false}}, "FM-D row");
    w().PushUse1_Action();
    // The row's "-" for tones and DTCS turns into "Off", because showing FM-D enables those popups
    // in the receive half. The code alone stays "-", being disabled.
    EXPECT_EQ(cells(21).mid(1), rowCells({"DATA", "145600.000", "FM-D", "1", "Off", "Off", "Off", "-", "", "Off",
                                          "Off", "", "", "", "", "", "", "", "Edit"}));

    // Ticking split over an FM-D split half enables the tones, not the code.
    choose("PopMode2", "FM-D");
    // Receive mode is FM-D too, so the copy made by ticking leaves the split mode as chosen.
    // Ticking enables the DTCS popup here, although choosing FM-D by itself disables it.
    check("CheckSplit").setChecked(true);
    expectPopups(2, {{"PopDTCS", "Off", true}, {"PopCode", "", false}}, "split over FM-D");
}
