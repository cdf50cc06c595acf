// A monitor window against the simulated module, for tools/screenshot-monitors: reads the
// module's parameters through the window's button once it is shown (a build that shows its
// module test, 1.03, then runs it too and shows the test page). Boxes are answered by script, so
// none covers the window. Arguments: the build ("207", "205b", "204", "103", "102"), and "about",
// "open" or "save" to show the About box or a file dialog of the "&Konfiguracja" menu over the
// window instead.
#include "monitor/MonitorWindow.h"
#include "qt/FormView.h"
#include "qt/Language.h"
#include "qt/MonitorApp.h"
#include "qt/QtDialogs.h"
#include "qt/QtEventLoop.h"
#include "tests/monitor/ModuleFor.h"
#include "tests/sim/CloPeer.h"
#include "tests/sim/MonitorModule.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <map>
#include <string>

using namespace qor;

namespace {

int shoot(QApplication& app, int argc, char** argv) {
    // A build by its version without the dot: "207", "205b".
    const std::string wanted = argc > 1 ? argv[1] : "207";
    const auto& ids = monitor::monitorBuildIds();
    const auto found = std::find_if(ids.begin(), ids.end(), [&](monitor::BuildId id) {
        std::string v = monitor::buildName(id);
        v.erase(std::remove(v.begin(), v.end(), '.'), v.end());
        return v == wanted;
    });
    if (found == ids.end()) return 2;
    const monitor::BuildId id = *found;
    const bool testShown = monitor::monitorBuild(id).testShown;

    qt::QtEventLoop loop;
    sim::SimPortBank bank(loop);
    const auto module = monitor::moduleFor(loop, bank.line(1).device(), monitor::monitorBuild(id));
    sim::CloPeer clo(loop, bank.line(2).device());
    module->onService = [&clo] { clo.serviceRequested(); };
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
        if (testShown && !tested) {
            tested = true;
            form.get<ui::Button>("TestDsFancyButton").userClick();
            form.get<ui::PageControl>("PageControl1").setActivePageIndex(3);
            return;
        }
        if (!testShown)
            form.get<ui::PageControl>("PageControl1").setActivePageIndex(1);
        poll.stop();
    });
    QTimer::singleShot(300, [&] { poll.start(50); });
    const int result = app.exec();
    qt::unbindStatusLights(window);
    return result;
}

}  // namespace

// The programs' own start-up (locale, theme, translations), so the pictures show what they show.
int main(int argc, char** argv) {
    return qt::runProgram(argc, argv, [&](QApplication& app) { return shoot(app, argc, argv); });
}
