// A node's path in its document, and copying, moving and renaming entries
// with their subtrees.
#include "plist/plistDocument.h"
#include "plist/plistDict.h"

namespace {

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isContainer(const QString& type)
{
    return sameText(type, QStringLiteral("dict")) || sameText(type, QStringLiteral("array"));
}

// The child node of a dict or array entry; nullptr for a leaf or no entry.
plistDict* containerOf(plistDict& node, const QString& key)
{
    return isContainer(node.GetType(key)) ? &node.child(key) : nullptr;
}

bool copyEntry(plistDict& src, const QString& key, plistDict& dest, const QString& target);

bool copyContainer(plistDict& src, const QString& key, bool array, plistDict& dest,
                   const QString& target)
{
    plistDict* into = nullptr;
    if (dest.isArray) {
        array ? dest.AppendArray() : dest.AppendDict();
        into = &dest.index(dest.indexOf);
    } else {
        // An existing dict or array of that name takes the entries in.
        array ? static_cast<void>(dest.AddArray(target)) : dest.AddChild(target);
        into = containerOf(dest, target);
    }
    if (!into)
        return false;
    plistDict& source = src.child(key);
    bool ok = true;
    source.MoveFirst();
    while (!source.eof) {
        const QString k = source.CurrentKey();
        if (!source.eof)
            ok = copyEntry(source, k, *into, k) && ok;
        source.MoveNext();
    }
    return ok;
}

// Copies one entry; false when any part of it did not arrive.
bool copyEntry(plistDict& src, const QString& key, plistDict& dest, const QString& target)
{
    const QString type = src.GetType(key);
    if (sameText(type, QStringLiteral("array")))
        return copyContainer(src, key, true, dest, target);
    if (sameText(type, QStringLiteral("dict")))
        return copyContainer(src, key, false, dest, target);

    const bool append = dest.isArray;
    if (sameText(type, QStringLiteral("string"))) {
        const QString v = src.GetString(key);
        append ? dest.AppendString(v) : dest.SetString(target, v);
    } else if (sameText(type, QStringLiteral("boolean"))) {
        const bool v = src.GetBoolean(key);
        append ? dest.AppendBoolean(v) : dest.SetBoolean(target, v);
    } else if (sameText(type, QStringLiteral("real"))) {
        const double v = src.GetDouble(key);
        append ? dest.AppendDouble(v) : dest.SetDouble(target, v);
    } else if (sameText(type, QStringLiteral("integer"))) {
        const qint32 v = src.GetInteger(key);
        append ? dest.AppendInteger(v) : dest.SetInteger(target, v);
    } else if (sameText(type, QStringLiteral("data"))) {
        const QString v = src.GetString(key);
        append ? dest.AppendData(v) : dest.SetData(target, v);
    } else if (sameText(type, QStringLiteral("date"))) {
        const QDateTime v = src.GetDate(key);
        if (!v.isValid())
            return false;  // an unreadable date text would be lost
        append ? dest.AppendDate(v) : dest.SetDate(target, v);
    } else {
        src.SetError(true, QStringLiteral("Illegal Type: ") + key + QStringLiteral(" is a ") + type);
        return false;
    }
    // A setter refuses a target of another type.
    return append || sameText(dest.GetType(target), type);
}

}  // namespace

QString plistDict::AbsolutePath()
{
    path = u':' + name;
    BuildPath(parent, path);
    return path;
}

void plistDict::BuildPath(const plistDict* from, const QString& built)
{
    path = built;
    // The walk ends at the first ancestor named "root", or at the top of a
    // tree that has none.
    for (const plistDict* node = from; node; node = node->parent) {
        if (sameText(node->name, QStringLiteral("root"))) {
            path = QStringLiteral(":root") + path;
            return;
        }
        path = u':' + node->name + path;
    }
}

void plistDict::Move(const QString& key, plistDict* dest, bool deleteSource, const QString& newName)
{
    SetError(false, QString());
    if (!dest) {
        SetError(true, QStringLiteral("Destination is nil"));
        return;
    }
    if (!Exists(key)) {
        SetError(true, QStringLiteral("Source does not exist."));
        return;
    }
    const QString target = newName.isEmpty() ? key : newName;
    if (dest == this && !isArray && sameText(target, key)) {
        SetError(true, QStringLiteral("Source and destination are the same."));
        return;
    }
    if (const plistDict* subtree = containerOf(*this, key)) {
        for (const plistDict* node = dest; node; node = node->parent) {
            if (node == subtree) {
                SetError(true, QStringLiteral("Cannot move ") + key + QStringLiteral(" into itself."));
                return;
            }
        }
    }
    const bool copied = copyEntry(*this, key, *dest, target);
    if (!copied) {
        // Keep the message of the step that failed when it is still there.
        if (rootClass && !rootClass->error)
            SetError(true, QStringLiteral("Could not copy ") + key + u'.');
        return;
    }
    if (deleteSource)
        Remove(key);
}

void plistDict::Move(const QString& key, plistDict* dest) { Move(key, dest, true, QString()); }

void plistDict::Copy(const QString& key, plistDict* dest) { Move(key, dest, false, QString()); }

void plistDict::Rename(const QString& oldKey, const QString& newKey)
{
    SetError(false, QString());
    if (Exists(newKey)) {
        SetError(true, QStringLiteral("Key ") + newKey + QStringLiteral(" already exists."));
        return;
    }
    Move(oldKey, this, true, newKey);
}
