#pragma once
// The lines of a property-list text (UTF-8) as the reader takes them: CR, LF
// and CRLF all end a line. The reader keeps the unread rest of the current
// line here too, so a child node can go on where its parent stopped.
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

class plistLineReader {
public:
    explicit plistLineReader(QByteArrayView utf8) : text_(utf8) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // The next line without its line end; valid until the next call.
    QStringView readLine();

    // Unread rest of the current line.
    QStringView rest;

    // With `rest` at "<!--": goes past the comment's end, over lines if need
    // be. False when the text ends inside it.
    bool skipComment();
    // Reads what follows the top dict: true when it holds nothing but
    // blanks, comments, processing instructions and one closing "</plist>",
    // which must be there when `plistOpened`.
    bool readEnd(bool plistOpened);
    // Nesting of the node being read; the top node is 1.
    int depth = 0;
    // Reading stopped for good (nesting too deep).
    bool stopped = false;
    // The text is no whole property list: it ended inside an element, or it
    // holds a tag cut short, a closing tag that closes nothing open, or text
    // where no element can hold it. What could be read is read all the same.
    bool broken = false;

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QString line_;
};
