// Cost of an idle monitor window, each build: the start-up done, nothing running, the status-bar
// clock ticking. One iteration is one virtual second, so the time per iteration is the CPU a
// second of wall time would take; "events/s" counts loop events per virtual second.

#include "monitor/MonitorWindow.h"
#include "platform/VirtualEventLoop.h"
#include "tests/TempFolder.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace qor;
using namespace qor::monitor;

void BM_MonitorIdleSecond(benchmark::State& state) {
    // The window keeps default.ini in the working folder: a folder of its own.
    const qor::test::TempFolder folder(qor::test::TempFolder::Enter::Yes);
    {
        const BuildId id = monitorBuildIds().at(static_cast<std::size_t>(state.range(0)));
        state.SetLabel(buildName(id));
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
}
BENCHMARK(BM_MonitorIdleSecond)->DenseRange(0, 4)->ArgName("build");

}  // namespace
