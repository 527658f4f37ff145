#include "app/MenuBar1.h"

#include "platform/Ui.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <iterator>

namespace {

using Kind = MenuBar1::Kind;

const QList<MenuBar1::Item> kDesign = {
    {"", "FileMenu", "&File", "", true, Kind::Plain},
    {"FileMenu", "ApplePreferences", "Preferences...\r", "Cmd+,", true, Kind::Preferences},
    {"FileMenu", "AppleAbout", "About...", "", true, Kind::About},
    {"FileMenu", "FileLoadfromDefault", "Load Default", "Cmd+L", true, Kind::Plain},
    {"FileMenu", "FileLoadallDefault", "Load all Default", "Cmd+Option L", true, Kind::Plain},
    {"FileMenu", "FileLoadfromFile", "Load all from...", "", true, Kind::Plain},
    {"FileMenu", "FileSavetoDefault", "Save Default", "Cmd+S", true, Kind::Plain},
    {"FileMenu", "FileSaveallDefault", "Save all Default", "Cmd+Option S", true, Kind::Plain},
    {"FileMenu", "FileSavetoFile", "Save all as...", "", true, Kind::Plain},
    {"FileMenu", "FileQuit", "Quit", "Cmd+Q", true, Kind::Quit},
    {"", "TRCVRMenu", "TRCVR", "", true, Kind::Plain},
    {"TRCVRMenu", "TRCVRReadfromTRX", "Read from TRX", "Cmd+R", true, Kind::Plain},
    {"TRCVRMenu", "TRCVRReadallfromTRX", "Read all from TRX", "Cmd+Option R", true, Kind::Plain},
    {"TRCVRMenu", "UntitledSeparator", "-", "", true, Kind::Plain},
    {"TRCVRMenu", "TRCVRWritetoTRX", "Write to TRX", "Cmd+W", true, Kind::Plain},
    {"TRCVRMenu", "TRCVRWritealltoTRX", "Write all to TRX", "Cmd+Option W", true, Kind::Plain},
    {"", "EditMenu", "&Edit", "", true, Kind::Plain},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", true, Kind::Plain},
    {"EditMenu", "UntitledMenu0", "-", "", true, Kind::Plain},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", true, Kind::Plain},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", true, Kind::Plain},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", true, Kind::Plain},
    {"EditMenu", "EditClear", "Clear", "", true, Kind::Plain},
    {"", "MemoryMenu", "Memory", "", false, Kind::Plain},
    {"MemoryMenu", "MemoryCut", "Cut", "Cmd+option X", false, Kind::Plain},
    {"MemoryMenu", "MemoryCopy", "Copy", "Cmd+option C", false, Kind::Plain},
    {"MemoryMenu", "MemoryPaste", "Paste", "Cmd+Option V", false, Kind::Plain},
    {"MemoryMenu", "MemoryInsertBlank", "Insert Blank ", "", false, Kind::Plain},
    {"MemoryMenu", "MemoryInsertfromClipboard", "Insert from Clipboard", "", false, Kind::Plain},
    {"MemoryMenu", "UntitledSeparator0", "-", "", true, Kind::Plain},
    {"MemoryMenu", "MemoryLoadmemoryfrom", "Load Memory from...", "", true, Kind::Plain},
    {"MemoryMenu", "MemorySaveMemoryas", "Save Memory as...", "", true, Kind::Plain},
};

QAction::MenuRole roleOf(Kind kind)
{
    switch (kind) {
    case Kind::Preferences: return QAction::PreferencesRole;
    case Kind::About: return QAction::AboutRole;
    case Kind::Quit: return QAction::QuitRole;
    case Kind::Plain: break;
    }
    // Plain items stay where they are, also on the Mac.
    return QAction::NoRole;
}

// The Edit items have no handler of their own: they act on the focused text
// field through its standard editing. A read-only field is left as it is:
// one that only shows a value, or one on a page whose own read or write runs
// (PageLock makes those read-only). QLineEdit's own cut, paste and delete
// do not look at that, and a read-only field leaves the Cmd+V, Cmd+X and
// Cmd+Z shortcuts to these items, so the items refuse it with a beep. Copy
// changes nothing and works on any field.
struct EditItem {
    const char* name;
    bool changesText;
    void (*run)(QLineEdit& field);
};

const EditItem kEditItems[] = {
    {"EditUndo", true, [](QLineEdit& field) { field.undo(); }},
    {"EditCut", true, [](QLineEdit& field) { field.cut(); }},
    {"EditCopy", false, [](QLineEdit& field) { field.copy(); }},
    {"EditPaste", true, [](QLineEdit& field) { field.paste(); }},
    {"EditClear", true,
     [](QLineEdit& field) {
         if (field.hasSelectedText())
             field.del();
     }},
};

void connectEditItem(QAction* action, const QString& name)
{
    const auto* item = std::find_if(std::begin(kEditItems), std::end(kEditItems),
                                    [&](const EditItem& e) { return name == QLatin1String(e.name); });
    if (item == std::end(kEditItems))
        return;
    QObject::connect(action, &QAction::triggered, action, [item] {
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!field)
            return;
        if (item->changesText && field->isReadOnly()) {
            ui().beep();
            return;
        }
        item->run(*field);
    });
}

}  // namespace

const QList<MenuBar1::Item>& MenuBar1::design()
{
    return kDesign;
}

MenuBar1& MenuBar1::instance()
{
    static QPointer<MenuBar1> bar;
    if (!bar)
        bar = new MenuBar1;
    return *bar;
}

MenuBar1::MenuBar1()
{
    setObjectName("MenuBar1");
    for (const Item& row : kDesign) {
        const QString name = row.name;
        if (*row.menu == '\0') {
            QMenu* menu = addMenu(row.text);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menu->menuAction()->setMenuRole(QAction::NoRole);
            continue;
        }
        auto* menu = findChild<QMenu*>(row.menu);
        const bool separator = QString(row.text) == "-";
        QAction* action = separator ? menu->addSeparator() : menu->addAction(shownText(row.text));
        action->setObjectName(name);
        action->setMenuRole(roleOf(row.kind));
        if (separator)
            continue;
        action->setShortcut(keySequence(row.shortcut));
        // Items with their handler still unregistered, and the rule's items,
        // start disabled; registering a handler enables an AutoEnable item.
        action->setEnabled(false);
        if (row.kind == Kind::Quit) {
            action->setEnabled(true);
            // From any window a modal box does not block: a sweep's prompt
            // may have the focus.
            action->setShortcutContext(Qt::ApplicationShortcut);
            connect(action, &QAction::triggered, this, [] {
                QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                          Qt::QueuedConnection);
            });
        } else if (QString(row.menu) == "EditMenu") {
            action->setEnabled(true);
            connectEditItem(action, name);
        }
    }
}

QAction* MenuBar1::item(const QString& name) const
{
    return findChild<QAction*>(name);
}

const MenuBar1::Item* MenuBar1::designOf(const QString& name)
{
    for (const Item& row : kDesign)
        if (name == row.name)
            return &row;
    return nullptr;
}

QKeySequence MenuBar1::keySequence(const QString& shortcut)
{
    QString rest = shortcut;
    if (!rest.startsWith("Cmd+"))
        return {};
    rest = rest.mid(4);
    Qt::KeyboardModifiers mods = Qt::ControlModifier;
    if (rest.startsWith("Option ", Qt::CaseInsensitive)) {
        mods |= Qt::AltModifier;
        rest = rest.mid(7);
    }
    const QKeySequence key = QKeySequence::fromString(rest, QKeySequence::PortableText);
    if (key.isEmpty())
        return {};
    return QKeySequence(QKeyCombination(mods, key[0].key()));
}

QString MenuBar1::shownText(const QString& text)
{
    QString shown = text;
    if (shown.endsWith('\r'))
        shown.chop(1);
    return shown;
}
