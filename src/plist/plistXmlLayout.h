#pragma once
// How a property list's text is laid out, as most of its top-level entries show
// it: where reading on past damage finds a top-level entry.
//
// No single line decides it, and no stray line outvotes the file's own entries.
// The tags outside hidden markup (MarkupScan) are counted: a dict and an array
// nest, and so does an element of another name that stands alone on its line as
// a container's tag does (a name damaged in one letter); a key, a leaf value
// and "<plist>" do not. Only a container whose both ends show nests (its end
// tag among the tags on lines indented as its start's, else by the nesting
// alone), or a key's table that shows its levels until it ends (also one right
// after a key's value, its key line lost, or such a one whose end is lost
// holding first the top dict's line moved down into it and then a key line
// deeper than its own); a start tag whose end never comes
// and an end tag too many nest nothing, and a container of no key that does not
// show its levels adds no level, nor does one of no key outside any other where
// a key came first (the top dict's line, moved: the first such only; not one
// indented as the key line before it whose inside shows its levels, a table
// that lost its key line; also a dict's start tag right after a key, indented
// less than the key line, whose end tag ends the document and which holds an
// end tag that closes nothing indented as the key line, a key line so indented
// right after it: the top dict's line moved down in place of that key's
// table's start tag, no value of the key; or one right after the first key,
// its line indented, holding first a leaf value on a line indented as that
// key's, or, where no line shows a level, so holding a leaf value, the key
// line, that line and the value's all at the line start, its end tag ending
// the document past end tags that close nothing or standing behind markup
// that never closes: a dict begins with a key; or, where no line shows a
// level, one right after a key after entries, holding a key first and then
// a key's dict holding a key first, none of those holding another tag
// first, whose end tag ends the document: the top dict's line moved down
// behind a stray key line, as no table holds such a dict), and a dict's
// start tag inside another container,
// indented less than that one's, whose end tag ends the document, where a key
// came first (the top dict's line moved down into a table), nests nothing;
// so does a dict's start tag right after a key where only the top dict is
// open and its end is never found, indented less than the key line, whose end
// tag ends the document, holding first a key line indented as that key's (the
// top dict's line again, a stray key line in front of it): no value of the key. A
// container closes with the one it stands in where its end is not known, where
// it belongs to no key, or where its line is indented no deeper than that
// one's: its end tag never crosses that one's. A container belongs to the key
// before it (its end tag damaged or not), past stray end tags, start tags that
// nest nothing and the "<plist>" line moved down into the document; a key's
// value is the first value or start tag after it, past stray end tags (a
// key's too; where a
// key came first and no container is open, not past a leaf's end tag on a line
// after the key's with text in front of it: the key's value, its start tag
// damaged; where lines show a level, past a dict's start tag on a line deeper
// than the key's holding first a leaf value first on a line indented as the
// key's: a stray line, which nests nothing, a dict beginning with a key; and
// past an array's start tag holding such a value and then a key line indented
// as the key's, which no array holds: its start tag moved up from a later key;
// and past a dict's or array's start tag whose end never comes on a line
// indented less than the key's, before a start tag on a line indented as the
// key's: a stray line).
// A start tag in front of "<plist>" holds nothing of the document, nor does an
// end tag there close any; nor does an array's start tag first on its line
// right after "<plist>", before a dict's start tag (or a key line and then
// one), where the arrays' start tags outnumber their end tags (a stray line;
// no document begins with one); an array's end tag past "</plist>" closes no array
// a key stands in (an array holds none): that array's end is lost.
//
// The key lines that vote are those where XML reads an entry (not in front of
// "<plist>", but where a dict's start tag stands there first of all start tags
// (past stray lines holding no start tag or key, or an array's start tag right
// before it: no document begins with one, or a key line first of all right
// before it where lines show a level and it stands at the line start; they
// are none of it), the
// "<plist>" line moved down: not where it is the only tag there and a dict's
// start tag on a line indented less follows "<plist>" right away, the top
// dict's own line in its place, the one in front a table's moved up; nor
// where a dict's start tag on a line indented no deeper than the one in
// front, the only dict's start tag there with key lines of no value only
// after it, follows "<plist>" right away (or one alone there past a stray
// key line, where lines show a level or where that dict holds a key's dict
// holding a key first, or a key's array holding such a dict first, which no
// table holds, and ends right before "</plist>") and
// the dicts' start tags outnumber their end tags, the top dict's own line in
// its place, the one in front a stray line that closes nowhere; also
// where entries stand there first and then a dict's start tag at the line
// start right in front of "<plist>", no leaf value right after that: the two
// lines moved down past them together; or whole entries and then an indented
// key line right in front of "<plist>", its table's start tag right after it
// on a line indented as the key line: the top dict's line lost, "<plist>"
// moved down alone; not past "</plist>", but for one followed by key
// lines and then another "</plist>", a stray line inside the document that
// closes nothing, or the last one followed by key lines and values and then
// a dict's end tag, the last tag: "</plist>" moved up in front of the last
// entries; not behind markup that never closes) and that begin one (a
// value follows, not past a stray key end tag: that line is damaged; or
// deeper key lines and then an end tag indented no deeper
// than it, not the top dict's unless shallower than it (the table's end tag
// lost too) or on a line indented otherwise than the top dict's (the table's
// own, the top dict's lost), before the next key line indented as it (but in a row of an array
// of dicts where the first deeper key line's value is a leaf first on a line
// indented as it: a stray key line before its value), or more than one deeper
// key line, the first right after it, each with its value in the writer's
// layout, and then the next key line indented as it, where it stands deeper
// than its container's start tag, or the document's where the top dict's line
// is lost (the table's end tag lost too): its table's start tag lost), unless
// there are none (or all of them, not behind that markup, hold a container
// that begins behind it: stray lines in front of the top dict). The top-level candidates among them stand at the top dict's
// depth: where a container opened before any key, it is the top dict (not the
// first one holding a dict's start tag on a line indented less than its own
// whose end tag, past its, ends the document: the top dict's line moved down
// into a table whose key line is lost, which nests nothing, the key lines in
// it deeper than its start tag its own; that dict is the
// top dict) and they are the least deep key lines inside it (a key line standing right in
// it tells that depth, its value lost or not, where that dict ends; where entries begin there, behind
// markup that never closes too: a table whose key line is lost decides nothing
// where the entries around it are hidden, and those vote), but for the deeper
// key lines after one whose table's start tag is lost (also one moved out in
// front of "<plist>", right before them, its table ending before the last of
// them), up to the next key line
// no deeper than it or the end tag that ended its wait, which are that table's, and the key lines right before an
// end tag that closes nothing, deeper than it and after a key line indented as
// it or less (or, that end tag indented, the first key lines of all; an end tag that
// closes nothing as deep as the key line before it or deeper, that key's
// container's end tag or a stray line among a table's rows, stands between
// none of them), all at one
// depth, which are a table's whose key line and start tag are both lost (unless that leaves none); where a key came first (the top dict's
// line lost, or a stray key line in front of it), those outside any container
// or one deeper (not where that container is the top dict's line moved, which
// adds no level, or one the top dict's line moved down into), whichever are more (here too but for those tables' key lines,
// where a key line of another entry stands after such a table (also one behind
// markup that never closes, no deeper than that table's key line), not a stray key
// line in front of the entries, or where no key line's table lost only its
// start tag and the end tag of one whose key line is lost too is followed by
// another that closes nothing, the top dict's, or by one closing a dict's start
// tag among that table's lines after which the document ends, the top dict's
// line moved down into it), unless taking the first container for the
// top dict lets a larger share of them share one indentation (or, each
// reading's key lines all sharing one, its own stand less deep; or the key
// line right after "<plist>", whose value that container is, standing off the
// writer's layout while that container holds a key first and its own key
// lines all stand in it), and no fewer
// of them than share one otherwise outside the tables whose start tag is lost
// (the top dict's line moved into a table; as many, where its own do not stand
// deeper than the others: the top dict's line moved down in front of a table,
// which it is taken for; or, where no line shows a level, that container a
// dict right after the key line right after "<plist>", holding a key first,
// whose end is never found: the top dict, its end tag lost, past a stray key
// line), where that container is no element of another
// name (no dict's or array's one letter off: a stray line), no key's
// table laid out as the writer lays one out (right after its key, its start and
// end tags on lines indented as the key line, what it holds deeper), nor a
// key's table whose end tag is lost or a table whose key line is lost (right
// after a key or a key's value, on a line indented as that key's, not at the
// line start, what it holds showing its levels), and
// the document may end after it (nothing follows it but entries of leaf values, its end tag
// moved up, stray key lines and values, and start tags whose end never comes;
// also right after end tags right after it that close nothing, of another
// name where lines show a level or it holds a leaf value first (the top
// dict's line moved down between a key and its value), or on lines indented
// deeper than its start tag: stray lines; right after a stray key line first in the document,
// where it holds no container but keys', after end tags of any name that
// close nothing (or one begun inside it: its end tag moved down); where its inside shows its levels, after the last end tag of its name on a
// line indented as it, also moved up into a table, the rest of whose values
// and end tags, indented deeper, follow it, then entries of leaf values; or,
// the container holding a value first, no key's table then, or, right
// after a stray key line first in the document, a key line right before
// another (its value lost), after an end
// tag of its name that closes nothing, past entries of leaf values and keys'
// tables: its end tag taken by a table whose start tag is lost). Where that
// leaves one key line off the writer's layout, or none, or where the top
// dict's start tag stands indented (its line lost, a table's taken for it),
// the key lines behind markup that never closes vote too; those in front of "<plist>" or past
// "</plist>" only where no other line does. The indentation most of them share
// is the top-level one; that of their values, where a value stands on a line of
// its own, is the values' (two values show another than the keys', where more
// than one key line votes). Ties go to the writer's layout (values on their
// keys' lines or indented as their keys), then to the least.
//
// A table (a container deeper than the top-level keys) whose first key or value
// inside, past end tags that close nothing, a start tag whose end never comes
// (a stray line; a dict's or array's only first in a dict), an array's start
// tag holding keys of its own first in a key's dict (that line moved up into
// it) and the "<plist>" line moved down into the document (or, a key's array of
// dicts, its first dict's start tag, where lines show a level no dict of it
// ending past its end tag, but for a start tag on a line indented less than
// the array's: a stray line, which closes with it) stands first on its line at
// the top-level indentation (where no line shows a level, or is a key line indented
// otherwise whose next key line does, that one line moved in; not in a
// container whose end tag "</plist>" follows, the top dict's line moved down)
// does not show its levels: its key lines look like top-level ones,
// so it is kept as a span inside which no key line is a top-level one (where
// lines show a level, not one holding a key line at the top-level indentation
// whose table's start tag is lost: its deeper key lines show the levels). It
// counts only where the file shows both its ends where the layout puts them: it
// belongs to a key (an element of a key's array, or of an array of no key
// holding no key of its own, also one after its start tag or another element
// where its end is lost, or one after the first where its start is lost, up to
// its end tag, or one after the container its start tag moved into, where its
// end tag comes later, to none, and may be one, but a dict alone in an array
// right after "<plist>", the array's end tag right after its own: a stray
// array around the top dict; where no line shows a level, a
// container right after a key's value (also one standing first in a dict right
// after the key, the top dict's line moved down between them, or past a value
// of no key right after it, a stray value line; also the top dict's line moved
// down between a key and its value, right after the key holding a leaf value
// first, where the first key line without its value in it is followed right
// away by a key line of a leaf value: the table's whose start tag is lost,
// from that line on), or first in
// another container (also past a value of no key first in a dict, a stray value
// line, or past end tags that close nothing; also
// past the "<plist>" line moved down into a dict, and end tags that close
// nothing after it, where it begins with a key
// line without its value and an entry's key line follows its end tag; not a
// dict first in the top dict whose own end tag is lost, nothing hidden after
// its start: the top dict's line repeated, its end tag moved up), or right
// after a key's container (an element of its array, the array's end tag moved
// up; the next dict of an array whose start tag is lost) or right after such a
// table, whose key lines all have their values (but a first one, its own,
// swapped with its start tag; or, one of no key holding one key line without
// its value, from that line on: its start tag moved up past the entries before
// its key line, which stay top-level ones; not where the key line right after
// that one holds an array: that line moved down into its table past the
// table's first entry, a table whole) is a table: that key's, or one whose key line is
// lost (also one outside any other, where a key came first, that might be the
// top dict's line moved, where a dict's end tag that closes nothing, the top
// dict's, follows its end past end tags, entries of leaf values and keys'
// tables and nothing inside it is damaged in its nesting; where no line
// shows a level, not a dict holding a key's dict that holds keys (or a key's
// array holding a dict holding a key first) and an entry of a leaf value (or that key's
// dict alone), no key line without its
// value in it: a stray dict line around entries, or the top dict's line
// moved, one of them a table);
// where lines show a
// level, so is one right after a key's value that holds a key's container not
// showing its levels either, its start tag and what it holds first at the
// top-level indentation, a dict of no key right after a key's value, its start tag,
// what it holds first and its end tag at the top-level indentation, the top
// dict's end tag right after it ending the document (the last table written
// flat, its key line lost), the first of two rows holding as many keys of leaf
// values only right after the top dict's line moved right behind a key (in
// place of that key's array's start tag) or right after a dict's start tag of
// no key right after a key's array's start tag (that line moved down into
// the array), one right after a key's container or such a table
// (also past a leaf value or entries of leaf values and an end tag that
// closes nothing right after a dict's end tag: that end tag moved up past
// the dict's last value or entries; a dict holding as many keys of leaf values only as the key's dict before
// it, even where it might be the top dict's line moved),
// as where no line shows a level, a dict right after an array's start tag
// whose end is not found: the first row of an array of dicts whose key line and
// end tag are lost, and a dict right after a key's value holding keys of leaf
// values only, whose end tag a dict holding as many such keys follows: the
// first row of one whose key line and start tag are lost, even where it might
// be the top dict's line moved), its start tag on its key's line or indented
// as the top-level values or as its key (or less, moved out, where the top
// dict's line came before any key; where no line shows a level, also on a
// line indented whose end tag stands at the top-level values' indentation:
// that one line indented, which stands as its end tag; a key's only where no
// key line between stands without its value (one right before a leaf value,
// its end tag damaged, has it)),
// and its own end tag, by name, among the
// container tags on lines indented as its start tag's line (an end tag closes
// the innermost start tag of its name among the three innermost, a dict's or
// array's, where none is found, one whose name is one letter off its own among
// them, else, where the lines show a level, an element of another name; where no
// line shows a level, an array's end tag while a row (a dict that begins with a
// key) stands innermost, the next container tags that row's end tag and another
// dict's start tag or an array's end tag, closes nothing; a dict's end tag
// that ends the document right after a dict's start tag of no key, inside
// another dict on lines so indented, closes that one (the start tag a stray
// line, which holds nothing); but first, a
// dict's or array's end tag the innermost start tag of a name one letter off
// its own (as written: a sign in place of a letter too), and where the lines
// show a level, an end tag of a name one letter off a dict's or array's that
// dict or array standing innermost; two dicts or two arrays whose ends so
// cross, their start tags on lines indented alike, the inner one showing its
// levels and the outer one's end tag on a line indented deeper than its start
// tag, or the inner one's start tag indented deeper and its end tag
// otherwise than it, nest, the outer one taking the later end tag; a table whose
// inside shows its levels has ended where a key line stands at its start's
// indentation, where that is not none, also one past the top dict's line moved
// down between its key and its start tag, or a dict right after a key's value
// or first in a dict whose line is indented less, its key line lost), with the document going on after it
// (or, the last tag, hidden by markup after it; a key's array of dicts whose last dict, holding as many keys as the one
// before it, is followed by entries of leaf values up to its end tag ends with
// that dict: its end tag moved down past them; where that dict ends past the
// array, the dict's end tag moved down out of it). It holds what its kind holds (one that an
// array's end tag closes is an array, its name damaged):
// an array values, never a key of its own (but a key's array of dicts (not
// one whose first dict holds a key's container, no dict holding a leaf value
// first, while entries of leaf values stand in it: a table's rows' start tag moved up in front of it, their end
// tag down past later entries), one of which lost a tag, or whose key line, swapped with its start tag, stands first
// in it, but where entries of leaf values stand in it and the first dict holds
// a key's container so: a stray array line around entries, a table first; not one that holds a value first at its start tag's indentation where
// the lines show its dicts deeper, nor, where no line shows a level, one that
// holds a value and key lines before its first dict, those and the first dict's
// keys not as many as the second dict's: its start tag moved up into the entry
// before it); an element of another name a key first; and every table inside it that
// holds keys ends inside it (but in a key's array of dicts, one whose end tag
// is damaged). A dict's or array's start tag whose end is not found hides
// nothing, but where it stands first in a dict; a stray line of another name
// left open in a table, or an array's right before a key, keeps it no less a
// table. A key's array of dicts whose end tag stands right after entries of
// leaf values after its last dict, which holds no fewer keys of leaf values
// only than its first, ends with that dict, where no dict's start tag in it
// never ends: its end tag moved down past them, which are the top dict's. A table on one line or an
// empty one is no such span. Where no line shows a level, a table that took the
// top dict's end tag (no key after it but stray key lines past "</plist>",
// where no container's tag stands there; where the top dict's own stands
// nowhere else but past "</plist>"), its own lost, ends with its rows (the first container in it,
// also the top dict's line moved into it) where keys follow them (rows whose end
// is not found, where a key follows their start tag); so does one
// whose key line is lost (right after a key's value or first in the top
// dict), which adds no level,
// where the top dict's end tag stands on a line indented otherwise (the
// table's own, moved), or where its rows, an array, end right before its end
// tag (nothing after them tells whose end tag it is), or, where the top
// dict's end tag stands nowhere,
// where nothing but entries of leaf values follows its end tag up to
// "</plist>" (the top dict's, moved up past them, its own lost) and a key
// follows its rows inside it. Where no line shows a level and a key came first, a
// key's dict whose end is not found, beginning with a key, whose first
// container after it is a dict ending the document right after a container's
// end tag (no key after the rows: the last entry), of no key holding a key
// first or a key's holding no key first, ends with that dict's end tag: the
// top dict's line moved down into it between two entries. So does a key's
// dict whose end is found, its first container a dict right after a key
// holding no key first (the top dict's line moved down between that key and
// its value), where the end found holds a key line without its value after
// that dict's end (another table's start tag lost, its end tag taken), or an
// end tag that closes nothing and ends the document follows the end found (a
// stray end tag took the table's); in the latter case also one whose first
// container is a dict right after an entry, holding a key first (the top
// dict's line moved down between two entries). Where lines
// show a level, a key's dict that begins with a key and whose end is not found,
// its first container ending right before the top dict's end tag that ends the
// document, is the last entry: it ends with that container, its own end tag
// lost.
//
// A key line deeper than the top-level ones that stands alone between top-level
// entries of leaf values, its value on a line of its own where top-level values
// stand, outside any table not showing its levels, is a top-level key line
// indented otherwise (`lone`). So are, where the vote is near even (the second
// most shared indentation has three key lines at least, and three for every
// four of the most shared), the key lines at that second indentation in runs
// that begin the top dict or follow a top-level entry and end before a
// top-level key line or the top dict's end tag, every entry in and around the
// run whole as the writer lays one out, only stray values between them; a key
// line there that lost its value, and a deeper one of a leaf before the run
// goes on (or, inside it, ends), do not end it, and a top-level key line that
// lost its value may stand before it.
#include "plist/plistXmlMarkup.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace plistXml {

// The blanks in front of `pos` on its line; null when more stands there.
QByteArrayView indentOf(QByteArrayView text, qsizetype pos);
// Whether indentation `inner` stands deeper than `outer`: longer, and
// beginning with it.
inline bool deeperIndent(QByteArrayView inner, QByteArrayView outer)
{
    return inner.size() > outer.size() && inner.startsWith(outer);
}

struct TopLayout {
    QByteArray keyIndent{"\t"};  // of a top-level key line
    QByteArray valueIndent{"\t"};  // of a top-level value on a line of its own
    // Some top-level key stands first on its line: the layout tells levels.
    bool shown = false;
    // The tables that do not show their levels, in order, none inside another.
    std::vector<MarkupScan::Span> flat;
    // Top-level key lines indented otherwise: deeper than the top-level
    // ones, standing alone between top-level entries of leaf values, or in
    // runs at the second indentation where the vote is near even; no
    // table's, in order.
    std::vector<qsizetype> lone;
    // Key lines of tables whose start tag is lost (the deeper ones after a
    // key line whose table lost its start tag, or those of a table whose key
    // line is lost too), after a top-level key line, in order: no top-level
    // ones, wherever they stand.
    std::vector<qsizetype> lostTables;

    // The steps finding it took, in every phase: bytes looked at to place
    // the tags in their lines, and tags, key lines, containers and votes
    // looked at: a few per tag.
    qint64 work = 0;

    // The table not showing its levels that holds `pos`, or nullptr.
    const MarkupScan::Span* flatTableAt(qsizetype pos) const;
};

TopLayout topLayout(QByteArrayView text, MarkupScan& markup);

}  // namespace plistXml
