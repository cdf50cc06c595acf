#pragma once
// A real-time event loop for the simulator server: timers on the monotonic clock and file
// descriptors watched with poll(). One thread; callbacks run in due order, first in first out.

#include "platform/EventLoop.h"

#include <chrono>
#include <functional>
#include <map>
#include <utility>

namespace qor::simserve {

class PollEventLoop : public EventLoop {
public:
    PollEventLoop();

    std::int64_t nowMs() const override;
    TimerId startTimer(std::int64_t delayMs, Callback fn, std::int64_t repeatMs = 0) override;
    void cancel(TimerId id) override;

    // fn runs whenever fd is readable (or reports hang-up or error) until unwatched.
    void watch(int fd, Callback fn);
    void unwatch(int fd);

    // Runs until quit() or until stop() returns true (checked at least every 100 ms).
    void run(const std::function<bool()>& stop = {});
    void quit() { quit_ = true; }

private:
    struct Entry {
        Callback fn;
        std::int64_t repeatMs;
    };
    using Key = std::pair<std::int64_t, std::uint64_t>;

    void runDue();

    std::chrono::steady_clock::time_point start_;
    std::uint64_t seq_ = 0;
    TimerId nextId_ = 1;
    std::map<Key, std::pair<TimerId, Entry>> queue_;
    std::map<TimerId, Key> index_;
    std::map<int, Callback> watched_;
    bool quit_ = false;
};

}  // namespace qor::simserve
