#pragma once
// The old library's window timer: Interval (ms), Enabled, OnTimer. Changing Interval or enabling
// restarts the count; a timer disabled from inside its own handler does not fire again.

#include "platform/EventLoop.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qor {

class WindowTimer {
public:
    explicit WindowTimer(EventLoop& loop, std::string name = {}, int intervalMs = 1000,
                         bool enabled = true);
    ~WindowTimer();
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    const std::string& name() const { return name_; }
    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    // A timer with nothing to do sleeps: it stays enabled but runs nothing and costs nothing.
    // Waking brings its ticks back on the beat they had, so sleeping moves no tick in time.
    // Enabling, disabling or a new interval ends a sleep as a fresh start does.
    // Woken exactly on a beat, it ticks at the next one (Beat::Next: the tick due now counts as
    // run) or on this one, behind the event that woke it (Beat::Current: as a free-running tick
    // queued behind a trigger that was armed before it).
    enum class Beat { Next, Current };
    void sleep();
    void wake(Beat onBeat = Beat::Next);
    bool sleeping() const { return sleeping_; }

    std::function<void()> onTimer;

private:
    void restart();
    void start(std::int64_t firstMs);

    EventLoop& loop_;
    std::string name_;
    int interval_;
    bool enabled_;
    bool sleeping_ = false;
    std::int64_t beatOrigin_ = 0;  // when the count last (re)started: ticks fall a whole interval on
    TimerId id_ = 0;
};

}  // namespace qor
