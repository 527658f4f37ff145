// plist_entries FILE... | plist_entries -   (paths on stdin, one a line)
//
// Reads each file as the program does and prints one line per top-level
// entry, "<file>\t<key>\t<sha1>", then "<file>\t\t#end". The digest covers
// the entry's type, value and whole subtree, so two readings compare by
// text alone. compare.py builds this same source against older trees, so
// it may only use what the store's interface has long had: plist(path),
// root, count, keyAt, typeAt, valueAt, childAt. It never saves.
#include "plist/plistDocument.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Length-prefixed, so no text can pass for a boundary. The raw UTF-16
// units are hashed: any conversion could fold two texts into one.
void addText(QCryptographicHash& hash, const QString& text)
{
    const QByteArray size = QByteArray::number(text.size()) + ':';
    hash.addData(size);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t))));
}

void addValue(QCryptographicHash& hash, const plistDict& node, qint32 pos, int depth);

// An array's keys are its positions, which the order already gives.
void addNode(QCryptographicHash& hash, const plistDict& node, bool keyed, int depth)
{
    const qint32 n = node.count();
    hash.addData(QByteArray("N") + QByteArray::number(n) + (keyed ? "k" : "a") + ':');
    for (qint32 i = 0; i < n; ++i) {
        if (keyed)
            addText(hash, node.keyAt(i));
        addValue(hash, node, i, depth);
    }
}

void addValue(QCryptographicHash& hash, const plistDict& node, qint32 pos, int depth)
{
    const QString type = node.typeAt(pos);
    addText(hash, type);
    addText(hash, node.valueAt(pos));
    const plistDict* child = node.childAt(pos);
    // The reader bounds its depth; this bound only keeps a faulty tree from
    // overflowing the stack here.
    if (child && depth < 4 * plistDict::kMaxDepth) {
        hash.addData(QByteArrayView("C"));
        addNode(hash, *child, type != QLatin1String("array"), depth + 1);
    } else {
        hash.addData(QByteArrayView("L"));
    }
}

// Keys may hold any character; the fields must stay one line of three.
std::string escaped(const QByteArray& text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// The path is echoed as given, byte for byte, so the caller can match it.
// "#end" is printed only once the document is gone, so a crash on the way
// out counts against this file and not the next one.
void report(const QByteArray& pathBytes)
{
    const std::string file = escaped(pathBytes);
    std::string lines;
    {
        plist doc(QFile::decodeName(pathBytes));
        if (doc.root) {
            const plistDict& root = *doc.root;
            for (qint32 i = 0; i < root.count(); ++i) {
                QCryptographicHash hash(QCryptographicHash::Sha1);
                addValue(hash, root, i, 0);
                lines += file;
                lines += '\t';
                lines += escaped(root.keyAt(i).toUtf8());
                lines += '\t';
                lines += hash.result().toHex().toStdString();
                lines += '\n';
            }
        }
    }
    lines += file;
    lines += "\t\t#end\n";
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    // A crash on a later file must not take this one's lines with it.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...   or   %s -   (paths on stdin)\n", argv[0], argv[0]);
        return 2;
    }
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "-") != 0) {
            report(QByteArray(argv[a]));
            continue;
        }
        std::string line;
        int c;
        while ((c = std::fgetc(stdin)) != EOF) {
            if (c != '\n') {
                line += char(c);
                continue;
            }
            if (!line.empty())
                report(QByteArray(line.data(), qsizetype(line.size())));
            line.clear();
        }
        if (!line.empty())
            report(QByteArray(line.data(), qsizetype(line.size())));
    }
    return 0;
}
