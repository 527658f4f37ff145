/*
 * Turns property lists into flat lists of text lines, so that tests compare string lists instead
 * of trees. One lister walks a plistDict, one a libplist tree, one the elements that expat
 * reports, and one runs Python's plistlib in a child process. All give lines of path, type and
 * value, with paths made of dict keys and array positions joined by "/", and no line for a root
 * dict. Reals go through plistText::realText except in Python's listing, which keeps Python's
 * spelling. The other helpers read and write files and build the texts and trees that feed the
 * listers.
 */
#pragma once
// Helpers of the property-list tests: files, a sample tree, and three
// independent ways to list the values of a property list for comparison
// (our tree, libplist's tree, and a plain XML stream reader).
#include "QtPrint.h"
#include "plist/plistDocument.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>
#include <QRegularExpression>
#include <expat.h>

#include <vector>

#include <plist/plist.h>


inline QByteArray readBytes(const QString& path)
{
    // Opened without text translation, so line endings arrive as they are in the file. A file that
    // cannot be opened gives an empty array, which the caller cannot tell from an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    // WriteOnly truncates, so earlier content is gone. The file is flushed and closed when f goes
    // out of scope, which lets a reader called next see all the bytes. A failed open is silent.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A file of the usual header, the given body lines and the closing tags.
inline QByteArray plistFile(const QByteArray& body)
{
    // The body goes in as raw XML: escaping is up to the caller, and so is the newline that puts
    // </dict> on a line of its own.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n"
         + body + "</dict>\n</plist>\n";
}

// What a save writes for a tree, without a file.
inline QByteArray documentText(const plistDict& root)
{
    // The closing dict and plist tags are added by hand at the end, so the headers and Write
    // together have to supply everything before them.
    QByteArray text;
    for (const QString& line : plist::defaultHeaders())
        text += line.toUtf8() + "\n";
    root.Write(text, 1);
    return text + "</dict>\n</plist>\n";
}

// A small tree with every type, nested and empty containers, and texts that
// need escaping.
inline void fillSample(plistDict& root)
{
    root.SetString("Application", "QUEndix746");
    root.SetInteger("Baud", 19200);
    root.SetInteger("Negative", -5);
    root.SetDouble("Ratio", 0.1);
    root.SetReal("Big", 1e20);
    root.SetBoolean("On", true);
    root.SetBoolean("Off", false);
    // Month, day, hour, minute and second all have one digit, so a date text without zero padding
    // would show up.
    root.SetDate("When", QDateTime(QDate(2007, 3, 5), QTime(7, 5, 9), Qt::UTC));
    root.SetData("Blob", "AAECAw==");
    // An XML parser turns a raw CR LF into a single LF, so this text comes back whole only if the
    // CR is written as a character reference. The last two characters take two and three bytes in
    // UTF-8.
    root.SetString("Escaped", QString::fromUtf8("a & b <c> \"q\" 'a'\r\nline\ttab \xc3\xa4\xe2\x82\xac"));
    root.SetString("Key <&>", "");
    // Asking for a missing child creates it as an empty dict, so this call alone adds the entry.
    root.child("Empty");
    root.AddArray("None");
    // The dot is part of the key; it does not lead into a deeper node.
    plistDict& box = root.child("ListMem.0");
    box.SetString("default", "1");
    box.AddArray("elements");
    plistDict& rows = box.child("elements");
    // The rows end up mixed on purpose: an array of two strings, an empty array, and a plain
    // string.
    rows.AppendArray();
    rows.index(0).AppendString("1");
    rows.index(0).AppendString("145.000");
    rows.AppendArray();
    rows.AppendString("x");
    root.child("Nested").child("Inner").SetInteger("Deep", 3);
}

// --- Value listings: one line per entry, "path type value" -----------------

inline QString normalReal(const QString& text)
{
    // Parsing and printing again gives different spellings of one number the same text, so that
    // the notation in a file does not count as a difference.
    return plistText::realText(plistText::number(text));
}

inline QString listEntry(const QString& path, const QString& type, const QString& value)
{
    // Only the type and reals are normalised. Integers, strings, dates and data are compared
    // exactly as spelled.
    const QString t = type.toLower();
    if (t == "real")
        return path + " real " + normalReal(value);
    return path + " " + t + " " + value;
}

inline void listOurs(const plistDict& node, const QString& path, QStringList& out)
{
    for (qint32 i = 0; i < node.count(); ++i) {
        // The keys of array elements are their positions as text, "0", "1" and so on, so the same
        // expression builds paths through dicts and arrays.
        const QString p = path + "/" + node.keyAt(i);
        // childAt gives null for a plain value. A container gets its own line before its entries,
        // so an empty one still shows in the listing.
        if (const plistDict* c = node.childAt(i)) {
            out << p + " " + (c->isArray ? "array" : "dict");
            listOurs(*c, p, out);
        } else {
            out << listEntry(p, node.typeAt(i), node.valueAt(i));
        }
    }
}

// Starts with an empty path, which makes a top-level entry read "/Baud integer 19200".
inline QStringList listOurs(const plistDict& root)
{
    QStringList out;
    listOurs(root, QString(), out);
    return out;
}

// The line of a container is written by its parent, the line of a plain value by the call for that
// value. A dict or array passed in from outside therefore gets no line itself.
inline void listLib(plist_t node, const QString& path, QStringList& out)
{
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        while (true) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            // libplist marks the end of the iteration with a null value.
            if (!value)
                break;
            const QString p = path + "/" + QString::fromUtf8(key);
            // The key is a copy that belongs to the caller, while the value still belongs to the
            // tree and must not be freed. The QString above has its own copy by now.
            free(key);
            const plist_type t = plist_get_node_type(value);
            if (t == PLIST_DICT || t == PLIST_ARRAY)
                out << p + (t == PLIST_DICT ? " dict" : " array");
            listLib(value, p, out);
        }
        // The iterator is a plain allocation owned by the caller.
        free(it);
        break;
    }
    case PLIST_ARRAY:
        for (uint32_t i = 0; i < plist_array_get_size(node); ++i) {
            // The item is borrowed from the array, so there is nothing to free.
            plist_t value = plist_array_get_item(node, i);
            const QString p = path + "/" + QString::number(i);
            const plist_type t = plist_get_node_type(value);
            if (t == PLIST_DICT || t == PLIST_ARRAY)
                out << p + (t == PLIST_DICT ? " dict" : " array");
            listLib(value, p, out);
        }
        break;
    case PLIST_STRING: {
        char* s = nullptr;
        // Hands out an allocated copy, hence the free below.
        plist_get_string_val(node, &s);
        out << path + " string " + QString::fromUtf8(s);
        free(s);
        break;
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // libplist hands integers out as unsigned 64-bit values, so -5 arrives as
        // 18446744073709551611; the cast brings back the sign.
        out << path + " integer " + QString::number(qint64(v));
        break;
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        out << path + " real " + plistText::realText(v);
        break;
    }
    case PLIST_BOOLEAN: {
        uint8_t v = 0;
        plist_get_bool_val(node, &v);
        out << path + " boolean " + (v ? "true" : "false");
        break;
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // libplist counts dates in seconds from the start of 2001 in UTC, not from 1970. The
        // microseconds are left out of the line.
        const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
        out << path + " date " + plistDict::DateText(epoch.addSecs(sec));
        break;
    }
    case PLIST_DATA: {
        char* d = nullptr;
        uint64_t n = 0;
        plist_get_data_val(node, &d, &n);
        // Encoding the bytes again gives Base64 without line breaks, so the wrapping used in the
        // file does not matter.
        out << path + " data " + QString::fromLatin1(QByteArray(d, qsizetype(n)).toBase64());
        free(d);
        break;
    }
    default:
        // A type without a case still leaves a line, so it cannot drop out of a comparison
        // unnoticed.
        out << path + " ?";
    }
}

inline QStringList listLibXml(const QByteArray& xml)
{
    plist_t root = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &root);
    // The root stays null when parsing fails. The line returned starts with "<" while paths start
    // with "/", so it cannot equal a real entry.
    if (!root)
        return {"<libplist could not read it>"};
    QStringList out;
    listLib(root, QString(), out);
    plist_free(root);
    return out;
}

// A plain XML reader, expat: whatever libplist or we may get wrong, the
// XML standard decides here.
struct XmlElement {
    QString name;
    // All character data directly inside the element, which for containers includes the white
    // space between their children.
    QString text;
    std::vector<XmlElement> children;
};

inline void listXmlValue(const XmlElement& e, const QString& path, QStringList& out)
{
    const QString& type = e.name;
    if (type == "dict" || type == "array") {
        out << path + " " + type;
        // Advances only in arrays, because the conditional below evaluates just the branch it
        // picks.
        int index = 0;
        QString key;
        for (const XmlElement& c : e.children) {
            if (type == "dict" && c.name == u"key") {
                // A key element applies to the value element that follows it, so it is remembered
                // and gets no line of its own.
                key = c.text;
                continue;
            }
            listXmlValue(c, path + "/" + (type == "dict" ? key : QString::number(index++)), out);
        }
        return;
    }
    // In XML a boolean is the element name itself; there is no text to read.
    if (type == "true" || type == "false") {
        out << path + " boolean " + type;
        return;
    }
    QString text = e.text;
    // Base64 may be wrapped and indented in the file. Other types keep their white space, since in
    // a string it belongs to the value.
    if (type == "data")
        text.remove(QRegularExpression("\\s"));
    out << listEntry(path, type, text);
}

inline QStringList listXml(const QByteArray& text)
{
    struct Tree {
        XmlElement top;
        // The stack of open elements. It starts with a nameless top, so the document element has a
        // parent like the others.
        std::vector<XmlElement*> open{&top};
    } tree;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &tree);
    XML_SetElementHandler(
        parser,
        [](void* t, const char* name, const char**) {
            auto& tree = *static_cast<Tree*>(t);
            // Growing this vector can move earlier siblings, but those are closed and off the
            // stack. The pointers still on the stack are to open ancestors, whose own vectors do
            // not grow until they are on top again.
            XmlElement& e = tree.open.back()->children.emplace_back();
            e.name = QString::fromUtf8(name);
            tree.open.push_back(&e);
        },
        [](void* t, const char*) { static_cast<Tree*>(t)->open.pop_back(); });
    XML_SetCharacterDataHandler(parser, [](void* t, const char* s, int len) {
        // expat may deliver one text in several pieces, so they are appended. The characters are
        // not null-terminated; the length is needed.
        static_cast<Tree*>(t)->open.back()->text += QString::fromUtf8(s, len);
    });
    // XML_TRUE marks this as the last piece of input, which makes an element left open an error.
    const bool whole = XML_Parse(parser, text.constData(), int(text.size()), XML_TRUE) == XML_STATUS_OK;
    const QString error = QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser)));
    XML_ParserFree(parser);
    QStringList out;
    // Well-formed XML without a filled plist element on top gives an empty list, not an error
    // line.
    if (whole && tree.top.children.size() == 1 && tree.top.children[0].name == u"plist"
        && !tree.top.children[0].children.empty()) {
        QStringList all;
        listXmlValue(tree.top.children[0].children[0], QString(), all);
        // listXmlValue writes a line for the root too, which the tree listers do not, so the first
        // line is dropped.
        out = all.mid(1);  // the root itself
    }
    if (!whole)
        out << "<XML error: " + error + ">";
    return out;
}

// Python's plistlib, a reader stricter than libplist about element names
// and value texts: for each text, the entries it reads, as listOurs lists
// them (reals as Python writes them), or one line saying it refused the
// text. One run for them all. The test scripts install python3; without it
// every text gets a line that no expectation holds.
inline std::optional<QList<QStringList>> listPlistlib(const QList<QByteArray>& texts)
{
    // bool is tested before int because Python's bool is a subclass of int. Only plistlib.loads is
    // guarded: a text has to hold a dict at the top, or the script ends with an error and the
    // whole run counts as failed.
    static const char* script = R"(
import base64, datetime, json, plistlib, sys
def entry(x, p, out):
    if isinstance(x, bool): out.append(p + ' boolean ' + ('true' if x else 'false'))
    elif isinstance(x, dict):
        out.append(p + ' dict')
        for k, v in x.items(): entry(v, p + '/' + k, out)
    elif isinstance(x, list):
        out.append(p + ' array')
        for i, v in enumerate(x): entry(v, p + '/' + str(i), out)
    elif isinstance(x, int): out.append(p + ' integer ' + str(x))
    elif isinstance(x, float): out.append(p + ' real ' + repr(x))
    elif isinstance(x, bytes): out.append(p + ' data ' + base64.b64encode(x).decode())
    elif isinstance(x, datetime.datetime): out.append(p + ' date ' + x.strftime('%Y-%m-%dT%H:%M:%SZ'))
    else: out.append(p + ' string ' + x)
def listing(text):
    try:
        top = plistlib.loads(text)
    except Exception as e:
        return ['<plistlib refused it: ' + type(e).__name__ + ' ' + str(e) + '>']
    out = []
    for k, v in top.items(): entry(v, '/' + k, out)
    return out
texts = json.load(sys.stdin)
print(json.dumps([listing(base64.b64decode(t)) for t in texts]))
)";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
    if (!python.waitForStarted()) {
        QList<QStringList> out;
        // One line per text even on failure, so that positions still match those in texts.
        out.fill({QStringLiteral("<python3 did not start>")}, texts.size());
        return out;
    }
    QJsonArray input;
    // JSON cannot carry raw bytes. Base64 lets texts with invalid UTF-8 or another encoding
    // through unchanged.
    for (const QByteArray& text : texts)
        input.append(QString::fromLatin1(text.toBase64()));
    python.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
    // json.load reads until the end of input, so the script would wait for more if the channel
    // stayed open.
    python.closeWriteChannel();
    QList<QStringList> out;
    // The limit is in milliseconds, so five minutes for all texts together.
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        out.fill({"<python3 failed: " + QString::fromUtf8(python.readAllStandardError()) + ">"}, texts.size());
        return out;
    }
    // The script prints one array per text, in the order of the input.
    for (const QJsonValue& listing : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList entries;
        for (const QJsonValue& v : listing.toArray())
            entries << v.toString();
        out << entries;
    }
    return out;
}

// The texts Python's plistlib refuses, each as its number in `texts` and
// plistlib's word on it; one run of python3 for all of them.
inline std::optional<QStringList> plistlibRefuses(const QList<QByteArray>& texts)
{
    const auto listings = listPlistlib(texts);
    if (!listings)
        return std::nullopt;
    QStringList refused;
    for (qsizetype i = 0; i < listings->size(); ++i) {
        const QStringList& listing = listings->at(i);
        // Entry lines start with "/", so a single line starting with "<" is a refusal. A python3
        // that did not start or failed leaves such lines too, and then all texts are reported
        // here.
        if (listing.size() == 1 && listing.front().startsWith(u"<"))
            refused << QString::number(i) + u": "_qs + listing.front();
    }
    return refused;
}
