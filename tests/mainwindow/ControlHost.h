#pragma once
// A window content area with every designed control made on it, as the main
// window makes them, but without handlers: for tests of the framework and
// the design tables.
#include "FakeSerialPort.h"
#include "mainwindow/ControlFactory.h"
#include "mainwindow/Controls.h"

#include <QWidget>
#include <gtest/gtest.h>

struct ControlHost {
    QWidget content;
    Controls controls;

    ControlHost()
    {
        content.resize(750, 480);
        setSerialPortMaker([](QObject* parent) { return new FakeSerialPort(parent); });
        createControls(controls, &content);
        setSerialPortMaker({});
    }

    template <class T>
    T* get(const char* name, int index = NoControlIndex) const
    {
        T* c = controls.get<T>(QString::fromLatin1(name), index);
        if (!c)
            ADD_FAILURE() << "no control " << name << "(" << index << ") of that kind";
        return c;
    }
};

#include "RecordingHost.h"
#include "mainwindow/Bindings.h"
#include "mainwindow/MemoryWiring.h"

// The controls as the window has them once open: handlers of the window
// level, the Memory and the VFO Register page installed (recording), the
// Memory page's bindings made, the Open events raised.
struct WiredHost : ControlHost {
    RecordingHost host;
    QStringList callsDuringCreation;

    WiredHost()
    {
        host.controls = &controls;
        installWiring(host, controls, windowWiring<RecordingHost>());
        installWiring(host, controls, memoryWiring<RecordingHost>());
        installWiring(host, controls, vfoWiring<RecordingHost>());
        makeBindings(controls, &content, memoryPageBindings());
        callsDuringCreation = host.calls;
        controls.raiseOpenEvents();
        host.calls.clear();
    }
};
