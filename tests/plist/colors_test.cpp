// Colours and window records.
#include "ControlFakes.h"
#include "TreeText.h"
#include "QtPrint.h"
#include "plist/plistDocument.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so entries and the error state of one test
// do not reach the next.
class ColorsTest : public ::testing::Test {
protected:
    plist doc;
    // Refers into doc, so it has to be declared after it: members are initialised in the order of
    // declaration.
    plistDict& root = *doc.root;

    static FakeWindow window(const QString& title, int l, int t, int w, int h)
    {
        FakeWindow win;
        win.title_ = title;
        win.left_ = l;
        win.top_ = t;
        win.width_ = w;
        win.height_ = h;
        return win;
    }
};

// Uses EXPECT rather than ASSERT, so one call reports all the fields that differ. The reported
// line is in here, not at the caller.
void expectWindow(const FakeWindow& w, const QString& title, int l, int t, int width, int h)
{
    EXPECT_EQ(w.title_, title);
    EXPECT_EQ(w.left_, l);
    EXPECT_EQ(w.top_, t);
    EXPECT_EQ(w.width_, width);
    EXPECT_EQ(w.height_, h);
}

// --- Colours ---------------------------------------------------------------

TEST_F(ColorsTest, ColourIsSixHexDigitsAndReadsBack)
{
    // The channels become 05, 0A and FF: two upper-case digits each, padded with a zero.
    root.SetColor("c", RGBColor{5, 10, 255});
    EXPECT_EQ(treeText(root), "{c=\"050AFF\"}");
    EXPECT_EQ(root.GetColor("c"), (RGBColor{5, 10, 255}));
    EXPECT_EQ(root.searched("c"), std::optional<bool>(false));
}

TEST_F(ColorsTest, MissingColourStoresTheDefault)
{
    EXPECT_EQ(root.GetColor("black"), RGBColor{});
    // A missing key gives the default back and also stores it; 128 is 80 in hex. Without a
    // default, black is used.
    EXPECT_EQ(root.GetColor("grey", RGBColor{128, 128, 128}), (RGBColor{128, 128, 128}));
    EXPECT_EQ(treeText(root), "{black=\"000000\", grey=\"808080\"}");
}

TEST_F(ColorsTest, ColourOfAnotherTypeIsBlack)
{
    root.SetInteger("c", 255);
    // The default covers missing keys only. An entry of another type gives black, and the integer
    // stays as it is.
    EXPECT_EQ(root.GetColor("c", RGBColor{1, 2, 3}), RGBColor{});
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "Type Mismatch: c is a integer");

    // The setter refuses as well, leaving the same message and the old value.
    root.SetColor("c", RGBColor{1, 2, 3});
    EXPECT_EQ(doc.errorMessage, "Type Mismatch: c is a integer");
    EXPECT_EQ(treeText(root), "{c=integer(255)}");
}

TEST_F(ColorsTest, HandEditedColourTexts)
{
    struct Case {
        const char* text;
        RGBColor color;
    };
    // The pairs are converted one by one, so a bad one does not spoil the rest. In "1G2345" the
    // pair "1G" counts as 0 as a whole, not as 1, while 23 and 45 in hex are 35 and 69. Lower-case
    // digits are accepted.
    const Case cases[] = {
        {"ff8000", {255, 128, 0}},
        {"", {0, 0, 0}},
        {"FF", {255, 0, 0}},       // missing pairs read as 0
        {"FF80", {255, 128, 0}},
        {"FF801", {255, 128, 0}},  // a pair cut short reads as 0
        {"ZZ10FF", {0, 16, 255}},  // a pair that is not hex reads as 0
        {"1G2345", {0, 35, 69}},
        {"12345678", {0x12, 0x34, 0x78}},  // longer: blue is the last pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Replaces the string of the round before, so one key serves all cases.
        root.SetString("c", c.text);
        EXPECT_EQ(root.GetColor("c"), c.color);
    }
}

TEST_F(ColorsTest, AppendColorOnlyOnArrays)
{
    // The root is a dict, so the append is refused and only sets the message.
    root.AppendColor(RGBColor{1, 2, 3});
    EXPECT_EQ(doc.errorMessage, "root is not an array");
    EXPECT_EQ(root.count(), 0);

    root.AddArray("list");
    root.child("list").AppendColor(RGBColor{1, 2, 3});
    root.child("list").AppendColor(RGBColor{0xAB, 0xCD, 0xEF});
    EXPECT_EQ(treeText(root), "{list=[\"010203\", \"ABCDEF\"]}");
}

// --- Windows ---------------------------------------------------------------

TEST_F(ColorsTest, SetWindowWritesTheRecordAndKeepsOtherEntries)
{
    root.SetWindow("Main", window("QUEndix746Pro", 10, 20, 750, 480));
    EXPECT_EQ(treeText(root), "{Main={windowName=\"QUEndix746Pro\", WindowPos={left=integer(10), "
                              "top=integer(20), width=integer(750), height=integer(480)}}}");

    // Entries that are no part of a window record, one at each level, to see whether a second
    // store leaves them.
    root.child("Main").SetString("extra", "kept");
    root.child("Main").child("WindowPos").SetInteger("z", 1);
    // The existing record is updated in place: its fields keep their order and the foreign entries
    // stay. List boxes differ here, as their whole node is replaced.
    root.SetWindow("Main", window("Other", -5, 0, 1, 2));
    EXPECT_EQ(treeText(root), "{Main={windowName=\"Other\", WindowPos={left=integer(-5), "
                              "top=integer(0), width=integer(1), height=integer(2), "
                              "z=integer(1)}, extra=\"kept\"}}");
}

TEST_F(ColorsTest, GetWindowLoadsOrStoresTheWindow)
{
    root.SetWindow("Main", window("Saved", 1, 2, 3, 4));
    // The window starts with other values than the record, so a field that was not loaded would
    // still show 9.
    FakeWindow win = window("Now", 9, 9, 9, 9);
    root.GetWindow("Main", win);
    expectWindow(win, "Saved", 1, 2, 3, 4);

    FakeWindow fresh = window("Fresh", 5, 6, 7, 8);
    // With no record under the key, the window keeps its values and they are stored as the new
    // record.
    root.GetWindow("Other", fresh);
    expectWindow(fresh, "Fresh", 5, 6, 7, 8);
    EXPECT_EQ(treeText(root.child("Other")), "{windowName=\"Fresh\", WindowPos={left=integer(5), "
                                             "top=integer(6), width=integer(7), height=integer(8)}}");
}

TEST_F(ColorsTest, IncompleteWindowRecordGivesEmptyTitleAndZeroBounds)
{
    // Only one of the four bounds exists, and there is no title.
    root.child("Main").child("WindowPos").SetInteger("left", 40);
    FakeWindow win = window("Now", 9, 9, 9, 9);
    root.GetWindow("Main", win);
    // Inside an existing record, missing fields come back as 0 or "", not as the window's own
    // values, and those defaults are stored. windowName therefore ends up behind WindowPos.
    expectWindow(win, "", 40, 0, 0, 0);
    EXPECT_EQ(treeText(root), "{Main={WindowPos={left=integer(40), top=integer(0), "
                              "width=integer(0), height=integer(0)}, windowName=\"\"}}");
}

TEST_F(ColorsTest, ValueWhereTheRecordShouldBeLeavesTheWindowAlone)
{
    root.SetString("Main", "not a record");
    // With a string under the key, neither loading nor storing does anything except set the error.
    FakeWindow win = window("Now", 9, 9, 9, 9);
    root.GetWindow("Main", win);
    expectWindow(win, "Now", 9, 9, 9, 9);
    root.SetWindow("Main", win);
    EXPECT_EQ(treeText(root), "{Main=\"not a record\"}");
    EXPECT_TRUE(doc.error);
}

TEST_F(ColorsTest, AppendWindowOnlyOnArrays)
{
    root.AppendWindow(window("A", 1, 2, 3, 4));
    EXPECT_EQ(doc.errorMessage, "root is not an array");
    EXPECT_EQ(root.count(), 0);

    root.AddArray("wins");
    plistDict& wins = root.child("wins");
    wins.AppendWindow(window("A", 1, 2, 3, 4));
    wins.AppendWindow(window("B", 5, 6, 7, 8));
    EXPECT_EQ(wins.keyAt(0), "0");
    EXPECT_EQ(wins.keyAt(1), "1");
    FakeWindow b;
    // Elements of an array are addressed by position as text, so "1" is the second window.
    wins.GetWindow("1", b);
    expectWindow(b, "B", 5, 6, 7, 8);
}

}  // namespace
