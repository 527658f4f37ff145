#pragma once
// The lines of a property-list text (UTF-8) as the reader takes them: CR, LF
// and CRLF all end a line. The reader keeps the unread rest of the current
// line here too, so a child node can go on where its parent stopped.
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>

class plistLineReader {
public:
    explicit plistLineReader(QByteArrayView utf8) : text_(utf8) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // The next line without its line end; valid until the next call.
    QStringView readLine();
    // The next line without its indentation into `rest`, as the line whose
    // layout tabsBefore() tells.
    void nextLine();
    // The next line, whole, as the line whose layout tabsBefore() tells.
    QStringView readMarkedLine();
    // The tabs in front of the element at `at` when it stands first on the
    // line nextLine() read last, after nothing but tabs; -1 otherwise.
    int tabsBefore(QStringView at) const;

    // Unread rest of the current line.
    QStringView rest;

    // What stands in front of the top dict.
    enum class Root {
        Dict,       // its "<dict>": its entries follow
        EmptyDict,  // "<dict/>"
        None,       // no property list whose top is a dict
    };
    // Reads up to and including the top dict's start tag: the XML
    // declaration, comments, processing instructions, a DOCTYPE and the
    // "<plist>" start tag. Their lines go to `headers` as they are, ready
    // for a save to write again: the start tag on a line of its own
    // ("<dict>" for "<dict/>") and a "<plist>" put in front when the text
    // has none; lines XML does not allow give way to the usual header. The
    // rest of the start tag's line is left in `rest`. With None, `headers`
    // gets every line.
    Root readProlog(QStringList& headers, bool& plistOpened);

    // With `rest` at "<!--": goes past the comment's end, over lines if need
    // be. False when the text ends inside it.
    bool skipComment();
    // Both ask one rule of what may follow the top dict's "</dict>":
    // blanks, comments and processing instructions (each over lines if need
    // be) and one "</plist>". Neither reads anything.
    // Whether the "</dict>" just read ends the top dict: nothing else
    // comes before "</plist>" or the end of the text.
    bool endFollows() const;
    // Whether what follows the top dict is all that may follow it, with
    // the "</plist>" there when `plistOpened`.
    bool readEnd(bool plistOpened) const;
    // Nesting of the node being read; the top node is 1.
    int depth = 0;
    // How many of the nodes being read, the one read now included, are arrays.
    int openArrays = 0;
    // Reading stopped for good (nesting too deep).
    bool stopped = false;
    // The places found so far where the text is no whole property list: it
    // ended inside an element, or holds a tag cut short or malformed, an
    // element left open, a closing tag that closes nothing open, or text
    // where no element can hold it. What could be read is read all the same;
    // the count tells which top-level entries the damage lies in.
    int damage = 0;
    bool broken() const { return damage > 0; }

    // A text found damaged is read a second time, by the layout the writer
    // gives it, so that a damaged tag costs only the entry it stands in:
    // `recovering` marks that reading, and `tabLayout` says that the text
    // has that layout (the first reading found its first top-level key on
    // a line of its own, indented by one tab). Then a key on such a line
    // ends every node still open below the top, and at the top an element
    // indented deeper that belongs to no key shows that the container
    // stored before it ended early.
    bool recovering = false;
    bool tabLayout = false;
    // The tabs in front of the first top-level key, -1 when it does not
    // stand first on its line after tabs; -2 before it is read.
    int firstTopKeyTabs = -2;
    // A node below the top met a top-level key: each node still open ends,
    // and the top node reads the key.
    bool toTop = false;

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
    qsizetype lines_ = 0;  // lines read
    qsizetype markedLine_ = -1;
    const QChar* markedStart_ = nullptr;
    int markedTabs_ = -1;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QString line_;
};
