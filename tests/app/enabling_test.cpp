// When the Memory menu's clipboard items may be chosen: the rule over page,
// selection and clipboard, and that the window applies it before the menu
// opens and before a shortcut is matched.
#include "app/MemoryMenuRule.h"
#include "app/MenuBar1.h"
#include "mainwindow/WinMain.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MemoryMenuRule, EnablesByPageSelectionAndClipboard)
{
    const QStringList none;
    const QStringList rowOnly{"MemoryCopy", "MemoryCut", "MemoryInsertBlank"};
    const QStringList all{"MemoryCopy", "MemoryCut", "MemoryInsertBlank", "MemoryPaste",
                          "MemoryInsertfromClipboard"};
    const QString row = "7050.000#LSB#1#Off#";
    struct Case {
        int page;
        int rows;
        QString memclip;
        QStringList enabled;
    };
    const QList<Case> cases = {
        {0, 0, "", none},      {0, 0, row, none},
        {0, 1, "", rowOnly},   {0, 1, row, all},
        {0, 2, "", none},      {0, 2, row, none},  // several rows: nothing
        {0, 102, row, none},
        {1, 1, row, none},     {4, 1, row, none},  {6, 1, row, none},
        {5, 0, "", none},      {-1, 1, row, none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memoryItemsEnabled(c.page, c.rows, c.memclip), c.enabled)
            << "page " << c.page << ", rows " << c.rows << ", memclip "
            << (c.memclip.isEmpty() ? "empty" : "filled");
}

// The window with the page and the selection played by the test.
class StagedWinMain : public WinMain {
public:
    int currentPage() const override { return page; }
    int selectedMemoryRows() const override { return rows; }
    int page = 0;
    int rows = 0;
};

class WindowEnabling : public ::testing::Test {
protected:
    QStringList enabledMemoryItems() const
    {
        QStringList names;
        for (const QString& name : memoryClipboardItems())
            if (window->menuBar1().item(name)->isEnabled())
                names << name;
        return names;
    }
    QAction* item(const char* name) const { return window->menuBar1().item(name); }

    std::unique_ptr<StagedWinMain> window = std::make_unique<StagedWinMain>();
};

TEST_F(WindowEnabling, MenuOpeningAppliesTheRuleAndFileItemsStayEnabled)
{
    QMenu* memory = item("MemoryMenu")->menu();
    window->rows = 1;
    emit memory->aboutToShow();
    EXPECT_EQ(enabledMemoryItems(), QStringList({"MemoryCut", "MemoryCopy", "MemoryInsertBlank"}));

    window->memclip = "x#";
    emit memory->aboutToShow();
    EXPECT_EQ(enabledMemoryItems().size(), 5);

    window->page = 3;  // leaving the Memory page disables all five again
    emit memory->aboutToShow();
    EXPECT_TRUE(enabledMemoryItems().isEmpty());
    EXPECT_TRUE(item("MemoryLoadmemoryfrom")->isEnabled());
    EXPECT_TRUE(item("MemorySaveMemoryas")->isEnabled());
    EXPECT_TRUE(memory->isEnabled());
}

TEST_F(WindowEnabling, AHandlerThatRanReappliesTheRule)
{
    window->rows = 1;
    window->memclip = "x#";  // as Copy leaves it
    item("FileLoadfromFile")->trigger();
    EXPECT_TRUE(item("MemoryPaste")->isEnabled());
}

TEST_F(WindowEnabling, ShortcutObeysTheRuleAtTheMomentOfTheKey)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QSignalSpy copied(item("MemoryCopy"), &QAction::triggered);

    // No row selected: the key does nothing.
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(copied.count(), 0);

    // A row gets selected; nothing told the menu, yet the key works.
    window->rows = 1;
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(copied.count(), 1);

    // Two rows: the key does nothing again.
    window->rows = 2;
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(copied.count(), 1);
}

}  // namespace
