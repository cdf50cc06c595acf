/*
 * Two timings on the virtual event loop. One posts a single callback and runs the loop to idle.
 * The other pushes one MiB from a simulated device into a ComPort at 115200 bit/s. The port's
 * trigger callback drains each batch and counts it, while virtual time moves on in steps of 1000
 * until every byte has arrived or nothing is left pending.
 */
#include "platform/ComPort.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/SimLine.h"

#include <benchmark/benchmark.h>

namespace {

// Cost of one event on the virtual loop: post, dispatch and run.
void BM_VirtualLoopEvent(benchmark::State& state) {
    qor::VirtualEventLoop loop;
    std::int64_t n = 0;
    for (auto _ : state) {
        loop.post([&n] { ++n; });
        loop.runUntilIdle();
    }
    benchmark::DoNotOptimize(n);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VirtualLoopEvent);

// Moving 1 MiB from a simulated device into a ComPort reader at 115200 bit/s.
void BM_SimLineOneMiB(benchmark::State& state) {
    const std::string payload(1 << 20, 'q');
    for (auto _ : state) {
        // Loop, bank and port are built anew each iteration, so one pass's leftover events or
        // buffered bytes cannot carry into the next.
        qor::VirtualEventLoop loop;
        qor::sim::SimPortBank bank(loop);
        auto& line = bank.line(1);
        line.device().settings.baud = 115200;
        qor::ComPort port(loop, bank.makeBackend());
        port.setBaud(115200);
        port.open();
        std::size_t got = 0;
        port.onTriggerAvail = [&](int count) {
            for (int i = 0; i < count; ++i) port.getChar();
            got += static_cast<std::size_t>(count);
        };
        line.device().send(payload);
        while (got < payload.size() && loop.pendingCount() > 0) loop.advanceBy(1000);
        if (got != payload.size()) state.SkipWithError("bytes lost");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(payload.size()));
}
BENCHMARK(BM_SimLineOneMiB)->Unit(benchmark::kMillisecond);

}  // namespace
