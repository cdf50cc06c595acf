/*
 * Builds an engine whose serial input comes only from what the test pushes. feed hands one chunk
 * to the backend and runs the loop until it is idle, so each chunk is handled in full before the
 * next one arrives. frameOf and blockWithCheck build the data to feed: a length-prefixed frame,
 * and a patterned block with an XOR check byte.
 */
#pragma once
// A link engine on a port whose received bytes the test feeds chunk by chunk, one data event
// per chunk, on virtual time with the step timer stopped.

#include "link/LinkEngine.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/FakeLinkHost.h"
#include "tests/sim/FeedBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace qor::link::test {

constexpr std::uint8_t kNext = 42;

struct FeedRig {
    // Members are built in declaration order, so the FeedBackend exists before port takes
    // ownership of it. The step timer is stopped before the port opens and before the triggers are
    // added.
    explicit FeedRig(Program program)
        : backend(new sim::FeedBackend),
          port(loop, std::unique_ptr<SerialBackend>(backend)),
          engine(loop, port, linkVariant(program), host) {
        engine.tmMain.setEnabled(false);
        port.open();
        engine.AddTriggers();
    }

    void expect(std::uint8_t kind, std::int32_t postDelayMs = 0) {
        engine.ExpectReply(postDelayMs, kNext, 10000, kind);
    }
    void feed(const std::string& chunk) {
        backend->feed(chunk);
        loop.runUntilIdle();
    }
    void feedAll(const std::vector<std::string>& chunks) {
        for (const auto& c : chunks) feed(c);
    }

    VirtualEventLoop loop;
    sim::FeedBackend* backend;  // owned by port
    ComPort port;
    sim::FakeLinkHost host;
    LinkEngine engine;
};

// Example: a three-byte payload gives 0x00 0x03 and then the payload. An announced length of 300
// gives 0x01 0x2C, whatever the payload's real length is.
inline std::string frameOf(const std::vector<std::uint8_t>& payload, int announced = -1) {
    const std::size_t n = announced < 0 ? payload.size() : static_cast<std::size_t>(announced);
    std::string s;
    s += static_cast<char>((n >> 8) & 0xFF);
    s += static_cast<char>(n & 0xFF);
    s.append(payload.begin(), payload.end());
    return s;
}

// Byte i is i*13+seed, wrapping at 256. For length 4, checkPos 3 and seed 0 the block is 0, 13, 26
// and then 0^13^26 = 23. A negative checkPos leaves the pattern as it is.
inline std::vector<std::uint8_t> blockWithCheck(int length, int checkPos, std::uint8_t seed) {
    std::vector<std::uint8_t> b(static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 13 + seed);
    if (checkPos >= 0) {
        std::uint8_t x = 0;
        for (int i = 0; i < checkPos; ++i) x ^= b[static_cast<std::size_t>(i)];
        b[static_cast<std::size_t>(checkPos)] = x;
    }
    return b;
}

}  // namespace qor::link::test
