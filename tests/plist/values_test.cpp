// Typed setters and getters, their value texts, and the array appends.
#include "QtPrint.h"
#include "plist/plistDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Month, day and time parts have one digit each, so a date text that loses its zero padding shows
// up. UTC matches the Z at the end of the text.
const QDateTime kMarch5(QDate(2007, 3, 5), QTime(7, 5, 9), Qt::UTC);

struct Stored {
    QString type;
    QString text;
};

// Looks an entry up by position instead of through the getters, because a getter stores its
// default under a missing key and would change the node under test. Keys match in any letter case,
// and a missing key yields the type "<missing>", which no real entry is expected to have.
Stored entry(plistDict& node, const QString& key)
{
    for (qint32 i = 0; i < node.count(); ++i)
        if (node.keyAt(i).compare(key, Qt::CaseInsensitive) == 0)
            return {node.typeAt(i), node.valueAt(i)};
    return {"<missing>", QString()};
}

TEST(TypedValues, SettersStoreTheirValueTexts)
{
    struct Case {
        const char* what;
        std::function<void(plistDict&)> set;
        const char* type;
        const char* text;
    };
    // SetInteger takes fractions and rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    // A value such as -0.4 must come out as "0" without a minus sign, and NaN also becomes 0.
    const std::vector<Case> cases = {
        {"string", [](plistDict& n) { n.SetString("k", "a <b> & c"); }, "string", "a <b> & c"},
        {"integer", [](plistDict& n) { n.SetInteger("k", 19200); }, "integer", "19200"},
        {"negative integer", [](plistDict& n) { n.SetInteger("k", -5); }, "integer", "-5"},
        {"zero", [](plistDict& n) { n.SetInteger("k", 0); }, "integer", "0"},
        {"rounded half up", [](plistDict& n) { n.SetInteger("k", 2.5); }, "integer", "3"},
        {"rounded half down", [](plistDict& n) { n.SetInteger("k", -2.5); }, "integer", "-3"},
        {"small negative", [](plistDict& n) { n.SetInteger("k", -0.4); }, "integer", "0"},
        {"nan integer", [](plistDict& n) { n.SetInteger("k", std::nan("")); }, "integer", "0"},
        {"true", [](plistDict& n) { n.SetBoolean("k", true); }, "boolean", "true"},
        {"false", [](plistDict& n) { n.SetBoolean("k", false); }, "boolean", "false"},
        {"real", [](plistDict& n) { n.SetDouble("k", 0.1); }, "real", "0.1"},
        {"whole real", [](plistDict& n) { n.SetDouble("k", 3); }, "real", "3"},
        {"large real", [](plistDict& n) { n.SetReal("k", 1e20); }, "real", "1e+20"},
        {"date", [](plistDict& n) { n.SetDate("k", kMarch5); }, "date", "2007-03-05T07:05:09Z"},
        {"data", [](plistDict& n) { n.SetData("k", "AAEC"); }, "data", "AAEC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own document, since a second setter on the same key with another
        // type would be refused as a mismatch.
        plist doc;
        c.set(*doc.root);
        const Stored s = entry(*doc.root, "k");
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.text, c.text);
        // False means that a mark exists and is cleared, which differs from the empty optional
        // that appended entries give.
        EXPECT_EQ(doc.root->searched("k"), false);
        EXPECT_FALSE(doc.error);
    }
}

TEST(TypedValues, SettersNeverChangeTheType)
{
    struct Case {
        const char* what;
        std::function<void(plistDict&)> set;
        const char* message;
    };
    // The message repeats the key as the caller spelled it, not as it is stored: SetReal on "baud"
    // finds the entry "Baud" but reports "baud".
    const std::vector<Case> cases = {
        {"string on integer", [](plistDict& n) { n.SetString("Baud", "x"); }, "Type Mismatch: Baud is a integer"},
        {"double on integer", [](plistDict& n) { n.SetDouble("Baud", 1.5); }, "Type Mismatch: Baud is a integer"},
        {"real on integer", [](plistDict& n) { n.SetReal("baud", 1.5); }, "Type Mismatch: baud is a integer"},
        {"boolean on integer", [](plistDict& n) { n.SetBoolean("Baud", true); }, "Type Mismatch: Baud is a integer"},
        {"date on integer", [](plistDict& n) { n.SetDate("Baud", kMarch5); }, "Type Mismatch: Baud is a integer"},
        {"integer on dict", [](plistDict& n) { n.SetInteger("Sub", 1); }, "Type Mismatch: Sub is a dict"},
        {"string on array", [](plistDict& n) { n.SetString("List", "x"); }, "Type Mismatch: List is a array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plist doc;
        plistDict& root = *doc.root;
        // One leaf, one dict and one array are set up for every case, so the checks below also
        // catch damage to an entry that the setter was not aimed at.
        root.SetInteger("Baud", 19200);
        root.child("Sub").SetString("inner", "v");
        root.AddArray("List");
        c.set(root);
        EXPECT_TRUE(doc.error);
        EXPECT_EQ(doc.errorMessage, c.message);
        EXPECT_EQ(entry(root, "Baud").type, "integer");
        EXPECT_EQ(entry(root, "Baud").text, "19200");
        EXPECT_EQ(root.child("Sub").GetString("inner"), "v");
        EXPECT_TRUE(root.child("List").isArray);
    }
}

// CheckType has three answers: 2 for a missing key, 1 for a matching type and 0 for a mismatch.
// Key and type name are both compared without regard to letter case.
TEST(TypedValues, CheckTypeAnswers)
{
    plist doc;
    plistDict& root = *doc.root;
    root.SetData("n", "1");
    root.child("q");
    EXPECT_EQ(root.CheckType("new", "string"), 2);
    EXPECT_EQ(root.CheckType("q", "DICT"), 1);
    EXPECT_EQ(root.CheckType("N", "Data"), 1);
    // Answers 2 and 1 leave the error record clear; the mismatch that follows is what writes to
    // it.
    EXPECT_FALSE(doc.error);
    EXPECT_EQ(root.CheckType("n", "string"), 0);
    EXPECT_EQ(doc.errorMessage, "Type Mismatch: n is a data");
}

TEST(TypedValues, SetDataReplacesAnyEntryWithoutTouchingTheRecord)
{
    plist doc;
    plistDict& root = *doc.root;
    root.SetString("s", "x");
    root.child("d").SetString("inner", "v");
    root.SetString("after", "y");
    // With an old error in place, a SetData that cleared the record or wrote its own message would
    // both be noticed.
    root.CheckArray();  // leaves "root is not an array" in the record

    root.SetData("s", "AA==");
    // "D" finds the dict stored as "d". The entry keeps its position and its old spelling, and
    // only its type and content change.
    root.SetData("D", "AQ==");
    EXPECT_EQ(doc.errorMessage, "root is not an array");
    EXPECT_EQ(entry(root, "s").type, "data");
    // The dict's child node goes with it: nothing is left to write twice.
    EXPECT_EQ(entry(root, "d").type, "data");
    EXPECT_EQ(entry(root, "d").text, "AQ==");
    EXPECT_EQ(root.childAt(1), nullptr);
    EXPECT_EQ(root.count(), 3);
    EXPECT_EQ(root.keyAt(1), "d");
}

TEST(TypedValues, GettersStoreTheirDefaultUnderAMissingKey)
{
    struct Case {
        const char* what;
        // The getters return different types, so each case turns its result into text and one
        // table can hold them all.
        std::function<QString(plistDict&)> get;  // the result as text
        const char* key;
        const char* result;
        const char* type;
        const char* text;
    };
    // The stored type follows the getter, except that GetData stores a string, not data. Without a
    // default argument the numbers fall back to 0 and the text to an empty string, but GetBoolean
    // falls back to true.
    const std::vector<Case> cases = {
        {"GetString", [](plistDict& n) { return n.GetString("k", "def"); }, "k", "def", "string", "def"},
        {"GetString alone", [](plistDict& n) { return n.GetString("k"); }, "k", "", "string", ""},
        {"GetValue", [](plistDict& n) { return n.GetValue("k", "v"); }, "k", "v", "string", "v"},
        {"GetData", [](plistDict& n) { return n.GetData("k", "AA=="); }, "k", "AA==", "string", "AA=="},
        {"GetInteger", [](plistDict& n) { return QString::number(n.GetInteger("Ticks", 6)); }, "Ticks", "6", "integer", "6"},
        {"GetInteger alone", [](plistDict& n) { return QString::number(n.GetInteger("k")); }, "k", "0", "integer", "0"},
        {"GetDouble", [](plistDict& n) { return QString::number(n.GetDouble("k", 1.5)); }, "k", "1.5", "real", "1.5"},
        {"GetReal alone", [](plistDict& n) { return QString::number(n.GetReal("k")); }, "k", "0", "real", "0"},
        {"GetBoolean alone", [](plistDict& n) { return QString::number(n.GetBoolean("k")); }, "k", "1", "boolean", "true"},
        {"GetBoolean false", [](plistDict& n) { return QString::number(n.GetBoolean("k", false)); }, "k", "0", "boolean", "false"},
        {"GetDate", [](plistDict& n) { return plistDict::DateText(n.GetDate("k", kMarch5)); },
         "k", "2007-03-05T07:05:09Z", "date", "2007-03-05T07:05:09Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plist doc;
        const QString result = c.get(*doc.root);
        EXPECT_EQ(result, c.result);
        // Reading a missing key is therefore also a write: the default must now be found in the
        // node with its type and text.
        const Stored s = entry(*doc.root, c.key);
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.text, c.text);
        EXPECT_FALSE(doc.error);
    }
}

TEST(TypedValues, GetDateAloneStoresTheCurrentTime)
{
    plist doc;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime got = doc.root->GetDate("when");
    EXPECT_EQ(entry(*doc.root, "when").type, "date");
    // Only calendar dates are compared, so a midnight that passes between the two calls still
    // satisfies the check.
    EXPECT_GE(got.date(), before.date());
}

TEST(TypedValues, GettersReadExistingEntries)
{
    struct Case {
        const char* what;
        std::function<void(plistDict&)> setup;
        std::function<QString(plistDict&)> get;
        const char* result;
        const char* message;  // nullptr: the record is clear
    };
    const auto num = [](double d) { return QString::number(d); };
    // Reading truncates toward zero where SetInteger rounds: 2.9 gives 2 and -2.9 gives -2.
    // Numeric getters answer -1 with a type mismatch for a date, but 0 with an illegal type for a
    // dict. GetString on a dict returns an empty string, not the default it was given. GetBoolean
    // does not parse text, so the string "true" reads as false with a mismatch.
    const std::vector<Case> cases = {
        {"integer of a string", [](plistDict& n) { n.SetString("k", "12"); },
         [](plistDict& n) { return QString::number(n.GetInteger("k", 6)); }, "12", nullptr},
        {"integer of a real", [](plistDict& n) { n.SetDouble("k", 2.9); },
         [](plistDict& n) { return QString::number(n.GetInteger("k")); }, "2", nullptr},
        {"integer of a negative real", [](plistDict& n) { n.SetDouble("k", -2.9); },
         [](plistDict& n) { return QString::number(n.GetInteger("k")); }, "-2", nullptr},
        {"integer of a date", [](plistDict& n) { n.SetDate("k", kMarch5); },
         [](plistDict& n) { return QString::number(n.GetInteger("k")); }, "-1", "Type Mismatch: k is a date"},
        {"double of a date", [](plistDict& n) { n.SetDate("k", kMarch5); },
         [num](plistDict& n) { return num(n.GetDouble("k")); }, "-1", "Type Mismatch: k is a date"},
        {"real of a date", [](plistDict& n) { n.SetDate("k", kMarch5); },
         [num](plistDict& n) { return num(n.GetReal("k")); }, "-1", "Type Mismatch: k is a date"},
        {"integer of a dict", [](plistDict& n) { n.child("k"); },
         [](plistDict& n) { return QString::number(n.GetInteger("k")); }, "0", "Illegal Type: k is a dict"},
        {"date of an array", [](plistDict& n) { n.AddArray("k"); },
         [](plistDict& n) { return QString::number(n.GetDate("k").isValid()); }, "0", "Illegal Type: k is a array"},
        {"string of a dict", [](plistDict& n) { n.child("k"); },
         [](plistDict& n) { return n.GetString("k", "d"); }, "", "Key k does not exist"},
        {"string of an integer", [](plistDict& n) { n.SetInteger("k", -7); },
         [](plistDict& n) { return n.GetString("k"); }, "-7", nullptr},
        {"string of a boolean", [](plistDict& n) { n.SetBoolean("k", true); },
         [](plistDict& n) { return n.GetData("k"); }, "true", nullptr},
        {"boolean of a string", [](plistDict& n) { n.SetString("k", "true"); },
         [](plistDict& n) { return QString::number(n.GetBoolean("k")); }, "0", "Type Mismatch: k is a string"},
        {"boolean of a dict", [](plistDict& n) { n.child("k"); },
         [](plistDict& n) { return QString::number(n.GetBoolean("k")); }, "0", "Type Mismatch: k is a dict"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plist doc;
        c.setup(*doc.root);
        // A key that is present, even with an unsuitable type, must not make the getter add an
        // entry.
        const qint32 before = doc.root->count();
        EXPECT_EQ(c.get(*doc.root), c.result);
        EXPECT_EQ(doc.error, c.message != nullptr);
        // A null and an empty QString compare equal, so QString() stands for a clear message.
        EXPECT_EQ(doc.errorMessage, c.message ? QString(c.message) : QString());
        EXPECT_EQ(doc.root->count(), before);
    }
}

TEST(TypedValues, GetBooleanOfAPresentKeyLeavesTheRecord)
{
    plist doc;
    plistDict& root = *doc.root;
    root.SetBoolean("b", true);
    root.SetString("b", "x");  // the mismatch stays in the record
    // The default is the opposite of the stored value, so a true result can only come from the
    // entry. A successful read does not clear the earlier error.
    EXPECT_TRUE(root.GetBoolean("b", false));
    EXPECT_EQ(doc.errorMessage, "Type Mismatch: b is a boolean");
}

TEST(TypedValues, NumberTextsSaturate)
{
    struct Case {
        const char* text;
        qint32 integer;
    };
    // The longest leading part that forms a number counts: "12abc" gives 12, "1e" gives 1 because
    // the exponent has no digits, and "-.5e1" gives -5. Values outside the qint32 range stop at
    // its limits, so 2147483648 becomes 2147483647. Text without a number, and nan, give 0.
    const std::vector<Case> cases = {
        {"1e20", std::numeric_limits<qint32>::max()},
        {"-1e20", std::numeric_limits<qint32>::min()},
        {"2147483648", std::numeric_limits<qint32>::max()},
        {"-2147483649", std::numeric_limits<qint32>::min()},
        {"2147483647", 2147483647},
        {"nan", 0},
        {"inf", std::numeric_limits<qint32>::max()},
        {"1e400", std::numeric_limits<qint32>::max()},
        {"1e-400", 0},
        {"abc", 0},
        {"", 0},
        {"12abc", 12},
        {" 7", 7},
        {"-.5e1", -5},
        {"3.", 3},
        {"1e", 1},
        {"+8", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        plist doc;
        // Stored as a string, so the conversion under test happens in GetInteger and not in a
        // setter.
        doc.root->SetString("k", c.text);
        EXPECT_EQ(doc.root->GetInteger("k"), c.integer);
        // Neither saturation nor text without a number counts as an error, so a caller cannot tell
        // "abc" from a real 0 by the record.
        EXPECT_FALSE(doc.error);
    }
}

TEST(TypedValues, RealsReadBackAsTheSameDouble)
{
    // These need a text with enough digits to restore each bit: 1.0 / 3 has no short decimal form,
    // 5e-324 is the smallest positive double, and the maximum would overflow if its text were
    // rounded up. The infinities must survive as text too.
    const double values[] = {0.1, 1.0 / 3, -2.5e10, 1e-300, 123456789.125, 5e-324,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        SCOPED_TRACE(v);
        plist doc;
        doc.root->SetDouble("k", v);
        // The comparison is exact on purpose; a tolerance would hide lost digits.
        EXPECT_EQ(doc.root->GetDouble("k"), v);
        doc.root->AppendDouble(v);
    }
    plist doc;
    doc.root->SetDouble("k", std::nan(""));
    // NaN is not equal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(doc.root->GetDouble("k")));
}

TEST(TypedValues, DatesParseAndWriteBack)
{
    struct Case {
        const char* text;
        QDateTime expected;  // invalid: no date
    };
    // A date without a time means midnight UTC, and padding, letter case and the final Z are
    // optional. Second 60 is accepted and carried over: 23:59:60 on 5 March becomes 00:00:00 on 6
    // March. Month 13 and 30 February are refused, not carried into the next month.
    const std::vector<Case> cases = {
        {"2007-03-05T07:05:09Z", kMarch5},
        {"2007-03-05", QDateTime(QDate(2007, 3, 5), QTime(0, 0), Qt::UTC)},
        {"2007-3-5T7:5:9", kMarch5},
        {"2007-03-05t07:05:09z", kMarch5},
        {"2007-03-05T23:59:60Z", QDateTime(QDate(2007, 3, 6), QTime(0, 0), Qt::UTC)},
        {"2007-13-05T07:05:09Z", QDateTime()},
        {"2007-02-30", QDateTime()},
        {"garbage", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        plist doc;
        // SetData keeps the text as it is, so malformed dates reach the parser in GetDate; SetDate
        // could only store text made from a QDateTime.
        doc.root->SetData("k", c.text);
        const QDateTime got = doc.root->GetDate("k");
        EXPECT_EQ(got.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_EQ(got, c.expected);
            EXPECT_FALSE(doc.error);
        } else {
            // The message holds the key and the raw text, for instance "Could not create date
            // object from k(garbage)". For empty text the parentheses stay empty.
            EXPECT_EQ(doc.errorMessage,
                      QString("Could not create date object from k(%1)").arg(c.text));
        }
    }
    plist doc;
    // The inner call finds no "x", so it returns the default, which then goes out through SetDate
    // and comes back as text.
    doc.root->SetDate("d", doc.root->GetDate("x", kMarch5));
    EXPECT_EQ(doc.root->GetString("d"), "2007-03-05T07:05:09Z");
    // An invalid date has no text form and gives an empty string.
    EXPECT_EQ(plistDict::DateText(QDateTime()), QString());
}

// Pads to at least two digits but does not cut longer numbers, so 123 stays whole.
TEST(TypedValues, MakeTwo)
{
    EXPECT_EQ(plistDict::MakeTwo(0), "00");
    EXPECT_EQ(plistDict::MakeTwo(9), "09");
    EXPECT_EQ(plistDict::MakeTwo(10), "10");
    EXPECT_EQ(plistDict::MakeTwo(123), "123");
}

TEST(Appends, LeafAppendsTakeTheNextKey)
{
    plist doc;
    doc.root->AddArray("a");
    plistDict& a = doc.root->child("a");
    a.AppendString("s");
    // indexOf holds the index of the last appended element, not the count: 0 after one append and
    // 6 after seven.
    EXPECT_EQ(a.indexOf, 0);
    a.AppendInteger(-5);
    a.AppendInteger(0);
    a.AppendBoolean(true);
    a.AppendDouble(2.5);
    a.AppendData("AA==");
    a.AppendDate(kMarch5);
    EXPECT_EQ(a.indexOf, 6);
    const QStringList types = {"string", "integer", "integer", "boolean", "real", "data", "date"};
    const QStringList texts = {"s", "-5", "0", "true", "2.5", "AA==", "2007-03-05T07:05:09Z"};
    ASSERT_EQ(a.count(), 7);
    // Keys are the decimal positions, so key and index must agree for each element in the order of
    // the appends.
    for (qint32 i = 0; i < a.count(); ++i) {
        EXPECT_EQ(a.keyAt(i), QString::number(i));
        EXPECT_EQ(a.typeAt(i), types[i]);
        EXPECT_EQ(a.valueAt(i), texts[i]);
        // Appends set no search mark.
        EXPECT_EQ(a.searched(a.keyAt(i)), std::nullopt);
    }
    EXPECT_FALSE(doc.error);
}

TEST(Appends, NestedContainers)
{
    plist doc;
    doc.root->AddArray("rows");
    plistDict& rows = doc.root->child("rows");
    rows.AppendString("first");
    rows.AppendArray();
    // The array just appended took key 1 after "first", so index(1) reaches its node and fills it
    // in place. The dict appended next gets index 2.
    rows.index(1).AppendString("cell");
    rows.AppendDict();
    rows.index(2).SetString("k", "v");

    plistDict& inner = rows.index(1);
    EXPECT_TRUE(inner.isArray);
    // An appended container is named after its index and linked to its parent and to the document,
    // as its own children and error messages rely on a name and a record to write to.
    EXPECT_EQ(inner.name, "1");
    EXPECT_EQ(inner.parent, &rows);
    EXPECT_EQ(inner.rootClass, &doc);
    // Numbering starts again in each array: the first cell has key 0 although its array is element
    // 1 of rows.
    EXPECT_EQ(inner.keyAt(0), "0");
    EXPECT_EQ(rows.typeAt(1), "array");
    EXPECT_EQ(rows.typeAt(2), "dict");
    EXPECT_FALSE(rows.index(2).isArray);
    EXPECT_EQ(rows.index(2).GetString("k"), "v");
}

TEST(Appends, AppendToADictChangesNothing)
{
    // Covers the leaf appends and both container appends, since each of them has to refuse a node
    // that is not an array.
    const std::vector<std::function<void(plistDict&)>> appends = {
        [](plistDict& n) { n.AppendString("x"); },  [](plistDict& n) { n.AppendInteger(1); },
        [](plistDict& n) { n.AppendBoolean(true); }, [](plistDict& n) { n.AppendDouble(1); },
        [](plistDict& n) { n.AppendData("x"); },    [](plistDict& n) { n.AppendDate(kMarch5); },
        [](plistDict& n) { n.AppendDict(); },       [](plistDict& n) { n.AppendArray(); },
    };
    for (const auto& append : appends) {
        plist doc;
        doc.root->SetString("k", "v");
        append(*doc.root);
        EXPECT_EQ(doc.errorMessage, "root is not an array");
        EXPECT_EQ(doc.root->count(), 1);
        // Asking for a missing child creates an empty dict. The second append fails on that node,
        // and its message replaces the one about root.
        plistDict& sub = doc.root->child("sub");
        append(sub);
        EXPECT_EQ(doc.errorMessage, "sub is not an array");
        // The refused append must not leave a half-made entry behind, which matters most for the
        // container appends with their child nodes.
        EXPECT_EQ(sub.count(), 0);
    }
}

}  // namespace
