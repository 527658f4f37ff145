// Storing controls in a node and loading them back.
#include "ControlFakes.h"
#include "TreeText.h"
#include "QtPrint.h"
#include "plist/plistDocument.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new document without a file; the shown tests look at the tree and the error
// state only.
class ControlsTest : public ::testing::Test {
protected:
    plist doc;
    // Has to follow doc, which owns the node it refers to.
    plistDict& root = *doc.root;

    // An array entry "list" in the root, for the appends.
    plistDict& array()
    {
        // Called on the root dict once per test; the reference returned is to the array inside
        // doc.
        root.AddArray("list");
        return root.child("list");
    }
};

// --- Control keys ----------------------------------------------------------

TEST_F(ControlsTest, ListControlsAreKeyedByNameDotIndex)
{
    // Files written by earlier runs are found under these keys.
    struct Case {
        const char* name;
        int index;
        // The expected key: the name, a dot and the index in decimal.
        const char* key;
    };
    // NoControlIndex is not left out of the key. It is printed like other indexes, as the smallest
    // 32-bit integer, and negative indexes keep their sign.
    const Case cases[] = {
        {"ListMem", NoControlIndex, "ListMem.-2147483648"},
        {"ListVFO", NoControlIndex, "ListVFO.-2147483648"},
        {"PopWidth", 12, "PopWidth.12"},
        {"PopMenu", 0, "PopMenu.0"},
        {"PopOdd", -1, "PopOdd.-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new document per case, so that the count below speaks for this key alone.
        plist d;
        FakeListbox box(c.name, c.index, 2);
        d.root->SetListbox(box);
        FakePopup popup(c.name, c.index, {"x"});
        d.root->SetPopup(popup);  // same key: replaces the box's node
        EXPECT_EQ(d.root->count(), 1);
        EXPECT_EQ(d.root->keyAt(0), QString(c.key));
        EXPECT_EQ(d.root->GetType(c.key), "dict");
    }
}

// --- List boxes ------------------------------------------------------------

TEST_F(ControlsTest, ListboxNodeHoldsDefaultAndOneElementPerRow)
{
    FakeListbox one("ListOne", NoControlIndex, 1);
    // With one column the elements are plain strings; with two or more each row is an array of
    // cells.
    one.setRows({{"a"}, {""}, {"c"}});
    one.setListIndex(2);
    root.SetListbox(one);

    FakeListbox two("ListTwo", 3, 2);
    two.setRows({{"a", ""}, {"", "y"}});
    // A box without a selection stores "" as its default.
    root.SetListbox(two);  // nothing selected

    EXPECT_EQ(treeText(root),
              "{ListOne.-2147483648={default=\"c\", elements=[\"a\", \"\", \"c\"]}, "
              "ListTwo.3={default=\"\", elements=[[\"a\", \"\"], [\"\", \"y\"]]}}");
}

TEST_F(ControlsTest, StoringAgainReplacesTheNodeAndPutsItLast)
{
    FakeListbox box("ListMem", NoControlIndex, 2);
    box.setRows({{"1", "a"}});
    // Unlike the setters for single values, storing a control replaces an entry of another type
    // instead of refusing.
    root.SetString("ListMem.-2147483648", "in the way");  // any type is replaced
    root.SetString("before", "x");
    root.SetListbox(box);
    root.SetString("after", "y");
    box.setRows({{"2", "b"}});
    // The old node is removed and a new one added at the end, which is why the box ends up behind
    // "after".
    root.SetListbox(box);

    EXPECT_EQ(treeText(root), "{before=\"x\", after=\"y\", "
                              "ListMem.-2147483648={default=\"\", elements=[[\"2\", \"b\"]]}}");
}

TEST_F(ControlsTest, ListboxRoundTripKeepsRowsAndEmptyCells)
{
    FakeListbox saved("ListVFO", NoControlIndex, 3);
    // Empty cells at the end of a row and a row of nothing but empty cells must come back too, not
    // be cut off.
    saved.setRows({{"160m/1", "", "X"}, {"", "", ""}, {"Gene/3", "7.000", ""}});
    root.SetListbox(saved);

    FakeListbox loaded("ListVFO", NoControlIndex, 3);
    root.GetListbox(loaded, false);
    EXPECT_EQ(loaded.rows(), saved.rows());
}

TEST_F(ControlsTest, MissingNodeStoresTheBoxAsItIs)
{
    FakeListbox box("ListMem", NoControlIndex, 20);
    // A get on a missing key stores the control first. With no rows the node still has both
    // entries, default and elements.
    root.GetListbox(box, false);
    EXPECT_EQ(box.rowCount(), 0);
    EXPECT_EQ(treeText(root), "{ListMem.-2147483648={default=\"\", elements=[]}}");

    // A box with rows is stored, and its rows come back appended once more.
    plist other;
    FakeListbox full("ListOne", 1, 1);
    full.setRows({{"a"}, {"b"}});
    // After storing the two rows, the call goes on to load the node it just made. Loading appends
    // and does not clear the box, so the rows double to four.
    other.root->GetListbox(full, false);
    EXPECT_EQ(treeText(*other.root), "{ListOne.1={default=\"\", elements=[\"a\", \"b\"]}}");
    EXPECT_EQ(full.rows(), (QList<QStringList>{{"a"}, {"b"}, {"a"}, {"b"}}));
}

TEST_F(ControlsTest, StoredCellsAreFittedToTheBoxColumns)
{
    FakeListbox wide("ListMem", NoControlIndex, 4);
    wide.setRows({{"a", "b", "c", "d"}});
    root.SetListbox(wide);

    // The stored row has four cells and the box three columns, so the fourth cell is dropped.
    FakeListbox narrow("ListMem", NoControlIndex, 3);
    root.GetListbox(narrow, false);
    EXPECT_EQ(narrow.rows(), (QList<QStringList>{{"a", "b", "c"}}));

    FakeListbox narrower("ListMem", NoControlIndex, 2);
    narrower.setRows({{"x", "y"}});
    root.SetListbox(narrower);
    // The other way round: two stored cells in a box of five columns, where the missing three
    // become "".
    FakeListbox wider("ListMem", NoControlIndex, 5);
    root.GetListbox(wider, false);
    EXPECT_EQ(wider.rows(), (QList<QStringList>{{"x", "y", "", "", ""}}));
}

TEST_F(ControlsTest, LoadingIntoABoxWithRowsFillsTheAppendedRows)
{
    FakeListbox saved("ListMem", NoControlIndex, 2);
    saved.setRows({{"1", "a"}, {"2", "b"}});
    root.SetListbox(saved);

    FakeListbox box("ListMem", NoControlIndex, 2);
    // This row shifts the loaded ones down. Their cells must go to the rows just appended, not to
    // rows counted from 0.
    box.setRows({{"old", "row"}});
    root.GetListbox(box, false);
    EXPECT_EQ(box.rows(), (QList<QStringList>{{"old", "row"}, {"1", "a"}, {"2", "b"}}));
}

TEST_F(ControlsTest, PlainTextElementBecomesTheFirstCellOfItsRow)
{
    // A hand-edited file: the second row is a string instead of cells.
    root.AddChild("ListMem.-2147483648");
    plistDict& node = root.child("ListMem.-2147483648");
    node.SetString("default", "");
    node.AddArray("elements");
    plistDict& elements = node.child("elements");
    elements.AppendArray();
    elements.index(0).AppendString("1");
    elements.index(0).AppendString("a");
    // Stands directly in elements, where a box of two columns expects an array of cells.
    elements.AppendString("lonely");

    FakeListbox box("ListMem", NoControlIndex, 2);
    root.GetListbox(box, false);
    EXPECT_EQ(box.rows(), (QList<QStringList>{{"1", "a"}, {"lonely", ""}}));
}

TEST_F(ControlsTest, OneColumnBoxGetsEmptyRowsForStoredCellRows)
{
    FakeListbox two("ListMem", NoControlIndex, 2);
    two.setRows({{"1", "a"}, {"2", "b"}});
    root.SetListbox(two);

    FakeListbox one("ListMem", NoControlIndex, 1);
    // The elements are arrays, not strings, so there is no text to take. One empty row per element
    // is added all the same, and the error stays set on the document.
    root.GetListbox(one, false);
    EXPECT_EQ(one.rows(), (QList<QStringList>{{""}, {""}}));
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "Key 1 does not exist");
}

TEST_F(ControlsTest, SelectDefaultSelectsTheLastMatchingLoadedRow)
{
    FakeListbox saved("ListOne", 0, 1);
    saved.setRows({{"Alpha"}, {"beta"}, {"ALPHA"}, {"gamma"}});
    saved.setListIndex(0);
    root.SetListbox(saved);

    FakeListbox box("ListOne", 0, 1);
    // The row "pre" is at 0, so the four loaded rows are at 1 to 4.
    box.setRows({{"pre"}});
    root.GetListbox(box, true);
    // The default "Alpha" matches "Alpha" at 1 and "ALPHA" at 3, as letter case does not count.
    // Each match is selected in turn, so there are two selections and the last one stays.
    EXPECT_EQ(box.listIndex(), 3);  // "ALPHA", behind the row that was there
    EXPECT_EQ(box.selections, 2);

    FakeListbox untouched("ListOne", 0, 1);
    untouched.setRows({{"pre"}});
    untouched.setListIndex(0);
    // Cleared after the setup, so that only selections made by the load are counted.
    untouched.selections = 0;
    root.GetListbox(untouched, false);
    EXPECT_EQ(untouched.listIndex(), 0);
    EXPECT_EQ(untouched.selections, 0);
}

TEST_F(ControlsTest, SelectDefaultOfAWideBoxComparesTheFirstCell)
{
    FakeListbox saved("ListMem", NoControlIndex, 2);
    saved.setRows({{"1", "x"}, {"2", "y"}});
    // Selects the second row, whose first cell "2" is stored as the default.
    saved.setListIndex(1);
    root.SetListbox(saved);

    FakeListbox box("ListMem", NoControlIndex, 2);
    root.GetListbox(box, true);
    EXPECT_EQ(box.listIndex(), 1);
}

TEST_F(ControlsTest, LoadsTouchOnlyRowsTheControlTook)
{
    FakeListbox saved("ListOne", 0, 1);
    saved.setRows({{"a"}, {"b"}});
    // Makes "b" the default, the very row that the box below refuses.
    saved.setListIndex(1);
    root.SetListbox(saved);
    FakePopup savedPopup("PopMode", 1, {"a", "b"});
    savedPopup.selected = 1;
    root.SetPopup(savedPopup);

    FakeListbox box("ListOne", 0, 1);
    box.setRows({{"x"}});
    box.setListIndex(0);
    box.selections = 0;
    box.capacity = 2;  // takes "a", refuses "b"
    // "a" fills the second place and "b" is turned away. As "b" has no row, the default has
    // nothing to select, and the old selection on "x" must stay.
    root.GetListbox(box, true);
    EXPECT_EQ(box.listIndex(), 0);
    EXPECT_EQ(box.selections, 0);

    FakeListbox saved2("ListMem", NoControlIndex, 2);
    saved2.setRows({{"1", "a"}});
    root.SetListbox(saved2);
    FakeListbox full("ListMem", NoControlIndex, 2);
    full.setRows({{"old", "row"}});
    // The box is full before the load starts, so no row is added. The stored cells must not be
    // written over the row that is there.
    full.capacity = 1;
    root.GetListbox(full, true);
    EXPECT_EQ(full.rows(), (QList<QStringList>{{"old", "row"}}));

    FakePopup popup("PopMode", 1, {"x"});
    popup.selected = 0;
    // The same for a popup: room for "a" only, while the default is "b".
    popup.capacity = 2;
    root.GetPopup(popup, true);
    EXPECT_EQ(popup.selected, 0);
    EXPECT_EQ(popup.selections, 0);
}

// --- Popup menus -----------------------------------------------------------

TEST_F(ControlsTest, PopupRoundTripAndSelection)
{
    FakePopup saved("PopMode", 2, {"LSB", "USB", "AM", "usb"});
    // The item at index 1 is stored as text, not as an index, so loading has to search for it.
    saved.selected = 1;
    root.SetPopup(saved);
    EXPECT_EQ(treeText(root), "{PopMode.2={default=\"USB\", "
                              "elements=[\"LSB\", \"USB\", \"AM\", \"usb\"]}}");

    FakePopup loaded("PopMode", 2);
    root.GetPopup(loaded, true);
    EXPECT_EQ(loaded.items, saved.items);
    EXPECT_EQ(loaded.selected, 3);  // the last match, letter case ignored

    FakePopup keeps("PopMode", 2, {"FM"});
    keeps.selected = 0;
    // Without selecting the default, the items are appended behind "FM" and the selection does not
    // move.
    root.GetPopup(keeps, false);
    EXPECT_EQ(keeps.items, (QStringList{"FM", "LSB", "USB", "AM", "usb"}));
    EXPECT_EQ(keeps.selected, 0);
    EXPECT_EQ(keeps.selections, 0);
}

TEST_F(ControlsTest, MissingPopupNodeStoresThePopup)
{
    FakePopup popup("PopFilter", 1, {"1", "2", "3"});
    popup.selected = 2;
    // The third item is selected, so its text "3" becomes the default in the new node.
    root.GetPopup(popup, false);
    EXPECT_EQ(treeText(root), "{PopFilter.1={default=\"3\", elements=[\"1\", \"2\", \"3\"]}}");
}

// --- Appends ---------------------------------------------------------------

TEST_F(ControlsTest, AppendListboxAndPopupOnlyOnArrays)
{
    FakeListbox box("ListMem", NoControlIndex, 2);
    box.setRows({{"1", ""}});
    FakePopup popup("PopMode", 1, {"AM"});
    popup.selected = 0;

    // Refused on a dict. Neither append leaves an entry behind, as the count below shows.
    root.AppendListbox(box);
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "root is not an array");
    root.AppendPopup(popup);
    EXPECT_EQ(doc.errorMessage, "root is not an array");
    EXPECT_EQ(root.count(), 0);

    plistDict& list = array();
    // In an array the position is the key, so the name and index of the control are not stored.
    list.AppendListbox(box);
    list.AppendPopup(popup);
    EXPECT_EQ(treeText(list), "[{default=\"\", elements=[[\"1\", \"\"]]}, "
                              "{default=\"AM\", elements=[\"AM\"]}]");
}

// --- String lists ----------------------------------------------------------

TEST_F(ControlsTest, SetListCutsItsBounds)
{
    const QStringList abc{"a", "b", "c"};
    struct Case {
        QStringList strings;
        qint32 first, last;
        const char* stored;
    };
    // Each bound is corrected by itself, and first falls back to 0, not to the end. For 7 to 9
    // that gives 0 to 2, the whole list. Bounds that are in range but crossed, such as 2 to 1, are
    // left as they are and give an empty array.
    const Case cases[] = {
        {abc, 0, 2, "[\"a\", \"b\", \"c\"]"},
        {abc, 1, 1, "[\"b\"]"},
        {abc, 5, 1, "[\"a\", \"b\"]"},       // first beyond the end starts at 0
        {abc, 1, 9, "[\"b\", \"c\"]"},       // last beyond the end stops there
        {abc, 7, 9, "[\"a\", \"b\", \"c\"]"},
        {abc, 2, 1, "[]"},
        {abc, -4, 1, "[\"a\", \"b\"]"},      // a negative first starts at 0
        {{}, 0, 0, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1..%2").arg(c.first).arg(c.last).toStdString());
        plist d;
        d.root->SetList("L", c.strings, c.first, c.last);
        EXPECT_EQ(treeText(d.root->child("L")), QString(c.stored));
    }
}

TEST_F(ControlsTest, SetListReplacesAnEntryButNotADigitKeyOfADict)
{
    root.SetInteger("L", 5);
    // An entry of another type gives way to the new array.
    root.SetList("L", {"x"}, 0, 0);
    EXPECT_EQ(treeText(root), "{L=[\"x\"]}");

    root.SetString("7", "kept");
    // A key made of digits is the exception: in a dict the entry there is kept, and the call
    // reports an error.
    root.SetList("7", {"x"}, 0, 0);
    EXPECT_EQ(root.GetType("7"), "string");
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "Array exists: 7 already exists");
}

TEST_F(ControlsTest, GetListReplacesTheCallersArray)
{
    root.SetList("L", {"a", "b"}, 0, 1);
    QStringList strings{"old"};
    root.GetList("L", strings, 0);
    EXPECT_EQ(strings, (QStringList{"a", "b"}));
    // The last argument is the position of the first loaded string. With 1, place 0 is filled with
    // an empty string, and the earlier content is gone either way.
    root.GetList("L", strings, 1);
    EXPECT_EQ(strings, (QStringList{"", "a", "b"}));

    // The caller's list is emptied even though nothing was found, and reading creates the key, as
    // a dict rather than an array.
    root.GetList("missing", strings, 0);
    EXPECT_TRUE(strings.isEmpty());
    EXPECT_EQ(root.GetType("missing"), "dict");
}

TEST_F(ControlsTest, AppendListAddsOneArrayElement)
{
    root.AppendList({"a"}, 0, 0);
    EXPECT_EQ(doc.errorMessage, "root is not an array");
    EXPECT_EQ(root.count(), 0);

    plistDict& list = array();
    // The bounds are cut as in SetList, so 1 to 9 gives "b" and "c". They go in as one nested
    // array, not as two elements.
    list.AppendList({"a", "b", "c"}, 1, 9);
    list.AppendList({"d"}, 0, 0);
    EXPECT_EQ(treeText(list), "[[\"b\", \"c\"], [\"d\"]]");
}

// --- One-value controls ----------------------------------------------------

TEST_F(ControlsTest, CheckboxIsKeyedByItsNameAlone)
{
    FakeBoolean one("CheckSharp", 1, true);
    // The same name with another index. One-value controls leave the index out of the key, so this
    // control shares the entry of the first.
    FakeBoolean two("CheckSharp", 2, false);
    root.SetCheckbox(one);
    root.SetCheckbox(two);
    EXPECT_EQ(treeText(root), "{CheckSharp=boolean(false)}");

    // Reads what the second control stored, so it changes from true to false.
    root.GetCheckbox(one);
    EXPECT_FALSE(one.on);
}

TEST_F(ControlsTest, GettersOfMissingKeysKeepAndStoreTheControlsValue)
{
    FakeBoolean check("CheckXON", NoControlIndex, true);
    FakeBoolean radio("RadioA", 4, false);
    FakeText edit("EditQSO", NoControlIndex, "599");
    FakeText caption("StaticStatus", NoControlIndex, "COM Port open");
    root.GetCheckbox(check);
    root.GetRadio(radio);
    root.GetEditField(edit);
    root.GetStaticText(caption);

    EXPECT_TRUE(check.on);
    EXPECT_FALSE(radio.on);
    EXPECT_EQ(edit.value, "599");
    EXPECT_EQ(caption.value, "COM Port open");
    // The controls are written even when the value does not change, once for each get.
    EXPECT_EQ(check.writes + radio.writes + edit.writes + caption.writes, 4);  // always written
    EXPECT_EQ(treeText(root), "{CheckXON=boolean(true), RadioA=boolean(false), "
                              "EditQSO=\"599\", StaticStatus=\"COM Port open\"}");
}

TEST_F(ControlsTest, OneValueControlsRoundTripAndSurviveWrongTypes)
{
    FakeBoolean check("CheckXON", NoControlIndex, true);
    FakeBoolean radio("RadioA", 4, true);
    FakeText edit("EditQSO", NoControlIndex, "1");
    FakeText caption("StaticBar", NoControlIndex, "Saving");
    root.SetCheckbox(check);
    root.SetRadio(radio);
    root.SetEditField(edit);
    root.SetStaticText(caption);
    // The controls are changed after storing, so the values checked below can only come from the
    // entries.
    check.on = radio.on = false;
    edit.value = caption.value = "changed";
    root.GetCheckbox(check);
    root.GetRadio(radio);
    root.GetEditField(edit);
    root.GetStaticText(caption);
    EXPECT_TRUE(check.on);
    EXPECT_TRUE(radio.on);
    EXPECT_EQ(edit.value, "1");
    EXPECT_EQ(caption.value, "Saving");

    // Keys of the serial settings may differ in letter case from the names.
    FakeBoolean xon("CheckXon", NoControlIndex, false);
    // Finds the entry "CheckXON" stored above, so the control changes from false to true.
    root.GetCheckbox(xon);
    EXPECT_TRUE(xon.on);

    // Other types: the setters refuse, the getters give false or "".
    root.SetString("CheckCTS", "true");
    // Puts a dict where the edit field expects a string.
    root.AddChild("EditCW");
    FakeBoolean cts("CheckCTS", NoControlIndex, true);
    FakeText cw("EditCW", 1, "CQ");
    // Refused, because the entry is a string; it is not converted, although its text is "true".
    root.SetCheckbox(cts);
    EXPECT_EQ(doc.errorMessage, "Type Mismatch: CheckCTS is a string");
    // The control was on and the text says "true", yet the wrong type gives false. Only a missing
    // key keeps the control's own value.
    root.GetCheckbox(cts);
    root.GetEditField(cw);
    EXPECT_FALSE(cts.on);
    EXPECT_EQ(cw.value, "");
    EXPECT_EQ(root.GetType("CheckCTS"), "string");
}

}  // namespace
