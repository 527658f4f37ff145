#pragma once
// One dict or array node of a property-list tree.
//
// A node holds its entries in the order their keys were first stored; keys
// compare without regard to letter case. Every entry has a type name; a
// leaf ("string", "integer", ...) has a value text, a "dict" or "array"
// entry owns exactly one child node instead. Array elements are keyed
// "0".."n-1" in entry order.
//
// No operation throws or returns a null node: failures are recorded in the
// owning document's error record (`plist::error`, `plist::errorMessage`) and
// the operation returns an empty, zero, -1, false or invalid result. A lookup
// that finds no child node hands out a detached empty node that belongs to no
// document and is not part of the tree, so a caller that goes on can do no
// harm.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class plist;
class plistReader;
class ListboxAccess;
class PopupAccess;
class TextControlAccess;
class BooleanControlAccess;
class WindowAccess;
struct RGBColor;

class plistDict {
public:
    plistDict();
    ~plistDict();
    plistDict(const plistDict&) = delete;
    plistDict& operator=(const plistDict&) = delete;

    // --- Place in the tree -------------------------------------------------
    QString name;                // own key in the parent; "root" for a document's top node
    qint32 indexOf = -1;         // element index last given out by the reader or an append
    bool isArray = false;
    plistDict* parent = nullptr;
    plist* rootClass = nullptr;  // document whose error record this node writes
    qint32 currentIndex = 0;     // cursor position in entry order
    bool eof = false;            // the cursor ran past the last entry
    QString path;                // path last built for this node by the path helpers

    // --- Structure ---------------------------------------------------------
    // The child node of a dict or array entry; a missing key becomes a new
    // empty dict entry. A key that names a leaf gives a detached node.
    plistDict& child(const QString& name);
    // The child node of array element i; a detached node when element i is a
    // leaf or does not exist (and the error is recorded).
    plistDict& index(qint32 i);
    void AddChild(const QString& name);
    bool AddArray(const QString& name);
    bool CheckArray();
    QString GetType(const QString& key) const;
    bool Exists(const QString& key) const;
    qint32 count() const;
    // A text that reads as a whole number is an element index, anything
    // else a key.
    void Remove(const QString& keyOrIndex);
    void Remove(qint32 i);

    // --- Cursor ------------------------------------------------------------
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    QString CurrentKey();

    // --- Entries by position (0 .. count()-1), for walks over the tree -----
    QString keyAt(qint32 pos) const;
    QString typeAt(qint32 pos) const;
    QString valueAt(qint32 pos) const;
    plistDict* childAt(qint32 pos) const;  // nullptr for a leaf entry

    // --- Search marks: whether a value was already reported by a search. --
    // No mark (std::nullopt) counts as not reported.
    std::optional<bool> searched(const QString& key) const;
    void setSearched(const QString& key, bool reported);

    // --- Error record ------------------------------------------------------
    void SetError(bool flag, const QString& message);

    // --- Typed values ------------------------------------------------------
    qint32 CheckType(const QString& key, const QString& type);
    bool TypeOK(const QString& key);

    void SetString(const QString& key, const QString& value);
    void SetInteger(const QString& key, double value);
    void SetBoolean(const QString& key, bool value);
    void SetDouble(const QString& key, double value);
    void SetReal(const QString& key, double value);
    void SetDate(const QString& key, const QDateTime& value);
    void SetData(const QString& key, const QString& value);

    QString GetValue(const QString& key, const QString& defaultValue = QString());
    QString GetString(const QString& key, const QString& defaultValue = QString());
    QString GetData(const QString& key, const QString& defaultValue = QString());
    qint32 GetInteger(const QString& key, qint32 defaultValue = 0);
    double GetDouble(const QString& key, double defaultValue = 0.0);
    double GetReal(const QString& key, double defaultValue = 0.0);
    bool GetBoolean(const QString& key, bool defaultValue = true);
    // An invalid QDateTime is "no date".
    QDateTime GetDate(const QString& key);
    QDateTime GetDate(const QString& key, const QDateTime& defaultValue);

    static QString MakeTwo(qint32 n);
    // Year-month-dayThh:mm:ssZ from the value's own fields; "" for no date.
    static QString DateText(const QDateTime& value);

    // --- Dump ----------------------------------------------------------------
    // Part of the store's interface; the program itself does not dump.
    // Appends the node's lines, indented by `level` tabs, to the clipboard.
    void Dump(qint32 level) const;

    // --- Controls ----------------------------------------------------------
    // A list box or popup is kept whole under "name.index" as a dict holding
    // "default" (the control's text) and "elements" (one per row or item; a
    // row of several columns as an array of its cells).
    void SetListbox(const ListboxAccess& box);
    // Appends the stored rows to the box; a missing entry first stores the
    // box as it is.
    void GetListbox(ListboxAccess& box, bool selectDefault);
    void SetPopup(const PopupAccess& popup);
    void GetPopup(PopupAccess& popup, bool selectDefault);
    void AppendListbox(const ListboxAccess& box);
    void AppendPopup(const PopupAccess& popup);
    // strings[first..last] as an array entry; bounds past the end are cut.
    void SetList(const QString& key, const QStringList& strings, qint32 first, qint32 last);
    void GetList(const QString& key, QStringList& strings, qint32 keepSlot0);
    void AppendList(const QStringList& strings, qint32 first, qint32 last);
    // One-value controls are keyed by their name alone.
    void SetEditField(const TextControlAccess& field);
    void GetEditField(TextControlAccess& field);
    void SetStaticText(const TextControlAccess& text);
    void GetStaticText(TextControlAccess& text);
    void SetCheckbox(const BooleanControlAccess& box);
    void GetCheckbox(BooleanControlAccess& box);
    void SetRadio(const BooleanControlAccess& radio);
    void GetRadio(BooleanControlAccess& radio);
    // "name.index", the key of a list box's or popup's entry.
    static QString ControlKey(const QString& name, int index);

    // --- Paths, moving and renaming ----------------------------------------
    // Part of the store's interface; of these the program uses only Copy.
    // ":root:a:b"; also kept in `path`.
    QString AbsolutePath();
    void BuildPath(const plistDict* from, const QString& built);
    // Copies the entry `key`, subtree and all, into `dest` (under `newName`
    // when given; appended when `dest` is an array) and then removes it here
    // when `deleteSource` is set and the copy succeeded.
    void Move(const QString& key, plistDict* dest, bool deleteSource, const QString& newName);
    void Move(const QString& key, plistDict* dest);
    void Copy(const QString& key, plistDict* dest);
    void Rename(const QString& oldKey, const QString& newKey);
    // Moves the entry `key` of `from`, subtree and all, into this dict, in
    // the place of this dict's entry of that name (at the end when there is
    // none); false when `from` has no such entry.
    bool TakeEntry(const QString& key, plistDict& from);

    // --- Colours and windows -----------------------------------------------
    // Part of the store's interface; the program stores no colour or window.
    // A colour is a "string" of six hex digits, red green blue.
    void SetColor(const QString& key, const RGBColor& color);
    RGBColor GetColor(const QString& key, const RGBColor& defaultColor);
    RGBColor GetColor(const QString& key);
    void AppendColor(const RGBColor& color);
    // A window is a dict: "windowName" and "WindowPos" (left, top, width,
    // height).
    void SetWindow(const QString& key, const WindowAccess& window);
    void GetWindow(const QString& key, WindowAccess& window);
    void AppendWindow(const WindowAccess& window);
    static QString ColorText(const RGBColor& color);
    static RGBColor ColorFromText(QStringView text);

    // --- Array appends -----------------------------------------------------
    void AppendString(const QString& value);
    void AppendInteger(qint32 value);
    void AppendBoolean(bool value);
    void AppendDouble(double value);
    void AppendData(const QString& value);
    void AppendDate(const QDateTime& value);
    void AppendDict();
    void AppendArray();

    // --- Reader and writer -------------------------------------------------
    // Sets the node up as `name` in `parent` of `document` and, when `read`,
    // fills it from `in` up to its own end tag.
    void Load(plistReader* in, const QString& name, bool array, plistDict* parent,
              plist* document, bool read);
    // Appends the lines of the entries in UTF-8, indented with `level` tabs,
    // each ended by LF.
    void Write(QByteArray& out, qint32 level) const;
    // The text without its leading control characters.
    static QString StripAll(QStringView text);
    // Entities and character references decoded; a "&" that starts none
    // stays. A reference to a character XML cannot hold, or to none ("&#;"),
    // gives "?".
    static QString CodeToBrackets(QStringView text);
    // "&", "<", ">", CR and LF as references; a character XML cannot hold
    // at all (a control character, U+FFFE, U+FFFF, a lone surrogate) as "?".
    static QString BracketsToCode(QStringView text);

    static constexpr int kMaxDepth = 256;

private:
    struct Entry {
        QString key;  // unless indexKey
        QString type;
        QString value;                    // leaf entries only
        std::unique_ptr<plistDict> node;  // "dict" and "array" entries only
        std::optional<bool> searched;
        bool indexKey = false;  // the key is the decimal text of the position
    };

    qint32 find(const QString& key) const;
    QString keyOf(qint32 pos) const;
    // The entry of `key` with the type `type`, made at the end when new. A
    // leaf type drops a child node the entry had; its value text is cleared
    // for a container type.
    Entry& store(const QString& key, const QString& type);
    // A new entry at the end; `key` names none yet.
    Entry& append(const QString& key, const QString& type);
    plistDict& attachChild(Entry& entry, const QString& name, bool array);
    plistDict& detached(const QString& name);
    void storeLeaf(const QString& key, const QString& type, const QString& value);
    void appendLeaf(const QString& type, const QString& value);
    void appendContainer(bool array);
    void eraseAt(qint32 pos);
    // Erases the entries marked, at once.
    void eraseMarked(const std::vector<bool>& marked);
    void rebuildIndex();
    void place(qint32 pos);
    friend class plistReader;
    // Reads the entries up to the node's own end tag.
    void readBody(plistReader& in);
    // Puts a value read into `e`: a leaf's text, or a dict's or array's node.
    static void fill(Entry& e, QString text, std::unique_ptr<plistDict> node);
    // Stores a value read under `key`, in place of the entry of that key if
    // there is one.
    void storeRead(const QString& key, const QString& type, QString text, std::unique_ptr<plistDict> node);

    std::vector<Entry> entries_;
    // Lookup of the keys that are stored (not their own position's index):
    // how many there are, and once there are many, an open-addressing hash
    // table of their positions (-1 for a free slot).
    qint32 irregular_ = 0;
    std::vector<qint32> slots_;
    // Nodes handed out by failed lookups; they live as long as this node.
    std::vector<std::unique_ptr<plistDict>> detached_;
};

// Number texts as the store reads and writes them.
namespace plistText {
// The decimal number a text begins with (leading blanks skipped), 0.0 when it
// begins with none; "inf" and "nan" forms read as such.
double number(QStringView text);
// The whole number of a double as a signed 32-bit integer: the fraction is
// dropped, values beyond the range saturate, NaN gives 0.
qint32 whole(double value);
// A double as an integer text: rounded half away from zero, no grouping.
QString integerText(double value);
// The shortest text that reads back as the same double.
QString realText(double value);
// A text that is a plain decimal integer ("3", "-1"), as an index.
std::optional<qint32> indexText(const QString& text);
// The decimal text of an element index; small ones are shared.
QString indexKey(qint32 i);
// Whether XML 1.0 can hold the character at all, raw or as a reference.
constexpr bool xmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}
// What the writer puts, and the reader gives, for a character XML cannot hold.
inline constexpr char16_t notXmlChar = u'?';
}  // namespace plistText
