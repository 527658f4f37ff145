// The keyboard order of the two row editors: Tab goes through each as the
// screen shows it, line by line and left to right, the buttons last, and
// never stops on a read-only field; after the memory editor it goes on
// through the Memory page's buttons as the screen shows them.
#include "RadioWindow.h"
#include "UserInput.h"

#include "mainwindow/ListBox.h"
#include "mainwindow/TabPanel.h"

#include <QApplication>
#include <QTest>

namespace {

class TabOrder : public RadioWindow {};

// Where Tab goes from the first control on, pressed once per control.
QStringList tabbedFrom(QWidget& first, int presses)
{
    first.setFocus(Qt::TabFocusReason);
    QStringList visited{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return visited;
}

}  // namespace

TEST_F(TabOrder, BothRowEditorsFollowTheScreen)
{
    showActive(w());
    const struct {
        const char* list;
        int tab;  // TabMain's value
        QStringList row;  // cells from 0, every popup of the editor enabled
        QStringList order;
    } editors[] = {
        {"ListMem", 0,
         {"1", "RPT", "145600.000", "FM", "1", "Off", "Off", "NN", "023", "", "Off", "On",
          "145000.000", "FM", "1", "Off", "Off", "NN", "023"},
         {"EditName", "EditQRG1", "PopMode1", "PopFilter1", "PopRXSub1", "PopTXSub1", "PopDTCS1", "PopCode1",
          "PopDup", "CheckScan",
          "CheckSplit", "EditQRG2", "PopMode2", "PopFilter2", "PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2",
          "PushBlank", "PushCancel", "PushUse1"}},
        {"ListVFO", 4,
         {"2m/1", "145000.000", "FM", "1", "Off", "Off", "NN", "023", ""},
         {"EditQRG5", "PopMode5", "PopFilter5", "PopRXSub5", "PopTXSub5", "PopDTCS5", "PopCode5", "PopDup5",
          "PushUse5"}},
    };
    for (const auto& e : editors) {
        SCOPED_TRACE(e.list);
        control<TabPanel>("TabMain").setValue(e.tab);
        auto& list = control<ListBox>(e.list);
        for (int c = 1; c < e.row.size(); ++c)
            list.setCell(30, c, e.row[c]);
        list.setListIndex(30);
        auto* first = w().controls().get<QWidget>(e.order.first());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(tabbedFrom(*first, int(e.order.size()) - 1), e.order);
    }
}

// The memory editor's channel field shows the row's label and cannot be
// changed: Tab passes it by, all the way round the page; a click still
// reaches it.
TEST_F(TabOrder, TheReadOnlyChannelFieldTakesNoTabStop)
{
    showActive(w());
    auto& list = control<ListBox>("ListMem");
    list.setCell(30, 1, "RPT");
    list.setListIndex(30);
    auto& channel = control<EditField>("EditChannel");
    EXPECT_FALSE(tabbedFrom(list, 60).contains("EditChannel"));
    clickInto(channel);
    EXPECT_EQ(QApplication::focusWidget(), &channel);
}


// After the memory editor's Use, Tab goes on through the page's buttons as
// the screen shows them (top to bottom, then left to right: Write All above
// the row of Read, Write, Load and Save) and round to the table.
TEST_F(TabOrder, AfterTheMemoryEditorThePagesButtonsFollowTheScreen)
{
    showActive(w());
    auto& list = control<ListBox>("ListMem");
    list.setCell(30, 1, "RPT");
    list.setListIndex(30);
    const QStringList buttons{"CheckWriteAll", "PushRead1", "PushWrite1", "PushLoad1", "PushSave1"};
    for (qsizetype i = 1; i < buttons.size(); ++i) {
        const QPoint above = control<QWidget>(qPrintable(buttons[i - 1])).mapTo(&w(), QPoint());
        const QPoint next = control<QWidget>(qPrintable(buttons[i])).mapTo(&w(), QPoint());
        EXPECT_TRUE(above.y() < next.y() || (above.y() == next.y() && above.x() < next.x()))
            << "the screen shows " << buttons[i].toStdString() << " first";
    }

    QStringList visited = tabbedFrom(control<QWidget>("PushUse1"), int(buttons.size()) + 3);
    visited.removeAll(QString());  // the page tabs
    EXPECT_EQ(visited, (QStringList{"PushUse1"} + buttons + QStringList{"ListMem", "EditName"}))
        << visited.join(u' ').toStdString();
}
