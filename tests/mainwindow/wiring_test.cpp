// Handler installations of the window level, the Memory and the VFO
// Register page: how many, that creation raises none, and that each event
// reaches its handler.
#include "ControlHost.h"

#include "FakeSerialPort.h"
#include "mainwindow/EditField.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

TEST(Wiring, InstallationCountsPerPage)
{
    WiredHost w;
    EXPECT_EQ(w.installs, 2 + 27 + 15);
    EXPECT_EQ(w.controls.installCount(), w.installs);
    EXPECT_EQ(int(windowWiring<RecordingHost>().size()), 2);
    EXPECT_EQ(int(memoryWiring<RecordingHost>().size()), 27);
    EXPECT_EQ(int(vfoWiring<RecordingHost>().size()), 15);
}

TEST(Wiring, CreationRaisesNoHandlerAndOpenEventsComeOnceInCreationOrder)
{
    WiredHost w;
    EXPECT_TRUE(w.callsDuringCreation.isEmpty()) << qPrintable(w.callsDuringCreation.join(", "));
    // Raised once, after every control exists and its handlers are in place.
    w.controls.raiseOpenEvents();
    EXPECT_TRUE(w.host.calls.isEmpty());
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
             QTest::qWait(20);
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

TEST(Wiring, TheWindowInstallsEveryPagesHandlers)
{
    setSerialPortMaker([](QObject* parent) { return new FakeSerialPort(parent); });
    WinMain window;
    setSerialPortMaker({});
    const Controls& controls = window.controls();
    // The link writes to and reads from the serial control of the window.
    EXPECT_EQ(window.TX, controls.find(u"TX"));
    EXPECT_EQ(controls.count(), 315);
    EXPECT_EQ(controls.installCount(), 120);
}
