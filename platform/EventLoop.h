#pragma once
// The one source of time and callbacks. Everything in the programs runs on the loop's thread:
// window timers, serial events and a person's actions.

#include <cstdint>
#include <functional>

namespace qor {

using TimerId = std::uint64_t;  // 0 is never a valid id

class EventLoop {
public:
    using Callback = std::function<void()>;

    virtual ~EventLoop() = default;

    // Monotonic milliseconds since the loop was made.
    virtual std::int64_t nowMs() const = 0;

    // Runs fn once after delayMs (0: as soon as the loop is free); with repeatMs > 0 it runs again
    // every repeatMs until cancelled. Returns an id for cancel().
    virtual TimerId startTimer(std::int64_t delayMs, Callback fn, std::int64_t repeatMs = 0) = 0;

    // Cancels a pending timer; an unknown or finished id is ignored. Safe from inside the callback.
    virtual void cancel(TimerId id) = 0;

    void post(Callback fn) { startTimer(0, std::move(fn)); }

protected:
    // Every callback runs through this funnel so that no exception crosses the loop.
    static void runGuarded(const Callback& fn);
};

// Called with the text of an exception that a callback let out; by default written to stderr.
using UncaughtHandler = std::function<void(const char* what)>;
void setUncaughtHandler(UncaughtHandler handler);

}  // namespace qor
