// The main window as created: shared properties, frame, and closing while a
// page action is still running.
#include "RunEventLoop.h"
#include "app/ActionScope.h"
#include "app/OpenWindows.h"
#include "mainwindow/WinMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(WinMainCreation, PropertiesStartEmptyAndZero)
{
    WinMain window;
    EXPECT_TRUE(window.serin.isEmpty());
    EXPECT_TRUE(window.memclip.isEmpty());
    EXPECT_EQ(window.modex, 0);
    EXPECT_EQ(window.filterx, 0);
    EXPECT_EQ(window.AGCx, 0);
    EXPECT_EQ(window.frequ, 0);
    EXPECT_FALSE(window.Datamode);
    EXPECT_FALSE(window.PortIsOpen);
    EXPECT_FALSE(window.quitting);
    EXPECT_EQ(window.actionDepth, 0);
}

TEST(WinMainCreation, FixedFrameWithCloseButtonOnly)
{
    WinMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "QUEndix746Pro");
    EXPECT_EQ(window.centralWidget()->size(), QSize(750, 480));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    // The content sits right under the menu bar.
    EXPECT_EQ(window.centralWidget()->geometry().top(), window.menuBar()->geometry().bottom() + 1);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST(WinMainCreation, TheAccessorKeepsOneWindow)
{
    auto* window = new WinMain;
    EXPECT_EQ(&WinMain::instance(), window);
    EXPECT_EQ(&WinMain::instance(), window);
    delete window;
    EXPECT_EQ(openWindow("WinMain"), nullptr);
}

TEST(WinMainClose, DuringAnActionHidesAndQuitsWhenTheOutermostActionReturns)
{
    QApplication::setQuitOnLastWindowClosed(false);
    auto window = std::make_unique<WinMain>();
    window->show();
    QPointer<WinMain> alive = window.get();
    bool sawQuitting = false;
    bool stillThereAfterClose = false;
    bool actionFinished = false;

    QTimer::singleShot(0, [&] {
        ActionScope outer(*window);
        {
            ActionScope inner(*window);  // an action pressed from inside another
            EXPECT_FALSE(window->close());  // the close is refused for now
            EXPECT_FALSE(window->isVisible());
            sawQuitting = window->quitting;  // the wait step stops on this
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        }
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        stillThereAfterClose = !alive.isNull();
        EXPECT_EQ(window->actionDepth, 1);
        actionFinished = true;
    });
    EXPECT_EQ(runEventLoop(), 0);
    EXPECT_TRUE(sawQuitting);
    EXPECT_TRUE(stillThereAfterClose);
    EXPECT_TRUE(actionFinished);
    EXPECT_EQ(window->actionDepth, 0);
}

TEST(WinMainClose, WithoutAnActionTheCloseIsAccepted)
{
    WinMain window;
    window.show();
    QCloseEvent event;
    QApplication::sendEvent(&window, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_TRUE(window.quitting);
    // The quit request is queued for the event loop; drop it here.
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
}

}  // namespace
