#pragma once
// Runs one configurator program: the application with its title, the real event loop, a serial
// port on QSerialPort, Qt dialogs, the system clock, and the main window rendered by FormView.

#include "settings/ProgramProfile.h"

namespace qor::qt {

int runConfigurator(int argc, char** argv, settings::ProgramId program);

}  // namespace qor::qt
