#pragma once
// The system's list of serial ports, sorted by name. Production asks the
// system (QtPortList); tests install their own list, since pseudo-terminals
// are not listed.
#include "platform/SerialPort.h"

PortList& systemPorts();
// Installs `list` (not owned); nullptr goes back to the system's list.
void setSystemPorts(PortList* list);
