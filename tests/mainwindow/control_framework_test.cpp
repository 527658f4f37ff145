#include "ControlHost.h"

#include "mainwindow/CreationOrder.h"
#include "mainwindow/DesignCatalogue.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/TabPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString keyOf(const QString& name, int index)
{
    return name + '.' + QString::number(index);
}

QString keyOf(const ControlDesign& d)
{
    return keyOf(QString::fromLatin1(d.name), d.index);
}

// The class a control of each kind is made as.
const char* classOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TabPanel:
        return "TabPanel";
    case ControlKind::ListBox:
        return "ListBox";
    case ControlKind::EditField:
        return "EditField";
    case ControlKind::PopupMenu:
        return "PopupMenu";
    case ControlKind::CheckBox:
        return "QCheckBox";
    case ControlKind::PushButton:
        return "QPushButton";
    case ControlKind::StaticText:
        return "QLabel";
    case ControlKind::GroupBox:
        return "QGroupBox";
    case ControlKind::Slider:
        return "QSlider";
    case ControlKind::ProgressBar:
        return "QProgressBar";
    case ControlKind::SerialPort:
        return "SerialPort";
    case ControlKind::Timer:
        return "QTimer";
    }
    return "?";
}

// The widget a control of this design row belongs in: a page of its tab
// panel, its group box, or the window's content.
QWidget* expectedParent(const ControlHost& host, const ControlDesign& d)
{
    if (!d.parent && d.page == 0)
        return const_cast<QWidget*>(&host.content);
    QObject* parent = host.controls.find(d.parent ? QString::fromLatin1(d.parent) : QStringLiteral("TabMain"));
    if (auto* panel = qobject_cast<TabPanel*>(parent))
        return panel->page(d.page - 1);
    return qobject_cast<QGroupBox*>(parent);
}

} // namespace

TEST(CreationOrder, SixBatchesOfFiftyAndALastOfFifteenWithEveryKeyOnce)
{
    const auto& batches = creationBatches();
    ASSERT_EQ(batches.size(), 7);
    QSet<QString> seen;
    for (int b = 0; b < 7; ++b) {
        EXPECT_EQ(batches[b].size(), b < 6 ? 50 : 15) << "batch " << b;
        for (const ControlKey& k : batches[b]) {
            EXPECT_FALSE(seen.contains(keyOf(k.name, k.index))) << qPrintable(keyOf(k.name, k.index));
            seen.insert(keyOf(k.name, k.index));
        }
    }
    EXPECT_EQ(seen.size(), 315);
}

TEST(CreationOrder, EveryDesignRowIsInTheOrderAndParentsComeFirst)
{
    QHash<QString, int> position;
    int n = 0;
    for (const auto& batch : creationBatches())
        for (const ControlKey& k : batch)
            position.insert(keyOf(k.name, k.index), n++);
    for (const DesignTable& table : allDesigns())
        for (const ControlDesign& d : table) {
            const QString key = keyOf(QString::fromLatin1(d.name), d.index);
            ASSERT_TRUE(position.contains(key)) << d.name;
            const QString parent = d.parent ? QString::fromLatin1(d.parent) : d.page > 0 ? "TabMain" : QString();
            if (!parent.isEmpty()) {
                EXPECT_LT(position.value(keyOf(parent, NoControlIndex), n), position[key]) << d.name;
            }
        }
}

TEST(CreationOrder, EveryKeyOfTheOrderHasExactlyOneDesignRow)
{
    QHash<QString, int> rows;
    for (const DesignTable& table : allDesigns())
        for (const ControlDesign& d : table)
            ++rows[keyOf(d)];
    for (const auto& batch : creationBatches())
        for (const ControlKey& k : batch) {
            const QString key = keyOf(k.name, k.index);
            EXPECT_EQ(rows.value(key), 1) << qPrintable(key);
            const ControlDesign* d = findDesign(k.name, k.index);
            ASSERT_NE(d, nullptr) << qPrintable(key);
            EXPECT_EQ(keyOf(*d), key);
        }
}

// The window holds the controls of the order, in its order, each under its
// own name and index, and no other.
TEST(ControlFramework, EveryKeyOfTheOrderIsMadeInOrderAndNothingElse)
{
    ControlHost host;
    QStringList ordered;
    for (const auto& batch : creationBatches())
        for (const ControlKey& k : batch)
            ordered << keyOf(k.name, k.index);
    QStringList made;
    for (QObject* c : host.controls.all()) {
        const ControlDesign* d = host.controls.designOf(c);
        ASSERT_NE(d, nullptr) << qPrintable(c->objectName());
        made << keyOf(*d);
        EXPECT_EQ(c->objectName(), QString::fromLatin1(d->name)) << qPrintable(keyOf(*d));
        EXPECT_EQ(host.controls.find(QString::fromLatin1(d->name), d->index), c) << qPrintable(keyOf(*d));
        EXPECT_EQ(d, findDesign(QString::fromLatin1(d->name), d->index)) << qPrintable(keyOf(*d));
    }
    EXPECT_EQ(made, ordered);
}

// Every row of every design table is made once: as the class of its kind,
// in the container it names, at its design position and size in window
// coordinates.
TEST(ControlFramework, EveryDesignRowIsMadeOnceAsItsKindWhereTheDesignPutsIt)
{
    ControlHost host;
    host.content.show();
    QSet<const QObject*> seen;
    for (const DesignTable& table : allDesigns())
        for (const ControlDesign& d : table) {
            const QString key = keyOf(d);
            QObject* c = host.controls.find(QString::fromLatin1(d.name), d.index);
            ASSERT_NE(c, nullptr) << qPrintable(key);
            EXPECT_FALSE(seen.contains(c)) << qPrintable(key);
            seen.insert(c);
            EXPECT_EQ(host.controls.designOf(c), &d) << qPrintable(key);
            const char* cls = classOf(d.kind);
            EXPECT_TRUE(c->inherits(cls)) << qPrintable(key) << " is a " << c->metaObject()->className();
            auto* w = qobject_cast<QWidget*>(c);
            if (d.kind == ControlKind::SerialPort || d.kind == ControlKind::Timer) {
                EXPECT_EQ(w, nullptr) << qPrintable(key);
                EXPECT_EQ(c->parent(), &host.content) << qPrintable(key);
                continue;
            }
            ASSERT_NE(w, nullptr) << qPrintable(key);
            EXPECT_STREQ(c->metaObject()->className(), cls) << qPrintable(key);
            QWidget* parent = expectedParent(host, d);
            ASSERT_NE(parent, nullptr) << qPrintable(key);
            EXPECT_EQ(w->parentWidget(), parent) << qPrintable(key);
            EXPECT_EQ(w->mapTo(&host.content, QPoint(0, 0)), QPoint(d.rect.left, d.rect.top)) << qPrintable(key);
            EXPECT_EQ(w->size(), QSize(d.rect.width, d.rect.height)) << qPrintable(key);
            EXPECT_EQ(w->property("controlIndex").toInt(), d.index) << qPrintable(key);
        }
    EXPECT_EQ(seen.size(), host.controls.count());
}

TEST(ControlFramework, LookupByNameAndIndexKeepsGaps)
{
    static const ControlDesign rows[] = {
        {.name = "PopArray", .index = 4, .kind = ControlKind::PopupMenu, .text = "a\rb"},
        {.name = "PopArray", .index = 1, .kind = ControlKind::PopupMenu, .text = "a\rb"},
        {.name = "PopArray", .index = 13, .kind = ControlKind::PopupMenu, .text = "a\rb"},
        {.name = "Single", .kind = ControlKind::StaticText, .text = "x"},
    };
    QWidget content;
    Controls controls;
    for (const ControlDesign& d : rows)
        createControl(d, controls, &content);
    EXPECT_EQ(controls.indexes(u"PopArray"), (QList<int>{1, 4, 13}));
    for (int absent : {0, 2, 3, 12, 14})
        EXPECT_EQ(controls.find(u"PopArray", absent), nullptr) << absent;
    EXPECT_EQ(controls.find(u"PopArray"), nullptr);
    EXPECT_EQ(controls.find(u"Single", 0), nullptr);
    EXPECT_NE(controls.get<QLabel>(u"Single"), nullptr);
    EXPECT_EQ(controls.get<PopupMenu>(u"PopArray", 13)->controlIndex(), 13);
    EXPECT_EQ(controls.find(u"Nothing"), nullptr);
}

TEST(ControlFramework, WindowLevelControlsStartAsDesigned)
{
    ControlHost host;
    auto* tab = host.get<TabPanel>("TabMain");
    ASSERT_TRUE(tab);
    QStringList captions;
    for (int i = 0; i < tab->count(); ++i)
        captions << tab->caption(i);
    EXPECT_EQ(captions, QStringList({"Memory", "Filter Witdth", "AGC Time", "CW/RTTY", "VFO Register", "Audio", "Setup"}));
    EXPECT_EQ(tab->value(), 0);

    auto* status = host.get<QLabel>("StaticStatus");
    EXPECT_EQ(status->text(), "COM Port closed");
    EXPECT_FALSE(status->isHidden());
    auto* bar = host.get<QLabel>("StaticBarText");
    EXPECT_EQ(bar->text(), "Untitled");
    EXPECT_TRUE(bar->isHidden());
    auto* progress = host.get<QProgressBar>("ProgressMem");
    EXPECT_TRUE(progress->isHidden());
    EXPECT_EQ(progress->maximum(), 102);
    EXPECT_EQ(progress->value(), 0);

    auto* port = host.get<FakeSerialPort>("TX");
    ASSERT_TRUE(port);
    EXPECT_EQ(port->baudRate(), 19200);
    EXPECT_EQ(port->flowControl(), SerialPort::FlowControl::Hardware);
    EXPECT_FALSE(port->isOpen());
    auto* timer = host.get<QTimer>("TimerListMem");
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
}

TEST(ControlFramework, PagesShowOnlyWhileTheirTabIsCurrentAndTheStatusRowAlways)
{
    ControlHost host;
    host.content.show();
    auto* tab = host.get<TabPanel>("TabMain");
    auto* use1 = host.get<QPushButton>("PushUse1");
    auto* read5 = host.get<QPushButton>("PushRead5");
    auto* status = host.get<QLabel>("StaticStatus");
    auto* bar = host.get<QLabel>("StaticBarText");
    for (int value = 0; value < 7; ++value) {
        tab->setValue(value);
        EXPECT_EQ(use1->isVisible(), value == 0) << value;
        EXPECT_EQ(read5->isVisible(), value == 4) << value;
        EXPECT_TRUE(status->isVisible());
        EXPECT_FALSE(bar->isVisible());
        // The control's own visibility is untouched by the page shown.
        EXPECT_FALSE(read5->isHidden());
    }
    tab->setValue(7);
    EXPECT_EQ(tab->value(), 6);
}

TEST(ControlFramework, ReturnAndEscapePressTheButtonsOfThePageShown)
{
    ControlHost host;
    host.content.show();
    installDefaultButtons(host.controls, &host.content);
    QStringList pressed;
    for (const char* name : {"PushUse1", "PushUse5", "PushCancel"})
        QObject::connect(host.get<QPushButton>(name), &QPushButton::clicked, [&pressed, name] { pressed << name; });
    auto* tab = host.get<TabPanel>("TabMain");
    host.content.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.content));
    auto key = [&](Qt::Key k) { QTest::keyClick(host.get<QLabel>("StaticStatus"), k); };
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    tab->setValue(4);
    key(Qt::Key_Return);
    key(Qt::Key_Escape); // no cancel button on that page
    host.get<QPushButton>("PushUse5")->setEnabled(false);
    key(Qt::Key_Return);
    EXPECT_EQ(pressed, QStringList({"PushUse1", "PushCancel", "PushUse5"}));
}

TEST(ControlFramework, SlidersClampValuesFromCode)
{
    static const ControlDesign row{.name = "SliderTest", .kind = ControlKind::Slider, .rect = {0, 0, 100, 16},
        .value = 3, .minimum = -5, .maximum = 5};
    QWidget content;
    Controls controls;
    auto* slider = qobject_cast<QSlider*>(createControl(row, controls, &content));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(slider->singleStep(), 1);
    EXPECT_EQ(slider->pageStep(), 1);
    EXPECT_TRUE(slider->hasTracking());
    slider->setValue(12);
    EXPECT_EQ(slider->value(), 5);
    slider->setValue(-40);
    EXPECT_EQ(slider->value(), -5);
}
