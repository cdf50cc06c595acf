/*
 * Starts the monitor program on Qt and keeps its pieces alive for the whole event loop. runProgram
 * sets up the application; inside it the event loop, dialogs and window are made first, then the
 * view, and dialogs and lights are tied to that view. The window's status lights redraw their
 * widgets through hooks, which are cleared before the view goes, since the view is destroyed
 * before the window.
 */
#include "qt/MonitorApp.h"

#include "monitor/MonitorWindow.h"
#include "qt/FormView.h"
#include "qt/Language.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtDialogs.h"
#include "qt/QtEventLoop.h"

#include <QApplication>
#include <QFrame>

#include <memory>

namespace qor::qt {

namespace {

// TApdStatusLight: green while lit, the window's colour otherwise.
void showLight(QWidget* widget, bool lit) {
    // A light with no widget drawn has nothing to paint.
    if (!widget) return;
    widget->setStyleSheet(lit ? "background: #1ea83c; border: 1px solid #157a2b; border-radius: 6px;"
                              : "background: palette(window); border: 1px solid #a9b3bf; "
                                "border-radius: 6px;");
}

}  // namespace

void bindStatusLights(monitor::MonitorWindow& window, FormView& view) {
    for (auto port : {monitor::PortKind::Module, monitor::PortKind::Clo}) {
        monitor::StatusLight& light = window.light(port);
        QWidget* widget = view.widgetOf(light);
        // The hook holds a widget owned by the view, so it must not outlive the view.
        light.litHook = [widget, &light] { showLight(widget, light.lit()); };
        // Painted once now, so the light shows its state before the first change.
        showLight(widget, light.lit());
    }
}

void unbindStatusLights(monitor::MonitorWindow& window) {
    for (auto port : {monitor::PortKind::Module, monitor::PortKind::Clo})
        window.light(port).litHook = nullptr;
}

int runMonitor(int argc, char** argv, monitor::BuildId build) {
    return runProgram(argc, argv, [build](QApplication& app) {
        // The application title (Application.Title). Only the name is set: a display name would
        // be appended to the window's caption by the X11 platform ("... — Qor-m monitor").
        QApplication::setApplicationName(monitor::kApplicationTitle);
        QtEventLoop loop;
        QtDialogs dialogs;
        monitor::MonitorWindow window(loop, build, dialogs, std::make_unique<QSerialPortBackend>(),
                                      std::make_unique<QSerialPortBackend>());
        FormView view(window.form());
        dialogs.setParent(&view);
        bindStatusLights(window, view);
        // Closing the form ends app.exec and so the program.
        QObject::connect(&view, &FormView::closed, &app, &QApplication::quit);
        view.showCentered();
        const int result = app.exec();
        // The view, declared after the window, is destroyed first, so the hooks are cleared while
        // its widgets still exist.
        unbindStatusLights(window);
        return result;
    });
}

}  // namespace qor::qt
