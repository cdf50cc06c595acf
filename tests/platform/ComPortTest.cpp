/*
 * Tests ComPort on a virtual event loop against a bank of simulated lines. Timer triggers count
 * tick boundaries of kTickMs, which the expected times show to be 55 ms. The tests also cover how
 * data-available events are merged and raised again, closing the port from inside an event, open
 * failures returned as values, line settings, write order, and reporting a vanished device once. A
 * last test checks the COM number to device path mapping.
 */
#include "platform/ComPort.h"
#include "platform/Ticks.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/SimLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor {
namespace {

class ComPortTest : public ::testing::Test {
protected:
    // line refers into bank, so bank must be built first; the declaration order loop, bank, line,
    // port makes sure of this.
    ComPortTest() : bank(loop), line(bank.line(1)), port(loop, bank.makeBackend()) {
        port.setComNumber(1);
        // Records each fire with its handle and virtual time, for comparison as a whole vector.
        port.onTriggerTimer = [this](std::uint16_t h) { fired.push_back({h, loop.nowMs()}); };
    }
    void openPort() { ASSERT_EQ(port.open(), OpenFailure::None); }

    struct Fire {
        std::uint16_t handle;
        std::int64_t at;
        bool operator==(const Fire&) const = default;
    };
    VirtualEventLoop loop;
    sim::SimPortBank bank;
    sim::SimLine& line;
    ComPort port;
    std::vector<Fire> fired;
};

TEST_F(ComPortTest, TriggerFiresAtTheNthTickBoundaryAfterArming) {
    loop.advanceBy(30);  // between boundaries 0 and 55
    openPort();
    const auto h = port.addTimerTrigger();
    port.setTimerTrigger(h, 3, true);
    loop.advanceBy(1000);
    // Ticks count from the boundaries after arming, not from the arming time: when armed at 30 ms,
    // 3 ticks end at 165 and not at 195.
    EXPECT_EQ(fired, (std::vector<Fire>{{h, 165}}));  // boundaries 55, 110, 165
    EXPECT_FALSE(port.triggerArmed(h));  // one shot
}

TEST_F(ComPortTest, ZeroTicksReuseTheLastNonZeroCount) {
    openPort();
    const auto h = port.addTimerTrigger();
    // Never armed with a count: 0 ticks expire at the next boundary.
    loop.advanceBy(10);
    // 20 ms is less than one tick, so this is a count of 0. Armed at 10 ms, it fires at boundary
    // 55.
    port.setTimerTrigger(h, msToTicks(20), true);
    loop.advanceBy(100);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].at, 55);

    // A 20 ms wait after a 1000 ms one lasts 18 ticks.
    port.setTimerTrigger(h, msToTicks(1000), true);
    loop.advanceBy(2000);
    ASSERT_EQ(fired.size(), 2u);
    const std::int64_t armedAt = loop.nowMs();
    port.setTimerTrigger(h, msToTicks(20), true);
    loop.advanceBy(2000);
    ASSERT_EQ(fired.size(), 3u);
    // The 1000 ms count is 18 ticks, and the later zero reuses it. For example, armed at 2110 ms:
    // 2110 / 55 = 38, and (38 + 18) * 55 = 3080.
    EXPECT_EQ(fired[2].at, (armedAt / kTickMs + 18) * kTickMs);
}

TEST_F(ComPortTest, RearmRestartsAndDisarmRemoveCloseCancel) {
    openPort();
    const auto a = port.addTimerTrigger();
    const auto b = port.addTimerTrigger();
    const auto c = port.addTimerTrigger();
    EXPECT_NE(a, b);
    port.setTimerTrigger(a, 2, true);
    loop.advanceBy(100);
    // Rearming at 100 ms counts the boundaries 110 and 165.
    port.setTimerTrigger(a, 2, true);  // restart from 100 ms: fires at 165, not 110
    port.setTimerTrigger(b, 1, true);
    // b is disarmed by false, c is removed, and arming a removed handle is ignored, so only a
    // fires.
    port.setTimerTrigger(b, 0, false);
    port.setTimerTrigger(c, 1, true);
    port.removeTrigger(c);
    port.setTimerTrigger(c, 1, true);  // removed handle: nothing
    loop.advanceBy(500);
    EXPECT_EQ(fired, (std::vector<Fire>{{a, 165}}));

    port.setTimerTrigger(a, 5, true);
    // Closing cancels the armed trigger, so no fire comes later.
    port.close();
    loop.advanceBy(1000);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(ComPortTest, DataEventsAreCoalescedAndCountWhatWaits) {
    line.device().settings.baud = 115200;
    port.setBaud(115200);
    openPort();
    std::vector<int> counts;
    port.onTriggerAvail = [&](int n) {
        counts.push_back(n);
        // Each event reports the bytes still waiting, so three bytes give counts 3, 2, 1.
        port.getChar();  // takes one byte per event: raised again while bytes remain
    };
    line.device().send("abc");
    loop.advanceBy(100);
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(port.charReady());
}

// An event left unread is not raised again on its own; only a new byte raises it, and both bytes
// remain queued.
TEST_F(ComPortTest, HandlerThatReadsNothingIsAskedAgainOnlyWhenMoreArrives) {
    openPort();
    int events = 0;
    port.onTriggerAvail = [&](int) { ++events; };
    line.device().send("x");
    loop.advanceBy(100);
    EXPECT_EQ(events, 1);
    line.device().send("y");
    loop.advanceBy(100);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(port.bytesWaiting(), 2u);
}

TEST_F(ComPortTest, NoEventAfterCloseAndCloseInsideEventCompletesAfterIt) {
    openPort();
    int events = 0;
    bool lineOpenDuringEvent = false;
    port.onTriggerAvail = [&](int) {
        ++events;
        port.close();
        lineOpenDuringEvent = line.programOpen();
    };
    // With one-byte chunks, more data keeps arriving after the close, yet no second event is
    // raised.
    line.setMaxChunk(1);
    line.device().send("abcdef");
    loop.advanceBy(100);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(lineOpenDuringEvent);  // the line closed once the event returned
    EXPECT_FALSE(line.programOpen());
    EXPECT_FALSE(port.isOpen());
}

TEST_F(ComPortTest, TimerTriggerClosingThePortInsideItsEvent) {
    openPort();
    const auto h = port.addTimerTrigger();
    port.onTriggerTimer = [&](std::uint16_t) { port.close(); };
    port.setTimerTrigger(h, 1, true);
    loop.advanceBy(100);
    EXPECT_FALSE(line.programOpen());
}

TEST_F(ComPortTest, OpenFailuresAreValues) {
    line.failNextOpen(OpenFailure::Hardware);
    EXPECT_EQ(port.open(), OpenFailure::Hardware);
    EXPECT_FALSE(port.isOpen());
    port.setComNumber(5);  // no such line
    EXPECT_EQ(port.open(), OpenFailure::BadId);
    port.setComNumber(9);
    EXPECT_EQ(port.open(), OpenFailure::BadId);

    port.setComNumber(1);
    openPort();
    ComPort second(loop, bank.makeBackend());
    second.setComNumber(1);
    EXPECT_EQ(second.open(), OpenFailure::AlreadyOpen);
}

TEST_F(ComPortTest, SpeedChangesAtOnceOnAnOpenPort) {
    openPort();
    EXPECT_EQ(line.programSettings().baud, 9600);
    // On an open port, settings reach the line at once; a line that refuses them makes the setter
    // return false.
    EXPECT_TRUE(port.setBaud(57600));
    EXPECT_EQ(line.programSettings().baud, 57600);
    const LineSettings clo{4800, 7, Parity::Even, 1, true};
    EXPECT_TRUE(port.setLineSettings(clo));
    EXPECT_EQ(line.programSettings(), clo);
    line.refuseSettings(true);
    EXPECT_FALSE(port.setBaud(1200));
}

TEST_F(ComPortTest, PutStringReachesTheDeviceInOrder) {
    openPort();
    std::string got;
    line.device().onReceived = [&](std::string_view b) { got += b; };
    // putString and putChar go out in call order.
    port.putString("SRV\r\n");
    port.putChar(0x06);
    loop.advanceBy(50);
    EXPECT_EQ(got, "SRV\r\n\x06");
    EXPECT_EQ(line.sentByProgram(), "SRV\r\n\x06");
}

// A vanished device is reported once, after the call that noticed it; nothing more is written to
// it, and a fresh opening of a port that came back starts clean.
TEST_F(ComPortTest, AVanishedDeviceIsReportedOnceAndWrittenToNoMore) {
    // The loss is reported from the loop at the time it happened (30 ms), not inside vanish().
    // Writes after it never reach the line, and the port stays open until closed.
    openPort();
    std::vector<std::int64_t> lost;
    port.onDeviceLost = [&] { lost.push_back(loop.nowMs()); };
    loop.advanceBy(30);
    line.vanish();
    EXPECT_TRUE(lost.empty());  // delivered from the loop
    EXPECT_TRUE(port.deviceLost());
    port.putString("ENDSR\r\n");
    loop.advanceBy(100);
    EXPECT_EQ(lost, (std::vector<std::int64_t>{30}));
    EXPECT_EQ(line.sentByProgram(), "");
    EXPECT_TRUE(port.isOpen());  // until the program closes it
    port.close();
    EXPECT_EQ(port.open(), OpenFailure::BadId);  // the device is gone

    // Closing before the report drops it.
    sim::SimLine& other = bank.line(2);
    // A close before the loop runs drops the pending report, so the count stays 1.
    port.setComNumber(2);
    openPort();
    other.vanish();
    port.close();
    loop.advanceBy(100);
    EXPECT_EQ(lost.size(), 1u);
}

TEST(ComDevicePath, OnlyPortsOneToEight) {
    // Port n maps to /dev/ttyS(n-1) for n from 1 to 8, and anything else gives no path.
    EXPECT_EQ(comDevicePath(1).value(), "/dev/ttyS0");
    EXPECT_EQ(comDevicePath(8).value(), "/dev/ttyS7");
    EXPECT_FALSE(comDevicePath(0));
    EXPECT_FALSE(comDevicePath(9));
    EXPECT_FALSE(comDevicePath(-1));
    ::setenv("QOR_COM3", "/dev/pts/7", 1);
    // A QOR_COMn variable overrides the default path for port n; once it is unset, the default
    // returns.
    EXPECT_EQ(comDevicePath(3).value(), "/dev/pts/7");
    ::unsetenv("QOR_COM3");
    EXPECT_EQ(comDevicePath(3).value(), "/dev/ttyS2");
}

}  // namespace
}  // namespace qor
