#pragma once
// Virtual time for tests. Due events run in time order, first in first out at equal times.
// Re-entrant: a handler may advance time itself (a modal box that stays open while the port and
// timers go on).

#include "platform/EventLoop.h"

#include <map>
#include <utility>

namespace qor {

class VirtualEventLoop : public EventLoop {
public:
    std::int64_t nowMs() const override { return now_; }
    TimerId startTimer(std::int64_t delayMs, Callback fn, std::int64_t repeatMs = 0) override;
    void cancel(TimerId id) override;

    // Runs what is due now, including what that posts for now; time does not move.
    void runUntilIdle();
    // Moves time forward by ms, running every event that falls due on the way, in order.
    void advanceBy(std::int64_t ms);
    // Advances event by event until pred() holds or limitMs have passed; true when pred() held.
    bool runUntil(const std::function<bool()>& pred, std::int64_t limitMs);
    // Moves time without running anything (what is overdue runs at the next run call).
    void skipBy(std::int64_t ms) { now_ += ms; }

    std::size_t pendingCount() const { return queue_.size(); }
    // Due time of the earliest pending event, or -1 when nothing is pending.
    std::int64_t nextDueMs() const;
    std::uint64_t eventsRun() const { return eventsRun_; }

private:
    struct Entry {
        TimerId id;
        Callback fn;
        std::int64_t repeatMs;
    };
    using Key = std::pair<std::int64_t, std::uint64_t>;  // (due, insertion number)

    bool runOneDueBy(std::int64_t limit);

    std::int64_t now_ = 0;
    std::uint64_t seq_ = 0;
    TimerId nextId_ = 1;
    std::uint64_t eventsRun_ = 0;
    std::map<Key, Entry> queue_;
    std::map<TimerId, Key> index_;
};

}  // namespace qor
