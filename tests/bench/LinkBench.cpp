// Receiving cost of the module link: bytes through the port's data event into the recogniser,
// as line noise during a dial wait (text kinds) and as block frames. Both must grow linearly.

#include "tests/link/FeedRig.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace qor;
using namespace qor::link;

using Rig = test::FeedRig;

// Noise in 256-byte events while waiting for the dial result, which comes at the very end.
void BM_DialWaitNoise(benchmark::State& state) {
    const auto total = static_cast<std::size_t>(state.range(0));
    std::string chunk(256, 'x');
    for (std::size_t i = 0; i < chunk.size(); i += 17) chunk[i] = '\r';
    for (std::size_t i = 9; i < chunk.size(); i += 23) chunk[i] = 'C';
    Rig rig(Program::QorM0212);
    for (auto _ : state) {
        rig.engine.ExpectReply(0, 1, 60000, qorm::rkDial);
        for (std::size_t sent = 0; sent < total; sent += chunk.size()) {
            rig.backend->feed(chunk);
            rig.loop.runUntilIdle();
        }
        rig.backend->feed("\r\nCONNECT 9600\r\n");
        rig.loop.runUntilIdle();
        if (rig.engine.MainParam.ReplyResult != 1) state.SkipWithError("no CONNECT");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DialWaitNoise)->RangeMultiplier(4)->Range(1 << 12, 1 << 22)->Complexity(benchmark::oN);

// Settings-block frames of 800 bytes, each in one wait, in 64-byte events.
void BM_BlockFrames(benchmark::State& state) {
    const auto frames = static_cast<int>(state.range(0));
    std::string wire = "\x03\x20";
    std::uint8_t x = 0;
    for (int i = 0; i < 799; ++i) {
        const auto b = static_cast<char>(i * 7);
        wire += b;
        x ^= static_cast<std::uint8_t>(b);
    }
    wire += static_cast<char>(x);
    Rig rig(Program::QorM0212);
    rig.engine.MainParam.ModuleIdent = "Qor-m v02.12";
    for (auto _ : state) {
        for (int f = 0; f < frames; ++f) {
            rig.engine.ExpectReply(0, 1, 10000, qorm::rkBlock);
            for (std::size_t at = 0; at < wire.size(); at += 64) {
                rig.backend->feed(std::string_view(wire).substr(at, 64));
                rig.loop.runUntilIdle();
            }
        }
        if (rig.engine.MainParam.ReplyResult != 1) state.SkipWithError("bad frame");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * frames *
                            static_cast<std::int64_t>(wire.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BlockFrames)->RangeMultiplier(4)->Range(1, 1 << 8)->Complexity(benchmark::oN);

}  // namespace
