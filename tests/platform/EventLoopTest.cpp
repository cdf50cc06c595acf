/*
 * Tests tick conversion, the virtual event loop and the window timer built on it. The loop keeps
 * its own clock: advanceBy runs due timers and posted tasks in time order, and a handler may
 * itself advance the clock, which nests a run inside the outer one. WindowTimer registers with the
 * loop, and its enable, interval, sleep and wake calls decide when onTimer fires next. Handlers
 * capture locals by reference, so each loop and timer lives only as long as its test.
 */
#include "platform/Ticks.h"
#include "platform/VirtualEventLoop.h"
#include "platform/WindowTimer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qor {
namespace {

TEST(Ticks, MillisecondsRoundDown) {
    struct Case {
        std::int64_t ms;
        int ticks;
    };
    const Case cases[] = {{10, 0},     {20, 0},     {100, 1},    {200, 3},     {500, 9},
                          {1000, 18},  {2000, 36},  {3000, 54},  {4000, 72},   {5000, 91},
                          {8000, 145}, {10000, 182}, {25000, 455}, {30000, 546}, {60000, 1092}};
    // The count comes from the whole millisecond value, so 200 ms gives 3 while 100 ms gives only
    // 1.
    for (const auto& c : cases) EXPECT_EQ(msToTicks(c.ms), c.ticks) << c.ms << " ms";
}

TEST(Ticks, SecondsRoundDown) {
    EXPECT_EQ(secondsToTicks(2), 36);
    EXPECT_EQ(secondsToTicks(5), 91);
    EXPECT_EQ(secondsToTicks(6), 109);
}

TEST(VirtualEventLoop, RunsInTimeOrderAndFifoAtEqualTimes) {
    VirtualEventLoop loop;
    std::string order;
    loop.startTimer(10, [&] { order += 'c'; });
    loop.startTimer(5, [&] { order += 'a'; });
    loop.startTimer(5, [&] { order += 'b'; });
    loop.post([&] { order += '0'; });
    // At 9 ms the posted task and both 5 ms timers have run, in the order they were added, while
    // the 10 ms timer still waits.
    loop.advanceBy(9);
    EXPECT_EQ(order, "0ab");
    EXPECT_EQ(loop.nowMs(), 9);
    loop.advanceBy(1);
    EXPECT_EQ(order, "0abc");
}

TEST(VirtualEventLoop, RunUntilIdleDoesNotMoveTime) {
    VirtualEventLoop loop;
    int ran = 0;
    loop.post([&] {
        ++ran;
        loop.post([&] { ++ran; });  // posted for now: runs in the same call
    });
    // Due at 1 ms, this timer never runs here, because runUntilIdle leaves the clock at 0.
    loop.startTimer(1, [&] { ran += 100; });
    loop.runUntilIdle();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(loop.nowMs(), 0);
}

TEST(VirtualEventLoop, HandlerMayAdvanceTimeItself) {
    // A modal box: the handler lets 100 ms pass while other events go on.
    VirtualEventLoop loop;
    std::vector<std::string> log;
    loop.startTimer(10, [&] {
        log.push_back("box open at " + std::to_string(loop.nowMs()));
        loop.advanceBy(100);
        log.push_back("box closed at " + std::to_string(loop.nowMs()));
    });
    loop.startTimer(50, [&] { log.push_back("tick at " + std::to_string(loop.nowMs())); });
    loop.startTimer(60, [&] { log.push_back("after at " + std::to_string(loop.nowMs())); });
    // The nested advanceBy(100) runs the 50 ms and 60 ms timers while the first handler is still
    // open, and the outer call then ends at 110, not 20.
    loop.advanceBy(20);
    EXPECT_EQ(log, (std::vector<std::string>{"box open at 10", "tick at 50", "after at 60",
                                             "box closed at 110"}));
    EXPECT_EQ(loop.nowMs(), 110);  // time never goes back
}

TEST(VirtualEventLoop, RepeatingTimerAndCancelFromInside) {
    VirtualEventLoop loop;
    int n = 0;
    // The handler reads id only when it fires, by which time startTimer has stored it.
    TimerId id = 0;
    id = loop.startTimer(10, [&] {
        if (++n == 3) loop.cancel(id);
    }, 10);
    loop.advanceBy(1000);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST(VirtualEventLoop, RunUntilStopsAtPredicateOrLimit) {
    VirtualEventLoop loop;
    bool flag = false;
    loop.startTimer(300, [&] { flag = true; });
    // When the limit comes first, runUntil returns false with the clock at the limit; the second
    // call stops at 300, where the flag turns true, not at 1000.
    EXPECT_FALSE(loop.runUntil([&] { return flag; }, 299));
    EXPECT_EQ(loop.nowMs(), 299);
    EXPECT_TRUE(loop.runUntil([&] { return flag; }, 1000));
    EXPECT_EQ(loop.nowMs(), 300);
}

TEST(VirtualEventLoop, ExceptionDoesNotCrossTheLoop) {
    VirtualEventLoop loop;
    std::string reported;
    setUncaughtHandler([&](const char* what) { reported = what; });
    int after = 0;
    loop.post([] { throw std::runtime_error("step failed"); });
    loop.post([&] { ++after; });
    EXPECT_NO_THROW(loop.runUntilIdle());
    EXPECT_EQ(reported, "step failed");
    EXPECT_EQ(after, 1);
    // The handler captures a local of this test, so it is cleared before that local goes away.
    setUncaughtHandler(nullptr);
}

TEST(WindowTimer, FiresAtIntervalAndStopsWhenDisabled) {
    VirtualEventLoop loop;
    // The last argument starts the timer disabled, so nothing fires during the first 500 ms.
    WindowTimer timer(loop, "tmMain", 100, false);
    int n = 0;
    timer.onTimer = [&] {
        if (++n == 2) timer.setEnabled(false);  // from inside its own handler
    };
    loop.advanceBy(500);
    EXPECT_EQ(n, 0);
    // Enabling at 500 ms starts a fresh count: the first tick falls at 600 and the second at 700,
    // where the handler disables the timer.
    timer.setEnabled(true);
    loop.advanceBy(99);
    EXPECT_EQ(n, 0);
    loop.advanceBy(1);
    EXPECT_EQ(n, 1);
    loop.advanceBy(1000);
    EXPECT_EQ(n, 2);
}

TEST(WindowTimer, ChangingIntervalRestartsTheCount) {
    VirtualEventLoop loop;
    WindowTimer timer(loop, "t", 100);
    int n = 0;
    timer.onTimer = [&] { ++n; };
    loop.advanceBy(90);
    // Setting the interval at 90 ms restarts the count, so the tick falls at 140 rather than at
    // 100.
    timer.setInterval(50);
    loop.advanceBy(49);
    EXPECT_EQ(n, 0);
    loop.advanceBy(1);
    EXPECT_EQ(n, 1);
}

// A sleeping timer runs nothing; woken, its next tick falls on its old beat, strictly after now.
TEST(WindowTimer, SleepKeepsTheBeat) {
    VirtualEventLoop loop;
    WindowTimer timer(loop, "MainTimer", 10);
    std::vector<std::int64_t> ticks;
    timer.onTimer = [&] {
        ticks.push_back(loop.nowMs());
        if (ticks.size() == 1) timer.sleep();  // from inside its own handler
    };
    loop.advanceBy(1000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{10}));
    EXPECT_TRUE(timer.sleeping());
    EXPECT_TRUE(timer.enabled());
    loop.advanceBy(5);  // 1005: between beats
    // The beat runs in steps of 10 from the start, so a wake at 1005 gives ticks at 1010 and 1020.
    timer.wake();
    loop.advanceBy(20);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{10, 1010, 1020}));
    timer.sleep();
    loop.advanceBy(5);  // 1030: on a beat
    // Woken at 1030, which is on a beat, the timer takes the next beat at 1040 because a tick must
    // fall strictly after now.
    timer.wake();
    loop.advanceBy(9);
    EXPECT_EQ(ticks.back(), 1020);
    loop.advanceBy(1);
    EXPECT_EQ(ticks.back(), 1040);
    // Disabling ends a sleep; enabling starts a fresh count.
    timer.sleep();
    timer.setEnabled(false);
    timer.wake();
    loop.advanceBy(100);
    EXPECT_EQ(ticks.back(), 1040);
    timer.setEnabled(true);  // 1140
    loop.advanceBy(7);
    timer.wake();  // not sleeping: nothing changes
    loop.advanceBy(3);
    EXPECT_EQ(ticks.back(), 1150);
    // Woken on a beat to take that beat: it ticks behind what runs now, then keeps the beat.
    timer.sleep();
    loop.advanceBy(10);  // 1160: on a beat
    // With Beat::Current the 1160 tick is queued behind the running work, so it appears only after
    // runUntilIdle.
    timer.wake(WindowTimer::Beat::Current);
    EXPECT_EQ(ticks.back(), 1150);
    loop.runUntilIdle();
    EXPECT_EQ(ticks.back(), 1160);
    loop.advanceBy(10);
    EXPECT_EQ(ticks.back(), 1170);
    timer.sleep();
    loop.advanceBy(3);  // between beats: the next one, as ever
    timer.wake(WindowTimer::Beat::Current);
    loop.advanceBy(6);
    EXPECT_EQ(ticks.back(), 1170);
    loop.advanceBy(1);
    EXPECT_EQ(ticks.back(), 1180);
}

}  // namespace
}  // namespace qor
