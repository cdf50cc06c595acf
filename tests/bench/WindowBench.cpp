// Cost of a configurator window's own work: building the frame and its pages from the page tables
// (start-up to a window ready to show), and one decode of a module's block into the controls
// followed by an encode back (what a read and a write or save cost besides the line). One
// benchmark per program, named by its position in AllTraits().

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qor;

struct FixedClock : configurator::WallClock {
    configurator::LocalDateTime now() const override { return {2026, 12, 14, 9, 5, 7}; }
};

// The window's surroundings on virtual time, for the program at the benchmark's argument.
struct Surroundings {
    explicit Surroundings(const benchmark::State& state)
        : traits(configurator::AllTraits()[static_cast<std::size_t>(state.range(0))]), bank(loop) {}
    std::unique_ptr<configurator::TMainForm> window() {
        return std::make_unique<configurator::TMainForm>(traits, loop, bank.makeBackend(), dialogs, clock,
                                                         configurator::ConfiguratorDefaults{});
    }
    const configurator::ConfiguratorTraits& traits;
    VirtualEventLoop loop;
    sim::SimPortBank bank;
    ui::ScriptedDialogs dialogs;
    FixedClock clock;
};

void BM_WindowStartup(benchmark::State& state) {
    Surroundings at(state);
    for (auto _ : state) benchmark::DoNotOptimize(at.window()->form().controls().size());
    state.SetLabel(std::string(at.traits.programName));
}
BENCHMARK(BM_WindowStartup)->DenseRange(0, 5)->ArgName("program");

// The block the window itself encodes at start-up, decoded as if a module of the start version
// had sent it, then encoded again.
void BM_DecodeEncode(benchmark::State& state) {
    Surroundings at(state);
    const auto window = at.window();
    const std::vector<std::uint8_t> block = window->EncodeSettings();
    const auto& version = window->startVersion();
    window->MainParam().ModuleIdent = std::string(version.identification);
    for (auto _ : state) {
        if (window->DecodeSettings(block) != 0) {
            state.SkipWithError("the window refused its own block");
            return;
        }
        benchmark::DoNotOptimize(window->EncodeSettings());
    }
    state.SetLabel(std::string(at.traits.programName));
}
BENCHMARK(BM_DecodeEncode)->DenseRange(0, 5)->ArgName("program");

}  // namespace
