/*
 * Keeps the entries of one node in order and finds them by key or by position. A key that equals
 * its own position is only flagged, while other keys are stored as text and, once there are many,
 * also found through a hash table of positions. Code that shifts entries must therefore write out
 * the flagged keys first and rebuild the table afterwards, as eraseAt and eraseMarked do. Lookups
 * that must return a node fall back on a detached one, and failures go to the document's error
 * record through SetError.
 */
#include "plist/plistDict.h"

#include "platform/Ui.h"
#include "plist/plistDocument.h"

namespace {

const QString kDict = QStringLiteral("dict");
const QString kArray = QStringLiteral("array");

// Up to this many keys that are not their own position's index, lookups
// walk the entries; beyond it they go through a hash.
constexpr qint32 kLinearLimit = 8;

// The element index a key names when it is the plain decimal text of one
// ("0", "17"; not "01" or "+1"), else -1.
qint32 canonicalIndex(const QString& key)
{
    const qsizetype n = key.size();
    // Nine digits at most keep the value inside qint32. A leading zero is refused because the key
    // must match the text rebuilt from the position exactly.
    if (n == 0 || n > 9 || (n > 1 && key[0] == u'0'))
        return -1;
    qint32 v = 0;
    for (const QChar c : key) {
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// FNV-1a over the case-folded characters; the usual ASCII keys need no
// folded copy.
size_t keyHash(const QString& key)
{
    // Keys that find treats as equal must hash alike, so "Name" and "name" are folded to the same
    // characters before mixing.
    const auto fnv = [](QStringView text) {
        size_t h = 14695981039346656037ULL;
        for (const QChar c : text) {
            char16_t u = c.unicode();
            if (u >= u'A' && u <= u'Z')
                u += u'a' - u'A';
            h = (h ^ u) * 1099511628211ULL;
        }
        return h;
    };
    for (const QChar c : key)
        if (c.unicode() >= 0x80)
            return fnv(key.toCaseFolded());
    return fnv(key);
}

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
    // Array elements sit at the position their key names.
    const qint32 i = canonicalIndex(key);
    // The flag matters: a key "5" first stored at position 0 is kept as text, and only the search
    // below finds it.
    if (i >= 0 && i < count() && entries_[i].indexKey)
        return i;
    if (irregular_ == 0)
        return -1;
    if (slots_.empty()) {
        for (qint32 p = 0; p < count(); ++p)
            if (!entries_[p].indexKey && entries_[p].key.compare(key, Qt::CaseInsensitive) == 0)
                return p;
        return -1;
    }
    const size_t mask = slots_.size() - 1;
    // The probe ends because append keeps at least half the slots free. A free slot holds -1,
    // which is also the result for a missing key.
    for (size_t s = keyHash(key) & mask;; s = (s + 1) & mask) {
        const qint32 p = slots_[s];
        if (p < 0 || entries_[p].key.compare(key, Qt::CaseInsensitive) == 0)
            return p;
    }
}

QString plistDict::keyOf(qint32 pos) const
{
    return entries_[pos].indexKey ? plistText::indexKey(pos) : entries_[pos].key;
}

// An existing entry keeps its place, key spelling and search mark. The reference returned is good
// only until entries_ next grows or shrinks.
plistDict::Entry& plistDict::store(const QString& key, const QString& type)
{
    const qint32 pos = find(key);
    if (pos >= 0) {
        Entry& e = entries_[pos];
        e.type = type;
        if (isContainerType(type))
            e.value.clear();
        else
            e.node.reset();
        return e;
    }
    return append(key, type);
}

plistDict::Entry& plistDict::append(const QString& key, const QString& type)
{
    const qint32 at = count();
    Entry& e = entries_.emplace_back();
    e.type = type;
    // Appending "0", "1", "2" to an empty node stores no key text at all; "2" appended first is
    // stored as text.
    if (canonicalIndex(key) == at) {
        e.indexKey = true;
        return e;
    }
    e.key = key;
    ++irregular_;
    // The ninth stored key builds the table, with 64 slots; the 33rd exceeds half of that and
    // rebuilds it with 256.
    if (slots_.empty() ? irregular_ > kLinearLimit : size_t(irregular_) * 2 > slots_.size())
        rebuildIndex();
    else
        place(at);
    return e;
}

void plistDict::rebuildIndex()
{
    // Counted afresh, because the erasing methods change the flags without adjusting the count.
    irregular_ = 0;
    for (const Entry& e : entries_)
        if (!e.indexKey)
            ++irregular_;
    slots_.clear();
    // At or below the limit the table stays empty, which sends find back to walking the entries.
    if (irregular_ > kLinearLimit) {
        size_t size = 32;
        while (size < size_t(irregular_) * 4)
            size *= 2;
        slots_.assign(size, -1);
        for (qint32 p = 0; p < count(); ++p)
            if (!entries_[p].indexKey)
                place(p);
    }
}

void plistDict::place(qint32 pos)
{
    if (slots_.empty())
        return;
    // The size is a power of two, so the mask replaces a remainder. The probe order must stay the
    // same as in find.
    const size_t mask = slots_.size() - 1;
    size_t s = keyHash(entries_[pos].key) & mask;
    while (slots_[s] >= 0)
        s = (s + 1) & mask;
    slots_[s] = pos;
}

void plistDict::eraseAt(qint32 pos)
{
    // Later entries move up one place; a key given by the place is kept.
    for (qint32 p = pos + 1; p < count(); ++p) {
        // The key is written while p is still the old position. Erasing the first of "0", "1", "2"
        // leaves "1" and "2" as stored texts at positions 0 and 1.
        if (entries_[p].indexKey) {
            entries_[p].key = plistText::indexKey(p);
            entries_[p].indexKey = false;
        }
    }
    entries_.erase(entries_.begin() + pos);
    // Every later position has changed, so the table cannot be patched by freeing one slot.
    rebuildIndex();
}

void plistDict::eraseMarked(const std::vector<bool>& marked)
{
    // As eraseAt, once for all of them.
    qint32 kept = 0;
    for (qint32 p = 0; p < count(); ++p) {
        // Positions beyond the end of the marks are kept.
        if (size_t(p) < marked.size() && marked[size_t(p)])
            continue;
        Entry& e = entries_[size_t(p)];
        if (e.indexKey && kept != p) {
            e.key = plistText::indexKey(p);
            e.indexKey = false;
        }
        // The test avoids moving an entry onto itself, which could empty it.
        if (kept != p)
            entries_[size_t(kept)] = std::move(e);
        ++kept;
    }
    if (kept == count())
        return;
    entries_.resize(size_t(kept));
    rebuildIndex();
}

// Arrays refuse the entry, as a named key does not fit their numbering. `from` must be another
// node, since otherwise store would return the very entry that is erased at the end.
bool plistDict::TakeEntry(const QString& key, plistDict& from)
{
    const qint32 source = from.find(key);
    if (source < 0 || isArray)
        return false;
    Entry& taken = from.entries_[size_t(source)];
    Entry& e = store(key, taken.type);
    // The new spelling can differ only in letter case, so the entry's hash slot stays right.
    if (!e.indexKey)
        e.key = key;
    e.value = std::move(taken.value);
    e.node = std::move(taken.node);
    if (e.node) {
        e.node->parent = this;
        e.node->rootClass = rootClass;
    }
    // Erased last, because `taken` refers into the entries of `from`.
    from.eraseAt(source);
    return true;
}

plistDict& plistDict::attachChild(Entry& entry, const QString& name, bool array)
{
    // Any node the entry had is destroyed here. The new one lives on the heap, so references to it
    // survive growth of entries_.
    entry.node = std::make_unique<plistDict>();
    plistDict& node = *entry.node;
    node.name = name;
    node.isArray = array;
    node.parent = this;
    node.rootClass = rootClass;
    return node;
}

// Parent and document stay null: errors on such a node go nowhere, and callers recognise it by the
// missing parent.
plistDict& plistDict::detached(const QString& name)
{
    auto& node = detached_.emplace_back(std::make_unique<plistDict>());
    node->name = name;
    return *node;
}

// --- Structure -------------------------------------------------------------

plistDict& plistDict::child(const QString& name)
{
    // A hit returns before AddChild, so it leaves the error record untouched.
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
    const QString key = plistText::indexKey(i);
    // Looked up by key, not by place, and unlike child() a missing element is never created.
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
    attachChild(e, name, false);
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
    attachChild(e, name, true);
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
    // Number texts go to the overload that works only on arrays. Other keys that are missing are
    // ignored without an error.
    if (const auto i = plistText::indexText(keyOrIndex)) {
        Remove(*i);
        return;
    }
    const qint32 pos = find(keyOrIndex);
    if (pos < 0)
        return;
    eraseAt(pos);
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
    // Removing 1 from "0".."3" collects positions 1, 2, 3; the contents of 2 and 3 move down and
    // the last entry is erased. A gap in the keys ends the chain, so elements after it stay as
    // they are.
    for (qint32 k = i; k <= last; ++k) {
        const qint32 pos = find(plistText::indexKey(k));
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
        // The node's name must follow the key it now sits under.
        if (to.node)
            to.node->name = keyOf(chain[n]);
    }
    eraseAt(chain.back());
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
        // Past the last entry the cursor wraps to 0, so a loop must test eof and not the index.
        currentIndex = 0;
        eof = true;
    }
}

// An empty node gives -1, which CurrentKey turns into an empty key with eof set.
void plistDict::MoveLast() { currentIndex = count() - 1; }

QString plistDict::CurrentKey()
{
    if (currentIndex < 0 || currentIndex > count() - 1) {
        eof = true;
        currentIndex = 0;
        return QString();
    }
    return keyOf(currentIndex);
}

// --- Entries by position ---------------------------------------------------

QString plistDict::keyAt(qint32 pos) const
{
    // keyOf does not check the position, so the range test has to come first.
    return pos >= 0 && pos < count() ? keyOf(pos) : QString();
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
    // A missing key and an entry without a mark give the same answer.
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
    // Each call overwrites the record, so operations that begin with a false flag clear the
    // previous error.
    rootClass->error = flag;
    rootClass->errorMessage = message;
    if (flag && rootClass->debug)
        ui().messageBox(message);
}
