// The node tree: entries, child nodes, removal, the cursor, the error record.
#include "FakeUi.h"
#include "QtPrint.h"
#include "plist/plistDocument.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Keys come back in stored order, not sorted, so one comparison in a test checks names, order and
// count together.
QStringList keysOf(const plistDict& node)
{
    QStringList keys;
    for (qint32 i = 0; i < node.count(); ++i)
        keys << node.keyAt(i);
    return keys;
}

// Gives the stored text only, without the type: the integer 2 and the string "2" look alike here,
// and a dict or array entry gives an empty text.
QStringList valuesOf(const plistDict& node)
{
    QStringList values;
    for (qint32 i = 0; i < node.count(); ++i)
        values << node.valueAt(i);
    return values;
}

// Googletest builds a new fixture for each test, so each one starts with an empty document.
// Members are initialised in declaration order, so doc must stay above root, which is bound to the
// node that doc holds.
class NodeTest : public ::testing::Test {
protected:
    plist doc;
    plistDict& root = *doc.root;

    // AddArray has to run before child(), because child() on a missing key would make a dict.
    // After it, child() finds the array and returns that same node. The key must be new, since
    // AddArray refuses an existing one. The reference points into the tree, so it is of no use
    // once the entry is removed.
    plistDict& stringArray(const QString& key, const QStringList& items)
    {
        root.AddArray(key);
        plistDict& a = root.child(key);
        for (const QString& s : items)
            a.AppendString(s);
        return a;
    }
};

TEST_F(NodeTest, NewNodeIsAnEmptyDictOutsideAnyDocument)
{
    plistDict node;
    EXPECT_EQ(node.count(), 0);
    // indexOf follows the last element: -1 while there is none, and 2 once an array holds three.
    EXPECT_EQ(node.indexOf, -1);
    EXPECT_FALSE(node.isArray);
    EXPECT_TRUE(node.name.isEmpty());
    EXPECT_FALSE(node.eof);
    EXPECT_EQ(node.currentIndex, 0);
    EXPECT_EQ(node.parent, nullptr);
    EXPECT_EQ(node.rootClass, nullptr);
    EXPECT_EQ(node.GetType("any"), QString());
    EXPECT_FALSE(node.Exists("any"));
}

// child() finds or creates. The first call makes the entry, and a later call in another letter
// case returns the very same node, so the count stays 1 and the name keeps its first spelling.
TEST_F(NodeTest, ChildMakesOneDictEntryFoundIgnoringCase)
{
    plistDict& a = root.child("a");
    EXPECT_EQ(root.count(), 1);
    EXPECT_EQ(root.GetType("a"), "dict");
    // A container entry carries no text of its own; its content is in the child node.
    EXPECT_EQ(root.valueAt(0), QString());
    EXPECT_EQ(&root.child("A"), &a);
    EXPECT_TRUE(root.Exists("A"));
    EXPECT_EQ(root.count(), 1);
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.parent, &root);
    EXPECT_EQ(a.rootClass, &doc);
    EXPECT_FALSE(a.isArray);
    EXPECT_EQ(root.childAt(0), &a);
    EXPECT_EQ(root.searched("a"), false);
}

TEST_F(NodeTest, AddingAnExistingKeyIsRefused)
{
    root.AddChild("a");
    root.AddChild("a");
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "Child exists: a already exists");
    EXPECT_EQ(root.count(), 1);

    // Keys match ignoring case, so "A" collides with the dict "a". The message quotes the spelling
    // the caller passed, not the stored one.
    EXPECT_FALSE(root.AddArray("A"));
    EXPECT_EQ(doc.errorMessage, "Array exists: A already exists");
    EXPECT_EQ(root.GetType("a"), "dict");

    // A successful add also clears the record that the refused calls above left behind.
    EXPECT_TRUE(root.AddArray("list"));
    EXPECT_FALSE(doc.error);
    EXPECT_TRUE(root.child("list").isArray);
    EXPECT_EQ(root.GetType("list"), "array");
}

TEST_F(NodeTest, ChildOfALeafIsADetachedNodeAndTheTreeStaysAsItWas)
{
    root.SetString("x", "text");
    // child() returns a reference and so can't answer with null. For a key that holds a leaf it
    // hands out a node without parent or document, and callers can tell the failure by the null
    // parent.
    plistDict& stray = root.child("x");
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "Child exists: x already exists");
    EXPECT_EQ(stray.parent, nullptr);
    EXPECT_EQ(stray.rootClass, nullptr);

    // Work on the stray node reaches neither the tree nor the record.
    stray.SetString("inner", "v");
    stray.AppendString("v");
    EXPECT_EQ(stray.GetString("inner"), "v");
    // In the tree, the successful SetString would have cleared this message and the refused
    // AppendString on a dict would have replaced it. The old text shows that the stray node has no
    // way to the document.
    EXPECT_EQ(doc.errorMessage, "Child exists: x already exists");
    EXPECT_EQ(root.count(), 1);
    EXPECT_EQ(root.GetType("x"), "string");
    EXPECT_EQ(root.GetString("x"), "text");
}

TEST_F(NodeTest, IndexGivesContainerElementsOnly)
{
    root.AddArray("rows");
    plistDict& rows = root.child("rows");
    rows.AppendArray();
    rows.AppendArray();
    rows.AppendArray();
    rows.AppendString("leaf");
    plistDict& third = rows.index(2);
    // An element's name is its position written as text.
    EXPECT_EQ(third.name, "2");
    EXPECT_EQ(third.parent, &rows);
    EXPECT_TRUE(third.isArray);
    EXPECT_FALSE(doc.error);

    // Position 3 exists but holds a string, so the caller gets a detached node, and the message
    // names the type that was found.
    plistDict& leaf = rows.index(3);
    EXPECT_EQ(leaf.parent, nullptr);
    EXPECT_EQ(doc.errorMessage, "Illegal Type: 3 is a string");

    plistDict& none = rows.index(7);
    EXPECT_EQ(none.parent, nullptr);
    EXPECT_EQ(doc.errorMessage, "Subscript out of range");
    // Unlike child(), a failed index() adds nothing: the three arrays and the leaf are still the
    // only entries.
    EXPECT_EQ(rows.count(), 4);
}

TEST_F(NodeTest, KeysIgnoreCaseAndKeepTheirFirstPlace)
{
    root.SetString("Baud", "1");
    root.SetString("CheckXon", "a");
    root.SetString("Port", "p");
    root.SetString("CHECKXON", "b");
    root.SetString("baud", "2");
    // Writing "CHECKXON" and "baud" changes the values of the first and second entries but neither
    // their place nor their spelling, so five writes leave three keys.
    EXPECT_EQ(keysOf(root), QStringList({"Baud", "CheckXon", "Port"}));
    EXPECT_EQ(valuesOf(root), QStringList({"2", "b", "p"}));
    EXPECT_EQ(root.GetString("checkxon"), "b");
}

TEST_F(NodeTest, LookupsAtEverySize)
{
    // Few keys are searched in turn, many through a table, and element keys
    // by their place; digit keys may sit anywhere in a dict.
    for (const int n : {1, 8, 9, 40, 300}) {
        SCOPED_TRACE(n);
        // This hides the fixture's document, so each size starts with an empty tree.
        plist doc;
        plistDict& node = *doc.root;
        QStringList keys;
        for (int i = 0; i < n; ++i) {
            // Every third key is a number that counts down. For n = 9 the places 0, 3 and 6 hold
            // "9", "6" and "3", so a lookup that took the digits for a place would find the wrong
            // entry or none. For n = 300 the key "150" does sit at place 150, which covers the
            // matching case too.
            keys << (i % 3 == 0 ? QString::number(n - i) : QString("Key.%1").arg(i));
            node.SetInteger(keys.last(), i);
        }
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(node.Exists(keys[i].toUpper()));
            EXPECT_EQ(node.GetInteger(keys[i].toLower()), i);
        }
        EXPECT_FALSE(node.Exists("missing"));
        // The largest digit key is n, so n + 1 is surely absent.
        EXPECT_FALSE(node.Exists(QString::number(n + 1)));
        // Removing a key moves the later ones up a place.
        if (n > 1) {
            node.Remove(QString("key.1"));
            keys.removeAt(1);
        }
        EXPECT_EQ(keysOf(node), keys);
        for (const QString& key : keys)
            EXPECT_EQ(node.GetType(key), "integer");
        EXPECT_EQ(node.count(), keys.size());
    }
}

TEST_F(NodeTest, DigitKeysStayWithTheirEntries)
{
    root.SetString("x", "x");
    root.SetString("1", "one");  // a digit key at the place it names
    root.SetString("y", "y");
    root.Remove(QString("x"));
    root.SetString("0", "zero");
    // After "x" is gone, "1" sits at place 0, "y" at 1 and "0" at 2. Taking the digits for a place
    // would give "y" for "1" and "one" for "0", so the key found at a place must be compared
    // before it is used.
    EXPECT_EQ(keysOf(root), QStringList({"1", "y", "0"}));
    EXPECT_EQ(root.GetString("1"), "one");
    EXPECT_EQ(root.GetString("0"), "zero");
    EXPECT_EQ(root.count(), 3);

    plistDict& a = stringArray("a", {"p", "q"});
    a.SetString("name", "n");
    a.Remove(0);
    // Removing element 0 renumbers "q" from "1" to "0", while the named entry keeps its key.
    EXPECT_EQ(keysOf(a), QStringList({"0", "name"}));
    EXPECT_EQ(a.GetString("0"), "q");
    EXPECT_EQ(a.GetString("NAME"), "n");
    a.AppendString("r");
    // The array held two entries, so the new one lands at place 2 and is named "2"; no "1" exists,
    // because "name" occupies that place.
    EXPECT_EQ(keysOf(a), QStringList({"0", "name", "2"}));
}

TEST_F(NodeTest, CheckArrayNamesTheNode)
{
    EXPECT_FALSE(root.CheckArray());
    EXPECT_EQ(doc.errorMessage, "root is not an array");
    plistDict& a = stringArray("a", {});
    EXPECT_TRUE(a.CheckArray());
    EXPECT_FALSE(doc.error);
    EXPECT_TRUE(doc.errorMessage.isEmpty());
}

TEST_F(NodeTest, RemoveByIndexClosesTheGap)
{
    plistDict& a = stringArray("a", {"x", "y", "z"});
    // The keys were "0", "1" and "2". Taking out "y" renames the entry of "z" from "2" to "1", so
    // element keys and places agree again.
    a.Remove(1);
    EXPECT_FALSE(doc.error);
    EXPECT_EQ(keysOf(a), QStringList({"0", "1"}));
    EXPECT_EQ(valuesOf(a), QStringList({"x", "z"}));

    // The next append takes the next free key.
    a.AppendString("w");
    EXPECT_EQ(keysOf(a), QStringList({"0", "1", "2"}));
    EXPECT_EQ(a.indexOf, 2);
    EXPECT_EQ(a.GetString("2"), "w");
}

TEST_F(NodeTest, RemoveByIndexMovesChildNodesDown)
{
    root.AddArray("rows");
    plistDict& rows = root.child("rows");
    rows.AppendArray();
    rows.AppendArray();
    rows.index(1).AppendString("second");
    // The address is kept so that the checks below can tell the same node from an equal copy.
    plistDict* second = rows.childAt(1);

    rows.Remove(0);
    EXPECT_EQ(rows.count(), 1);
    // The surviving row is the same object with its content, only renamed from "1" to "0".
    // Pointers to later rows therefore stay usable after a removal.
    EXPECT_EQ(&rows.index(0), second);
    EXPECT_EQ(second->name, "0");
    EXPECT_EQ(second->GetString("0"), "second");
    EXPECT_EQ(rows.index(1).parent, nullptr);
}

TEST_F(NodeTest, RemoveRefusals)
{
    // Each case gets the root dict first and its array second and calls Remove on one of them.
    struct Case {
        const char* what;
        std::function<void(plistDict&, plistDict&)> remove;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"index above the last", [](plistDict&, plistDict& a) { a.Remove(5); }, "Subscript out of range"},
        {"negative index", [](plistDict&, plistDict& a) { a.Remove(-1); }, "Subscript out of range"},
        {"index text above the last", [](plistDict&, plistDict& a) { a.Remove(QString("3")); }, "Subscript out of range"},
        {"digit key of a dict", [](plistDict& r, plistDict&) { r.Remove(QString("3")); }, "root is not an array"},
        {"index on a dict", [](plistDict& r, plistDict&) { r.Remove(0); }, "root is not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case, so the message can come only from the call under test.
        plist d;
        plistDict& r = *d.root;
        r.SetString("3", "three");
        r.AddArray("a");
        plistDict& a = r.child("a");
        for (const char* s : {"x", "y", "z"})
            a.AppendString(s);
        c.remove(r, a);
        EXPECT_TRUE(d.error);
        EXPECT_EQ(d.errorMessage, c.message);
        EXPECT_EQ(keysOf(r), QStringList({"3", "a"}));
        EXPECT_EQ(valuesOf(a), QStringList({"x", "y", "z"}));
    }
}

TEST_F(NodeTest, RemoveByKeyDropsTheSubtreeAndLeavesTheRecord)
{
    root.SetString("first", "1");
    // The dot is part of the key, not a path separator: "ListMem.0" is a single entry, and
    // repeated child() calls reach the same node.
    root.child("ListMem.0").AddArray("elements");
    root.child("ListMem.0").child("elements").AppendString("row");
    root.SetString("last", "2");

    // This error is planted on purpose. Removing by key leaves the record alone whether or not the
    // key is found, so the message must still be there afterwards, whereas a successful setter
    // would have cleared it.
    root.AddChild("first");
    ASSERT_TRUE(doc.error);
    root.Remove(QString("listmem.0"));
    root.Remove(QString("missing"));
    EXPECT_EQ(doc.errorMessage, "Child exists: first already exists");
    EXPECT_EQ(keysOf(root), QStringList({"first", "last"}));
    EXPECT_FALSE(root.Exists("ListMem.0"));
    // A new entry of the removed key starts empty.
    EXPECT_EQ(root.child("ListMem.0").count(), 0);
}

TEST_F(NodeTest, CursorWalk)
{
    root.SetString("a", "1");
    root.SetString("b", "2");
    root.MoveFirst();
    EXPECT_EQ(root.CurrentKey(), "a");
    root.MoveNext();
    EXPECT_EQ(root.CurrentKey(), "b");
    EXPECT_FALSE(root.eof);
    // Stepping past the last entry sets eof and returns the index to 0, so it is eof and not the
    // index that ends a walk.
    root.MoveNext();
    EXPECT_TRUE(root.eof);
    EXPECT_EQ(root.currentIndex, 0);

    root.eof = false;
    root.MoveLast();
    EXPECT_EQ(root.currentIndex, 1);
    EXPECT_FALSE(root.eof);

    // The walk the other store operations use visits each key once.
    QStringList seen;
    root.MoveFirst();
    while (!root.eof) {
        const QString key = root.CurrentKey();
        // CurrentKey can itself raise eof, as it does on an empty node, so eof is tested again
        // before the key is used.
        if (!root.eof)
            seen << key;
        root.MoveNext();
    }
    EXPECT_EQ(seen, QStringList({"a", "b"}));
    EXPECT_EQ(root.currentIndex, 0);
}

TEST_F(NodeTest, CursorOnAnEmptyNodeVisitsNothing)
{
    plistDict empty;
    // The last position is count minus one, which is -1 here. CurrentKey then finds no entry,
    // returns an empty text, sets eof and puts the index back to 0.
    empty.MoveLast();
    EXPECT_EQ(empty.currentIndex, -1);
    EXPECT_EQ(empty.CurrentKey(), QString());
    EXPECT_TRUE(empty.eof);
    EXPECT_EQ(empty.currentIndex, 0);

    // MoveFirst clears eof even without entries, so a loop on eof enters its body once. Only the
    // CurrentKey call inside it reports the end.
    empty.MoveFirst();
    EXPECT_FALSE(empty.eof);
    EXPECT_EQ(empty.CurrentKey(), QString());
    EXPECT_TRUE(empty.eof);
}

TEST(ErrorRecord, SetErrorWritesTheDocumentAndShowsOnlyInDebug)
{
    FakeUi fake;
    // setUi keeps a pointer to this local object, so it must be reset before the test returns. An
    // ASSERT that fails in between would leave the function early and skip the reset.
    setUi(&fake);
    plist doc;
    plistDict& root = *doc.root;

    root.SetError(true, "first");
    EXPECT_TRUE(doc.error);
    EXPECT_EQ(doc.errorMessage, "first");
    root.SetError(false, QString());
    EXPECT_FALSE(doc.error);
    EXPECT_TRUE(doc.errorMessage.isEmpty());
    EXPECT_TRUE(fake.messages.isEmpty());

    doc.debug = true;
    root.CheckArray();
    // Clearing the error shows nothing even in debug mode, although a text is passed; only the
    // failed CheckArray reaches the list.
    root.SetError(false, "not shown");
    EXPECT_EQ(fake.messages, QStringList({"root is not an array"}));
    setUi(nullptr);
}

TEST(ErrorRecord, LastOperationWins)
{
    plist doc;
    plistDict& root = *doc.root;
    root.SetInteger("n", 1);
    root.SetString("n", "x");
    // The SetString above was refused because "n" is an integer. This call fails as well, and its
    // message replaces the earlier one. The array check comes before the range check, so 9 is not
    // reported as out of range.
    root.Remove(9);
    EXPECT_EQ(doc.errorMessage, "root is not an array");
    root.SetInteger("n", 2);
    EXPECT_FALSE(doc.error);
    EXPECT_TRUE(doc.errorMessage.isEmpty());
}

TEST(ErrorRecord, NodeWithoutDocumentFailsSilently)
{
    FakeUi fake;
    setUi(&fake);
    plist doc;
    // A document in debug mode stands by, so an error that leaked out of the loose node would show
    // up in its record or in the messages.
    doc.debug = true;
    plistDict node;
    node.name = "loose";
    node.SetInteger("n", 1);
    node.SetString("n", "x");
    // The refused SetString left the integer in place, and GetString reads it as text.
    EXPECT_EQ(node.GetString("n"), "1");
    EXPECT_FALSE(node.GetBoolean("n"));
    node.AppendString("x");
    // AppendString is refused because the node is not an array, so "n" remains the only entry.
    EXPECT_EQ(node.count(), 1);
    EXPECT_FALSE(doc.error);
    EXPECT_TRUE(fake.messages.isEmpty());
    setUi(nullptr);
}

}  // namespace
