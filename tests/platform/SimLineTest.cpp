/*
 * Tests the simulated serial line between a ComPort and its device: delivery time follows the line
 * speed, differing speeds turn bytes to garbage, chunks can be split, and DTR follows open and
 * close. A SimPortBank supplies the backend, and line(n) is the device end of port n. Bytes arrive
 * through the loop's clock, so each test calls advanceBy before it checks.
 */
#include "platform/ComPort.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/SimLine.h"

#include <gtest/gtest.h>

namespace qor {
namespace {

TEST(SimLine, BytesTakeTenBitTimesAtTheLineSpeed) {
    VirtualEventLoop loop;
    sim::SimPortBank bank(loop);
    auto& line = bank.line(1);
    line.device().settings.baud = 1200;
    ComPort port(loop, bank.makeBackend());
    port.setBaud(1200);
    ASSERT_EQ(port.open(), OpenFailure::None);
    std::string got;
    std::int64_t lastAt = 0;
    port.onTriggerAvail = [&](int n) {
        for (int i = 0; i < n; ++i) got += static_cast<char>(port.getChar());
        lastAt = loop.nowMs();
    };
    // At ten bit times a byte, 120 bytes make 1200 bits, which take 1000 ms at 1200 bit/s, so the
    // last byte lands at 1000.
    line.device().send(std::string(120, 'x'));  // 120 bytes at 1200 bit/s: one second
    loop.advanceBy(999);
    EXPECT_LT(got.size(), 120u);
    loop.advanceBy(10);
    EXPECT_EQ(got.size(), 120u);
    EXPECT_EQ(lastAt, 1000);
}

TEST(SimLine, MismatchedSpeedsTurnBytesToGarbage) {
    VirtualEventLoop loop;
    sim::SimPortBank bank(loop);
    auto& line = bank.line(1);
    line.device().settings.baud = 19200;
    std::string got;
    line.device().onReceived = [&](std::string_view b) { got += b; };
    ComPort port(loop, bank.makeBackend());
    port.setBaud(9600);
    ASSERT_EQ(port.open(), OpenFailure::None);
    port.putString("SRV\r\n");
    loop.advanceBy(50);
    ASSERT_EQ(got.size(), 5u);
    // Each garbled byte still arrives as exactly one byte, and every one of them has its high bit
    // set.
    for (char c : got) EXPECT_GE(static_cast<unsigned char>(c), 0x80);
    got.clear();
    port.setBaud(19200);
    port.putString("SRV\r\n");
    loop.advanceBy(50);
    EXPECT_EQ(got, "SRV\r\n");
}

TEST(SimLine, ChunksCanBeShapedAndDtrFollowsOpen) {
    VirtualEventLoop loop;
    sim::SimPortBank bank(loop);
    auto& line = bank.line(2);
    std::vector<bool> dtr;
    line.device().onDtr = [&](bool up) { dtr.push_back(up); };
    // With at most two bytes per delivery, "abcde" arrives as "ab", "cd" and "e".
    line.setMaxChunk(2);
    ComPort port(loop, bank.makeBackend());
    // Port 2 matches bank.line(2); the device's DTR callback sees the line go up on open and down
    // on close.
    port.setComNumber(2);
    port.setBaud(115200);
    line.device().settings.baud = 115200;
    ASSERT_EQ(port.open(), OpenFailure::None);
    std::vector<std::string> chunks;
    line.device().onReceived = [&](std::string_view b) { chunks.emplace_back(b); };
    port.putString("abcde");
    loop.advanceBy(10);
    EXPECT_EQ(chunks, (std::vector<std::string>{"ab", "cd", "e"}));
    std::vector<int> counts;
    port.onTriggerAvail = [&](int n) {
        counts.push_back(n);
        for (int i = 0; i < n; ++i) port.getChar();
    };
    port.close();
    EXPECT_EQ(dtr, (std::vector<bool>{true, false}));
    // Bytes sent to a closed port are lost.
    line.device().send("zz");
    ASSERT_EQ(port.open(), OpenFailure::None);
    loop.advanceBy(10);
    // The two bytes sent while the port was closed never reach it, so the trigger handler is never
    // called.
    EXPECT_TRUE(counts.empty());
}

}  // namespace
}  // namespace qor
