/*
 * Runs the simulator server on real time, with timers and descriptor watches driven by poll().
 * Timers sit in an ordered map keyed by due time and a sequence number, with an index from timer
 * id to key so cancel can find them. run alternates between firing due timers and polling watched
 * descriptors for input, waiting at most 100 ms. Times count in milliseconds from construction on
 * the steady clock.
 */
#include "tests/sim/simserve/PollEventLoop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace qor::simserve {

PollEventLoop::PollEventLoop() : start_(std::chrono::steady_clock::now()) {}

std::int64_t PollEventLoop::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

TimerId PollEventLoop::startTimer(std::int64_t delayMs, Callback fn, std::int64_t repeatMs) {
    const TimerId id = nextId_++;
    // A negative delay is treated as zero; seq_ breaks ties so timers due in the same millisecond
    // fire in start order.
    const Key key{nowMs() + std::max<std::int64_t>(delayMs, 0), seq_++};
    queue_.emplace(key, std::make_pair(id, Entry{std::move(fn), repeatMs}));
    index_[id] = key;
    return id;
}

void PollEventLoop::cancel(TimerId id) {
    auto it = index_.find(id);
    // An unknown or already fired one-shot id is ignored.
    if (it == index_.end()) return;
    queue_.erase(it->second);
    index_.erase(it);
}

void PollEventLoop::watch(int fd, Callback fn) { watched_[fd] = std::move(fn); }
void PollEventLoop::unwatch(int fd) { watched_.erase(fd); }

void PollEventLoop::runDue() {
    const std::int64_t now = nowMs();
    while (!queue_.empty() && queue_.begin()->first.first <= now) {
        // The entry leaves the queue before its callback runs, so the callback may start or cancel
        // timers. A repeating timer is queued again first, counted from now and under the same id,
        // so a callback that cancels its own id stops it.
        auto node = queue_.extract(queue_.begin());
        const TimerId id = node.mapped().first;
        Entry entry = std::move(node.mapped().second);
        index_.erase(id);
        if (entry.repeatMs > 0) {
            const Key key{now + entry.repeatMs, seq_++};
            queue_.emplace(key, std::make_pair(id, Entry{entry.fn, entry.repeatMs}));
            index_[id] = key;
        }
        runGuarded(entry.fn);
    }
}

void PollEventLoop::run(const std::function<bool()>& stop) {
    quit_ = false;
    std::vector<pollfd> fds;
    while (!quit_ && !(stop && stop())) {
        runDue();
        if (quit_) break;
        // The wait ends at the next timer: one due in 250 ms still waits only 100, and an overdue
        // one gives 0.
        int timeout = 100;
        if (!queue_.empty())
            timeout = static_cast<int>(
                std::clamp<std::int64_t>(queue_.begin()->first.first - nowMs(), 0, 100));
        fds.clear();
        for (const auto& [fd, fn] : watched_) fds.push_back({fd, POLLIN, 0});
        const int n = ::poll(fds.data(), fds.size(), timeout);
        // An interrupted poll just loops again; any other error ends run.
        if (n < 0 && errno != EINTR) break;
        if (n <= 0) continue;
        for (const pollfd& p : fds) {
            if (p.revents == 0) continue;
            auto it = watched_.find(p.fd);  // an earlier handler may have unwatched it
            if (it == watched_.end()) continue;
            // The callback is copied, so a handler may unwatch or replace its own descriptor while
            // it runs.
            const Callback fn = it->second;
            runGuarded(fn);
        }
    }
}

}  // namespace qor::simserve
