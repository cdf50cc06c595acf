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
    // An interval of 0 stops the old library's timer as well.
    if (!enabled_ || interval_ <= 0) return;
    id_ = loop_.startTimer(interval_, [this] {
        if (enabled_ && onTimer) onTimer();
    }, interval_);
}

}  // namespace qor
