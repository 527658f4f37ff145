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
    QStringList missing;

    ControlHost()
    {
        content.resize(750, 480);
        setSerialPortMaker([](QObject* parent) { return new FakeSerialPort(parent); });
        missing = createControls(controls, &content);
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
