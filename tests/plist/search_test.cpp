// Searching a document's values hit by hit.
#include "QtPrint.h"
#include "plist/plistDocument.h"

#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for each test, so search marks and found properties start out
// blank.
class SearchTest : public ::testing::Test {
protected:
    plist doc;
    // Bound to doc.root, so doc has to be declared before it.
    plistDict& root = *doc.root;

    // Every hit of Find and then FindNext for `text`, as "key=value".
    QStringList allHits(const QString& text)
    {
        QStringList hits;
        // Key and value are copied at once, because the next hit overwrites the found properties.
        for (bool hit = doc.Find(text); hit; hit = doc.FindNext(text))
            hits << doc.foundKey + u'=' + doc.foundValue;
        return hits;
    }

    // The word radio occurs in mixed letter case at three depths, and once as a key whose value
    // lacks it.
    void fill()
    {
        root.SetString("a", "Radio one");
        plistDict& d = root.child("d");
        d.SetString("b", "no");
        d.SetString("c", "RADIO two");
        d.AddArray("list");
        d.child("list").AppendString("radio three");
        d.child("list").AppendString("other");
        root.SetString("radio", "key only");
        root.SetString("e", "radio four");
    }
};

TEST_F(SearchTest, HitsComeInDepthFirstEntryOrderOnceEach)
{
    fill();
    // An array element reports its index as the key. The entry keyed radio is absent because Find
    // looks at values.
    EXPECT_EQ(allHits("radio"),
              (QStringList{"a=Radio one", "c=RADIO two", "0=radio three", "e=radio four"}));
    // After the last hit the found properties keep it, and FindNext stays false.
    EXPECT_FALSE(doc.FindNext("radio"));
    EXPECT_EQ(doc.foundKey, "e");
    EXPECT_EQ(doc.foundDict, &root);
    EXPECT_EQ(doc.foundType, "string");

    ASSERT_TRUE(doc.Find("three"));
    EXPECT_EQ(doc.foundDict, &root.child("d").child("list"));
    EXPECT_EQ(doc.lastSearch, "three");
}

TEST_F(SearchTest, NoHitLeavesTheFoundPropertiesEmpty)
{
    fill();
    ASSERT_TRUE(doc.Find("one"));
    // Unlike a failed FindNext, a failed Find wipes the hit left by the call before it.
    EXPECT_FALSE(doc.Find("nowhere"));
    EXPECT_EQ(doc.foundDict, nullptr);
    EXPECT_TRUE(doc.foundKey.isEmpty());
    EXPECT_TRUE(doc.foundValue.isEmpty());
    EXPECT_TRUE(doc.foundType.isEmpty());
}

TEST_F(SearchTest, EveryLeafTypeIsSearchedByItsText)
{
    root.SetInteger("i", 1234);
    root.SetDouble("r", 12.5);
    root.SetBoolean("b", true);
    root.SetDate("t", QDateTime(QDate(2012, 3, 5), QTime(7, 5, 9), Qt::UTC));
    root.SetData("d", "AB12");
    EXPECT_EQ(allHits("12"), (QStringList{"i=1234", "r=12.5", "t=2012-03-05T07:05:09Z", "d=AB12"}));
    EXPECT_EQ(allHits("TRUE"), QStringList{"b=true"});
}

TEST_F(SearchTest, EntryStoredAgainIsReportedAgain)
{
    fill();
    ASSERT_TRUE(doc.Find("radio"));
    ASSERT_TRUE(doc.FindNext("radio"));
    root.SetString("a", "Radio one");  // the setter clears its mark
    // Both a and c were already reported, but a has lost its mark, so the walk meets it first. The
    // next call skips c and lands on 0.
    ASSERT_TRUE(doc.FindNext("radio"));
    EXPECT_EQ(doc.foundKey, "a");
    ASSERT_TRUE(doc.FindNext("radio"));
    EXPECT_EQ(doc.foundKey, "0");
}

TEST_F(SearchTest, FindNextWithAnotherTextStartsOverEachTime)
{
    fill();
    ASSERT_TRUE(doc.Find("radio"));
    for (int i = 0; i < 3; ++i) {
        // The text differs from lastSearch, which stays radio, so each call starts from the top
        // and finds c again.
        ASSERT_TRUE(doc.FindNext("two"));
        EXPECT_EQ(doc.foundKey, "c");
    }
    EXPECT_EQ(doc.lastSearch, "radio");
    // The same text in other letter case is no other text.
    ASSERT_TRUE(doc.Find("radio"));
    ASSERT_TRUE(doc.FindNext("RADIO"));
    EXPECT_EQ(doc.foundKey, "c");
}

TEST_F(SearchTest, KeySearchMatchesKeysWhateverTheValue)
{
    fill();
    ASSERT_TRUE(doc.Find("key"));
    EXPECT_EQ(doc.foundKey, "radio");  // by value
    // Find marked this entry. With the mark left on, ReadStructure would pass over it, as the
    // second call below does.
    doc.ClearSearch(root);
    EXPECT_TRUE(doc.ReadStructure(root, "RAD", "keySearch"));
    EXPECT_EQ(doc.foundKey, "radio");
    EXPECT_EQ(doc.foundValue, "key only");
    EXPECT_FALSE(doc.ReadStructure(root, "RAD", "keySearch"));
    EXPECT_FALSE(doc.ReadStructure(root, "one", "no such mode"));
}

TEST_F(SearchTest, EmptyNodesAndEmptyTextFindNothing)
{
    EXPECT_FALSE(doc.Find("x"));
    root.child("empty");
    root.AddArray("none");
    root.SetString("s", "x");
    EXPECT_EQ(allHits("x"), QStringList{"s=x"});
    // Empty text does not count as contained in a value.
    EXPECT_EQ(allHits(""), QStringList{});
}

}  // namespace
