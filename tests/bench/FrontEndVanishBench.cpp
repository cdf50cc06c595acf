// What a line that vanishes under an open port (an adapter pulled; here qor_simserve ends and its
// pseudo-terminal's far end closes) costs the real window on Qt afterwards: the share of a core
// and the loop's wakeups per second over the next five seconds, with the box that ends a read open
// at that moment or not. An idle window should take under 0.3 % of a core; the label says whether
// it did. Real time and real CPU, so a busy machine shows more: run by tools/bench on a quiet one.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "monitor/MonitorWindow.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "tests/TempFolder.h"
#include "tests/e2e/E2ERig.h"
#include "ui/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace qor;

constexpr int kMeasureMs = 5000;
constexpr double kIdleShare = 0.003;

struct VanishProgram {
    const char* name;
    const char* served;  // qor_simserve's name for it
    int baud;
};

constexpr std::array<VanishProgram, 3> kVanishPrograms{{
    {"Qor-m 02.12", "Qor_m_kon_0212", 9600},
    {"Qor3-sm", "Qor3_sm_kon", 19200},
    {"monitor 2.07", "Qor_m_monitor_207", 9600},
}};

// Ends the simulator with the read's closing box open, or once `ready` holds, and runs the loop
// for kMeasureMs; nothing when the read did not reach its box.
std::optional<e2e::LoopRun> Vanish(bool boxOpen, e2e::SimServe& sim, ui::ScriptedDialogs& dialogs, ui::Button& read,
                                   const std::function<bool()>& ready) {
    std::optional<e2e::LoopRun> run;
    if (boxOpen) {
        dialogs.whileOpen = [&](const ui::DialogCall& call) {
            if (call.text != "Zakończony odczyt konfiguracji" || run) return;
            sim.stop();
            run = e2e::RunLoopFor(kMeasureMs);
        };
        if (read.userClick()) e2e::waitFor([&] { return run.has_value(); });
        dialogs.whileOpen = nullptr;
    } else if (ready()) {
        sim.stop();
        run = e2e::RunLoopFor(kMeasureMs);
    }
    return run;
}

std::optional<e2e::LoopRun> VanishUnderConfigurator(settings::ProgramId id, bool boxOpen, e2e::SimServe& sim) {
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    e2e::FixedClock clock;
    configurator::TMainForm window(configurator::Traits(id), loop, std::make_unique<qt::QSerialPortBackend>(),
                                   dialogs, clock);
    qt::FormView view(window.form());
    view.show();
    auto& connect = window.get<ui::Button>("fbPolacz");
    if (!connect.userClick() || !e2e::waitFor([&] { return connect.caption() == "&Rozłącz"; })) return std::nullopt;
    return Vanish(boxOpen, sim, dialogs, window.get<ui::Button>("fbOdczyt"), [] { return true; });
}

std::optional<e2e::LoopRun> VanishUnderMonitor(bool boxOpen, e2e::SimServe& sim) {
    // The window keeps its default.ini in the working folder.
    const qor::test::TempFolder folder(qor::test::TempFolder::Enter::Yes);
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window(loop, monitor::BuildId::V207, dialogs, std::make_unique<qt::QSerialPortBackend>(),
                                  std::make_unique<qt::QSerialPortBackend>());
    qt::FormView view(window.form());
    view.show();
    window.form().open();
    auto& read = window.form().get<ui::Button>("OdczytDsFancyButton");
    // Without a box the line goes away while the read has its port open.
    return Vanish(boxOpen, sim, dialogs, read, [&] {
        return read.userClick() && e2e::waitFor([&] { return window.link().comPort().isOpen(); });
    });
}

void BM_VanishedPortIdle(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    const VanishProgram& p = kVanishPrograms[index];
    const bool boxOpen = state.range(1) != 0;
    const std::string link = "/tmp/qor-bench-vanish-" + std::to_string(::getpid()) + "-" + p.served;
    e2e::SimServe sim(p.served, p.baud, link, {"--quiet"});
    if (!sim.servesCom1()) {
        state.SkipWithError("qor_simserve did not start");
        return;
    }
    std::optional<e2e::LoopRun> run;
    for (auto _ : state) {
        if (index == 2)
            run = VanishUnderMonitor(boxOpen, sim);
        else
            run = VanishUnderConfigurator(index == 0 ? settings::ProgramId::QorM0212 : settings::ProgramId::Qor3Sm,
                                          boxOpen, sim);
    }
    ::unsetenv("QOR_COM1");
    if (!run) {
        state.SkipWithError(boxOpen ? "the read did not end with its box" : "the port did not open");
        return;
    }
    state.counters["cpu_pct"] = run->cpuShare * 100.0;
    state.counters["wakeups/s"] = run->wakeupsPerSecond();
    char label[96];
    std::snprintf(label, sizeof label, "%s, %s: %s 0.3 %% of a core", p.name, boxOpen ? "box open" : "no box",
                  run->cpuShare < kIdleShare ? "within" : "ABOVE");
    state.SetLabel(label);
}
BENCHMARK(BM_VanishedPortIdle)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"program", "box"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
