#pragma once
// The one menu bar: "&File", "TRCVR", "&Edit" and "Memory". Every item is a
// QAction named after the item, found with item(name).
#include <QList>
#include <QMenuBar>
#include <QString>

class QAction;

class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    enum class Kind { Plain, Preferences, About, Quit };

    // One row of the design table; a row with an empty `menu` is a menu.
    struct Item {
        const char* menu;
        const char* name;
        const char* text;      // stored exactly, blanks and CR included
        const char* shortcut;  // "Cmd+L", "Cmd+Option L"; empty: none
        bool autoEnable;       // off: only the enabling rule enables it
        Kind kind;
    };
    // The menus and items in the order they are built.
    static const QList<Item>& design();

    // The shared bar, built on the first call. The main window takes it.
    static MenuBar1& instance();

    MenuBar1();

    // The menu or item of that name, or nullptr.
    QAction* item(const QString& name) const;
    // The design row of the item of that name, or nullptr.
    static const Item* designOf(const QString& name);

    // "Cmd" is Ctrl (Qt maps it to Command on the Mac), "Option" Alt.
    static QKeySequence keySequence(const QString& shortcut);
    // How a stored text shows in the menu: the trailing CR is not drawn.
    static QString shownText(const QString& text);
};
