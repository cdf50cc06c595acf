// A window's link operations against their floor, per sm program, on virtual time: connect (cable),
// read and write through the window's buttons against a simulated module at 19200 bit/s. The
// floor comes from SmFloorModel, which knows only the protocol's waits, ticks, step beats and line
// time, never the link's code. Each operation starts at five phases against the ticks; the
// counters give the floor and the measured time of the median phase, the median ratio and the
// worst one. Virtual time makes the ratios exact; the wall time only shows what the simulation
// costs.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "platform/VirtualEventLoop.h"
#include "tests/bench/SmFloorModel.h"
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

using bench::Operation;

struct SmProgram {
    settings::ProgramId id;
    const char* version;  // as the module's line names it
    int length;
    int checkPos;
    bench::SmRoad road;
};

constexpr std::array<SmProgram, 4> kPrograms{{
    {settings::ProgramId::Qor3Sm, "03.03", 655, 654, bench::kQor3SmRoad},
    {settings::ProgramId::Qor4Sm, "04.02", 655, 654, bench::kQor4SmRoad},
    {settings::ProgramId::Qor2Sm, "02.04", 643, 642, bench::kQor2SmRoad},
    {settings::ProgramId::QorSm, ".1.15", 648, 647, bench::kQorSmRoad},
}};

// Start phases against the 55 ms ticks.
constexpr std::array<std::int64_t, 5> kPhasesMs{0, 11, 23, 37, 49};

struct Timed {
    std::int64_t clickMs = -1;
    std::int64_t endMs = -1;  // the window showed the end
};

// One operation from the click to the window showing its end; the window and the module start
// fresh each time, the window's step timer with the run (virtual 0 ms).
Timed Operate(const SmProgram& p, Operation op, std::int64_t phaseMs) {
    VirtualEventLoop loop;
    sim::SimPortBank bank(loop);
    sim::SimLine& line = bank.line(1);
    ui::ScriptedDialogs dialogs;
    FixedClock clock;
    configurator::TMainForm window(configurator::Traits(p.id), loop, bank.makeBackend(), dialogs, clock,
                                   configurator::ConfiguratorDefaults{});
    window.form().open();
    sim::SmModule module(loop, p.version, p.length, p.checkPos);
    module.replyDelayMs = static_cast<int>(bench::kModuleAnswerMs);
    // The window's own block, so that a read is accepted and a write needs no question.
    module.settingsBlock = window.EncodeSettings();
    module.settingsBlock.resize(static_cast<std::size_t>(p.length));
    std::uint8_t x = 0;
    for (int i = 0; i < p.checkPos; ++i) x ^= module.settingsBlock[static_cast<std::size_t>(i)];
    module.settingsBlock[static_cast<std::size_t>(p.checkPos)] = x;
    module.attachLine(line, static_cast<int>(bench::kCableBaud));

    auto& connect = window.get<ui::Button>("fbPolacz");
    const auto connected = [&] { return connect.caption() == "&Rozłącz" && window.get<ui::Button>("fbZapis").enabled(); };
    const auto clickAt = [&](const char* button, std::int64_t at) {
        loop.advanceBy(at - loop.nowMs());
        dialogs.clearCalls();
        window.get<ui::Button>(button).userClick();
        return loop.nowMs();
    };
    // Whole ticks from the start of the run, then the phase.
    const auto nextStart = [&] { return (loop.nowMs() / 55 + 2) * 55 + phaseMs; };
    Timed t;
    if (op == Operation::Connect) {
        t.clickMs = clickAt("fbPolacz", nextStart());
        if (loop.runUntil(connected, 30000)) t.endMs = loop.nowMs();
        return t;
    }
    clickAt("fbPolacz", 0);
    if (!loop.runUntil(connected, 30000)) return t;
    t.clickMs = clickAt(op == Operation::Read ? "fbOdczyt" : "fbZapis", nextStart());
    if (!loop.runUntil([&] { return !dialogs.calls().empty(); }, 30000)) return t;
    const std::string expected = op == Operation::Read ? "Zakończony odczyt konfiguracji" : "Zakończony zapis konfiguracji";
    if (dialogs.calls().front().text == expected) t.endMs = loop.nowMs();
    return t;
}

void BM_SmOperationAgainstFloor(benchmark::State& state) {
    const SmProgram& p = kPrograms[static_cast<std::size_t>(state.range(0))];
    const auto op = static_cast<Operation>(state.range(1));
    const bench::SmFloorModel model(p.road, 0.0);
    struct Row {
        double ratio, floorMs, measuredMs;
    };
    std::vector<Row> rows;
    for (auto _ : state) {
        rows.clear();
        for (std::int64_t phase : kPhasesMs) {
            const Timed t = Operate(p, op, phase);
            if (t.endMs < 0) {
                state.SkipWithError("the operation did not end as it should");
                return;
            }
            const double clickMs = static_cast<double>(t.clickMs);
            const double floorMs = model.run(op, clickMs).shownMs - clickMs;
            const double measuredMs = static_cast<double>(t.endMs - t.clickMs);
            rows.push_back({measuredMs / floorMs, floorMs, measuredMs});
        }
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.ratio < b.ratio; });
    const Row& median = rows[rows.size() / 2];
    state.counters["floor_ms"] = median.floorMs;
    state.counters["measured_ms"] = median.measuredMs;
    state.counters["median_ratio"] = median.ratio;
    state.counters["worst_ratio"] = rows.back().ratio;
    state.SetLabel(std::string(p.road.program) + " " + std::string(NameOf(op)));
}
BENCHMARK(BM_SmOperationAgainstFloor)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->ArgNames({"program", "operation"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
