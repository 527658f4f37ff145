#include "plist/plistDict.h"

#include "platform/Ui.h"
#include "plist/plistDocument.h"

namespace {

const QString kDict = QStringLiteral("dict");
const QString kArray = QStringLiteral("array");

bool isContainerType(const QString& type)
{
    return type.compare(kDict, Qt::CaseInsensitive) == 0
        || type.compare(kArray, Qt::CaseInsensitive) == 0;
}

}  // namespace

plistDict::plistDict() = default;
plistDict::~plistDict() = default;

// --- Lookup ----------------------------------------------------------------

qint32 plistDict::find(const QString& key) const
{
    return positions_.value(key.toCaseFolded(), -1);
}

plistDict::Entry& plistDict::store(const QString& key, const QString& type)
{
    QString folded = key.toCaseFolded();
    const qint32 pos = positions_.value(folded, -1);
    if (pos < 0) {
        positions_.insert(folded, static_cast<qint32>(entries_.size()));
        Entry& e = entries_.emplace_back();
        e.key = key;
        e.folded = std::move(folded);
        e.type = type;
        return e;
    }
    Entry& e = entries_[pos];
    e.type = type;
    if (isContainerType(type))
        e.value.clear();
    else
        e.node.reset();
    return e;
}

plistDict& plistDict::attachChild(Entry& entry, bool array)
{
    entry.node = std::make_unique<plistDict>();
    plistDict& node = *entry.node;
    node.name = entry.key;
    node.isArray = array;
    node.parent = this;
    node.rootClass = rootClass;
    return node;
}

plistDict& plistDict::detached(const QString& name)
{
    auto& node = detached_.emplace_back(std::make_unique<plistDict>());
    node->name = name;
    return *node;
}

void plistDict::reindexFrom(qint32 pos)
{
    for (qint32 p = pos; p < static_cast<qint32>(entries_.size()); ++p)
        positions_.insert(entries_[p].folded, p);
}

// --- Structure -------------------------------------------------------------

plistDict& plistDict::child(const QString& name)
{
    if (const qint32 pos = find(name); pos >= 0 && entries_[pos].node)
        return *entries_[pos].node;
    // Makes the dict entry, or records that a leaf already holds the name.
    AddChild(name);
    if (const qint32 pos = find(name); pos >= 0 && entries_[pos].node)
        return *entries_[pos].node;
    return detached(name);
}

plistDict& plistDict::index(qint32 i)
{
    SetError(false, QString());
    const QString key = QString::number(i);
    const qint32 pos = find(key);
    if (pos < 0) {
        SetError(true, QStringLiteral("Subscript out of range"));
        return detached(key);
    }
    if (!entries_[pos].node) {
        SetError(true, QStringLiteral("Illegal Type: ") + key + QStringLiteral(" is a ")
                           + entries_[pos].type);
        return detached(key);
    }
    return *entries_[pos].node;
}

void plistDict::AddChild(const QString& name)
{
    SetError(false, QString());
    if (Exists(name)) {
        SetError(true, QStringLiteral("Child exists: ") + name + QStringLiteral(" already exists"));
        return;
    }
    Entry& e = store(name, kDict);
    e.searched = false;
    attachChild(e, false);
}

bool plistDict::AddArray(const QString& name)
{
    SetError(false, QString());
    if (Exists(name)) {
        SetError(true, QStringLiteral("Array exists: ") + name + QStringLiteral(" already exists"));
        return false;
    }
    Entry& e = store(name, kArray);
    e.searched = false;
    attachChild(e, true);
    return true;
}

bool plistDict::CheckArray()
{
    SetError(false, QString());
    if (!isArray) {
        SetError(true, name + QStringLiteral(" is not an array"));
        return false;
    }
    return true;
}

QString plistDict::GetType(const QString& key) const
{
    const qint32 pos = find(key);
    return pos < 0 ? QString() : entries_[pos].type;
}

bool plistDict::Exists(const QString& key) const { return find(key) >= 0; }

qint32 plistDict::count() const { return static_cast<qint32>(entries_.size()); }

void plistDict::Remove(const QString& keyOrIndex)
{
    if (const auto i = plistText::indexText(keyOrIndex)) {
        Remove(*i);
        return;
    }
    const qint32 pos = find(keyOrIndex);
    if (pos < 0)
        return;
    positions_.remove(entries_[pos].folded);
    entries_.erase(entries_.begin() + pos);
    reindexFrom(pos);
}

void plistDict::Remove(qint32 i)
{
    if (!CheckArray())
        return;
    const qint32 last = count() - 1;
    if (i < 0 || i > last) {
        SetError(true, QStringLiteral("Subscript out of range"));
        return;
    }
    // The positions of the keys i, i+1, ...: each later element moves down
    // one key, whole, and the last key goes. The keys keep their places.
    std::vector<qint32> chain;
    for (qint32 k = i; k <= last; ++k) {
        const qint32 pos = find(QString::number(k));
        if (pos < 0)
            break;
        chain.push_back(pos);
    }
    if (chain.empty()) {
        SetError(true, QStringLiteral("Subscript out of range"));
        return;
    }
    for (size_t n = 0; n + 1 < chain.size(); ++n) {
        Entry& to = entries_[chain[n]];
        Entry& from = entries_[chain[n + 1]];
        to.type = std::move(from.type);
        to.value = std::move(from.value);
        to.node = std::move(from.node);
        to.searched = from.searched;
        if (to.node)
            to.node->name = to.key;
    }
    const qint32 gone = chain.back();
    positions_.remove(entries_[gone].folded);
    entries_.erase(entries_.begin() + gone);
    reindexFrom(gone);
}

// --- Cursor ----------------------------------------------------------------

void plistDict::MoveFirst()
{
    currentIndex = 0;
    eof = false;
}

void plistDict::MoveNext()
{
    ++currentIndex;
    if (currentIndex > count() - 1) {
        currentIndex = 0;
        eof = true;
    }
}

void plistDict::MoveLast() { currentIndex = count() - 1; }

QString plistDict::CurrentKey()
{
    if (currentIndex < 0 || currentIndex > count() - 1) {
        eof = true;
        currentIndex = 0;
        return QString();
    }
    return entries_[currentIndex].key;
}

// --- Entries by position ---------------------------------------------------

QString plistDict::keyAt(qint32 pos) const
{
    return pos >= 0 && pos < count() ? entries_[pos].key : QString();
}

QString plistDict::typeAt(qint32 pos) const
{
    return pos >= 0 && pos < count() ? entries_[pos].type : QString();
}

QString plistDict::valueAt(qint32 pos) const
{
    return pos >= 0 && pos < count() ? entries_[pos].value : QString();
}

plistDict* plistDict::childAt(qint32 pos) const
{
    return pos >= 0 && pos < count() ? entries_[pos].node.get() : nullptr;
}

std::optional<bool> plistDict::searched(const QString& key) const
{
    const qint32 pos = find(key);
    return pos < 0 ? std::nullopt : entries_[pos].searched;
}

void plistDict::setSearched(const QString& key, bool reported)
{
    const qint32 pos = find(key);
    if (pos >= 0)
        entries_[pos].searched = reported;
}

// --- Error record ----------------------------------------------------------

void plistDict::SetError(bool flag, const QString& message)
{
    if (!rootClass)
        return;
    rootClass->error = flag;
    rootClass->errorMessage = message;
    if (flag && rootClass->debug)
        ui().messageBox(message);
}
