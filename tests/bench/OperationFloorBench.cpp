// A window's link operations against their floor, per sm program, on virtual time: connect (cable),
// read and write through the window's buttons against a simulated module sending at 19200 bit/s.
// The floor is the protocol's own timing: its waits on the port's 55 ms ticks, the line, and a step
// at each beat of a step timer that never sleeps (every 10 ms, free-running); the link sleeps its
// timer while it waits, which must cost nothing against that. Each operation starts at five phases
// against the ticks; the counters give the median ratio and the worst one. Virtual time makes the
// ratios exact; the wall time only shows what the simulation costs.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/ModuleSim.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qor;

struct FixedClock : configurator::WallClock {
    configurator::LocalDateTime now() const override { return {2026, 12, 14, 9, 5, 7}; }
};

enum class Operation { Connect, Read, Write };

struct SmProgram {
    settings::ProgramId id;
    const char* version;  // as the module's line names it
    int length;
    int checkPos;
};

constexpr std::array<SmProgram, 4> kPrograms{{
    {settings::ProgramId::Qor3Sm, "03.03", 655, 654},
    {settings::ProgramId::Qor4Sm, "04.02", 655, 654},
    {settings::ProgramId::Qor2Sm, "02.04", 643, 642},
    {settings::ProgramId::QorSm, ".1.15", 648, 647},
}};

// Start phases against the 55 ms ticks.
constexpr std::array<std::int64_t, 5> kPhasesMs{0, 11, 23, 37, 49};

// Virtual ms one operation takes, from the click to the window showing its end; freeRunning keeps
// the step timer beating while the link waits. The window and module start fresh each time.
std::int64_t OperationMs(const SmProgram& p, Operation op, std::int64_t phaseMs, bool freeRunning) {
    VirtualEventLoop loop;
    sim::SimPortBank bank(loop);
    sim::SimLine& line = bank.line(1);
    ui::ScriptedDialogs dialogs;
    FixedClock clock;
    configurator::TMainForm window(configurator::Traits(p.id), loop, bank.makeBackend(), dialogs, clock,
                                   configurator::ConfiguratorDefaults{});
    window.form().open();
    if (freeRunning) window.engine().setStepOnDemand(false);
    sim::SmModule module(loop, p.version, p.length, p.checkPos);
    // The window's own block, so that a read is accepted and a write needs no question.
    module.settingsBlock = window.EncodeSettings();
    module.settingsBlock.resize(static_cast<std::size_t>(p.length));
    std::uint8_t x = 0;
    for (int i = 0; i < p.checkPos; ++i) x ^= module.settingsBlock[static_cast<std::size_t>(i)];
    module.settingsBlock[static_cast<std::size_t>(p.checkPos)] = x;
    module.attachLine(line, 19200);

    auto& connect = window.get<ui::Button>("fbPolacz");
    const auto connected = [&] { return connect.caption() == "&Rozłącz" && window.get<ui::Button>("fbZapis").enabled(); };
    const auto clickAt = [&](const char* button, std::int64_t at) {
        loop.advanceBy(at - loop.nowMs());
        const std::int64_t start = loop.nowMs();
        dialogs.clearCalls();
        window.get<ui::Button>(button).userClick();
        return start;
    };
    // Whole ticks from the start of the run, then the phase.
    const auto nextStart = [&] { return (loop.nowMs() / 55 + 2) * 55 + phaseMs; };
    if (op == Operation::Connect) {
        const std::int64_t start = clickAt("fbPolacz", nextStart());
        if (!loop.runUntil(connected, 30000)) return -1;
        return loop.nowMs() - start;
    }
    clickAt("fbPolacz", 0);
    if (!loop.runUntil(connected, 30000)) return -1;
    const std::int64_t start = clickAt(op == Operation::Read ? "fbOdczyt" : "fbZapis", nextStart());
    if (!loop.runUntil([&] { return !dialogs.calls().empty(); }, 30000)) return -1;
    const std::int64_t end = loop.nowMs();
    const std::string expected = op == Operation::Read ? "Zakończony odczyt konfiguracji" : "Zakończony zapis konfiguracji";
    return dialogs.calls().front().text == expected ? end - start : -1;
}

void BM_SmOperationAgainstFloor(benchmark::State& state) {
    const SmProgram& p = kPrograms[static_cast<std::size_t>(state.range(0))];
    const auto op = static_cast<Operation>(state.range(1));
    std::vector<double> ratios;
    std::int64_t medianMs = 0;
    for (auto _ : state) {
        ratios.clear();
        std::vector<std::int64_t> times;
        for (std::int64_t phase : kPhasesMs) {
            const std::int64_t actual = OperationMs(p, op, phase, false);
            const std::int64_t floor = OperationMs(p, op, phase, true);
            if (actual <= 0 || floor <= 0) {
                state.SkipWithError("the operation did not end as it should");
                return;
            }
            ratios.push_back(static_cast<double>(actual) / static_cast<double>(floor));
            times.push_back(actual);
        }
        std::sort(times.begin(), times.end());
        medianMs = times[times.size() / 2];
    }
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ratio"] = sorted[sorted.size() / 2];
    state.counters["worst_ratio"] = sorted.back();
    state.counters["median_ms"] = static_cast<double>(medianMs);
    static constexpr std::array<const char*, 3> kNames{"connect", "read", "write"};
    state.SetLabel(std::string(configurator::Traits(p.id).programName) + " " + kNames[static_cast<std::size_t>(op)]);
}
BENCHMARK(BM_SmOperationAgainstFloor)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->ArgNames({"program", "operation"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
