// A monitor window against the simulated module, for tools/screenshot-monitors: reads the
// module's parameters through the window's button once it is shown (build 1.03 then runs its
// module test too and shows the test page). Boxes are answered by script, so none covers the
// window. Arguments: the build ("207", "205b", "204", "103", "102"), and "about", "open" or "save"
// to show the About box or a file dialog of the "&Konfiguracja" menu over the window instead.
#include "monitor/MonitorWindow.h"
#include "qt/FormView.h"
#include "qt/Language.h"
#include "qt/MonitorApp.h"
#include "qt/QtDialogs.h"
#include "qt/QtEventLoop.h"
#include "qt/Theme.h"
#include "tests/sim/CloPeer.h"
#include "tests/sim/MonitorModule.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QTimer>

#include <map>
#include <string>

using namespace qor;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qt::applyTheme(app);
    qt::installPolishTranslations(app);
    const std::map<std::string, monitor::BuildId> builds = {
        {"207", monitor::BuildId::V207}, {"205b", monitor::BuildId::V205b},
        {"204", monitor::BuildId::V204}, {"103", monitor::BuildId::V103},
        {"102", monitor::BuildId::V102}};
    const auto found = builds.find(argc > 1 ? argv[1] : "207");
    if (found == builds.end()) return 2;
    const monitor::BuildId id = found->second;
    const bool newer = id == monitor::BuildId::V207 || id == monitor::BuildId::V205b;

    qt::QtEventLoop loop;
    sim::SimPortBank bank(loop);
    sim::MonitorModule module(loop, bank.line(1).device(),
                              newer ? sim::MonitorModule::Generation::Newer
                                    : sim::MonitorModule::Generation::Older,
                              id == monitor::BuildId::V205b, id == monitor::BuildId::V102);
    sim::CloPeer clo(loop, bank.line(2).device());
    module.onService = [&clo] { clo.serviceRequested(); };
    // The menu item whose real dialog is shown over the window, if any.
    const std::map<std::string, std::string> shown = {
        {"about", "miOprogramie"}, {"open", "miOdczytajPlik"}, {"save", "miZapiszPlik"}};
    const auto item = shown.find(argc > 2 ? argv[2] : "");
    const bool real = item != shown.end();
    ui::ScriptedDialogs scripted;
    qt::QtDialogs realDialogs;
    ui::Dialogs& dialogs = real ? static_cast<ui::Dialogs&>(realDialogs) : scripted;
    monitor::MonitorWindow window(loop, id, dialogs, bank.makeBackend(), bank.makeBackend());
    qt::FormView view(window.form());
    QObject::connect(&view, &qt::FormView::closed, &app, &QApplication::quit);
    qt::bindStatusLights(window, view);
    view.showCentered();

    ui::Form& form = window.form();
    if (real) {
        realDialogs.setParent(&view);
        QTimer::singleShot(200, [&] { form.get<ui::MenuItem>(item->second).userClick(); });
        const int result = app.exec();
        qt::unbindStatusLights(window);
        return result;
    }
    QTimer::singleShot(200, [&] { form.get<ui::Button>("OdczytDsFancyButton").userClick(); });
    // Once the read is over: the readings page, or in build 1.03 the module test and its page.
    QTimer poll;
    bool tested = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.link().running()) return;
        if (id == monitor::BuildId::V103 && !tested) {
            tested = true;
            form.get<ui::Button>("TestDsFancyButton").userClick();
            form.get<ui::PageControl>("PageControl1").setActivePageIndex(3);
            return;
        }
        if (id != monitor::BuildId::V103)
            form.get<ui::PageControl>("PageControl1").setActivePageIndex(1);
        poll.stop();
    });
    QTimer::singleShot(300, [&] { poll.start(50); });
    const int result = app.exec();
    qt::unbindStatusLights(window);
    return result;
}
