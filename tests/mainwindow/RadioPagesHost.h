/*
 * Runs the wiring tables of five pages against a recorder instead of the window. The handlers
 * append their names to one shared list, and the two that open popups also fill them from the
 * shared row tables. WiredRadioPages makes the controls, points the recorder at them, installs the
 * five tables, copies the list and then raises the Open events. The list is not cleared
 * afterwards, so a test finds the Open calls in it.
 */
#pragma once
// Stands in for the main window's handlers of the Filter width, AGC time,
// CW/RTTY, Audio and Setup pages: records each call by name (and element
// index). The two Open handlers fill their popups as the window's do.
#include "ControlHost.h"

#include "mainwindow/KeyerRows.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/RadioPagesWiring.h"

#include <QStringList>

// ControlHost.h brings in RecordingHost.h, which uses the same macro name and undefines it at its
// end, so it is free again here.
#define QE_RECORD(name) \
    void name() { calls << QStringLiteral(#name); }
// The adjacent literals join before arg() runs: PopWidth_Change called with 4 records
// "PopWidth_Change 4".
#define QE_RECORD_ELEMENT(name) \
    void name(int index) { calls << QStringLiteral(#name " %1").arg(index); }

struct RadioPagesRecorder {
    // Must be set before an Open event arrives, because both popup handlers dereference it.
    Controls* controls = nullptr;
    QStringList calls;

    QE_RECORD_ELEMENT(PopWidth_Change)
    QE_RECORD_ELEMENT(CheckSharp_Action)
    QE_RECORD(PushRead2_Action)
    QE_RECORD(PushWrite2_Action)
    QE_RECORD(PushDefault2_Action)
    QE_RECORD(PushSave2_Action)
    QE_RECORD(PushLoad2_Action)

    QE_RECORD(PushRead3_Action)
    QE_RECORD(PushWrite3_Action)
    QE_RECORD(PushDefault3_Action)
    QE_RECORD(Pushsave3_Action)
    QE_RECORD(PushLoad3_Action)

    QE_RECORD(PushRead4_Action)
    QE_RECORD(PushWrite4_Action)
    QE_RECORD(PushDefault4_Action)
    QE_RECORD(PushSave4_Action)
    QE_RECORD(PushLoad4_Action)
    void PopRepeat_Open()
    {
        calls << QStringLiteral("PopRepeat_Open");
        openWithRows(*controls->get<PopupMenu>(u"PopRepeat"), repeatRows());
    }
    void PopBKDelay_Open()
    {
        calls << QStringLiteral("PopBKDelay_Open");
        openWithRows(*controls->get<PopupMenu>(u"PopBKDelay"), bkDelayRows());
    }

    QE_RECORD_ELEMENT(SliderAudio_ValueChanged)
    QE_RECORD(PushRead7_Action)
    QE_RECORD(PushWrite7_Action)
    QE_RECORD(PushLoad7_Action)
    QE_RECORD(PushSave7_Action)
    QE_RECORD(PushDefault7_Action)

    QE_RECORD(PushRead6_Action)
    QE_RECORD_ELEMENT(SliderMenu_ValueChanged)
    QE_RECORD_ELEMENT(EditMenue_LostFocus)
    QE_RECORD(PushWrite6_Action)
    QE_RECORD(PushSave6_Action)
    QE_RECORD(PushLoad6_Action)
    QE_RECORD(PushDefault_Action)
};

#undef QE_RECORD
#undef QE_RECORD_ELEMENT

// Every control made, the five pages' handlers installed (recording), the
// Open events raised.
struct WiredRadioPages : ControlHost {
    RadioPagesRecorder host;
    // What installWiring returned for each table, in the order filter, AGC, CW/RTTY, audio, setup.
    int installs[5] = {};
    QStringList callsDuringCreation;

    WiredRadioPages()
    {
        host.controls = &controls;
        installs[0] = installWiring(host, controls, filterWiring<RadioPagesRecorder>());
        installs[1] = installWiring(host, controls, agcWiring<RadioPagesRecorder>());
        installs[2] = installWiring(host, controls, cwRttyWiring<RadioPagesRecorder>());
        installs[3] = installWiring(host, controls, audioWiring<RadioPagesRecorder>());
        installs[4] = installWiring(host, controls, setupWiring<RadioPagesRecorder>());
        // Taken before the Open events, so calls made during installation can be told from those
        // the events cause.
        callsDuringCreation = host.calls;
        controls.raiseOpenEvents();
    }
};
