#pragma once
// The event loop of the real programs: Qt's own loop with precise timers.

#include "platform/EventLoop.h"

#include <QElapsedTimer>
#include <QObject>

#include <unordered_map>

class QTimer;

namespace qor::qt {

class QtEventLoop : public QObject, public EventLoop {
public:
    QtEventLoop();
    ~QtEventLoop() override;

    std::int64_t nowMs() const override { return clock_.elapsed(); }
    TimerId startTimer(std::int64_t delayMs, Callback fn, std::int64_t repeatMs = 0) override;
    void cancel(TimerId id) override;

private:
    QElapsedTimer clock_;
    TimerId nextId_ = 1;
    std::unordered_map<TimerId, QTimer*> timers_;
};

}  // namespace qor::qt
