// The register row editor: loading a row, the tone and DTCS interlocks, the
// frequency field and "Use" with its band checks.
#include "RegisterPage.h"
#include "UserInput.h"

#include "mainwindow/TabPanel.h"

namespace {

QStringList texts(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* t : list)
        out << QString::fromLatin1(t);
    return out;
}

// Puts the whole editor into one string, so that a table row checks the values and the enabled
// states together and a side effect on another popup shows up as well.
class RegisterEditor : public RegisterPage {
protected:
    // "qrg|mode|filter|rx|tx|dtcs|code|dup|" and E or - for the enabled
    // state of the RX, TX, DTCS and code popups.
    QString state() const
    {
        // The frequency comes first, so an expected state that begins with "|" means an empty
        // field.
        QStringList parts{qrg().text()};
        for (const char* name : {"PopMode5", "PopFilter5", "PopRXSub5", "PopTXSub5", "PopDTCS5", "PopCode5", "PopDup5"})
            parts << popup(name).text();
        QString enabled;
        // One letter per popup in this order: "EEE-" means RX, TX and DTCS can be used while the
        // code popup is disabled.
        for (const char* name : {"PopRXSub5", "PopTXSub5", "PopDTCS5", "PopCode5"})
            enabled += popup(name).isEnabled() ? u'E' : u'-';
        return parts.join(u'|') + u'|' + enabled;
    }
    // A user's choice of an item by its text.
    void choose(const char* box, const char* item)
    {
        PopupMenu& p = popup(box);
        for (int i = 0; i < p.listCount(); ++i)
            if (p.list(i) == QLatin1StringView(item)) {
                // Only the index is set and no handler is called here; the interlock tests rely on
                // the change of index to run the editor's reactions.
                p.setListIndex(i);
                return;
            }
        // FAIL returns from this helper only. The calling test goes on, so later mismatches may
        // just follow from this one.
        FAIL() << item << " is no item of " << box;
    }
    // Stores cells 1 to 8 in the row and selects it.
    void load(int row, const QStringList& cells18)
    {
        // The cells must be there before the selection, because the editor is filled when the row
        // is selected and does not follow later changes of the cells.
        setCells(row, cells18);
        list().setListIndex(row);
    }
};

// Compared as a whole with the reported message, so the exact wording is part of the check.
const char* ToneMessage = "When RX Sub Tone is on then must TX Sub Tone be on also!";

}  // namespace

TEST_F(RegisterEditor, StartsAsDesigned)
{
    // The code is empty here, whereas selecting a row with empty cells shows 023; the two states
    // are not interchangeable.
    EXPECT_EQ(state(), u"|CW|1|Off|Off|Off||Off|----");
}

TEST_F(RegisterEditor, SelectingARowShowsItsCells)
{
    // Cells are matched without regard to case ("fm" shows FM, "dup+" shows DUP+), and "88,5"
    // finds 88.5. Cells that match no item raise no message: "Nonsense" leaves the FM of the row
    // before. Cases with two rows check that nothing of the first row, such as its tones or its
    // code, remains after the second.
    struct Case {
        const char* name;
        QList<QStringList> rows;  // loaded in this order
        const char* state;
        // Total over all rows of the case. It is 1 only where RX is 100.0 and TX is Off: loading
        // then sets TX to 100.0 and reports it, just as a user's choice would.
        int messages;
    } cases[] = {
        {"never read", {texts({"", "", "", "", "", "", "", ""})}, "|CW|1|Off|Off|Off|023|Off|----", 0},
        {"FM-D disables the tone group", {texts({"145000.000", "FM-D", "1", "-", "-", "-", "-", ""})},
            "145000.000|FM-D|1|Off|Off|Off||Off|----", 0},
        {"tones, a comma for the point", {texts({"145000.000", "FM", "1", "88,5", "88,5", "Off", "-", "DUP-"})},
            "145000.000|FM|1|88.5|88.5|Off||DUP-|EEE-", 0},
        {"DTCS", {texts({"146000.000", "FM", "2", "Off", "Off", "NR", "125", ""})},
            "146000.000|FM|2|Off|Off|NR|125|Off|EEEE", 0},
        {"DTCS off over DTCS off leaves no code",
            {texts({"145000.000", "FM", "1", "Off", "Off", "Off", "-", ""}),
                texts({"145200.000", "fm", "3", "off", "off", "off", "-", "dup+"})},
            "145200.000|FM|3|Off|Off|Off||DUP+|EEE-", 0},
        {"tones, then a row without",
            {texts({"145000.000", "FM", "1", "100.0", "100.0", "Off", "-", ""}),
                texts({"14100.000", "USB", "2", "-", "-", "-", "-", ""})},
            "14100.000|USB|2|Off|Off|Off||Off|----", 0},
        {"DTCS, then a plain FM row",
            {texts({"146000.000", "FM", "2", "Off", "Off", "RR", "754", ""}),
                texts({"145000.000", "FM", "1", "Off", "Off", "Off", "-", ""})},
            "145000.000|FM|1|Off|Off|Off||Off|EEE-", 0},
        {"an unknown mode keeps the one shown",
            {texts({"145000.000", "FM", "1", "Off", "Off", "Off", "-", ""}),
                texts({"145300.000", "Nonsense", "7", "77.0", "77.0", "Off", "-", "DUP"})},
            "145300.000|FM|1|77.0|77.0|Off||Off|EEE-", 0},
        {"a squelch tone without a repeater tone",
            {texts({"145000.000", "FM", "1", "100.0", "Off", "Off", "-", ""})},
            "145000.000|FM|1|100.0|100.0|Off||Off|EEE-", 1},
    };
    for (const Case& c : cases) {
        // Destroys the old window before the new one is built; the assignment alone would have
        // both alive for a moment.
        window.reset();
        window = std::make_unique<WinMain>();
        // Cleared after construction, so that only messages from loading the rows are counted.
        fakeUi.messages.clear();
        int row = 30;
        for (const QStringList& cells : c.rows)
            load(row++, cells);
        EXPECT_EQ(state(), QString::fromLatin1(c.state)) << c.name;
        EXPECT_EQ(fakeUi.messages.size(), c.messages) << c.name;
    }
}

TEST_F(RegisterEditor, NoRowSelectedLeavesTheEditorAlone)
{
    load(30, texts({"145000.000", "FM", "1", "88.5", "88.5", "Off", "-", ""}));
    list().setListIndex(-1);
    EXPECT_EQ(state(), u"145000.000|FM|1|88.5|88.5|Off||Off|EEE-");
}

TEST_F(RegisterEditor, ToneAndDtcsInterlocks)
{
    // The steps build on each other, so their order matters. Turning RX on fills TX only if TX is
    // Off: 100.0 over 88.5 leaves TX at 88.5. Turning TX off while RX is on sets TX to the RX
    // tone, with message and beep. Choosing DTCS clears both tones and starts at code 023, even
    // after 754 was used; choosing a tone turns DTCS off and empties the code. Leaving FM resets
    // the group, and coming back enables it without restoring RR.
    struct Step {
        const char* popup;
        const char* item;
        const char* state;
        bool message;
    } steps[] = {
        {"PopRXSub5", "88.5", "|FM|1|88.5|88.5|Off||Off|EEE-", false},
        {"PopRXSub5", "100.0", "|FM|1|100.0|88.5|Off||Off|EEE-", false},
        {"PopTXSub5", "Off", "|FM|1|100.0|100.0|Off||Off|EEE-", true},
        {"PopRXSub5", "Off", "|FM|1|Off|100.0|Off||Off|EEE-", false},
        {"PopTXSub5", "Off", "|FM|1|Off|Off|Off||Off|EEE-", false},
        {"PopTXSub5", "67.0", "|FM|1|Off|67.0|Off||Off|EEE-", false},
        {"PopDTCS5", "NR", "|FM|1|Off|Off|NR|023|Off|EEEE", false},
        {"PopCode5", "754", "|FM|1|Off|Off|NR|754|Off|EEEE", false},
        {"PopRXSub5", "71.9", "|FM|1|71.9|71.9|Off||Off|EEE-", false},
        {"PopDTCS5", "RN", "|FM|1|Off|Off|RN|023|Off|EEEE", false},
        {"PopDTCS5", "Off", "|FM|1|Off|Off|Off||Off|EEE-", false},
        {"PopDTCS5", "RR", "|FM|1|Off|Off|RR|023|Off|EEEE", false},
        {"PopMode5", "CW", "|CW|1|Off|Off|Off||Off|----", false},
        {"PopMode5", "FM", "|FM|1|Off|Off|Off||Off|EEE-", false},
        {"PopRXSub5", "254.1", "|FM|1|254.1|254.1|Off||Off|EEE-", false},
        {"PopMode5", "FM-D", "|FM-D|1|Off|Off|Off||Off|----", false},
    };
    // A new editor stands on CW, where the tone group is disabled.
    choose("PopMode5", "FM");
    for (const Step& s : steps) {
        fakeUi.messages.clear();
        fakeUi.beeps = 0;
        choose(s.popup, s.item);
        EXPECT_EQ(state(), QString::fromLatin1(s.state)) << s.popup << " " << s.item;
        EXPECT_EQ(fakeUi.messages, s.message ? texts({ToneMessage}) : QStringList()) << s.popup << " " << s.item;
        EXPECT_EQ(fakeUi.beeps, s.message ? 1 : 0) << s.popup << " " << s.item;
    }
}

TEST_F(RegisterEditor, FrequencyFieldIsRewrittenInKilohertz)
{
    // A comma counts as the decimal point and reading stops at a second one, so "1,5,3" gives
    // 1.500. Text without a number counts as zero, which is shown as ".000" without a leading
    // digit.
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"7050,5", "7050.500"}, {"14250", "14250.000"}, {"", ".000"}, {"abc", ".000"},
        {"1,5,3", "1.500"}, {"144390.0004", "144390.000"}, {".25", ".250"}};
    for (const Case& c : cases) {
        qrg().setText(QString::fromLatin1(c.typed));
        window->EditQRG5_LostFocus();
        EXPECT_EQ(qrg().text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    qrg().setText(QStringLiteral("14250.000"));
    window->EditQRG5_GotFocus();
    EXPECT_EQ(qrg().selectedText(), u"14250.000");
}

TEST_F(RegisterEditor, UseChecksTheBandThenStoresTheEditorWithAMark)
{
    // Limits are inclusive: row 13 takes 14350 but not 14350.001, and the rows from 33 on take 30
    // and 60000. In row 33 the band check comes before the range check: 145000 lies above 60000
    // and still gets the band message.
    struct Case {
        int row;
        const char* typed;
        const char* message;  // nullptr: stored
        const char* field;
    } cases[] = {
        {13, "14350", nullptr, "14350.000"},
        {13, "14350.001", "QRG is not for this band !", "14350.001"},
        {13, "", "QRG is not for this band !", ".000"},
        {6, "7050,5", nullptr, "7050.500"},
        {33, "30", nullptr, "30.000"},
        {35, "60000", nullptr, "60000.000"},
        {33, "25", "QRG is out of range !", "25.000"},
        {34, "60000.001", "QRG is out of range !", "60000.001"},
        {33, "", "QRG is out of range !", ".000"},
        {33, "14200", "QRG is not for this band !", "14200.000"},
        {33, "145000", "QRG is not for this band !", "145000.000"},
        {-1, "14200", "QRG is not for this band !", "14200.000"},
    };
    for (const Case& c : cases) {
        window.reset();
        window = std::make_unique<WinMain>();
        fakeUi.messages.clear();
        fakeUi.beeps = 0;
        // Selecting comes before typing, since loading the row would overwrite the frequency
        // field.
        list().setListIndex(c.row);
        qrg().setText(QString::fromLatin1(c.typed));
        window->PushUse5_Action();
        // No focus handler is called here, so "Use" itself rewrites the field, even when it then
        // refuses the value.
        EXPECT_EQ(qrg().text(), QString::fromLatin1(c.field)) << c.row << " " << c.typed;
        EXPECT_EQ(list().listIndex(), c.row);
        if (c.message) {
            EXPECT_EQ(fakeUi.messages, texts({c.message})) << c.row << " " << c.typed;
            EXPECT_EQ(fakeUi.beeps, 1);
            // A refusal must leave no trace in any row: no cell, no mark and no row counted as
            // known.
            for (int row = 0; row < 36; ++row) {
                EXPECT_EQ(cells(row), texts({"", "", "", "", "", "", "", "", ""})) << row;
                EXPECT_FALSE(list().rowKnown(row)) << row;
            }
        } else {
            EXPECT_TRUE(fakeUi.messages.isEmpty()) << c.row << " " << c.typed;
            // In CW the four tone cells are stored as "-", and Off for the duplex as an empty
            // cell. The ninth cell holds the mark.
            EXPECT_EQ(cells(c.row), QStringList({QString::fromLatin1(c.field), "CW", "1", "-", "-", "-", "-", "", "X"}));
            EXPECT_TRUE(list().rowKnown(c.row)) << "the user's values, to be written";
        }
    }
}

TEST_F(RegisterEditor, UseStoresTheToneGroupOnlyInFm)
{
    // In FM a tone group that is off is stored as "Off" and only the missing code as "-", unlike
    // the four dashes of other modes.
    load(30, texts({"145000.000", "FM", "1", "88.5", "88.5", "Off", "-", ""}));
    choose("PopDup5", "DUP+");
    choose("PopFilter5", "3");
    window->PushUse5_Action();
    EXPECT_EQ(cells(30), texts({"145000.000", "FM", "3", "88.5", "88.5", "Off", "-", "DUP+", "X"}));

    load(31, texts({"145100.000", "FM", "2", "Off", "Off", "RN", "754", ""}));
    window->PushUse5_Action();
    EXPECT_EQ(cells(31), texts({"145100.000", "FM", "2", "Off", "Off", "RN", "754", "", "X"}));

    // A row changed by a reply after it was shown: "Use" stores the editor.
    load(32, texts({"145200.000", "USB-D", "1", "-", "-", "-", "-", ""}));
    window->GetVFO(QStringLiteral("1A 01 11 03 00 00 00 46 01 05 01 00 00 00 08 85 00 08 85 00 00 23"));
    // The reply must not refresh the editor, so the field still shows what the selection loaded.
    EXPECT_EQ(qrg().text(), u"145200.000");
    choose("PopDup5", "Off");
    window->PushUse5_Action();
    EXPECT_EQ(cells(32), texts({"145200.000", "USB-D", "1", "-", "-", "-", "-", "", "X"}));
}

// Return in the open mode list picks the mode and nothing else: no "Use"
// with its band check, the frequency as it was. Closed, Return is "Use".
TEST_F(RegisterEditor, ReturnInTheOpenModeListOnlyPicksTheMode)
{
    // Real key events need the page visible in an active window, unlike the tests that call the
    // handlers directly.
    window->control<TabPanel>(u"TabMain").setValue(4);
    showActive(*window);
    // Left without decimals on purpose: "Use" would turn it into 14250.000, so unchanged text
    // shows that it did not run.
    qrg().setText(QStringLiteral("14250"));
    const int before = popup("PopMode5").listIndex();
    keysIntoOpenList(popup("PopMode5"), {Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(popup("PopMode5").listIndex(), before + 1);
    EXPECT_EQ(qrg().text(), u"14250");
    EXPECT_TRUE(fakeUi.messages.isEmpty());

    popup("PopMode5").setFocus();
    // With the list closed the same key reaches "Use", which proves that the checks above could
    // have failed.
    QTest::keyClick(&popup("PopMode5"), Qt::Key_Return);
    EXPECT_EQ(fakeUi.messages.size(), 1) << "Use without a row refuses";
    EXPECT_EQ(qrg().text(), u"14250.000");
}

TEST_F(RegisterEditor, AClickIntoTheFrequencySelectsItAll)
{
    window->control<TabPanel>(u"TabMain").setValue(4);
    showActive(*window);
    qrg().setText(QStringLiteral("14250.000"));
    // The focus starts elsewhere, so that the click really brings it into the field.
    list().setFocus();
    clickInto(qrg());
    ASSERT_TRUE(qrg().hasFocus());
    // A click normally places the cursor and drops a selection, so the selection has to outlast
    // the mouse events as well.
    EXPECT_EQ(qrg().selectedText(), u"14250.000");
}
