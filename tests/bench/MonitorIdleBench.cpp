// Cost of an idle monitor window, each build: the start-up done, nothing running, the status-bar
// clock ticking. One iteration is one virtual second, so the time per iteration is the CPU a
// second of wall time would take; "events/s" counts loop events per virtual second.

#include "monitor/MonitorWindow.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using namespace qor;
using namespace qor::monitor;

constexpr const char* kBuildNames[] = {"2.07", "2.05b", "2.04", "1.03", "1.02"};

void BM_MonitorIdleSecond(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The window keeps default.ini in the working folder: a folder of its own.
    const fs::path before = fs::current_path();
    const fs::path dir =
        fs::temp_directory_path() / ("qor-bench-monitor-idle-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    {
        const auto id = static_cast<BuildId>(state.range(0));
        state.SetLabel(kBuildNames[state.range(0)]);
        VirtualEventLoop loop;
        sim::SimPortBank bank(loop);
        bank.line(1);
        bank.line(2);
        ui::ScriptedDialogs dialogs;
        MonitorWindow window(loop, id, dialogs, bank.makeBackend(), bank.makeBackend(),
                             [] { return std::string("12:00:00"); });
        loop.advanceBy(1000);
        const std::uint64_t events = loop.eventsRun();
        std::int64_t seconds = 0;
        for (auto _ : state) {
            loop.advanceBy(1000);
            ++seconds;
        }
        state.counters["events/s"] =
            benchmark::Counter(double(loop.eventsRun() - events) / double(seconds));
        if (!dialogs.calls().empty()) state.SkipWithError("a box was shown");
    }
    fs::current_path(before);
    fs::remove_all(dir);
}
BENCHMARK(BM_MonitorIdleSecond)->DenseRange(0, 4)->ArgName("build");

}  // namespace
