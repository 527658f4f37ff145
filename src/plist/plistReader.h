#pragma once
// Reading the XML text of a property list into a document's node tree.
//
// An XML tokenizer (QXmlStreamReader) decides everything XML decides; the
// plist rules sit on top of it as a small recursive descent. Where the text
// is no whole property list, the reader reads on in one way only, so that
// damage costs the entries it lies in and nothing else:
//
// - Damage that XML allows (a stray or unknown element, a type name in
//   another letter case, a key without its value, a value without its key,
//   a key repeated in one dict, a text no reader takes as its type's value)
//   costs the top-level entry it lies in; reading goes on with the
//   tokenizer.
// - Damage XML refuses (a tag cut short, tags that do not match, a byte
//   that is no UTF-8, a character XML does not allow, a reference to
//   nothing) ends the tokenizer's reading: the entries read whole before it
//   stand, the top-level entry it lies in is lost, and reading restarts at
//   the next line that begins with one tab and "<key>", the writer's layout
//   of a top-level key. After such a restart a value is taken only where it
//   stands at its key's level (on the key's line, or on a line of its own
//   after one tab), and no entry read earlier is replaced.
// - A top dict that ends before the text does, a damaged or repeated
//   "<plist>"/"<dict>" in front of the entries, and a top-level dict or
//   array left out (which may have taken in entries after it) restart
//   reading the same way.
// - In a damaged text laid out as the writer lays it out, an entry read
//   before the damage showed stands in that layout or is left out: its
//   value on its key's line or after one tab, a container's end tag
//   indented as its start tag.
// - A key right after a key without its value is doubtful: a whole entry
//   of its name replaces it, and a value without its key right after it
//   (a key and a value changed places) voids it.
//
// One rule lets files of earlier versions read whole: a raw "&" that starts
// no reference is read as "&" (a save writes "&amp;").
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <memory>
#include <optional>

class plist;
class plistDict;

class plistReader {
public:
    explicit plistReader(QByteArrayView bytes);

    enum class Outcome {
        NotAPlist,  // no top dict, and no top-level entry to be found
        Whole,      // a whole property list, read whole
        Damaged,    // what was whole is in the tree; the rest is left out
    };
    // Fills `root`, set up as `document`'s top node, from the text.
    Outcome read(plistDict& root, plist* document);

    // The lines a save writes in front of the entries, ending with the top
    // dict's "<dict>"; every line of the text when it holds no property list.
    QStringList headers;

    // A value read, for the node that stores it.
    struct Value {
        const QString& type;
        QString text;                     // a leaf's
        std::unique_ptr<plistDict> node;  // a dict's or array's
    };

private:
    friend class plistDict;

    // One run of the tokenizer over the text from `base` on: the whole text,
    // or after a restart, the text from a top-level key line on inside a
    // "<plist><dict>" of its own.
    struct Run {
        QXmlStreamReader xml;
        qsizetype base = 0;    // where in the text the run begins
        qsizetype prefix = 0;  // characters put in front of it
        qsizetype fed = 0;     // characters of the text handed to the tokenizer
        qsizetype end = 0;     // where the text it may read ends
    };

    // The next token; the text is handed over in pieces as the tokenizer
    // asks for more.
    QXmlStreamReader::TokenType next();
    // Position in the text just after the token read last (for a start or
    // end tag, its ">").
    qsizetype position() const;
    // Where the tag read last begins.
    qsizetype tagStart() const;
    // Reads to the end of the element just begun.
    void skipElement();
    bool broken() const { return run_->xml.hasError(); }

    void startRun(qsizetype from, bool fragment);
    // Reads up to the top dict's start tag; false when there is none.
    bool readProlog();
    // The lines in front of the top dict, whose start tag is at
    // [dictStart, dictEnd), as a save writes them.
    void keepHeaders(qsizetype dictStart, qsizetype dictEnd, qsizetype plistStart);
    // Reads the top dict's entries into `root`; the place a restart must
    // come after, or -1 when the text ended as a property list ends.
    qsizetype readTop(plistDict& root);
    // What follows the top dict's end tag at `topEnd`.
    qsizetype readTail(qsizetype topEnd);
    // The start of the next top-level key line after the line holding `at`.
    qsizetype restartAfter(qsizetype at) const;

    // Text of a leaf between `from` and the start of its end tag.
    QString textBetween(qsizetype from, qsizetype to, bool data) const;
    // Reads the text of the element just begun, up to and past its end
    // tag; false when it holds an element (or, with `oneLine`, a line end).
    bool readText(QString& out, bool data, bool oneLine);
    // Reads the value whose start tag was read last, as the entry `name`
    // of `parent`; nothing when it is no value of a plist type.
    std::optional<Value> readValue(plistDict& parent, const QString& name);
    // After a restart: whether the value beginning at `valueStart` stands
    // at the level of the key that ended at `keyEnd`.
    bool atKeyLevel(qsizetype keyEnd, qsizetype valueStart) const;
    // Whether the tag at `tag` stands first on its line after one tab.
    bool atTopLevel(qsizetype tag) const;
    // Stores a top-level entry; false when it is left out.
    bool storeTop(plistDict& root, const QString& key, Value value, bool doubtful);
    // The whitespace in front of `pos` on its line; null when more stands there.
    QStringView indentOf(qsizetype pos) const;
    // Whether a container's end tag at `end` stands as its start tag at
    // `start` does, as far as the layout tells.
    bool endsInLine(qsizetype start, qsizetype end) const;
    // Leaves out the entries read before the text turned out damaged that
    // stand out of the writer's layout; where reading must go on: at the
    // first of them, whose value may have taken in entries, or at `stop`.
    qsizetype leaveOutOfLayout(plistDict& root, qsizetype stop);
    // The first top-level key line beginning at or after `from`.
    qsizetype keyLineFrom(qsizetype from) const;

    QString text_;
    std::unique_ptr<Run> run_;
    bool fragment_ = false;
    plist* document_ = nullptr;

    // --- The state of the reading ---------------------------------------------
    bool damaged_ = false;    // something of the text is no whole property list
    bool entryDamaged_ = false;  // ... in the top-level entry read now
    bool stopped_ = false;    // nesting too deep: nothing more is read
    int depth_ = 0;           // nesting of the node read now; the top node is 1
    // Top-level entries taken from a key that directly followed a key
    // without its value: a whole entry of the same name replaces them.
    QSet<QString> doubtful_;
    // The first reading's top-level entries: where each begins, and how it
    // stands in the writer's layout.
    struct Placed {
        qsizetype keyStart = 0;
        bool inLayout = true;
    };
    QHash<QString, Placed> placed_;
    bool layoutKnown_ = false;
    bool tabLayout_ = false;  // the first top-level key stands after one tab
};
