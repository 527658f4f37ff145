#include "platform/Ui.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList logged;

void keepMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        logged << text;
}

} // namespace

// An entry point that forgot to install a desktop still leaves a trace of
// every box, beep and dialog it would have shown.
TEST(UiFallback, WithoutAnInstalledDesktopEveryCallIsLogged)
{
    setUi(nullptr);
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepMessage);
    ui().messageBox("Could not open file for saving");
    ui().beep();
    const QString opened = ui().openFileDialog("Load Memory");
    const QString saved = ui().saveFileDialog("Save Memory", "mem.plist");
    ui().openUrl("https://example.org");
    qInstallMessageHandler(before);

    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(saved.isEmpty());
    ASSERT_EQ(logged.size(), 5) << qPrintable(logged.join('\n'));
    EXPECT_TRUE(logged[0].contains("Could not open file for saving"));
    EXPECT_TRUE(logged[1].contains("beep"));
    EXPECT_TRUE(logged[2].contains("Load Memory"));
    EXPECT_TRUE(logged[3].contains("Save Memory"));
    EXPECT_TRUE(logged[4].contains("https://example.org"));
}
