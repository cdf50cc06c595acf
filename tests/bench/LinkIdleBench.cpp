// Cost of a connected, idle Qor-m link: the keep-alive exchange with the simulated module every
// second and nothing else. One iteration is one virtual second, so the time per iteration is the
// CPU a second of wall time would take; "events/s" counts loop events per virtual second. Step
// timer on demand (the programs) against a step timer ticking every millisecond.

#include "link/LinkCommands.h"
#include "link/QorMLink.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/FakeLinkHost.h"
#include "tests/sim/ModuleSim.h"
#include "tests/sim/SimLine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qor;
using namespace qor::link;

struct Window : sim::FakeLinkHost, LinkCommandsWindow {
    std::string caption = "&Połącz";
    void setUiMode(UiMode m) override { caption = LinkCommands::captionFor(m); }
    std::string connectButtonCaption() const override { return caption; }
    int conPortPosition() const override { return 0; }
    void setModemControlsEnabled(bool) override {}
    void ControlsToConnectionRecord() override {}
};

void BM_ConnectedIdleSecond(benchmark::State& state) {
    VirtualEventLoop loop;
    sim::SimPortBank bank(loop);
    sim::SimLine& line = bank.line(1);
    ComPort port(loop, bank.makeBackend());
    Window window;
    QorMLink link(loop, port, linkVariant(Program::QorM0212), window);
    link.setStepOnDemand(state.range(0) != 0);
    LinkCommands commands(link, window);
    sim::QorMModule module(loop);
    module.attachLine(line, 9600);
    commands.fbPolaczClick();
    if (!loop.runUntil([&] { return window.caption == "&Rozłącz"; }, 10000)) {
        state.SkipWithError("not connected");
        return;
    }
    loop.advanceBy(5000);
    const std::uint64_t events = loop.eventsRun();
    const int idles = module.commandCount("IDLES");
    std::int64_t seconds = 0;
    for (auto _ : state) {
        loop.advanceBy(1000);
        ++seconds;
        line.clearTranscript();
    }
    state.counters["events/s"] =
        benchmark::Counter(double(loop.eventsRun() - events) / double(seconds));
    state.counters["IDLES/s"] =
        benchmark::Counter(double(module.commandCount("IDLES") - idles) / double(seconds));
    if (!window.boxes.empty()) state.SkipWithError("the link ended");
}
BENCHMARK(BM_ConnectedIdleSecond)->Arg(1)->Arg(0)->ArgName("onDemand");

}  // namespace
