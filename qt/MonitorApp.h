#pragma once
// Runs one build of the monitor as a program: the Qt loop, both serial ports on QSerialPort, the
// dialogs and the main window drawn by a FormView.

#include "monitor/MonitorBuild.h"

namespace qor::monitor {
class MonitorWindow;
}

namespace qor::qt {

class FormView;

// The status lights of the window drawn green while lit; undone by unbindStatusLights before the
// view goes.
void bindStatusLights(monitor::MonitorWindow& window, FormView& view);
void unbindStatusLights(monitor::MonitorWindow& window);

int runMonitor(int argc, char** argv, monitor::BuildId build);

}  // namespace qor::qt
