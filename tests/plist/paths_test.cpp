// Paths of nodes, and copying, moving and renaming entries.
#include "TreeText.h"
#include "QtPrint.h"
#include "plist/plistDocument.h"

#include <gtest/gtest.h>

namespace {

// Most checks compare treeText output, which writes entries in stored order with their types, so
// one string covers place, type and value at once. As doc initialises root, it has to be declared
// first.
class PathsTest : public ::testing::Test {
protected:
    plist doc;
    plistDict& root = *doc.root;

    // Unlike a plain child() call, which would make a dict, this adds an array below any given
    // node. The key must not exist there yet.
    plistDict& strings(plistDict& node, const QString& key, const QStringList& items)
    {
        node.AddArray(key);
        plistDict& a = node.child(key);
        for (const QString& s : items)
            a.AppendString(s);
        return a;
    }
};

// --- Paths -----------------------------------------------------------------

TEST_F(PathsTest, AbsolutePathNamesEveryNodeFromTheRoot)
{
    plistDict& b = root.child("a").child("b");
    EXPECT_EQ(b.AbsolutePath(), ":root:a:b");
    // AbsolutePath also stores its result in the node's path field.
    EXPECT_EQ(b.path, ":root:a:b");

    // child("a") finds the dict made above, so both paths share one parent.
    plistDict& list = strings(root.child("a"), "list", {});
    list.AppendDict();
    EXPECT_EQ(list.index(0).AbsolutePath(), ":root:a:list:0");

    // A dict named like the root ends the walk.
    plistDict& below = root.child("x").child("ROOT").child("c");
    // The walk climbs from "c" and compares names ignoring case, so it ends at "ROOT" and never
    // reaches "x". The path is written with ":root" whatever the spelling was.
    EXPECT_EQ(below.AbsolutePath(), ":root:c");
}

TEST_F(PathsTest, PathWalkStopsAtTheTopOfItsTree)
{
    EXPECT_EQ(root.AbsolutePath(), ":root");

    plistDict top;  // a tree outside any document, its top not named root
    top.name = "top";
    plistDict& inner = top.child("a");
    // No ancestor is called root, so the walk ends at the node without a parent and the path
    // starts with that node's own name.
    EXPECT_EQ(inner.AbsolutePath(), ":top:a");
}

// --- Copy and Move ---------------------------------------------------------

TEST_F(PathsTest, CopyKeepsAndMoveRemovesTheSource)
{
    plistDict& dest = root.child("dest");
    root.SetString("s", "text");
    root.Copy("s", &dest);
    EXPECT_EQ(treeText(root), "{dest={s=\"text\"}, s=\"text\"}");

    root.SetString("s", "new");
    // The destination already has an "s" of the same type, so its value is overwritten in place,
    // and only then does the source entry go.
    root.Move("s", &dest);
    EXPECT_EQ(treeText(root), "{dest={s=\"new\"}}");
    EXPECT_FALSE(doc.error);
}

TEST_F(PathsTest, EveryValueTypeKeepsItsTypeAndValue)
{
    root.SetString("s", "a<b");
    root.SetBoolean("b", false);
    root.SetDouble("r", 0.25);
    root.SetInteger("i", -7);
    root.SetData("d", "AAEC");
    root.SetDate("t", QDateTime(QDate(2007, 3, 5), QTime(7, 5, 9), Qt::UTC));
    // Taken before the containers are added, so it holds just the six values.
    const QString before = treeText(root);

    plistDict& dict = root.child("dict");
    plistDict& array = strings(root, "array", {});
    for (const char* key : {"s", "b", "r", "i", "d", "t"}) {
        root.Copy(key, &dict);
        root.Copy(key, &array);
    }
    // Cuts off the outer braces, leaving the bare entry list. The dict must show it unchanged,
    // keys included, while the array shows the values alone.
    const QString values = before.mid(1, before.size() - 2);
    EXPECT_EQ(treeText(dict), "{" + values + "}");
    EXPECT_EQ(treeText(array),
              "[\"a<b\", boolean(false), real(0.25), integer(-7), data(AAEC), "
              "date(2007-03-05T07:05:09Z)]");
}

TEST_F(PathsTest, MoveIntoAnArrayAppendsWhateverTheNewName)
{
    plistDict& list = strings(root, "list", {"a"});
    root.SetString("s", "b");
    // Elements are named by their position, so the requested name has no effect and "b" becomes
    // element 1.
    root.Move("s", &list, true, "ignored");
    EXPECT_EQ(treeText(root), "{list=[\"a\", \"b\"]}");
}

TEST_F(PathsTest, MoveOfADictMergesIntoAnExistingDict)
{
    plistDict& src = root.child("src");
    src.SetString("same", "new");
    src.SetString("other", "text");
    src.SetInteger("only", 1);
    plistDict& dest = root.child("dest");
    dest.child("src").SetString("same", "old");
    dest.child("src").SetInteger("other", 5);
    dest.child("src").SetString("kept", "k");

    root.Copy("src", &dest);
    // Entries are merged one by one. "same" is overwritten at its place, "other" stays 5 because a
    // string may not replace an integer, "kept" is untouched and "only" is added at the end.
    EXPECT_EQ(treeText(dest),
              "{src={same=\"new\", other=integer(5), kept=\"k\", only=integer(1)}}");
}

TEST_F(PathsTest, MoveOfAnArrayKeepsItsOrder)
{
    strings(root, "list", {"a", "b", "c"});
    plistDict& dest = root.child("dest");
    plistDict& into = strings(root, "into", {"x"});
    root.Copy("list", &dest);
    // An array moved into an array becomes one nested element; its items are not spliced in after
    // "x".
    root.Move("list", &into);
    EXPECT_EQ(treeText(root), "{dest={list=[\"a\", \"b\", \"c\"]}, "
                              "into=[\"x\", [\"a\", \"b\", \"c\"]]}");
}

TEST_F(PathsTest, MoveOutOfAnArrayClosesTheGap)
{
    plistDict& list = strings(root, "list", {"a", "b", "c"});
    // The source key "1" is the element's position. Once "b" has left, "c" takes over the key "1".
    list.Move("1", &root, true, "moved");
    EXPECT_EQ(treeText(root), "{list=[\"a\", \"c\"], moved=\"b\"}");
}

TEST_F(PathsTest, DigitKeyOfADictIsCopiedButNotRemoved)
{
    root.SetString("7", "x");
    plistDict& dest = root.child("dest");
    // The copy succeeds, but the removal takes the digit text for a position and is refused on a
    // dict. The entry is then in both places and the error is set, so callers must check the
    // record after such a move.
    root.Move("7", &dest);
    EXPECT_EQ(treeText(root), "{7=\"x\", dest={7=\"x\"}}");
    EXPECT_EQ(doc.errorMessage, "root is not an array");
}

TEST_F(PathsTest, MoveIntoTheSameNodeUnderANewName)
{
    root.SetString("a", "x");
    // With false as the third argument the source stays, so this adds a second entry. The same
    // node is allowed as destination because the new name differs.
    root.Move("a", &root, false, "b");
    EXPECT_EQ(treeText(root), "{a=\"x\", b=\"x\"}");
}

TEST_F(PathsTest, RenamePutsTheEntryLastAndRefusesExistingKeys)
{
    root.SetString("a", "x");
    root.child("d").SetInteger("n", 1);
    root.SetString("z", "y");
    // The entry is written again under the new key at the end of the node and the old one is
    // removed. The subtree survives, but the entry's place does not: "d" stood second and "e" is
    // last.
    root.Rename("d", "e");
    EXPECT_EQ(treeText(root), "{a=\"x\", z=\"y\", e={n=integer(1)}}");

    // As keys ignore case, a rename that changes only the letter case counts as a clash with the
    // entry itself. The message quotes the requested spelling.
    for (const char* to : {"z", "A"}) {  // "A" is "a" itself
        root.Rename("a", to);
        EXPECT_TRUE(doc.error);
        EXPECT_EQ(doc.errorMessage, QString("Key %1 already exists.").arg(to));
    }
    EXPECT_EQ(treeText(root), "{a=\"x\", z=\"y\", e={n=integer(1)}}");
}

TEST_F(PathsTest, FailuresLeaveBothNodesUnchanged)
{
    root.SetString("a", "x");
    plistDict& dest = root.child("dest");
    const QString before = treeText(root);

    // The source exists here, so it is the null destination that is refused, before anything is
    // read or removed.
    root.Move("a", nullptr);
    EXPECT_EQ(doc.errorMessage, "Destination is nil");
    root.Move("missing", &dest);
    EXPECT_EQ(doc.errorMessage, "Source does not exist.");
    root.Rename("missing", "b");
    EXPECT_EQ(doc.errorMessage, "Source does not exist.");
    EXPECT_EQ(treeText(root), before);
}

// --- Moves that would lose or loop -----------------------------------------

TEST_F(PathsTest, MoveOntoItselfDoesNothing)
{
    root.SetString("a", "x");
    root.child("d").SetString("b", "y");
    const QString before = treeText(root);
    // One leaf and one dict, since both kinds must be stopped by the same check.
    for (const char* key : {"a", "d"}) {
        SCOPED_TRACE(key);
        root.Move(key, &root);          // would copy onto itself and then delete it
        EXPECT_TRUE(doc.error);
        EXPECT_EQ(doc.errorMessage, "Source and destination are the same.");
        // The upper-case name still means the same entry, so the comparison of source and
        // destination must ignore case too.
        root.Move(key, &root, true, QString(key).toUpper());
        EXPECT_EQ(doc.errorMessage, "Source and destination are the same.");
    }
    EXPECT_EQ(treeText(root), before);
}

TEST_F(PathsTest, ContainerIntoItselfOrBelowIsRefused)
{
    plistDict& d = root.child("d");
    d.SetString("s", "x");
    plistDict& inner = d.child("inner");
    plistDict& list = strings(root, "list", {"a"});
    const QString before = treeText(root);

    root.Move("d", &d);
    EXPECT_EQ(doc.errorMessage, "Cannot move d into itself.");
    // Copy is refused as well, although it deletes nothing: it would write into the subtree it is
    // reading. It shares the wording of Move.
    root.Copy("d", &inner);
    EXPECT_EQ(doc.errorMessage, "Cannot move d into itself.");
    root.Move("list", &list);
    EXPECT_EQ(doc.errorMessage, "Cannot move list into itself.");
    EXPECT_EQ(treeText(root), before);

    // Into the node that holds it, under another name, is a plain copy.
    root.Move("d", &root, false, "copy");
    EXPECT_FALSE(doc.error);
    EXPECT_EQ(treeText(root.child("copy")), treeText(d));
}

TEST_F(PathsTest, SourceStaysWhenTheCopyFailed)
{
    plistDict& dest = root.child("dest");
    // Three clashes are prepared: a string against an integer, a dict against a string, and a dict
    // in which just one of two entries clashes.
    dest.SetInteger("a", 5);
    dest.SetString("d", "a value where the dict should go");
    root.SetString("a", "x");
    root.child("d").SetString("s", "y");
    root.AddChild("n");
    root.child("n").SetString("a", "clash");
    root.child("n").SetString("ok", "1");
    dest.child("n").SetInteger("a", 1);

    root.Move("a", &dest);
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "Type Mismatch: a is a integer");
    root.Move("d", &dest);
    EXPECT_TRUE(doc.error);
    root.Move("n", &dest);  // one entry of the subtree is refused
    EXPECT_TRUE(doc.error);
    // Within "n", "a" is refused first and "ok" then succeeds, and a successful write clears the
    // record. The failure therefore has to be remembered apart from the record and reported for
    // the whole container at the end.
    EXPECT_EQ(doc.errorMessage, "Could not copy n.");

    EXPECT_TRUE(root.Exists("a"));
    EXPECT_TRUE(root.Exists("d"));
    EXPECT_TRUE(root.Exists("n"));
    EXPECT_EQ(treeText(root.child("d")), "{s=\"y\"}");
    // A failed move is not rolled back: "ok" has already arrived in the destination. Nothing is
    // lost, because the source is removed only after a complete copy.
    EXPECT_EQ(treeText(dest), "{a=integer(5), d=\"a value where the dict should go\", "
                              "n={a=integer(1), ok=\"1\"}}");
}

TEST_F(PathsTest, UnreadableDateIsNotMovedAway)
{
    // An invalid QDateTime still makes an entry of type date, but with an empty text, which is why
    // the message below ends in empty brackets.
    root.SetDate("t", QDateTime());  // a date entry without a date text
    plistDict& dest = root.child("dest");
    // The text is turned into a date before anything is written, so the failure leaves no entry in
    // dest and the source in place.
    root.Move("t", &dest);
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "Could not create date object from t()");
    EXPECT_EQ(root.GetType("t"), "date");
    EXPECT_FALSE(dest.Exists("t"));
}

}  // namespace
