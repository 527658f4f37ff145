// While a page's own read or write runs, nothing but the radio's answers
// changes what it shows: every way the user has into the page's values is
// refused with a beep (the Edit menu and its shortcuts, keys, the Memory
// menu, the loads); Copy and Tab still work, and other pages stay editable.
#include "RadioWindow.h"
#include "UserInput.h"
#include "app/MenuBar1.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/TabPanel.h"
#include "pages/memory/MemoryRow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int MemoryTab = 0, CwTab = 3;

void trigger(WinMain& w, const char* item) { w.menuBar1().item(QString::fromLatin1(item))->trigger(); }

class PageLockRoutes : public RadioWindow {
protected:
    void showTab(int tab) { control<TabPanel>("TabMain").setValue(tab); }
    void trigger(const char* item) { ::trigger(*window, item); }
    // Runs `during` once, inside the wait of the action's `frame`th frame.
    void duringFrame(int frame, std::function<void()> during)
    {
        clock.onPump = [this, frame, during, done = false]() mutable {
            if (!done && line && line->written.size() == frame) {
                done = true;
                during();
            }
        };
    }
    static QString clipboard() { return QApplication::clipboard()->text(); }
    static void setClipboard(const QString& text) { QApplication::clipboard()->setText(text); }
};

// One way the user reaches a field's text. `freeText` is what a field that
// takes edits holds afterwards when it held "CQ TEST", all selected, with
// "PASTED" on the clipboard (and, for an undo, the selection just deleted).
struct FieldRoute {
    const char* name;
    std::function<void(WinMain&, EditField&)> use;
    enum { Edits, Copies } kind;
    QString freeText;
    bool undoes = false;
};

void key(EditField& field, Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(&field, k, mods); }

const QList<FieldRoute>& fieldRoutes()
{
    using R = WinMain;
    using E = EditField;
    static const QList<FieldRoute> routes = {
        {"Edit > Paste", [](R& t, E&) { trigger(t, "EditPaste"); }, FieldRoute::Edits, "PASTED"},
        {"Edit > Cut", [](R& t, E&) { trigger(t, "EditCut"); }, FieldRoute::Edits, ""},
        {"Edit > Clear", [](R& t, E&) { trigger(t, "EditClear"); }, FieldRoute::Edits, ""},
        {"Edit > Undo", [](R& t, E&) { trigger(t, "EditUndo"); }, FieldRoute::Edits, "CQ TEST", true},
        {"Cmd+V", [](R&, E& f) { key(f, Qt::Key_V, Qt::ControlModifier); }, FieldRoute::Edits, "PASTED"},
        {"Cmd+X", [](R&, E& f) { key(f, Qt::Key_X, Qt::ControlModifier); }, FieldRoute::Edits, ""},
        {"Cmd+Z", [](R&, E& f) { key(f, Qt::Key_Z, Qt::ControlModifier); }, FieldRoute::Edits, "CQ TEST", true},
        {"Delete", [](R&, E& f) { key(f, Qt::Key_Delete); }, FieldRoute::Edits, ""},
        {"typing", [](R&, E& f) { key(f, Qt::Key_Q); }, FieldRoute::Edits, "Q"},
        {"Edit > Copy", [](R& t, E&) { trigger(t, "EditCopy"); }, FieldRoute::Copies, "CQ TEST"},
        {"Cmd+C", [](R&, E& f) { key(f, Qt::Key_C, Qt::ControlModifier); }, FieldRoute::Copies, "CQ TEST"},
        {"Cmd+A, Cmd+C",
         [](R&, E& f) {
             f.deselect();
             key(f, Qt::Key_A, Qt::ControlModifier);
             key(f, Qt::Key_C, Qt::ControlModifier);
         },
         FieldRoute::Copies, "CQ TEST"},
    };
    return routes;
}

// Every route into the first keyer memory, while the CW/RTTY page's own
// read runs (the page is locked) and while the Audio page's runs (it is
// not). Locked: an edit changes nothing and beeps once; Copy copies, Tab
// moves the focus. Free: every route does what it does at any time.
TEST_F(PageLockRoutes, TheEditMenuItsShortcutsAndKeysChangeNoFieldOfTheLockedPage)
{
    showTab(CwTab);
    showActive(*window);
    EditField& field = edit("EditCW", 1);
    for (const char* read : {"PushRead4", "PushRead7"}) {
        SCOPED_TRACE(read);
        const bool locked = QString::fromLatin1(read) == u"PushRead4";
        QString answered;
        bool ran = false;
        duringFrame(6, [&] {
            ran = true;
            // The keyer answers are in; Tab into the field, and out and back.
            field.setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(field.hasFocus());
            EXPECT_EQ(field.isReadOnly(), locked);
            answered = field.text();
            key(field, Qt::Key_Tab);
            EXPECT_FALSE(field.hasFocus()) << "Tab moves the focus";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            ASSERT_TRUE(field.hasFocus()) << "Backtab moves it back";
            for (const FieldRoute& route : fieldRoutes()) {
                SCOPED_TRACE(route.name);
                if (!locked) {
                    field.setWholeText(QStringLiteral("CQ TEST"));
                    field.selectAll();
                    if (route.undoes)
                        field.del();
                }
                field.selectAll();
                const QString before = field.text();
                setClipboard(QStringLiteral("PASTED"));
                const int beeps = fakeUi.beeps;
                route.use(*window, field);
                if (route.kind == FieldRoute::Copies) {
                    EXPECT_EQ(field.text().toStdString(), before.toStdString());
                    EXPECT_EQ(clipboard().toStdString(), before.toStdString()) << "Copy works";
                    EXPECT_EQ(fakeUi.beeps, beeps);
                } else if (locked) {
                    EXPECT_EQ(field.text().toStdString(), before.toStdString());
                    EXPECT_EQ(fakeUi.beeps, beeps + 1) << "refused with one beep";
                } else {
                    EXPECT_EQ(field.text().toStdString(), route.freeText.toStdString());
                    EXPECT_EQ(fakeUi.beeps, beeps);
                }
            }
        });
        attachRadio();
        line->written.clear();
        press(read);
        ASSERT_TRUE(ran);
        EXPECT_FALSE(field.isReadOnly()) << "the page is the user's again";
        if (locked) {
            EXPECT_EQ(field.text(), answered) << "the field keeps the radio's answer";
        }
        clock.onPump = {};
        radio.reset();
    }
}

// During the Memory page's own read, the Memory menu (its items and their
// shortcuts) and every load that would change the page (its Load Default,
// "Load all Default", "Load all from...", "Load Memory from...") are
// refused with a beep: no dialog, no row, no clipboard changes.
TEST_F(PageLockRoutes, TheMemoryMenuAndTheLoadsLeaveTheLockedMemoryPageAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bank = dir.filePath(QStringLiteral("bank.plist"));
    const QString all = dir.filePath(QStringLiteral("all.plist"));
    ListBox& rows = control<ListBox>("ListMem");
    // Every file holds a first row no read gives.
    const QString loadedName = QStringLiteral("LOADED");
    rows.setCell(0, MemCell::Name, loadedName);
    press("PushSave1");
    fakeUi.saveAnswers = {bank, all};
    window->MemorySaveMemoryas_Action();
    window->FileSavetoFile_Action();
    rows.setCell(0, MemCell::Name, QStringLiteral("BEFORE"));

    showTab(MemoryTab);
    showActive(*window);
    rows.setListIndex(4);
    window->MemoryCopy_Action();
    const QString memclip = window->memclip;
    ASSERT_FALSE(memclip.isEmpty());
    rows.setFocus();
    window->EnableMenuItems();  // as the menu's opening does
    ASSERT_TRUE(window->menuBar1().item(QStringLiteral("MemoryPaste"))->isEnabled());

    struct Route {
        const char* name;
        std::function<void()> use;
        QString openAnswer;  // what the open dialog would answer
    };
    const auto keys = [&rows](Qt::Key k, Qt::KeyboardModifiers mods) {
        return [&rows, k, mods] { QTest::keyClick(&rows, k, mods); };
    };
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const QList<Route> routes = {
        {"Memory > Cut", [&] { trigger("MemoryCut"); }, {}},
        {"Memory > Copy", [&] { trigger("MemoryCopy"); }, {}},
        {"Memory > Paste", [&] { trigger("MemoryPaste"); }, {}},
        {"Memory > Insert Blank", [&] { trigger("MemoryInsertBlank"); }, {}},
        {"Memory > Insert from Clipboard", [&] { trigger("MemoryInsertfromClipboard"); }, {}},
        {"Memory > Load Memory from...", [&] { trigger("MemoryLoadmemoryfrom"); }, bank},
        {"Cmd+Option X", keys(Qt::Key_X, ctrlAlt), {}},
        {"Cmd+Option V", keys(Qt::Key_V, ctrlAlt), {}},
        {"File > Load Default", [&] { trigger("FileLoadfromDefault"); }, {}},
        {"Cmd+L", keys(Qt::Key_L, Qt::ControlModifier), {}},
        {"the page's Load Default", [&] { press("PushLoad1"); }, {}},
        {"File > Load all Default", [&] { trigger("FileLoadallDefault"); }, {}},
        {"File > Load all from...", [&] { trigger("FileLoadfromFile"); }, all},
    };
    // Every row's name and frequency, one row a line.
    const auto names = [&rows] {
        QStringList lines;
        for (int r = 0; r < rows.rowCount(); ++r)
            lines << rows.cell(r, MemCell::Name) + u'|' + rows.cell(r, MemCell::RxQrg);
        return lines.join(u'\n').toStdString();
    };
    bool ran = false;
    duringFrame(20, [&] {
        ran = true;
        for (const Route& route : routes) {
            SCOPED_TRACE(route.name);
            const std::string shown = names();
            fakeUi.openAnswers = {route.openAnswer};
            const int beeps = fakeUi.beeps;
            route.use();
            EXPECT_EQ(fakeUi.beeps, beeps + 1) << "refused with one beep";
            EXPECT_EQ(fakeUi.openAnswers.size(), 1) << "no dialog";
            EXPECT_EQ(names(), shown);
            EXPECT_EQ(window->memclip, memclip);
        }
        fakeUi.openAnswers.clear();
    });
    attachRadio();
    line->written.clear();
    press("PushRead1");
    ASSERT_TRUE(ran);
    EXPECT_TRUE(fakeUi.messages.isEmpty()) << fakeUi.messages.join(u" | ").toStdString();
    EXPECT_NE(rows.cell(0, MemCell::Name), loadedName);

    // Once the read is over, the same load is taken: the files hold what
    // the routes above would have loaded.
    fakeUi.openAnswers = {bank};
    trigger("MemoryLoadmemoryfrom");
    EXPECT_EQ(rows.cell(0, MemCell::Name).trimmed(), loadedName);
}

}  // namespace
