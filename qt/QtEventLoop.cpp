/*
 * Runs timers on Qt's own loop: each id maps in timers_ to a precise QTimer owned by this object.
 * A timeout whose id is no longer in the map does nothing, and nowMs counts from construction.
 */
#include "qt/QtEventLoop.h"

#include <QTimer>

namespace qor::qt {

QtEventLoop::QtEventLoop() { clock_.start(); }

QtEventLoop::~QtEventLoop() {
    for (auto& [id, timer] : timers_) delete timer;
}

TimerId QtEventLoop::startTimer(std::int64_t delayMs, Callback fn, std::int64_t repeatMs) {
    const TimerId id = nextId_++;
    auto* timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(repeatMs <= 0);
    timer->setInterval(static_cast<int>(std::max<std::int64_t>(delayMs, 0)));
    timers_.emplace(id, timer);
    QObject::connect(timer, &QTimer::timeout, this, [this, id, repeatMs, fn = std::move(fn)] {
        auto it = timers_.find(id);
        if (it == timers_.end()) return;
        if (repeatMs <= 0) {
            // The timer is deleted later rather than at once, because this code runs inside that
            // timer's own timeout signal.
            it->second->deleteLater();
            timers_.erase(it);
        } else if (it->second->interval() != repeatMs) {
            it->second->setInterval(static_cast<int>(repeatMs));
        }
        runGuarded(fn);
    });
    timer->start();
    return id;
}

void QtEventLoop::cancel(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

}  // namespace qor::qt
