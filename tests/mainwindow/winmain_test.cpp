// The main window as created: shared properties, frame, and closing while a
// page action is still running.
#include "RunEventLoop.h"
#include "app/ActionScope.h"
#include "app/OpenWindows.h"
#include "mainwindow/EditField.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QSlider>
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

// A value is the user's once a hand sets it: a choice, a slider move, a key
// in a field, a click. The program setting the same controls (a decoded
// echo, a load) makes nothing known.
TEST(WinMainCreation, OnlyTheUsersHandMakesAValueKnown)
{
    WinMain window;
    auto& popup = window.control<PopupMenu>(u"PopMenu", 9);
    auto& slider = window.control<QSlider>(u"SliderMenu", 1);
    auto& field = window.control<EditField>(u"EditMenue", 14);
    auto& box = window.control<QCheckBox>(u"CheckSharp", 1);
    popup.setListIndex(0);
    slider.setValue(30);
    field.setText(u"1.000"_qs);
    box.setChecked(!box.isChecked());
    for (const ValueKey& key : {ValueKey{u"PopMenu"_qs, 9}, ValueKey{u"SliderMenu"_qs, 1},
                                ValueKey{u"EditMenue"_qs, 14}, ValueKey{u"CheckSharp"_qs, 1}})
        EXPECT_FALSE(window.known.known(key)) << key.control.toStdString();

    emit popup.activated(1);
    slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    field.setText(QString());
    QTest::keyClicks(&field, u"2"_qs);
    box.click();
    for (const ValueKey& key : {ValueKey{u"PopMenu"_qs, 9}, ValueKey{u"SliderMenu"_qs, 1},
                                ValueKey{u"EditMenue"_qs, 14}, ValueKey{u"CheckSharp"_qs, 1}})
        EXPECT_TRUE(window.known.known(key)) << key.control.toStdString();
    EXPECT_FALSE(window.known.known({u"PopMenu"_qs, 10})) << "only the element the hand set";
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
