#pragma once
// A property-list file held in memory.
//
// Constructing a document reads its file at once: the lines up to the top
// dict's "<dict>" are kept as header lines (with a "<plist>" added when the
// file had none), the rest is read into `root`.
// Callers work on `root` and call Save, which writes the header lines, the
// tree and the closing tags. A binary property list is converted in memory
// and written back in binary form. Writing replaces the file atomically, and
// only once every byte of the new file has reached the disk.
//
// Failures never reach the caller: they are recorded in `error` and
// `errorMessage`, which every node operation of the tree also writes.
#include "plist/plistDict.h"

#include <QString>
#include <QStringList>

#include <memory>

class plist {
public:
    // An empty document bound to no file: a root dict named "root".
    plist();
    // Reads `file`, or `defaultFile` when `file` does not exist; Save always
    // writes `file`.
    plist(const QString& file, const QString& defaultFile);
    explicit plist(const QString& file);
    plist(const plist&) = delete;
    plist& operator=(const plist&) = delete;

    void Load(const QString& file, const QString& defaultFile);
    void Save(bool cleanup);
    void Save();
    // Part of the store's interface (Save(true) calls it): binary files are
    // converted in memory, so there is no copy to remove.
    void Cleanup();

    // The four header lines of a new document.
    static QStringList defaultHeaders();

    std::unique_ptr<plistDict> root;

    // Error record: the outcome of the last recording operation.
    bool error = false;
    QString errorMessage;
    // Show each failure recorded through plistDict::SetError in a message box.
    bool debug = false;

    // The file read exists but could not be read whole: it could not be
    // opened, it holds no property list whose top is a dict (an empty file,
    // random bytes, a binary property list that cannot be converted, an
    // array at the top), or an XML one that ends early or holds what no
    // property list does (an element left open, a tag cut short or
    // malformed, a stray closing tag, text after its closing tags). `root`
    // holds the top-level entries read whole, the error record says why. A
    // missing file is not unreadable.
    bool unreadable() const { return unreadable_; }
    // Counts the file read as not read whole after all: its reader found
    // an entry of a shape its key never holds, and left it out of `root`.
    void markNotWhole() { notWhole(); }

    // The copy of the replaced file that the last Save kept beside it, or
    // empty when it kept none. The first save over a file that could not
    // be read whole or held no property list (an empty file aside) first
    // copies it byte for byte to "<file>.damaged", or "<file>.damaged-2",
    // "-3", ... when that name is taken; a copy is never overwritten. When
    // the copy cannot be made nothing is written, and a save that fails
    // removes the copy it made.
    const QString& keptCopy() const { return keptCopy_; }

    // The later entries of a top-level key the file held more than once,
    // each alone in a node of its own; the first of them stands in `root`.
    // Where the first turns out to be of a shape its key never holds, a
    // later one may take its place.
    std::vector<std::unique_ptr<plistDict>> repeatedEntries;

    QString savePath;    // the file Save writes
    QStringList headers; // the lines in front of the root's entries, in file order
    bool isBinary = false;

    // --- Search over the leaf values, one hit at a time ----------------------
    // Part of the store's interface; the program itself does not search.
    // Find starts afresh; FindNext reports the next entry not yet reported.
    // The found properties describe the last hit (foundDict points into the
    // tree and is only valid while that node exists).
    bool Find(const QString& text);
    bool FindNext(const QString& text);
    // Marks every leaf of `node` and below as not yet reported.
    void ClearSearch(plistDict& node);
    // Mode "valueSearch" matches value texts, "keySearch" keys.
    bool ReadStructure(plistDict& node, const QString& text, const QString& mode);

    plistDict* foundDict = nullptr;
    QString foundKey;
    QString foundValue;
    QString foundType;
    QString lastSearch;

    // Part of the store's interface (a debugging aid the program does not
    // call). Replaces the clipboard's text with the document as Save lays it out,
    // each key followed by its search mark, every line ended by CR.
    void Dump();

private:
    void notAPlist();
    void notWhole();
    bool keepDamagedFile();

    bool notPlist_ = false;  // the file read held no property list
    bool unreadable_ = false;
    qsizetype loadedSize_ = 0;  // bytes of the text read, to size the next save
    bool fileReadReplaced_ = false;  // a save has put a file of its own in its place
    QString keptCopy_;
};
