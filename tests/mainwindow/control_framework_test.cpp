#include "ControlHost.h"

#include "mainwindow/CreationOrder.h"
#include "mainwindow/DesignCatalogue.h"
#include "mainwindow/TabPanel.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

int pageCount(const ControlHost& host, int page)
{
    int n = 0;
    for (QObject* c : host.controls.all()) {
        const ControlDesign* d = host.controls.designOf(c);
        if (d->page == page && (page == 0 || !d->parent || QByteArray(d->parent) != "TabPanel2"))
            ++n;
    }
    return n;
}

} // namespace

TEST(CreationOrder, SevenBatchesOfFiftyAndALastOfFifteenWithEveryKeyOnce)
{
    const auto& batches = creationBatches();
    ASSERT_EQ(batches.size(), 7);
    QSet<QString> seen;
    for (int b = 0; b < 7; ++b) {
        EXPECT_EQ(batches[b].size(), b < 6 ? 50 : 15) << "batch " << b;
        for (const ControlKey& k : batches[b])
        {
            const QString key = k.name + '.' + QString::number(k.index);
            EXPECT_FALSE(seen.contains(key)) << qPrintable(key);
            seen.insert(key);
        }
    }
    EXPECT_EQ(seen.size(), 315);
}

TEST(CreationOrder, EveryDesignRowIsCreatedOnce)
{
    QSet<QString> ordered;
    for (const auto& batch : creationBatches())
        for (const ControlKey& k : batch)
            ordered.insert(k.name + '.' + QString::number(k.index));
    for (const DesignTable& table : allDesigns())
        for (const ControlDesign& d : table)
            EXPECT_TRUE(ordered.contains(QString::fromLatin1(d.name) + '.' + QString::number(d.index))) << d.name;
}

TEST(ControlFramework, MakesTheWindowLevelMemoryAndVfoControls)
{
    ControlHost host;
    EXPECT_EQ(pageCount(host, 1), 30);
    EXPECT_EQ(pageCount(host, 5), 16);
    EXPECT_EQ(pageCount(host, 0), 6); // TabMain, status row, TX, TimerListMem
    auto* tab = host.get<TabPanel>("TabMain");
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->count(), 7);
    EXPECT_EQ(tab->value(), 0);
}
