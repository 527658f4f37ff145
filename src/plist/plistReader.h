#pragma once
// Reading the XML text of a property list into a document's node tree.
//
// Expat decides everything XML decides (plistXmlEvents.h); the plist rules
// sit on top of it as a small recursive descent. Where the text is no whole
// property list, the reader reads on in one way only, so that damage costs
// the entries it lies in and nothing else:
//
// - Damage that XML allows (a stray or unknown element, a type name in
//   another letter case, a key without its value, a value without its key,
//   a key repeated in one dict, a text no reader takes as its type's value,
//   a reference to an entity nothing declared, a value nested deeper than
//   the reader goes) costs the top-level entry it lies in; reading goes on.
// - Damage XML refuses (a tag cut short, tags that do not match, a byte
//   that is no character of the text's encoding, a character XML does not
//   allow, a reference to nothing, an entity declared) ends expat's
//   reading: the entries read whole before it stand, the top-level entry it
//   lies in is lost, and reading restarts at the next top-level key line:
//   a line that begins as most of the file's top-level key lines do (one
//   tab and "<key>" in the writer's layout; none, tabs or blanks in others;
//   plistXmlLayout.h), only where XML would read that key (never inside a
//   comment, an instruction, a CDATA section or the DOCTYPE), and never
//   inside a table whose keys stand as its own key does. After such a
//   restart a value is taken only where it stands at its key's level (on
//   the key's line, or on a line of its own indented as the file's
//   top-level values are), a value that holds a top-level key line is left
//   out, and no entry read earlier is replaced.
// - A top dict that ends before the text does, a damaged or repeated
//   "<plist>"/"<dict>" in front of the entries, and a top-level dict or
//   array left out (which may have taken in entries after it) restart
//   reading the same way.
// - An entry read whole before the first damage stands whatever its
//   indentation; a container's end tag that does not stand as its start
//   tag does, or (where the top dict ended early, right after an entry so
//   put in doubt, or where the layout finds it in a table whose start tag
//   is lost) a key line deeper than the top-level ones, puts it in doubt,
//   as does a value off its key's level holding a key line the layout takes
//   for a top-level one (the top dict's line again behind a stray key line).
//   Read after the first damage, an entry stands in the file's layout or
//   is left out.
// - A key right after a key without its value is doubtful: a whole entry
//   of its name replaces it, and a value without its key right after it
//   (a key and a value changed places) voids it.
// - A damaged file in another encoding than UTF-8 is read on the same way
//   in UTF-8 (a save writes UTF-8 anyway). One in an encoding expat reads
//   in no way (UTF-32, multi-byte and stateful ones the C library knows)
//   is damage, and is read on so from the start.
//
// One rule lets files of earlier versions read whole: a raw "&" that starts
// no reference is read as "&" (a save writes "&amp;").
#include "plist/plistXmlEvents.h"
#include "plist/plistXmlLayout.h"
#include "plist/plistXmlMarkup.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class plist;
class plistDict;

class plistReader {
public:
    explicit plistReader(QByteArray bytes);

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

    // Bytes handed to the XML parser over the whole reading: the text's
    // size, a few times over at most, whatever the damage.
    qsizetype handed() const { return handed_; }
    // The most pieces of the text handed to the XML parser in a row in
    // which it read no token to its end: a few, however long a token left
    // open.
    int idlePieces() const { return idlePieces_; }
    // The longest piece of the text handed to the XML parser, which keeps a
    // copy of it: 16 K, however long a value.
    qsizetype largestPiece() const { return largestPiece_; }

    // The later entries of a top-level key the text holds more than once,
    // each alone in a node of its own (the first stays in the tree).
    std::vector<std::unique_ptr<plistDict>> repeated;

    // A value read, for the node that stores it.
    struct Value {
        const QString& type;
        QString text;                     // a leaf's
        std::unique_ptr<plistDict> node;  // a dict's or array's
    };

private:
    friend class plistDict;

    // The next event of the run; on a start or end tag also keeps count of
    // the elements open.
    const plistXml::Event& next();
    // Reads to the end of the element just begun.
    void skipElement();
    // Expat's reading ended, or a value took in a top-level key line.
    bool broken() const { return event_->type == plistXml::Event::Error || cut_; }
    // The name of the start tag read last, where it names no plist element.
    QByteArrayView name() const { return run_->bytes(*event_); }

    // One reading of the text from `from` on: the whole text, or after a
    // restart, the text from a top-level key line on inside a
    // "<plist><dict>" of its own.
    void startRun(qsizetype from, bool fragment);
    // Reads up to the top dict's start tag; false when there is none.
    bool readProlog();
    // The lines in front of the top dict, whose start tag is at
    // [dictStart, dictEnd), as a save writes them.
    void keepHeaders(qsizetype dictStart, qsizetype dictEnd, qsizetype plistStart);
    // Reads the top dict's entries into `root`; the place a restart must
    // come after, or -1 when the text ended as a property list ends.
    qsizetype readTop(plistDict& root);
    // What readTop knows between two events.
    struct TopRead {
        bool fragment = false;
        QString key;
        bool keyed = false;     // a key waits for its value
        bool doubtful = false;  // that key came right after a key without its value
        qsizetype keyEnd = 0;
        // Where the top-level entry read now begins, -1 between entries;
        // and where the last one read ended.
        qsizetype entryStart = -1;
        qsizetype resume = 0;
        // The earliest top-level dict or array left out (one without its key,
        // a top dict line twice, a damaged table): it may have taken in
        // top-level entries, which are read again from their key lines.
        // After a restart none can (a value is cut at a top-level key line).
        qsizetype rescanFrom = -1;
        // The entry just stored, while nothing has followed its value yet:
        // where its key ended and its value began.
        qint32 last = -1;
        qsizetype lastKeyStart = 0;
        qsizetype lastKeyEnd = 0;
        qsizetype lastValue = 0;

        void leftOutContainer(qsizetype at);
        // Where reading must go on, given the place `at` it would otherwise.
        qsizetype stop(qsizetype at) const;
    };
    void readTopKey(TopRead& t);
    void skipValueWithoutKey(TopRead& t, const plistDict& root);
    // Reads the value of the key just read and stores it; false when, after
    // a restart, it is no value of that key.
    bool readTopValue(TopRead& t, plistDict& root);
    // What follows the top dict's end tag at `topEnd`.
    qsizetype readTail(qsizetype topEnd);
    // The start of the next top-level key line after the line holding `at`.
    qsizetype restartAfter(qsizetype at);

    // Reads the text of the element just begun, up to and past its end
    // tag; false when it holds an element (or, with `oneLine`, a line end).
    bool readText(QString& out, bool oneLine);
    // Reads the text of the leaf whose start tag was read last, as its
    // type's value; nothing where a reader would refuse it.
    std::optional<QString> readLeaf(plistXml::Element kind);
    // Reads the value whose start tag was read last, as the entry `key` of
    // `parent` (its next element without one); nothing when it is no value
    // of a plist type.
    std::optional<Value> readValue(plistDict& parent, const QString* key);
    // Whether the value beginning at `valueStart` stands at the level of
    // the key tag at [keyStart, keyEnd): on the key's line, or as indented
    // as the file's top-level values are, or as the key itself.
    bool atKeyLevel(qsizetype keyStart, qsizetype keyEnd, qsizetype valueStart);
    // Whether the key tag at `tag` begins a top-level key line: first on its
    // line, indented as the file's top-level keys are, in no table that
    // does not show its levels; or one indented otherwise alone between
    // top-level entries (TopLayout::lone).
    bool topKeyLine(qsizetype tag);
    // Whether the key tag at `tag` stands first on its line, deeper than the
    // top-level keys, and not alone between top-level entries.
    bool deeperKeyLine(qsizetype tag);
    // Stores a top-level entry; its place in the top dict, or -1 when it is
    // left out.
    qint32 storeTop(plistDict& root, const QString& key, Value value, bool doubtful);
    // The blanks in front of `pos` on its line; null when more stands there.
    QByteArrayView indentOf(qsizetype pos) const { return plistXml::indentOf(text_, pos); }
    // Whether a container's end tag at `end` stands as its start tag at
    // `start` does, as far as the layout tells.
    bool endsInLine(qsizetype start, qsizetype end) const;
    // Leaves out the entries of the first reading that turned out doubtful
    // once the text did: those read after the first damage out of the
    // file's layout, and, where the top dict ended early, those read before
    // it whose keys stand deeper than the top-level ones (so also those
    // right after an entry left out of the layout, what it held, and those
    // whose key lines the layout finds in a table whose start tag is lost).
    // Where reading must go on: at the first of them, whose value may have
    // taken in entries, or at `stop`.
    qsizetype leaveOutOfLayout(qsizetype stop);
    // The file's layout, found once the text turns out damaged.
    const plistXml::TopLayout& layout();
    // Whether a key tag, in any letter case, begins at `at`.
    bool keyTagAt(qsizetype at) const;
    // The next key tag from `from` on, where XML reads markup.
    qsizetype nextKeyTag(qsizetype from);
    plistXml::MarkupScan& markup();
    // The first top-level key line beginning at or after `from`.
    qsizetype keyLineFrom(qsizetype from);
    // Reads the text through once: the first run and the restarts.
    bool readAll(plistDict& root);
    void clear(plistDict& root);

    QByteArray bytes_;  // the file as it came
    QByteArray text_;   // what is read: the bytes, with the rule for "&"; in UTF-8 once read on
    // The text's encoding, decided once before the first reading.
    plistXml::TextEncoding encoding_;
    bool otherEncoding_ = false;  // the text is in another encoding than UTF-8
    bool transcoded_ = false;     // ... and is read on in UTF-8
    std::unique_ptr<plistXml::XmlEvents> run_;
    plistXml::Event before_{plistXml::Event::Comment};  // what a run has read before its first event
    const plistXml::Event* event_ = &before_;
    bool fragment_ = false;
    int open_ = 0;        // elements open in the run
    bool cut_ = false;    // a value took in a top-level key line
    qsizetype handed_ = 0;
    int idlePieces_ = 0;
    qsizetype largestPiece_ = 0;
    plist* document_ = nullptr;

    // The state of the reading.
    bool damaged_ = false;    // something of the text is no whole property list
    bool entryDamaged_ = false;  // ... in the top-level entry read now
    int depth_ = 0;           // nesting of the node read now; the top node is 1
    // What is known of each top-level entry, by its place in the top dict.
    struct Top {
        // Where its key begins in the first reading; -1 once read on or voided.
        qsizetype keyStart = -1;
        qsizetype keyEnd = -1;  // ... where it ends, and where its value begins
        qsizetype value = -1;
        qsizetype valueEnd = -1;  // its last tag's start
        bool inLayout = true;   // it stands in the file's layout
        // Taken from a key that directly followed a key without its value:
        // a whole entry of the same name replaces it.
        bool doubtful = false;
        // Left out once reading is done; a whole entry of the same name read
        // before then takes its place.
        bool leftOut = false;
    };
    // Whether the layout ends the table that is the value of `t` before
    // the end tag the reading closed it with: it took in what follows.
    bool cutShort(const Top& t);
    // Whether the value of `t` stands off its key's level and holds a key
    // line that the layout takes for a top-level one: it is not the key's
    // (the top dict's line again behind a stray key line).
    bool takesTopKeyLine(const Top& t);
    // The key line at `keyStart` is one of a table whose start tag is lost.
    bool inLostTable(qsizetype keyStart);
    std::vector<Top> top_;
    bool earlyEnd_ = false;   // the first reading's top dict ended before the text did
    std::unique_ptr<plistXml::MarkupScan> markup_;  // of text_, once asked
    std::optional<plistXml::TopLayout> layout_;     // of text_, once asked
};
