// The Memory page's row editor follows the memory table's selection and the
// split check box.
#include "ControlHost.h"

#include "FakeSerialPort.h"
#include "mainwindow/BindingSource.h"
#include "mainwindow/Bindings.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/WinMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const SelectionBound[] = {"PopFilter1", "PopMode1", "PopDup", "CheckScan", "EditQRG1", "EditName",
    "CheckSplit", "PushBlank", "PushCancel", "PushUse1"};
const char* const SplitBound[] = {"EditQRG2", "PopMode2", "PopFilter2"};
// Never bound: the page's handlers or nobody change these.
const char* const Unbound[] = {"PushRead1", "PushWrite1", "PushSave1", "PushLoad1", "CheckWriteAll", "ListMem",
    "EditChannel"};

std::unique_ptr<WinMain> openWindow()
{
    setSerialPortMaker([](QObject* parent) { return new FakeSerialPort(parent); });
    auto window = std::make_unique<WinMain>();
    setSerialPortMaker({});
    return window;
}

bool enabled(WinMain& w, const char* name)
{
    return w.control<QWidget>(QString::fromLatin1(name)).isEnabled();
}

} // namespace

// Every binding joins a source the window has to a target that can show
// what it follows, no target follows two sources, and every target is one
// the tests below check.
TEST(MemoryBindings, EveryBindingJoinsAnExistingSourceToATargetThatShowsIt)
{
    ControlHost host;
    QSet<QString> checked{QStringLiteral("EditChannel")};
    for (const char* name : SelectionBound)
        checked.insert(QString::fromLatin1(name));
    for (const char* name : SplitBound)
        checked.insert(QString::fromLatin1(name));
    QSet<QString> targets;
    for (const BindingDesign& b : memoryPageBindings()) {
        const QString target = QString::fromLatin1(b.target);
        QObject* source = host.controls.find(QString::fromLatin1(b.source));
        if (b.part) {
            auto* list = qobject_cast<ListBox*>(source);
            ASSERT_TRUE(list) << b.target << ": no list box " << b.source;
            std::unique_ptr<BindingSource> part(list->boundPart(QString::fromLatin1(b.part)));
            EXPECT_TRUE(part) << b.target << ": " << b.source << " has no part " << b.part;
        } else {
            EXPECT_TRUE(qobject_cast<QCheckBox*>(source)) << b.target << ": no check box " << b.source;
        }
        auto* widget = qobject_cast<QWidget*>(host.controls.find(target));
        ASSERT_TRUE(widget) << b.target << ": no such control";
        if (b.kind == Binding::Kind::Text) {
            EXPECT_TRUE(qobject_cast<QLineEdit*>(widget) || qobject_cast<QLabel*>(widget)
                || qobject_cast<QAbstractButton*>(widget))
                << b.target << " shows no text";
        }
        EXPECT_FALSE(targets.contains(target)) << b.target << " follows two sources";
        targets.insert(target);
    }
    auto listed = [](const QSet<QString>& names) {
        QStringList sorted(names.begin(), names.end());
        sorted.sort();
        return sorted.join(u' ').toStdString();
    };
    EXPECT_EQ(listed(targets), listed(checked));
    EXPECT_EQ(makeBindings(host.controls, &host.content, memoryPageBindings()), int(memoryPageBindings().size()));
}

TEST(MemoryBindings, RightAfterStartTheEditorIsDisabled)
{
    auto w = openWindow();
    for (const char* name : SelectionBound)
        EXPECT_FALSE(enabled(*w, name)) << name;
    for (const char* name : SplitBound)
        EXPECT_FALSE(enabled(*w, name)) << name;
    for (const char* name : Unbound)
        EXPECT_TRUE(enabled(*w, name)) << name;
    EXPECT_EQ(w->control<EditField>(u"EditChannel").text(), "");
}

// Each step sets the table's selection and the split box from code; the
// bound controls follow whatever the step before left.
TEST(MemoryBindings, FollowSelectionAndSplitThroughEveryChange)
{
    struct Step {
        QList<int> rows; // selected rows; empty: none
        bool split;
        const char* channel;
    };
    const Step steps[] = {
        {{99}, false, "P1"},   // the row of "P1"
        {{99}, true, "P1"},    // ticking split by hand enables the split half at once
        {{}, true, ""},        // Cancel: the ten go off, the split half stays on
        {{4}, true, "5"},
        {{0}, false, "1"},     // a row without split: the split half goes off
        {{}, false, ""},
        {{7, 3}, false, "4"},  // several rows: the first one's channel
        {{101}, true, "C"},
        {{}, false, ""},
    };
    auto w = openWindow();
    auto& list = w->control<ListBox>(u"ListMem");
    auto& split = w->control<QCheckBox>(u"CheckSplit");
    ASSERT_EQ(list.rowCount(), 102);
    for (const Step& s : steps) {
        list.setListIndex(-1);
        for (int r : s.rows)
            list.setSelected(r, true);
        split.setChecked(s.split);
        const bool any = !s.rows.isEmpty();
        const QString label = QStringLiteral("rows %1 split %2").arg(s.rows.size()).arg(s.split);
        for (const char* name : SelectionBound)
            EXPECT_EQ(enabled(*w, name), any) << name << " " << qPrintable(label);
        for (const char* name : SplitBound)
            EXPECT_EQ(enabled(*w, name), s.split) << name << " " << qPrintable(label);
        for (const char* name : Unbound)
            EXPECT_TRUE(enabled(*w, name)) << name << " " << qPrintable(label);
        EXPECT_EQ(w->control<EditField>(u"EditChannel").text(), QString::fromLatin1(s.channel)) << qPrintable(label);
        EXPECT_EQ(split.isChecked(), s.split);
    }
}

TEST(MemoryBindings, ChannelFieldFollowsARenumberedSelectedRow)
{
    auto w = openWindow();
    auto& list = w->control<ListBox>(u"ListMem");
    list.setListIndex(4);
    list.setCell(4, 0, "6");
    EXPECT_EQ(w->control<EditField>(u"EditChannel").text(), "6");
}
