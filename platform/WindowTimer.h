#pragma once
// The old library's window timer: Interval (ms), Enabled, OnTimer. Changing Interval or enabling
// restarts the count; a timer disabled from inside its own handler does not fire again.

#include "platform/EventLoop.h"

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

    std::function<void()> onTimer;

private:
    void restart();

    EventLoop& loop_;
    std::string name_;
    int interval_;
    bool enabled_;
    TimerId id_ = 0;
};

}  // namespace qor
