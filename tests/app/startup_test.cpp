// Start-up and the shared-instance accessors; quitting saves nothing.
#include "RunEventLoop.h"
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "app/OpenWindows.h"
#include "mainwindow/WinMain.h"
#include "platform/PreferencesFolder.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Menus are left out because a QMenu is itself a top-level widget and would otherwise add to the
// window count while showing.
QList<QWidget*> visibleWindows()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            shown << w;
    return shown;
}

// A window class of our own to watch the accessor rule at work.
class ProbeWindow : public QWidget {
    Q_OBJECT
public:
    ProbeWindow()
    {
        // This has to come before the nested sharedWindow call below. Unmarked, the half-built
        // window would not be found and the call would construct another, without end.
        markWindowOpen(this, staticMetaObject.className());
        ++built;
        // A creation step asking for its own window.
        seenWhileCreating = &sharedWindow<ProbeWindow>();
    }
    ~ProbeWindow() override { markWindowClosed(this); }

protected:
    // Closing only hides the widget and marks it closed. The object stays allocated, so the test
    // deletes it itself.
    void closeEvent(QCloseEvent*) override { markWindowClosed(this); }

public:
    // Static, so the count outlives each window; the test resets it before counting.
    static inline int built = 0;
    ProbeWindow* seenWhileCreating = nullptr;
};

TEST(SharedWindow, OneOpenWindowPerClassRebuiltAfterClose)
{
    ProbeWindow::built = 0;
    ProbeWindow& first = sharedWindow<ProbeWindow>();
    EXPECT_EQ(first.seenWhileCreating, &first);  // open from the start of creation
    EXPECT_EQ(&sharedWindow<ProbeWindow>(), &first);
    EXPECT_EQ(ProbeWindow::built, 1);

    first.close();
    ProbeWindow& second = sharedWindow<ProbeWindow>();
    // The first window still exists here, so its address cannot have been reused and differing
    // pointers prove a second construction.
    EXPECT_NE(&second, &first);
    EXPECT_EQ(ProbeWindow::built, 2);
    delete &first;
    delete &second;
    EXPECT_EQ(openWindow("ProbeWindow"), nullptr);
}

class StartUpTest : public ::testing::Test {
protected:
    // Deleting null does nothing, so this also suits a test that opened no main window.
    ~StartUpTest() override { delete openWindow("WinMain"); }
};

TEST_F(StartUpTest, StartsIntoOneMainWindowWithTheSharedMenuBar)
{
    App::StartUp();
    // Fatal on failure, because first() on the next line needs a non-empty list.
    ASSERT_EQ(visibleWindows().size(), 1);
    auto* window = qobject_cast<WinMain*>(visibleWindows().first());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, &WinMain::instance());
    EXPECT_EQ(window->windowTitle(), "QUEndix746Pro");
    EXPECT_EQ(App::instance().menuBar(), &window->menuBar1());
    EXPECT_EQ(window->menuBar(), &MenuBar1::instance());

    ASSERT_EQ(FileTypes::all().size(), 2);
    EXPECT_EQ(FileTypes::all()[0].name, "text");
    EXPECT_EQ(FileTypes::all()[1].extensions, "mem");
}

TEST_F(StartUpTest, DoEventsRunsWhatIsPending)
{
    bool ran = false;
    // A zero timer fires only when events are processed, so ran stays false until DoEvents.
    QTimer::singleShot(0, [&] { ran = true; });
    App::instance().DoEvents(-1);
    EXPECT_TRUE(ran);
}

TEST_F(StartUpTest, ClosingTheMainWindowQuitsWithCodeZeroAndWritesNothing)
{
    QDir prefs(preferencesFolder());
    QFile existing(prefs.filePath("Quendix746.plist"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("<plist><dict/></plist>\n");
    existing.close();
    // Taken after close(), when the written bytes have been flushed and the time no longer moves.
    const QDateTime stamp = QFileInfo(existing).lastModified();
    const QStringList before = prefs.entryList(QDir::Files);

    App::StartUp();
    WinMain& window = WinMain::instance();
    window.memclip = "7050.000#";
    // The About window open as well: the close quits all the same.
    window.menuBar1().item("AppleAbout")->trigger();
    // Queued so that the close happens inside runEventLoop, where there is a running loop to quit.
    QTimer::singleShot(0, &window, &QWidget::close);
    EXPECT_EQ(runEventLoop(), 0);

    EXPECT_EQ(prefs.entryList(QDir::Files), before);
    // A fresh QFileInfo reads the disk again, while a kept one could return its cached time.
    EXPECT_EQ(QFileInfo(existing).lastModified(), stamp);
    QFile::remove(existing.fileName());
}

TEST_F(StartUpTest, QuitItemQuits)
{
    App::StartUp();
    QAction* quit = WinMain::instance().menuBar1().item("FileQuit");
    QTimer::singleShot(0, quit, &QAction::trigger);
    EXPECT_EQ(runEventLoop(), 0);
}

}  // namespace

#include "startup_test.moc"
