// The menu bar as the user meets it: menus, items, texts, shortcuts, roles,
// which items start enabled, and which window method each item reaches.
#include "FakeUi.h"
#include "app/MenuBar1.h"
#include "mainwindow/WinMain.h"
#include "platform/QtUi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Expected {
    const char* menu;
    const char* name;
    const char* text;  // as stored
    QKeySequence keys;
    QAction::MenuRole role;
    bool enabledAtStart;
};

constexpr auto Ctrl = Qt::CTRL;
constexpr auto Alt = Qt::ALT;

const QList<Expected> kItems = {
    {"FileMenu", "ApplePreferences", "Preferences...\r", QKeySequence(Ctrl | Qt::Key_Comma),
     QAction::PreferencesRole, true},
    {"FileMenu", "AppleAbout", "About...", QKeySequence(), QAction::AboutRole, true},
    {"FileMenu", "FileLoadfromDefault", "Load Default", QKeySequence(Ctrl | Qt::Key_L),
     QAction::NoRole, true},
    {"FileMenu", "FileLoadallDefault", "Load all Default", QKeySequence(Ctrl | Alt | Qt::Key_L),
     QAction::NoRole, true},
    {"FileMenu", "FileLoadfromFile", "Load all from...", QKeySequence(), QAction::NoRole, true},
    {"FileMenu", "FileSavetoDefault", "Save Default", QKeySequence(Ctrl | Qt::Key_S),
     QAction::NoRole, true},
    {"FileMenu", "FileSaveallDefault", "Save all Default", QKeySequence(Ctrl | Alt | Qt::Key_S),
     QAction::NoRole, true},
    {"FileMenu", "FileSavetoFile", "Save all as...", QKeySequence(), QAction::NoRole, true},
    {"FileMenu", "FileQuit", "Quit", QKeySequence(Ctrl | Qt::Key_Q), QAction::QuitRole, true},
    {"TRCVRMenu", "TRCVRReadfromTRX", "Read from TRX", QKeySequence(Ctrl | Qt::Key_R),
     QAction::NoRole, true},
    {"TRCVRMenu", "TRCVRReadallfromTRX", "Read all from TRX", QKeySequence(Ctrl | Alt | Qt::Key_R),
     QAction::NoRole, true},
    {"TRCVRMenu", "UntitledSeparator", "-", QKeySequence(), QAction::NoRole, true},
    {"TRCVRMenu", "TRCVRWritetoTRX", "Write to TRX", QKeySequence(Ctrl | Qt::Key_W),
     QAction::NoRole, true},
    {"TRCVRMenu", "TRCVRWritealltoTRX", "Write all to TRX", QKeySequence(Ctrl | Alt | Qt::Key_W),
     QAction::NoRole, true},
    {"EditMenu", "EditUndo", "&Undo", QKeySequence(Ctrl | Qt::Key_Z), QAction::NoRole, true},
    {"EditMenu", "UntitledMenu0", "-", QKeySequence(), QAction::NoRole, true},
    {"EditMenu", "EditCut", "Cu&t", QKeySequence(Ctrl | Qt::Key_X), QAction::NoRole, true},
    {"EditMenu", "EditCopy", "&Copy", QKeySequence(Ctrl | Qt::Key_C), QAction::NoRole, true},
    {"EditMenu", "EditPaste", "&Paste", QKeySequence(Ctrl | Qt::Key_V), QAction::NoRole, true},
    {"EditMenu", "EditClear", "Clear", QKeySequence(), QAction::NoRole, true},
    {"MemoryMenu", "MemoryCut", "Cut", QKeySequence(Ctrl | Alt | Qt::Key_X), QAction::NoRole, false},
    {"MemoryMenu", "MemoryCopy", "Copy", QKeySequence(Ctrl | Alt | Qt::Key_C), QAction::NoRole,
     false},
    {"MemoryMenu", "MemoryPaste", "Paste", QKeySequence(Ctrl | Alt | Qt::Key_V), QAction::NoRole,
     false},
    {"MemoryMenu", "MemoryInsertBlank", "Insert Blank ", QKeySequence(), QAction::NoRole, false},
    {"MemoryMenu", "MemoryInsertfromClipboard", "Insert from Clipboard", QKeySequence(),
     QAction::NoRole, false},
    {"MemoryMenu", "UntitledSeparator0", "-", QKeySequence(), QAction::NoRole, true},
    {"MemoryMenu", "MemoryLoadmemoryfrom", "Load Memory from...", QKeySequence(), QAction::NoRole,
     true},
    {"MemoryMenu", "MemorySaveMemoryas", "Save Memory as...", QKeySequence(), QAction::NoRole,
     true},
};

class MenuTest : public ::testing::Test {
protected:
    std::unique_ptr<WinMain> window = std::make_unique<WinMain>();
    MenuBar1& bar = window->menuBar1();
};

TEST_F(MenuTest, MenusStandInOrderWithTheirTitles)
{
    QStringList titles, names;
    for (QAction* menu : bar.actions()) {
        titles << menu->text();
        names << menu->objectName();
        EXPECT_TRUE(menu->isEnabled()) << menu->objectName().toStdString();
    }
    EXPECT_EQ(titles, QStringList({"&File", "TRCVR", "&Edit", "Memory"}));
    EXPECT_EQ(names, QStringList({"FileMenu", "TRCVRMenu", "EditMenu", "MemoryMenu"}));
    EXPECT_FALSE(MenuBar1::designOf("MemoryMenu")->autoEnable);
}

TEST_F(MenuTest, EveryItemHasItsTextShortcutRoleAndPlace)
{
    QList<QAction*> built;
    for (QAction* menu : bar.actions())
        built += menu->menu()->actions();
    ASSERT_EQ(built.size(), kItems.size());

    for (int i = 0; i < kItems.size(); ++i) {
        const Expected& want = kItems[i];
        QAction* action = built[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(action->objectName(), want.name);
        EXPECT_EQ(action->parent()->objectName(), want.menu);
        const MenuBar1::Item* row = MenuBar1::designOf(want.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(QString(row->text), QString(want.text));
        EXPECT_EQ(action->isSeparator(), QString(want.text) == "-");
        if (!action->isSeparator()) {
            // The CR after "Preferences..." is kept in the text, not drawn.
            EXPECT_EQ(action->text(), QString(want.text).remove('\r'));
        }
        EXPECT_EQ(action->shortcut(), want.keys);
        EXPECT_EQ(action->menuRole(), want.role);
        EXPECT_EQ(action->isEnabled(), want.enabledAtStart);
    }
}

TEST(MenuShortcut, StoredTextsMapCmdToCtrlAndOptionToAlt)
{
    const QList<std::pair<QString, QKeySequence>> cases = {
        {"Cmd+L", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"Cmd+,", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"Cmd+Option L", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L)},
        {"Cmd+option X", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X)},
        {"", QKeySequence()},
    };
    for (const auto& [text, keys] : cases)
        EXPECT_EQ(MenuBar1::keySequence(text), keys) << text.toStdString();
}

TEST_F(MenuTest, NineteenHandlersRegisteredInOrder)
{
    QStringList order;
    for (const auto& entry : WinMain::menuHandlers())
        order << entry.item;
    EXPECT_EQ(order, QStringList({"FileLoadfromFile", "FileSavetoFile", "TRCVRReadfromTRX",
                                  "TRCVRWritetoTRX", "AppleAbout", "MemoryCut", "MemoryCopy",
                                  "MemoryPaste", "MemoryInsertBlank",
                                  "MemoryInsertfromClipboard", "ApplePreferences",
                                  "FileLoadfromDefault", "FileSavetoDefault", "FileSaveallDefault",
                                  "FileLoadallDefault", "TRCVRWritealltoTRX",
                                  "TRCVRReadallfromTRX", "MemorySaveMemoryas",
                                  "MemoryLoadmemoryfrom"}));
    // Every handler returns false.
    for (const auto& entry : WinMain::menuHandlers()) {
        if (QString(entry.item) == "AppleAbout" || QString(entry.item) == "ApplePreferences")
            continue;  // they open windows; tested on their own
        EXPECT_FALSE((window.get()->*entry.handler)()) << entry.item;
    }
}

TEST_F(MenuTest, ItemsWithoutHandlerAreQuitEditAndSeparators)
{
    QStringList registered;
    for (const auto& entry : WinMain::menuHandlers())
        registered << entry.item;
    QStringList without;
    for (const auto& row : MenuBar1::design())
        if (*row.menu != '\0' && !registered.contains(row.name))
            without << row.name;
    EXPECT_EQ(without, QStringList({"FileQuit", "UntitledSeparator", "EditUndo", "UntitledMenu0",
                                    "EditCut", "EditCopy", "EditPaste", "EditClear",
                                    "UntitledSeparator0"}));
}

}  // namespace

namespace {

TEST_F(MenuTest, EditItemsWorkOnTheFocusedTextField)
{
    auto* field = new QLineEdit(window->centralWidget());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    auto choose = [&](const char* name) { bar.item(name)->trigger(); };

    field->setText("QUEndix");
    field->setSelection(0, 3);
    choose("EditCut");
    EXPECT_EQ(field->text(), "ndix");
    field->setCursorPosition(4);
    choose("EditPaste");
    EXPECT_EQ(field->text(), "ndixQUE");
    field->setSelection(0, 4);
    choose("EditCopy");
    choose("EditClear");
    EXPECT_EQ(field->text(), "QUE");
    choose("EditUndo");
    EXPECT_EQ(field->text(), "ndixQUE");
    field->deselect();
    choose("EditClear");  // nothing selected: nothing removed
    EXPECT_EQ(field->text(), "ndixQUE");
    EXPECT_EQ(QApplication::clipboard()->text(), "ndix");
}

// A field that only shows a value (the row editor's channel) takes Copy;
// the items that would change it refuse it with a beep, whatever is
// selected or on the clipboard.
TEST_F(MenuTest, EditItemsChangeNoReadOnlyField)
{
    FakeUi fakeUi;
    setUi(&fakeUi);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto& channel = window->control<QLineEdit>(u"EditChannel");
    ASSERT_TRUE(channel.isReadOnly());
    channel.setText("17");
    channel.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &channel);
    for (const char* name : {"EditPaste", "EditCut", "EditClear", "EditUndo"}) {
        SCOPED_TRACE(name);
        channel.selectAll();
        QApplication::clipboard()->setText("PASTED");
        const int beeps = fakeUi.beeps;
        bar.item(name)->trigger();
        EXPECT_EQ(channel.text().toStdString(), "17");
        EXPECT_EQ(fakeUi.beeps, beeps + 1);
    }
    channel.selectAll();
    bar.item("EditCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "17");
    setUi(nullptr);
}

// A sweep's prompt blocks no window: the main window can still be closed,
// and Quit typed into the prompt reaches the menu. Closing the prompts ends
// the box and its wait.
TEST_F(MenuTest, CloseAndQuitReachTheProgramWhileASweepsPromptIsUp)
{
    QtUi desktop;
    setUi(&desktop);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QSignalSpy quit(bar.item("FileQuit"), &QAction::triggered);
    QString shown;
    QWidget* parent = nullptr;
    bool modal = true;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            shown = box->text();
            parent = box->parentWidget();
            QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
        }
        modal = QApplication::activeModalWidget() != nullptr;
        desktop.closePrompts();
    });
    desktop.prompt("Press 'Filter' on TRX !");

    EXPECT_EQ(shown, "Press 'Filter' on TRX !");
    EXPECT_EQ(parent, window.get()) << "it stays in front of the window";
    EXPECT_FALSE(modal);
    EXPECT_EQ(quit.count(), 1);
    // The quit that Quit asked for is queued; drop it here.
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    setUi(nullptr);
}

}  // namespace
