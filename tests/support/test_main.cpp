// Test runner: one QApplication for every test, headless unless told
// otherwise, with no desktop installed (tests install FakeUi) and a temporary preferences folder.
#include "platform/PreferencesFolder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir prefs;
    setPreferencesFolder(prefs.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
