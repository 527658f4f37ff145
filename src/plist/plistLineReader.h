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
    // Whether the top dict's "</dict>" just read ends it: nothing but
    // blanks, comments and processing instructions follow before
    // "</plist>" or the end of the text. Reads nothing.
    bool endFollows() const;
    // Reads what follows the top dict: true when it holds nothing but
    // blanks, comments, processing instructions and one closing "</plist>",
    // which must be there when `plistOpened`.
    bool readEnd(bool plistOpened);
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

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QString line_;
};
