#include "plist/plistDocument.h"

#include "plist/plistBinary.h"
#include "plist/plistReader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include <unistd.h>

plist::plist() : root(std::make_unique<plistDict>())
{
    root->Load(nullptr, QStringLiteral("root"), false, nullptr, this, false);
}

plist::plist(const QString& file, const QString& defaultFile) { Load(file, defaultFile); }

plist::plist(const QString& file) : plist(file, file) {}

QStringList plist::defaultHeaders()
{
    return {
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"),
        QStringLiteral(R"(<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" )"
                       R"("http://www.apple.com/DTDs/PropertyList-1.0.dtd">)"),
        QStringLiteral(R"(<plist version="1.0">)"),
        QStringLiteral("<dict>"),
    };
}

namespace {

// Whether every reader reads the lines in front of the entries.
bool headersRead(const QStringList& headers)
{
    QByteArray text;
    for (const QString& line : headers)
        text += line.toUtf8() + '\n';
    return plistBinary::readsXml(text + "</dict>\n</plist>\n");
}

// Writes `bytes` and hands them to the disk; true only when every byte got
// there. A write smaller than the file's buffer only fills the buffer, so a
// full disk shows no earlier than at the flush.
bool writeWhole(QFileDevice& out, const QByteArray& bytes)
{
    return out.write(bytes) == bytes.size() && out.flush() && out.error() == QFileDevice::NoError
        && ::fsync(out.handle()) == 0;
}

// How many copies of damaged files may pile up beside one file.
constexpr int MaxDamagedCopies = 999;

enum class Publish { Done, Taken, Failed };

// Gives the file `from` the name `to` in the same folder, unless `to` is
// taken (by anything, a dangling link included): then nothing changes.
Publish publishNew(const QString& from, const QString& to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    int failed = ::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (failed == EINVAL || failed == ENOSYS || failed == ENOTSUP) {
        // A file system that cannot refuse to replace in a rename: a second
        // link to the file, which never replaces either.
        failed = ::link(src.constData(), dst.constData()) == 0 ? 0 : errno;
        if (failed == 0)
            ::unlink(src.constData());
    }
    if (failed == 0) {
        // The new name reaches the disk before the file it keeps is replaced.
        const int dir = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return Publish::Done;
    }
    return failed == EEXIST ? Publish::Taken : Publish::Failed;
}

}  // namespace

void plist::notAPlist()
{
    error = true;
    errorMessage = QStringLiteral("Not a plist file");
    notPlist_ = true;
    // Nothing of it can be read: it is not taken for an empty one.
    unreadable_ = true;
}

void plist::notWhole()
{
    unreadable_ = true;
    // A more telling failure of the reader stays.
    if (!error) {
        error = true;
        errorMessage = QStringLiteral("Not a complete plist file");
    }
}

void plist::Load(const QString& file, const QString& defaultFile)
{
    root = std::make_unique<plistDict>();
    savePath = file;
    notPlist_ = false;
    unreadable_ = false;
    fileReadReplaced_ = false;
    keptCopy_.clear();
    repeatedEntries.clear();

    const QString readPath = QFileInfo::exists(file) ? file : defaultFile;
    if (!QFileInfo::exists(readPath)) {
        error = true;
        errorMessage = QFileInfo(readPath).absoluteFilePath() + QStringLiteral(" does not exist");
        headers += defaultHeaders();
        root->Load(nullptr, QStringLiteral("root"), false, nullptr, this, false);
        return;
    }

    QFile in(readPath);
    if (!in.open(QIODevice::ReadOnly)) {
        notAPlist();
        return;
    }
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        notAPlist();
        return;
    }
    in.close();
    if (plistBinary::looksBinary(bytes)) {
        isBinary = true;
        const auto xml = plistBinary::toXml(bytes);
        if (!xml) {
            notAPlist();
            return;
        }
        bytes = *xml;
    }

    loadedSize_ = bytes.size();
    root->Load(nullptr, QStringLiteral("root"), false, nullptr, this, false);
    plistReader reader(std::move(bytes));
    const plistReader::Outcome outcome = reader.read(*root, this);
    headers += reader.headers;
    // Lines other readers refuse (libplist, a DOCTYPE whose single-quoted
    // literal holds a quote) are not written again: a save writes a new
    // file's.
    if (outcome != plistReader::Outcome::NotAPlist && !headersRead(headers))
        headers = defaultHeaders();
    repeatedEntries = std::move(reader.repeated);
    if (outcome == plistReader::Outcome::NotAPlist) {
        // Nothing of it is taken: the top node stays one that belongs nowhere.
        root = std::make_unique<plistDict>();
        notAPlist();
    } else if (outcome == plistReader::Outcome::Damaged) {
        notWhole();
    }
}

void plist::Save(bool cleanup)
{
    QByteArray text;
    text.reserve(loadedSize_ + loadedSize_ / 8 + 4096);
    // A file that held no property list gets a fresh one, not its old lines.
    for (const QString& line : notPlist_ ? defaultHeaders() : headers) {
        text += line.toUtf8();
        text += '\n';
    }
    root->Write(text, 1);
    text += "</dict>\n</plist>\n";

    std::optional<QByteArray> bytes = std::move(text);
    if (isBinary)
        bytes = plistBinary::fromXml(*bytes);

    keptCopy_.clear();
    bool saved = false;
    if (bytes && keepDamagedFile()) {
        QSaveFile out(savePath);
        // Checked before the commit: the commit's own flush may fail and
        // still put the file in place.
        saved = out.open(QIODevice::WriteOnly) && writeWhole(out, *bytes) && out.commit();
        if (!saved && out.isOpen())
            out.cancelWriting();
    }
    if (saved) {
        fileReadReplaced_ = true;
    } else {
        if (!keptCopy_.isEmpty())
            QFile::remove(keptCopy_);
        keptCopy_.clear();
        error = true;
        errorMessage = QStringLiteral("Could not open file for saving");
    }
    if (cleanup)
        Cleanup();
}

void plist::Save() { Save(false); }

// Copies the file the save is about to replace beside it when the file read
// could not be read whole or held no property list, and no save has put a
// file of its own in its place yet. False when such a file could not be
// copied: it must not be replaced.
bool plist::keepDamagedFile()
{
    // A file that holds no property list is unreadable too.
    if (fileReadReplaced_ || !unreadable_)
        return true;
    QFile old(savePath);
    if (!old.exists())
        return true;
    if (!old.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = old.readAll();
    if (old.error() != QFileDevice::NoError)
        return false;
    // An empty file holds nothing to lose.
    if (bytes.isEmpty())
        return true;
    // The copy is written under a temporary name, with the file's own
    // permissions before its first byte, and appears under its own name
    // only once it is whole: a kill on the way leaves no cut copy that
    // looks like the file's backup. Its name is no longer than the
    // first copy's: where that fits, so does it.
    const QFileInfo info(savePath);
    QTemporaryFile copy(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!copy.open() || !copy.setPermissions(old.permissions()) || !writeWhole(copy, bytes))
        return false;
    copy.close();
    for (int n = 1; n <= MaxDamagedCopies; ++n) {
        const QString name = savePath + QStringLiteral(".damaged") + (n > 1 ? u'-' + QString::number(n) : QString());
        // Only a new name: an earlier copy, or anything else of that name, stays.
        switch (publishNew(copy.fileName(), name)) {
        case Publish::Done:
            copy.setAutoRemove(false);
            keptCopy_ = name;
            return true;
        case Publish::Taken: continue;
        case Publish::Failed: return false;
        }
    }
    return false;
}

void plist::Cleanup() {}
