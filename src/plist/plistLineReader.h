#pragma once
// The lines of a property-list text as the reader takes them: CR, LF and
// CRLF all end a line. The reader keeps the unread rest of the current line
// here too, so a child node can go on where its parent stopped.
#include <QStringView>

class plistLineReader {
public:
    explicit plistLineReader(QStringView text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // The next line without its line end; empty at the end of the text.
    QStringView readLine()
    {
        const qsizetype start = pos_;
        qsizetype i = pos_;
        const qsizetype n = text_.size();
        while (i < n && text_[i] != u'\n' && text_[i] != u'\r')
            ++i;
        const QStringView line = text_.mid(start, i - start);
        if (i < n && text_[i] == u'\r' && i + 1 < n && text_[i + 1] == u'\n')
            ++i;
        pos_ = i < n ? i + 1 : n;
        return line;
    }

    // Unread rest of the current line.
    QStringView rest;
    // Nesting of the node being read; the top node is 1.
    int depth = 0;
    // Reading stopped for good (nesting too deep).
    bool stopped = false;

private:
    QStringView text_;
    qsizetype pos_ = 0;
};
