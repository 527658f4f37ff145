// Handler installations: every page's table against the design, that
// creation raises none, and that each event reaches its handler.
#include "ControlHost.h"
#include "RadioPagesHost.h"
#include "WiringCheck.h"

#include "FakeSerialPort.h"
#include "mainwindow/CreationOrder.h"
#include "mainwindow/EditField.h"
#include "mainwindow/MemoryWiring.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/RadioPagesWiring.h"
#include "mainwindow/WinMain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Every page's table as the window installs it, with the TabMain page its
// controls stand on (0: the window level).
struct PageTable {
    const char* name;
    int page;
    std::span<const Wiring<WinMain>> rows;
};

QList<PageTable> windowTables()
{
    return {{"window", 0, windowWiring<WinMain>()}, {"memory", 1, memoryWiring<WinMain>()},
        {"filter", 2, filterWiring<WinMain>()}, {"agc", 3, agcWiring<WinMain>()},
        {"cw/rtty", 4, cwRttyWiring<WinMain>()}, {"vfo", 5, vfoWiring<WinMain>()},
        {"audio", 6, audioWiring<WinMain>()}, {"setup", 7, setupWiring<WinMain>()}};
}

// Whether a control of this kind raises the event.
bool kindRaises(ControlKind kind, ControlEvent event)
{
    using E = ControlEvent;
    using K = ControlKind;
    switch (event) {
    case E::Action:
        return kind == K::CheckBox || kind == K::PushButton || kind == K::Timer;
    case E::Change:
        return kind == K::PopupMenu || kind == K::ListBox;
    case E::ValueChanged:
        return kind == K::Slider;
    case E::GotFocus:
    case E::LostFocus:
        return kind == K::EditField;
    case E::Open:
        return kind == K::PopupMenu || kind == K::ListBox;
    case E::DataAvailable:
        return kind == K::SerialPort;
    case E::HeaderPressed:
    case E::DragRow:
    case E::DragReorderRows:
    case E::CellBackgroundPaint:
        return kind == K::ListBox;
    }
    return false;
}

// The handler form (the position in Wiring::handler) an event calls: the
// list box's own events have their own; the others take the element's
// index exactly when the row is for the elements of an array.
template <class H>
std::size_t expectedForm(const Wiring<H>& row)
{
    switch (row.event) {
    case ControlEvent::HeaderPressed:
    case ControlEvent::DragRow:
        return 2;
    case ControlEvent::DragReorderRows:
        return 3;
    case ControlEvent::CellBackgroundPaint:
        return 4;
    default:
        return row.index == NoControlIndex ? 0 : 1;
    }
}

} // namespace

TEST(Wiring, EveryRowNamesADesignedControlOfItsPageAndAHandlerThatFitsItsEvent)
{
    QSet<QString> installed;
    for (const PageTable& table : windowTables())
        for (const Wiring<WinMain>& row : table.rows) {
            const std::string label = rowLabel(table.name, row);
            EXPECT_EQ(row.handler.index(), expectedForm(row)) << label;
            const QList<const ControlDesign*> designs = wiredDesigns(row.control, row.index);
            EXPECT_FALSE(designs.isEmpty()) << label << ": no such control";
            for (const ControlDesign* d : designs) {
                EXPECT_TRUE(kindRaises(d->kind, row.event)) << label;
                EXPECT_EQ(tabMainPage(*d), table.page) << label;
                // A second installation of one event would run two handlers,
                // or replace the list box's first one.
                const QString key = QStringLiteral("%1(%2) %3").arg(d->name).arg(d->index).arg(int(row.event));
                EXPECT_FALSE(installed.contains(key)) << label << ": installed twice";
                installed.insert(key);
            }
        }
}

TEST(Wiring, CreationRaisesNoHandlerAndOpenEventsComeOnceInCreationOrder)
{
    WiredHost w;
    EXPECT_TRUE(w.callsDuringCreation.isEmpty()) << qPrintable(w.callsDuringCreation.join(", "));
    // Raised once, after every control exists and its handlers are in place.
    w.controls.raiseOpenEvents();
    EXPECT_TRUE(w.host.calls.isEmpty());
}

namespace {

// Every page's handlers on one set of controls, recording: the window level,
// the Memory and the VFO Register page on one recorder, the five others on
// the other.
struct EveryPageRecorded : ControlHost {
    RecordingHost host;
    RadioPagesRecorder pages;
    QStringList opened;

    EveryPageRecorded()
    {
        host.controls = &controls;
        pages.controls = &controls;
        installWiring(host, controls, windowWiring<RecordingHost>());
        installWiring(host, controls, memoryWiring<RecordingHost>());
        installWiring(host, controls, vfoWiring<RecordingHost>());
        installWiring(pages, controls, filterWiring<RadioPagesRecorder>());
        installWiring(pages, controls, agcWiring<RadioPagesRecorder>());
        installWiring(pages, controls, cwRttyWiring<RadioPagesRecorder>());
        installWiring(pages, controls, audioWiring<RadioPagesRecorder>());
        installWiring(pages, controls, setupWiring<RadioPagesRecorder>());
        controls.raiseOpenEvents();
        opened = calls();
        clear();
    }
    QStringList calls() const { return host.calls + pages.calls; }
    void clear()
    {
        host.calls.clear();
        pages.calls.clear();
    }
};

// Raises the event on the control as the user, the clock or the radio
// would. False for the events raised otherwise (Open, painting).
bool raise(const Controls& controls, const ControlDesign& d, ControlEvent event)
{
    QObject* c = controls.find(QString::fromLatin1(d.name), d.index);
    auto* list = qobject_cast<ListBox*>(c);
    switch (event) {
    case ControlEvent::Action:
        if (auto* box = qobject_cast<QCheckBox*>(c))
            box->toggle();
        else if (auto* button = qobject_cast<QPushButton*>(c))
            button->click();
        else if (auto* timer = qobject_cast<QTimer*>(c)) {
            timer->setSingleShot(true);
            timer->start(0);
            EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }));
        } else
            return false;
        return true;
    case ControlEvent::Change:
        if (auto* popup = qobject_cast<PopupMenu*>(c))
            popup->setListIndex(popup->listIndex() == 1 ? 0 : 1);
        else if (list)
            list->setListIndex(list->listIndex() == 1 ? 0 : 1);
        else
            return false;
        return true;
    case ControlEvent::ValueChanged:
        if (auto* slider = qobject_cast<QSlider*>(c)) {
            slider->setValue(slider->value() == slider->maximum() ? slider->minimum() : slider->maximum());
            return true;
        }
        return false;
    case ControlEvent::GotFocus:
    case ControlEvent::LostFocus:
        if (auto* edit = qobject_cast<EditField*>(c)) {
            if (event == ControlEvent::GotFocus)
                emit edit->gotFocus();
            else
                emit edit->lostFocus();
            return true;
        }
        return false;
    case ControlEvent::DataAvailable:
        if (auto* port = qobject_cast<FakeSerialPort*>(c)) {
            port->feed("\xFE");
            return true;
        }
        return false;
    case ControlEvent::HeaderPressed:
        if (list)
            list->pressHeader(0);
        return list;
    case ControlEvent::DragRow:
        if (list && list->dragRow)
            list->dragRow(0);
        return list;
    case ControlEvent::DragReorderRows:
        if (list && list->dragReorderRows)
            list->dragReorderRows(0, -1);
        return list;
    default:
        return false;
    }
}

// Each row's event, raised on each element it names, first runs the handler
// named after the control and the event, told the element's index.
template <class H>
void expectEveryRowRunsItsNamesake(EveryPageRecorded& w, const char* table, std::span<const Wiring<H>> rows)
{
    for (const Wiring<H>& row : rows)
        for (const ControlDesign* d : wiredDesigns(row.control, row.index)) {
            std::string label = rowLabel(table, row);
            if (row.index == EachElement)
                label += " on " + std::to_string(d->index);
            const QString handler = QString::fromLatin1(d->name) + u'_' + eventName(row.event);
            if (row.event == ControlEvent::Open) {
                EXPECT_TRUE(w.opened.contains(handler)) << label;
                continue;
            }
            if (row.event == ControlEvent::CellBackgroundPaint) {
                auto* list = w.controls.get<ListBox>(QString::fromLatin1(d->name), d->index);
                EXPECT_TRUE(list && list->cellBackgroundPaint) << label;
                continue;
            }
            w.clear();
            ASSERT_TRUE(raise(w.controls, *d, row.event)) << label;
            const QStringList calls = w.calls();
            ASSERT_FALSE(calls.isEmpty()) << label << ": no handler ran";
            if (d->index == NoControlIndex)
                EXPECT_EQ(calls.first().section(u' ', 0, 0).toStdString(), handler.toStdString()) << label;
            else
                EXPECT_EQ(calls.first().toStdString(), (handler + u' ' + QString::number(d->index)).toStdString())
                    << label;
        }
}

} // namespace

TEST(Wiring, EveryRowsEventRunsTheHandlerNamedAfterItsControlAndEvent)
{
    EveryPageRecorded w;
    w.content.show();
    expectEveryRowRunsItsNamesake(w, "window", windowWiring<RecordingHost>());
    expectEveryRowRunsItsNamesake(w, "memory", memoryWiring<RecordingHost>());
    expectEveryRowRunsItsNamesake(w, "vfo", vfoWiring<RecordingHost>());
    expectEveryRowRunsItsNamesake(w, "filter", filterWiring<RadioPagesRecorder>());
    expectEveryRowRunsItsNamesake(w, "agc", agcWiring<RadioPagesRecorder>());
    expectEveryRowRunsItsNamesake(w, "cw/rtty", cwRttyWiring<RadioPagesRecorder>());
    expectEveryRowRunsItsNamesake(w, "audio", audioWiring<RadioPagesRecorder>());
    expectEveryRowRunsItsNamesake(w, "setup", setupWiring<RadioPagesRecorder>());
}

// A button is there to be pressed: each one of the design runs its own
// handler.
TEST(Wiring, EveryButtonOfTheDesignRunsItsOwnHandler)
{
    EveryPageRecorded w;
    for (const DesignTable& table : allDesigns())
        for (const ControlDesign& d : table) {
            if (d.kind != ControlKind::PushButton)
                continue;
            w.clear();
            w.get<QPushButton>(d.name, d.index)->click();
            const QStringList calls = w.calls();
            ASSERT_FALSE(calls.isEmpty()) << d.name << ": nothing ran";
            EXPECT_EQ(calls.first().toStdString(), std::string(d.name) + "_Action") << d.name;
        }
}

TEST(Wiring, OpenEventsOfTheTwoTablesRunInCreationOrder)
{
    ControlHost c;
    RecordingHost host;
    host.controls = &c.controls;
    installWiring(host, c.controls, memoryWiring<RecordingHost>());
    installWiring(host, c.controls, vfoWiring<RecordingHost>());
    c.controls.raiseOpenEvents();
    EXPECT_EQ(host.calls, QStringList({"ListMem_Open", "ListVFO_Open"}));
}

TEST(Wiring, EveryEventReachesItsHandler)
{
    WiredHost w;
    w.content.show();
    auto popup = [&](const char* name) { return [&w, name] { w.get<PopupMenu>(name)->setListIndex(2); }; };
    auto press = [&](const char* name) { return [&w, name] { w.get<QPushButton>(name)->click(); }; };
    auto focusIn = [&](const char* name) { return [&w, name] { emit w.get<EditField>(name)->gotFocus(); }; };
    auto focusOut = [&](const char* name) { return [&w, name] { emit w.get<EditField>(name)->lostFocus(); }; };
    struct Case {
        std::function<void()> act;
        const char* handler;
    };
    const Case cases[] = {
        {[&] { w.get<FakeSerialPort>("TX")->feed("\xFE"); }, "TX_DataAvailable"},
        {[&] {
             auto* timer = w.get<QTimer>("TimerListMem");
             timer->setSingleShot(true);
             timer->start(0);
             EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }));
         },
            "TimerListMem_Action"},
        {[&] { w.get<ListBox>("ListMem")->setListIndex(3); }, "ListMem_Change"},
        {[&] { w.get<ListBox>("ListMem")->pressHeader(2); }, "ListMem_HeaderPressed"},
        {[&] { w.get<ListBox>("ListMem")->dropSelectedRowsAt(0); }, "ListMem_DragReorderRows 0 -1"},
        {focusIn("EditName"), "EditName_GotFocus"},
        {focusIn("EditQRG1"), "EditQRG1_GotFocus"},
        {focusOut("EditQRG1"), "EditQRG1_LostFocus"},
        {focusIn("EditQRG2"), "EditQRG2_GotFocus"},
        {focusOut("EditQRG2"), "EditQRG2_LostFocus"},
        {[&] { w.get<QCheckBox>("CheckSplit")->setChecked(true); }, "CheckSplit_Action"},
        {popup("PopMode1"), "PopMode1_Change"},
        {popup("PopRXSub1"), "PopRXSub1_Change"},
        {popup("PopTXSub1"), "PopTXSub1_Change"},
        {popup("PopDTCS1"), "PopDTCS1_Change"},
        {popup("PopMode2"), "PopMode2_Change"},
        {popup("PopRXSub2"), "PopRXSub2_Change"},
        {popup("PopTXSub2"), "PopTXSub2_Change"},
        {popup("PopDTCS2"), "PopDTCS2_Change"},
        {press("PushUse1"), "PushUse1_Action"},
        {press("PushBlank"), "PushBlank_Action"},
        {press("PushRead1"), "PushRead1_Action"},
        {press("PushWrite1"), "PushWrite1_Action"},
        {press("PushSave1"), "PushSave1_Action"},
        {press("PushLoad1"), "PushLoad1_Action"},
        {[&] { w.get<ListBox>("ListVFO")->setListIndex(1); }, "ListVFO_Change"},
        {[&] { w.get<ListBox>("ListVFO")->pressHeader(0); }, "ListVFO_HeaderPressed"},
        {focusIn("EditQRG5"), "EditQRG5_GotFocus"},
        {focusOut("EditQRG5"), "EditQRG5_LostFocus"},
        {popup("PopMode5"), "PopMode5_Change"},
        {popup("PopRXSub5"), "PopRXSub5_Change"},
        {popup("PopTXSub5"), "PopTXSub5_Change"},
        {popup("PopDTCS5"), "PopDTCS5_Change"},
        {press("PushUse5"), "PushUse5_Action"},
        {press("PushRead5"), "PushRead5_Action"},
        {press("PushWrite5"), "PushWrite5_Action"},
        {press("PushSave5"), "PushSave5_Action"},
        {press("PushLoad5"), "PushLoad5_Action"},
        // Cancel last: it clears the table's selection, which is a change.
        {press("PushCancel"), "PushCancel_Action"},
    };
    for (const Case& c : cases) {
        w.host.calls.clear();
        c.act();
        ASSERT_FALSE(w.host.calls.isEmpty()) << c.handler;
        EXPECT_EQ(w.host.calls.first(), QString::fromLatin1(c.handler));
    }
    // Controls without a handler raise nothing.
    w.host.calls.clear();
    w.get<PopupMenu>("PopFilter1")->setListIndex(1);
    w.get<PopupMenu>("PopCode1")->setListIndex(5);
    w.get<PopupMenu>("PopDup")->setListIndex(1);
    w.get<QCheckBox>("CheckScan")->setChecked(true);
    w.get<QCheckBox>("CheckWriteAll")->setChecked(true);
    w.get<PopupMenu>("PopDup5")->setListIndex(1);
    w.get<QCheckBox>("CheckWriteAll5")->setChecked(true);
    EXPECT_TRUE(w.host.calls.isEmpty()) << qPrintable(w.host.calls.join(", "));
}

TEST(Wiring, TheWindowInstallsEveryRowOfEveryPagesTableOnEveryDesignedElement)
{
    setSerialPortMaker([](QObject* parent) { return new FakeSerialPort(parent); });
    WinMain window;
    setSerialPortMaker({});
    const Controls& controls = window.controls();
    // The link writes to and reads from the serial control of the window.
    EXPECT_EQ(window.TX, controls.find(u"TX"));
    int order = 0;
    for (const auto& batch : creationBatches())
        for (const ControlKey& k : batch) {
            EXPECT_NE(controls.find(k.name, k.index), nullptr) << qPrintable(k.name) << "(" << k.index << ")";
            ++order;
        }
    EXPECT_EQ(controls.count(), order);
    int designed = 0;
    for (const PageTable& table : windowTables())
        designed += designedInstalls(table.rows);
    EXPECT_EQ(controls.installCount(), designed);
}
