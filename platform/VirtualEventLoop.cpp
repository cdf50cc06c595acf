/*
 * Keeps pending timers in a map ordered by (due time, insertion number), with a second map from
 * timer id to that key, so cancel finds an entry without a scan. Every run call goes through
 * runOneDueBy, which takes the earliest entry due by a limit, moves the clock to its time and runs
 * it.
 */
#include "platform/VirtualEventLoop.h"

#include <algorithm>

namespace qor {

TimerId VirtualEventLoop::startTimer(std::int64_t delayMs, Callback fn, std::int64_t repeatMs) {
    const TimerId id = nextId_++;
    // A negative delay counts as 0; seq_ keeps timers due at the same ms in the order they were
    // started.
    const Key key{now_ + std::max<std::int64_t>(delayMs, 0), seq_++};
    queue_.emplace(key, Entry{id, std::move(fn), repeatMs});
    index_.emplace(id, key);
    return id;
}

void VirtualEventLoop::cancel(TimerId id) {
    auto it = index_.find(id);
    if (it == index_.end()) return;
    queue_.erase(it->second);
    index_.erase(it);
}

std::int64_t VirtualEventLoop::nextDueMs() const {
    return queue_.empty() ? -1 : queue_.begin()->first.first;
}

bool VirtualEventLoop::runOneDueBy(std::int64_t limit) {
    if (queue_.empty()) return false;
    auto it = queue_.begin();
    if (it->first.first > limit) return false;
    const std::int64_t due = it->first.first;
    Entry entry = std::move(it->second);
    queue_.erase(it);
    index_.erase(entry.id);
    // max keeps the clock from going back: after skipBy, an overdue entry runs at the current
    // time, not its own.
    now_ = std::max(now_, due);
    if (entry.repeatMs > 0) {
        // Re-queue under the same id before running, so the callback may cancel itself.
        const Key key{now_ + entry.repeatMs, seq_++};
        queue_.emplace(key, Entry{entry.id, entry.fn, entry.repeatMs});
        index_.emplace(entry.id, key);
    }
    ++eventsRun_;
    runGuarded(entry.fn);
    return true;
}

void VirtualEventLoop::runUntilIdle() {
    // The limit is now_, so callbacks posted with delay 0 run too, while anything later waits.
    while (runOneDueBy(now_)) {
    }
}

void VirtualEventLoop::advanceBy(std::int64_t ms) {
    const std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    while (runOneDueBy(target)) {
    }
    // The clock ends at the target even when the last event fell due earlier; a nested advance
    // that went further is kept.
    now_ = std::max(now_, target);
}

bool VirtualEventLoop::runUntil(const std::function<bool()>& pred, std::int64_t limitMs) {
    const std::int64_t target = now_ + std::max<std::int64_t>(limitMs, 0);
    // Checked before anything runs, so a condition that already holds moves neither time nor
    // events.
    if (pred()) return true;
    while (runOneDueBy(target)) {
        if (pred()) return true;
    }
    now_ = std::max(now_, target);
    return pred();
}

}  // namespace qor
