// The key tables are a file format: every page's keys, their types, their
// controls and their order are pinned against a golden listing.
#include "plist/ListboxAccess.h"
#include "settings/SettingsKeys.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Builds the text that the golden file is compared with: one line for a page, then one
// tab-separated line for each of its keys, in the order settingsPages() and keys() give them.
// Order is part of the result, so moving a key changes the listing just as renaming it does.
QString listing()
{
    QString out;
    QTextStream s(&out);
    for (const SettingsPage& page : settingsPages()) {
        s << "page " << page.tab << " digit " << page.digit << ' ' << page.saveButton << ' ' << page.loadButton
          << " |" << page.savingText << "|" << page.loadingDefaultText << "|" << page.loadingFileText << "|\n";
        for (const SettingsKey& key : page.keys()) {
            s << key.key << '\t' << key.typeName() << '\t' << key.control;
            if (key.index != NoControlIndex)
                s << '(' << key.index << ')';
            // The quotes keep an empty missing value visible, as "", and show any spaces at its
            // ends.
            s << "\tmissing \"" << key.missing << '"';
            if (key.table == SettingsTable::Memory)
                s << "\tmemory table";
            if (key.table == SettingsTable::Register)
                s << "\tregister table";
            s << '\n';
        }
    }
    return out;
}

TEST(SettingsKeys, EveryPageMatchesTheGoldenListing)
{
    QFile golden(QStringLiteral(SETTINGS_TEST_DATA "/settings_keys.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString expected = QString::fromUtf8(golden.readAll());
    const QString actual = listing();
    if (actual != expected) {
        const QStringList a = actual.split(u'\n');
        const QStringList e = expected.split(u'\n');
        // Runs to the longer of the two lengths; value(i) gives an empty string past the end of
        // the shorter list, so no index check is needed. The first differing line ends the test.
        for (int i = 0; i < std::max(a.size(), e.size()); ++i)
            ASSERT_EQ(a.value(i).toStdString(), e.value(i).toStdString()) << "line " << i + 1;
    }
}

TEST(SettingsKeys, NoKeyIsSharedByTwoPages)
{
    QSet<QString> seen;
    for (const SettingsPage& page : settingsPages())
        for (const SettingsKey& key : page.keys()) {
            // Keys are compared in lower case, so two that differ only in case count as the same
            // key. A repeat within one page fails as well.
            EXPECT_FALSE(seen.contains(key.key.toLower())) << key.key.toStdString();
            seen.insert(key.key.toLower());
        }
}

TEST(SettingsKeys, PagesAreFoundByTabAndByDigit)
{
    // Tab and digit are separate numberings: tab 5 answers to digit 7, tab 6 to digit 6.
    EXPECT_EQ(settingsPageByTab(5)->digit, 7);
    EXPECT_EQ(settingsPageByTab(6)->digit, 6);
    EXPECT_EQ(settingsPageByTab(-1), nullptr);
    EXPECT_EQ(settingsPageByTab(7), nullptr);
    for (int digit = 1; digit <= 7; ++digit)
        EXPECT_EQ(settingsPageByDigit(digit)->digit, digit);
    EXPECT_EQ(settingsPageByDigit(0), nullptr);
    EXPECT_EQ(settingsPageByDigit(8), nullptr);
}

} // namespace
