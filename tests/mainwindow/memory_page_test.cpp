/*
 * Covers the memory page as it is created, together with two parts its editor relies on:
 * MaskValidator, which limits what can be typed, and PopupMenu, which holds one choice from a
 * list. The page tests look controls up in a ControlHost and compare them with expected values,
 * while the validator tests and the item-splitting test need no page. Only the typing test shows
 * the content and sends keys; the popup test sets indexes from code and counts the change signals.
 */
#include "ControlHost.h"

#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/MaskValidator.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/ValueLists.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(MemoryPage, TableHeadingsWidthsAndSelection)
{
    ControlHost host;
    auto* list = host.get<ListBox>("ListMem");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->columnCount(), 20);
    QStringList headings;
    for (int c = 0; c < 20; ++c)
        headings << list->heading(c);
    EXPECT_EQ(headings.join(','), "Ch.,Name,RX QRG,Mode,Fi.,RX Sub,TX Sub,DTCS,Code,Dup,Scan,Split,"
                                  "TX QRG,Mode,Fi.,RX Sub,TX Sub,DTCS,Code,Flag");
    // Nineteen widths for twenty columns: the last one, "Flag", stretches to fill what is left, so
    // it has no fixed width to compare.
    const int widths[] = {25, 60, 60, 40, 20, 40, 40, 35, 35, 30, 30, 30, 60, 40, 20, 40, 40, 35, 35};
    for (int c = 0; c < 19; ++c)
        EXPECT_EQ(list->header()->sectionSize(c), widths[c]) << c;
    EXPECT_TRUE(list->header()->stretchLastSection());
    EXPECT_TRUE(list->multiSelect());
    EXPECT_TRUE(list->dragReorder());
    EXPECT_EQ(list->rowCount(), 0); // rows come with its Open event
    EXPECT_EQ(list->listIndex(), -1);
    EXPECT_EQ(list->font().pixelSize(), 10);
}

TEST(MemoryPage, EditorStartsAsDesigned)
{
    ControlHost host;
    struct PopupCase {
        const char* name;
        // Called to get the expected texts when a popup is compared.
        ItemList items;
        int listIndex;
        bool enabled;
    };
    // An index of -1 means that nothing is chosen, so the two code popups show empty text although
    // their lists are filled. The tone, DTCS and code popups start disabled; the others can be
    // used at once.
    const PopupCase popups[] = {
        {"PopMode1", ModeList, 0, true}, {"PopFilter1", FilterList, 0, true},
        {"PopRXSub1", ToneList, 0, false}, {"PopTXSub1", ToneList, 0, false},
        {"PopDTCS1", DTCSPolarityList, 0, false}, {"PopCode1", DTCSCodeList, -1, false},
        {"PopDup", DuplexList, 0, true},
        {"PopMode2", ModeList, 0, true}, {"PopFilter2", FilterList, 0, true},
        {"PopRXSub2", ToneList, 0, false}, {"PopTXSub2", ToneList, 0, false},
        {"PopDTCS2", DTCSPolarityList, 0, false}, {"PopCode2", DTCSCodeList, -1, false},
    };
    for (const PopupCase& p : popups) {
        auto* popup = host.get<PopupMenu>(p.name);
        ASSERT_TRUE(popup) << p.name;
        QStringList items;
        for (int i = 0; i < popup->listCount(); ++i)
            items << popup->list(i);
        EXPECT_EQ(items, p.items()) << p.name;
        EXPECT_EQ(popup->listIndex(), p.listIndex) << p.name;
        EXPECT_EQ(popup->isEnabled(), p.enabled) << p.name;
    }
    EXPECT_EQ(host.get<PopupMenu>("PopCode1")->text(), "");

    struct ButtonCase {
        const char* name;
        const char* caption;
    };
    // The space after "Blank" belongs to the caption, and the comparison is exact.
    const ButtonCase buttons[] = {
        {"PushBlank", "Blank "}, {"PushCancel", "Cancel"}, {"PushUse1", "Use"},
        {"PushRead1", "Read from TRX"}, {"PushWrite1", "Write to TRX"},
        {"PushLoad1", "Load Default"}, {"PushSave1", "Save Default"},
    };
    for (const ButtonCase& b : buttons)
        EXPECT_EQ(host.get<QPushButton>(b.name)->text(), QString::fromLatin1(b.caption)) << b.name;
    for (const char* box : {"CheckScan", "CheckSplit", "CheckWriteAll"})
        EXPECT_FALSE(host.get<QCheckBox>(box)->isChecked()) << box;
    EXPECT_EQ(host.get<QCheckBox>("CheckWriteAll")->text(), "Write All");
    EXPECT_EQ(host.get<QLabel>("StaticText16")->text(), "Split:");

    auto* channel = host.get<EditField>("EditChannel");
    EXPECT_TRUE(channel->isReadOnly());
    EXPECT_TRUE(channel->font().bold());
    // The mask removes the vertical flags, so only the horizontal part is compared.
    EXPECT_EQ(channel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(channel->palette().color(QPalette::Base), QColor(229, 228, 231));
    for (const char* edit : {"EditName", "EditQRG1", "EditQRG2"}) {
        EXPECT_EQ(host.get<EditField>(edit)->text(), "") << edit;
        EXPECT_EQ(host.get<EditField>(edit)->palette().color(QPalette::Base), QColor(190, 200, 231)) << edit;
    }
}

TEST(MemoryPage, LabelLineNamesEachEditorColumn)
{
    ControlHost host;
    const QString line = host.get<QLabel>("StaticText15")->text();
    // The runs of spaces set the words apart along the line, so length and wording are checked
    // separately: simplified() shrinks each run to one space and would hide a change in spacing.
    EXPECT_EQ(line.size(), 148);
    EXPECT_TRUE(line.startsWith(" Ch.        Name"));
    EXPECT_TRUE(line.endsWith("Dup       Scan"));
    EXPECT_EQ(line.simplified(), "Ch. Name QRG Mode Filter RX-Sub TX-Sub DTCS Code Dup Scan");
    const QString vfo = host.get<QLabel>("StaticText36")->text();
    EXPECT_EQ(vfo.size(), 103);
    EXPECT_TRUE(vfo.startsWith("QRG" + QString(18, ' ') + "Mode"));
}

TEST(MemoryPage, NameTakesNineCharactersAndFrequenciesTheMask)
{
    ControlHost host;
    // A field in a hidden window cannot hold the focus, so the content is shown before focus is
    // set and keys are sent.
    host.content.show();
    auto* name = host.get<EditField>("EditName");
    name->setFocus();
    QTest::keyClicks(name, "ABCDEFGHIJK");
    EXPECT_EQ(name->text(), "ABCDEFGHI");

    auto* qrg = host.get<EditField>("EditQRG1");
    qrg->setFocus();
    // Key by key: 123456 fills the six digits, so 7 is refused; the comma and 123 fit, and 45 is
    // refused. A refused key leaves the text as it was, and typing goes on from there.
    QTest::keyClicks(qrg, "1234567,12345");
    EXPECT_EQ(qrg->text(), "123456,123");
}

TEST(MaskValidator, FrequencyMaskTakesSixDigitsASeparatorAndThreeDecimals)
{
    MaskValidator v("999999.###");
    // Six digits, the separator and three decimals make ten.
    EXPECT_EQ(v.length(), 10);
    struct Case {
        const char* text;
        bool ok;
    };
    // The mask sets upper limits only: empty text, fewer digits, and no digits before the
    // separator are all accepted. Point and comma both serve as separator, but only once.
    const Case cases[] = {
        {"", true}, {"1", true}, {"14250", true}, {"144000", true}, {"1440000", false},
        {"14250.", true}, {"14250.000", true}, {"14250,5", true}, {".5", true}, {"14250.0001", false},
        {"14250..0", false}, {"14a", false}, {"-14250", false}, {"14250.12.", false}, {" 1", false},
    };
    for (const Case& c : cases) {
        // validate() takes text and position by reference and may change them, so it needs
        // variables of its own.
        QString text = QString::fromLatin1(c.text);
        int pos = 0;
        EXPECT_EQ(v.validate(text, pos) == QValidator::Acceptable, c.ok) << c.text;
    }
}

TEST(MaskValidator, OtherMaskForms)
{
    struct Case {
        const char* mask;
        int length;
        const char* input;
        const char* after; // nullptr: refused
    };
    // The ">" turns letters into capitals and does not count towards the length, so ">&&&&" has
    // length 4. A space does count, which makes "cq de" five characters and one too many.
    const Case cases[] = {
        {"####", 4, "1234", "1234"}, {"####", 4, "12345", nullptr}, {"####", 4, "12a", nullptr},
        {"#.###", 5, "1.234", "1.234"}, {"#.###", 5, "12.3", nullptr}, {"#.###", 5, "0,1", "0,1"},
        {">&&&&", 4, "cq de", nullptr}, {">&&&&", 4, "cq d", "CQ D"}, {">&&&&", 4, "?!/a", "?!/A"},
    };
    for (const Case& c : cases) {
        MaskValidator v(QString::fromLatin1(c.mask));
        EXPECT_EQ(v.length(), c.length) << c.mask;
        QString text = QString::fromLatin1(c.input);
        int pos = 0;
        const bool ok = v.validate(text, pos) == QValidator::Acceptable;
        EXPECT_EQ(ok, c.after != nullptr) << c.mask << " " << c.input;
        // The text is compared only after acceptance; nothing is expected of it when the input is
        // refused.
        if (c.after && ok) {
            EXPECT_EQ(text, QString::fromLatin1(c.after)) << c.mask;
        }
    }
}

TEST(PopupMenu, ValuesFromCodeOutsideTheItemsLeaveItAsItWas)
{
    ControlHost host;
    auto* popup = host.get<PopupMenu>("PopMode1");
    int changes = 0;
    QObject::connect(popup, &PopupMenu::change, [&] { ++changes; });
    popup->setListIndex(4);
    EXPECT_EQ(popup->text(), "FM");
    // A refused index keeps item 4 and raises no change, so the count stays at the one from
    // choosing "FM".
    for (int bad : {12, 99, -2, -100}) {
        popup->setListIndex(bad);
        EXPECT_EQ(popup->listIndex(), 4) << bad;
    }
    EXPECT_EQ(changes, 1);
    // Unlike the other negative numbers, -1 is a valid value: it clears the choice and counts as a
    // change.
    popup->setListIndex(-1);
    EXPECT_EQ(popup->listIndex(), -1);
    EXPECT_EQ(popup->text(), "");
    EXPECT_EQ(changes, 2);
}

TEST(PopupMenu, DesignTextItemsOnePerLine)
{
    // A carriage return separates items. One at the very end adds no empty item, but two in a row
    // give an empty item between them.
    EXPECT_EQ(popupItems("Off\rOn"), QStringList({"Off", "On"}));
    EXPECT_EQ(popupItems("50\r100\r"), QStringList({"50", "100"}));
    EXPECT_EQ(popupItems("+\r_"), QStringList({"+", "_"}));
    EXPECT_EQ(popupItems("a\r\rb"), QStringList({"a", "", "b"}));
}
