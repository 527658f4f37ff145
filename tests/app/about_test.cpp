// The About window: one at a time, rebuilt after a close, closed by Okay or
// any key, links handed to the desktop.
#include "FakeUi.h"
#include "app/AboutInfo.h"
#include "app/AboutWindow.h"
#include "app/MenuBar1.h"
#include "mainwindow/WinMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

QList<AboutWindow*> aboutWindows()
{
    QList<AboutWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<AboutWindow*>(w); about && about->isVisible())
            found << about;
    return found;
}

class AboutTest : public ::testing::Test {
protected:
    AboutTest() { setUi(&fake); }
    ~AboutTest() override
    {
        for (AboutWindow* w : aboutWindows())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setUi(nullptr);
    }

    QAction* aboutItem() const { return window->menuBar1().item("AppleAbout"); }

    FakeUi fake;
    std::unique_ptr<WinMain> window = std::make_unique<WinMain>();
};

TEST_F(AboutTest, ChoosingAboutTwiceShowsOneWindow)
{
    aboutItem()->trigger();
    ASSERT_EQ(aboutWindows().size(), 1);
    AboutWindow* first = aboutWindows().first();
    EXPECT_EQ(first->windowTitle(), "About QUEndix746PRO");

    aboutItem()->trigger();
    EXPECT_EQ(aboutWindows(), QList<AboutWindow*>{first});
    EXPECT_EQ(&AboutWindow::instance(), first);
    // Not modal: the main window stays usable.
    EXPECT_EQ(first->windowModality(), Qt::NonModal);
}

TEST_F(AboutTest, OkayClosesAndTheNextAboutBuildsAFreshWindow)
{
    aboutItem()->trigger();
    QPointer<AboutWindow> first = aboutWindows().first();
    first->findChild<QPushButton*>("PushOkay")->click();
    EXPECT_TRUE(aboutWindows().isEmpty());
    // Asked for again before the old one is gone: still a new window.
    AboutWindow& second = AboutWindow::instance();
    EXPECT_NE(&second, first.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(aboutWindows(), QList<AboutWindow*>{&second});
}

TEST_F(AboutTest, AnyKeyCloses)
{
    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_A, Qt::NoModifier},      {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Q, Qt::ControlModifier},
    };
    for (const auto& [key, mods] : keys) {
        AboutWindow& about = AboutWindow::instance();
        // The key goes to whatever has the focus inside the window.
        QWidget* target = about.focusWidget() ? about.focusWidget() : &about;
        QTest::keyClick(target, key, mods);
        EXPECT_TRUE(aboutWindows().isEmpty()) << "key " << key;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AboutTest, AModifierAloneDoesNotClose)
{
    AboutWindow& about = AboutWindow::instance();
    QTest::keyPress(&about, Qt::Key_Shift);
    QTest::keyRelease(&about, Qt::Key_Shift);
    EXPECT_EQ(aboutWindows().size(), 1);
}

TEST_F(AboutTest, LinksOpenTheWebPageAndAMailAndLeaveTheWindowOpen)
{
    AboutWindow& about = AboutWindow::instance();
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QRect link = about.findChild<QLabel*>("StaticLink")->geometry();
    const QRect mail = about.findChild<QLabel*>("StaticText5")->geometry();

    // Clicked where the user sees the texts: the canvases under them answer.
    QTest::mouseClick(about.windowHandle(), Qt::LeftButton, {}, link.center());
    QTest::mouseClick(about.windowHandle(), Qt::LeftButton, {}, mail.center());
    // Elsewhere: nothing.
    QTest::mouseClick(about.windowHandle(), Qt::LeftButton, {}, QPoint(150, 40));

    EXPECT_EQ(fake.urls, QStringList({AboutInfo::WebAddress,
                                      QString("mailto:") + AboutInfo::MailAddress}));
    EXPECT_EQ(aboutWindows().size(), 1);
    EXPECT_TRUE(fake.messages.isEmpty());
}

TEST_F(AboutTest, FixedSizeWithoutCloseButton)
{
    AboutWindow& about = AboutWindow::instance();
    EXPECT_EQ(about.minimumSize(), QSize(394, 254));
    EXPECT_EQ(about.maximumSize(), QSize(394, 254));
    const Qt::WindowFlags flags = about.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    // The labels show their texts, the link's trailing CR kept in the design.
    EXPECT_EQ(about.findChild<QLabel*>("StaticLink")->text(), AboutInfo::WebAddress);
    EXPECT_EQ(about.findChild<QLabel*>("StaticLink")->property("designText").toString(),
              QString(AboutInfo::WebAddress) + "\r");
    EXPECT_EQ(about.findChild<QLabel*>("StaticText2")->text(), "For further information  see:");
}

// Every text at its design size and whole inside its box.
TEST_F(AboutTest, TextsKeepTheirDesignSizesAndFitTheirBoxes)
{
    AboutWindow& about = AboutWindow::instance();
    const std::pair<const char*, int> sizes[] = {
        {"StaticText1", 28}, {"StaticText2", 14}, {"StaticLink", 12},
        {"StaticText4", 12}, {"StaticText3", 14}, {"StaticText5", 12},
    };
    for (const auto& [name, size] : sizes) {
        auto* label = about.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->font().pixelSize(), size) << name;
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width()) << name;
        EXPECT_FALSE(label->text().contains(QChar(0x2026))) << name << " is cut";
    }
    EXPECT_EQ(about.findChild<QLabel*>("StaticText1")->text(), "QUEndix746PRO ver. 2.0.2");
    EXPECT_EQ(about.findChild<QLabel*>("StaticText5")->text(), QString("e-mail: ") + AboutInfo::MailAddress);
}

}  // namespace
