/*
 * Maps the old window timer onto one repeating loop timer, with id_ 0 whenever none is queued.
 * restart cancels and re-arms it and resets beatOrigin_; sleep and wake cancel and re-arm it
 * without touching beatOrigin_, so ticks stay on the same grid.
 */
#include "platform/WindowTimer.h"

namespace qor {

WindowTimer::WindowTimer(EventLoop& loop, std::string name, int intervalMs, bool enabled)
    : loop_(loop), name_(std::move(name)), interval_(intervalMs), enabled_(enabled) {
    restart();
}

WindowTimer::~WindowTimer() {
    if (id_ != 0) loop_.cancel(id_);
}

void WindowTimer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    restart();
}

void WindowTimer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    restart();
}

void WindowTimer::restart() {
    if (id_ != 0) {
        loop_.cancel(id_);
        id_ = 0;
    }
    sleeping_ = false;
    beatOrigin_ = loop_.nowMs();
    // An interval of 0 stops the old library's timer as well.
    if (!enabled_ || interval_ <= 0) return;
    start(interval_);
}

void WindowTimer::start(std::int64_t firstMs) {
    // enabled_ is read at each tick, so a timer disabled meanwhile runs nothing.
    id_ = loop_.startTimer(firstMs, [this] {
        if (enabled_ && onTimer) onTimer();
    }, interval_);
}

void WindowTimer::sleep() {
    if (sleeping_ || id_ == 0) return;
    loop_.cancel(id_);
    id_ = 0;
    sleeping_ = true;
}

void WindowTimer::wake(Beat onBeat) {
    if (!sleeping_) return;
    sleeping_ = false;
    // Interval 1000, origin 0, woken at 2300: sinceBeat 300, so the first tick comes 700 ms later,
    // at 3000. Woken at 3000: Next ticks at 4000, Current at once.
    const std::int64_t sinceBeat = (loop_.nowMs() - beatOrigin_) % interval_;
    start(sinceBeat == 0 && onBeat == Beat::Current ? 0 : interval_ - sinceBeat);
}

}  // namespace qor
