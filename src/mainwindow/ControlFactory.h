#pragma once
// Turns design rows into controls: each is made as a child of its tab page,
// group box or the window's content, gets every design value, and is
// registered by name and index. No handler is installed here.
#include "mainwindow/ControlDesign.h"

#include <functional>
#include <span>

class Controls;
class QObject;
class QWidget;
class SerialPort;

// Makes the serial line of `TX`; production: the real port. Tests swap it.
using SerialPortMaker = std::function<SerialPort*(QObject* parent)>;
void setSerialPortMaker(SerialPortMaker maker); // empty: production again

// Makes one control. `content` is the window's content area, whose top-left
// corner is the origin of the design positions. A parent named by the row
// must exist already.
QObject* createControl(const ControlDesign& design, Controls& controls, QWidget* content);

// Makes every control of the creation batches, batch by batch. A control
// of the order that no design table has stops the program: the window
// would lack it.
void createControls(Controls& controls, QWidget* content);

// Tab and Backtab follow `order` (control names) from its first control on;
// where the chain goes before and after keeps creation order. A name
// without a control stops the program.
void chainTabOrder(Controls& controls, std::span<const char* const> order);

// Return and Escape press the default and the cancel button of the page
// shown, when it is enabled, unless a control of the window or an open
// popup has used the key.
void installDefaultButtons(Controls& controls, QWidget* window);
