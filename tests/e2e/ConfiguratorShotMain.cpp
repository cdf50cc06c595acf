// A configurator window against its simulated module, for tools/screenshot-configurators: connects,
// reads the module's settings through the window's buttons, then saves a picture of every page.
// Boxes are answered by script, so none covers the window.
// Arguments: PROGRAM OUTPUT-FOLDER [FIRMWARE], e.g. Qor3_sm_kon /tmp 03.01.

#include "configurator/Clock.h"
#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "qt/FormView.h"
#include "qt/QtEventLoop.h"
#include "qt/Language.h"
#include "tests/sim/SimLine.h"
#include "tests/sim/simserve/Devices.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <cstdio>
#include <functional>
#include <string>

using namespace qor;

namespace {

// Pumps Qt events in slices of at most 5 ms until pred holds or ms milliseconds pass, then checks
// pred once more, so a condition met during the last slice still counts; with a pred that is
// always false it is a plain pause that keeps the window painting.
bool spin(const std::function<bool()>& pred, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

class SystemClock : public configurator::WallClock {
public:
    // Returns the same moment on every call, so any date the window takes from this clock is the
    // same in every picture.
    configurator::LocalDateTime now() const override { return {2026, 12, 14, 10, 0, 0}; }
};

int shoot(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qor_configurator_shot PROGRAM OUTPUT-FOLDER [FIRMWARE]\n");
        return 2;
    }
    const std::string program = argv[1];
    const std::string out = argv[2];
    const configurator::ConfiguratorTraits* traits = nullptr;
    // If two traits share a program name, the last one wins.
    for (const auto& t : configurator::AllTraits())
        if (t.programName == program) traits = &t;
    const simserve::DeviceKind* kind = simserve::findDeviceKind(program);
    // Exit code 2 means bad arguments or an unknown program; 1 means the module did not connect or
    // read.
    if (traits == nullptr || kind == nullptr) return 2;

    qt::QtEventLoop loop;
    sim::SimPortBank bank(loop);
    simserve::ServeOptions options;
    options.program = program;
    if (argc > 3) options.firmware = argv[3];
    const auto device = kind->make(loop, bank.line(1), options);
    if (device == nullptr) return 2;

    ui::ScriptedDialogs dialogs;
    SystemClock clock;
    configurator::TMainForm window(*traits, loop, bank.makeBackend(), dialogs, clock);
    qt::FormView view(window.form());
    view.show();
    auto& connect = window.get<ui::Button>("fbPolacz");
    connect.userClick();
    // Connected once the button's caption turns to "&Rozłącz", within 20 seconds.
    if (!spin([&] { return connect.caption() == "&Rozłącz"; }, 20000)) {
        std::fprintf(stderr, "qor_configurator_shot: %s did not connect\n", program.c_str());
        return 1;
    }
    window.get<ui::Button>("fbOdczyt").userClick();
    // The read counts as done only when some box was answered and the save button is enabled.
    if (!spin([&] { return !dialogs.calls().empty() && window.get<ui::Button>("fbZapis").enabled(); }, 20000)) {
        std::fprintf(stderr, "qor_configurator_shot: %s did not read\n", program.c_str());
        return 1;
    }
    for (const auto& call : dialogs.calls()) std::printf("box: %s\n", call.text.c_str());
    auto& tabs = window.get<ui::TabControl>("ftcParametry");
    // One picture per tab; e.g. Qor3_sm_kon with /tmp gives /tmp/Qor3_sm_kon-page1.png for the
    // first tab.
    for (std::size_t i = 0; i < traits->tabs.size(); ++i) {
        tabs.userSelectTab(static_cast<int>(i));
        // Gives the selected tab 150 ms to paint before the grab.
        spin([] { return false; }, 150);
        const std::string png = out + "/" + program + "-page" + std::to_string(i + 1) + ".png";
        view.grab().save(QString::fromStdString(png));
        std::printf("%s\n", png.c_str());
    }
    return 0;
}

}  // namespace

// The programs' own start-up (locale, theme, translations), so the pictures show what they show.
int main(int argc, char** argv) {
    // The exit code is whatever shoot returns.
    return qt::runProgram(argc, argv, [&](QApplication&) { return shoot(argc, argv); });
}
