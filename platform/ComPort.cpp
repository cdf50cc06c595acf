/*
 * Wraps a SerialBackend as a port whose state lives on the loop's thread. Settings are kept in
 * settings_ and reach the backend only while open. Backend callbacks feed received bytes into rx_
 * and schedule loop timers that raise the port's events. Triggers are loop timers kept per handle.
 * Closing bumps generation_ so that callbacks queued during an earlier opening do nothing.
 * eventDepth_ defers the backend close asked for inside an event until the outermost event
 * returns.
 */
#include "platform/ComPort.h"

#include "platform/Ticks.h"

namespace qor {

ComPort::ComPort(EventLoop& loop, std::unique_ptr<SerialBackend> backend)
    : loop_(loop), backend_(std::move(backend)) {
    backend_->onReceived = [this](std::string_view bytes) { received(bytes); };
    backend_->onLost = [this] { backendLost(); };
}

// Every loop timer captures this, so all of them are cancelled here, and both backend callbacks
// are cleared before the backend is closed.
ComPort::~ComPort() {
    for (auto& [handle, trigger] : triggers_)
        if (trigger.timer != 0) loop_.cancel(trigger.timer);
    if (availTimer_ != 0) loop_.cancel(availTimer_);
    if (lostTimer_ != 0) loop_.cancel(lostTimer_);
    backend_->onReceived = nullptr;
    backend_->onLost = nullptr;
    if (backend_->isOpen()) backend_->close();
}

// While closed, this only stores the values; backend_->open receives them at the next open, so it
// reports success.
bool ComPort::applyIfOpen() {
    if (!open_) return true;
    return backend_->applySettings(settings_);
}

bool ComPort::setLineSettings(const LineSettings& s) {
    settings_ = s;
    return applyIfOpen();
}

bool ComPort::setBaud(int baud) {
    settings_.baud = baud;
    return applyIfOpen();
}

bool ComPort::setDataBits(int bits) {
    settings_.dataBits = bits;
    return applyIfOpen();
}

bool ComPort::setParity(Parity p) {
    settings_.parity = p;
    return applyIfOpen();
}

bool ComPort::setStopBits(int bits) {
    settings_.stopBits = bits;
    return applyIfOpen();
}

bool ComPort::setRs485Mode(bool on) {
    settings_.rs485 = on;
    return applyIfOpen();
}

OpenFailure ComPort::open() {
    if (open_) return OpenFailure::None;
    // A close asked for inside a still-running event is completed first, so the backend is closed
    // before it is opened again; a throwing backend counts as OpenFailure::Default.
    if (closePending_) finishClose();
    OpenFailure result = OpenFailure::Default;
    try {
        result = backend_->open(comNumber_, settings_);
    } catch (...) {
        result = OpenFailure::Default;
    }
    if (result != OpenFailure::None) return result;
    open_ = true;
    lost_ = false;
    rx_.clear();
    return OpenFailure::None;
}

void ComPort::close() {
    if (!open_) return;
    open_ = false;
    // A timer callback started before this close still holds the old generation, so it returns at
    // once even if the port is reopened before it runs.
    ++generation_;
    for (auto& [handle, trigger] : triggers_)
        if (trigger.timer != 0) loop_.cancel(trigger.timer);
    triggers_.clear();
    if (availTimer_ != 0) {
        loop_.cancel(availTimer_);
        availTimer_ = 0;
    }
    availPending_ = false;
    if (lostTimer_ != 0) {
        loop_.cancel(lostTimer_);
        lostTimer_ = 0;
    }
    rx_.clear();
    if (eventDepth_ > 0)
        closePending_ = true;  // the line closes once the running event returns
    else
        finishClose();
}

void ComPort::finishClose() {
    closePending_ = false;
    try {
        backend_->close();
    } catch (...) {
    }
}

std::uint16_t ComPort::addTimerTrigger() {
    if (!open_) return 0;
    std::uint16_t handle = nextHandle_++;
    // The 16-bit counter wraps; 0 is skipped because it is the failure value and a handle still in
    // use is skipped too, e.g. after 65535 the counter yields 0, which is passed over for 1 if 1
    // is free.
    if (handle == 0 || triggers_.count(handle) != 0) {
        do {
            handle = nextHandle_++;
        } while (handle == 0 || triggers_.count(handle) != 0);
    }
    triggers_.emplace(handle, Trigger{});
    return handle;
}

void ComPort::setTimerTrigger(std::uint16_t handle, int ticks, bool activate) {
    auto it = triggers_.find(handle);
    if (it == triggers_.end()) return;
    Trigger& t = it->second;
    if (t.timer != 0) {
        loop_.cancel(t.timer);
        t.timer = 0;
    }
    if (!activate) return;
    if (ticks > 0) t.lastTicks = ticks;
    const int n = t.lastTicks > 0 ? t.lastTicks : 1;
    const std::int64_t now = loop_.nowMs();
    // The deadline is aligned to tick boundaries, so the first tick may be partial: with 55 ms
    // ticks, now = 120 and n = 2 give (120 / 55 + 2) * 55 = 220, a delay of 100 ms.
    const std::int64_t fireAt = (now / kTickMs + n) * kTickMs;
    const std::uint64_t gen = generation_;
    t.timer = loop_.startTimer(fireAt - now, [this, handle, gen] {
        if (gen != generation_) return;
        auto found = triggers_.find(handle);
        if (found == triggers_.end()) return;
        // The timer id is cleared before the handler runs, so the handler may re-arm the same
        // trigger and triggerArmed reads false inside it.
        found->second.timer = 0;
        if (onTriggerTimer) runEvent([this, handle] { onTriggerTimer(handle); });
    });
}

void ComPort::removeTrigger(std::uint16_t handle) {
    auto it = triggers_.find(handle);
    if (it == triggers_.end()) return;
    if (it->second.timer != 0) loop_.cancel(it->second.timer);
    triggers_.erase(it);
}

bool ComPort::triggerArmed(std::uint16_t handle) const {
    auto it = triggers_.find(handle);
    return it != triggers_.end() && it->second.timer != 0;
}

std::uint8_t ComPort::getChar() {
    // A received zero byte looks the same as an empty queue here; charReady tells the two apart.
    if (rx_.empty()) return 0;
    const std::uint8_t b = rx_.front();
    rx_.pop_front();
    return b;
}

void ComPort::putChar(std::uint8_t b) {
    const char c = static_cast<char>(b);
    putString(std::string_view(&c, 1));
}

void ComPort::putString(std::string_view bytes) {
    // Nothing is written to a vanished device: every write would fail at once.
    if (!open_ || lost_ || bytes.empty()) return;
    // A failed write is dropped silently; a vanished device is reported through backendLost
    // instead.
    try {
        backend_->write(bytes);
    } catch (...) {
    }
}

// Depth is counted so that events nested inside one another defer a close to the outermost; on an
// exception the depth is restored and a pending close is done before it is rethrown.
void ComPort::runEvent(const std::function<void()>& handler) {
    ++eventDepth_;
    try {
        handler();
    } catch (...) {
        --eventDepth_;
        if (eventDepth_ == 0 && closePending_) finishClose();
        throw;
    }
    --eventDepth_;
    if (eventDepth_ == 0 && closePending_) finishClose();
}

void ComPort::backendLost() {
    if (!open_ || lost_) return;
    // Set at once so that putString stops writing; only open clears it, so onDeviceLost runs at
    // most once per opening.
    lost_ = true;
    // Delivered from the loop, never from inside the backend call that noticed the loss.
    const std::uint64_t gen = generation_;
    lostTimer_ = loop_.startTimer(0, [this, gen] {
        lostTimer_ = 0;
        if (gen != generation_ || !open_ || !onDeviceLost) return;
        runEvent(onDeviceLost);
    });
}

void ComPort::received(std::string_view bytes) {
    // Bytes arriving while closed are discarded.
    if (!open_) return;
    rx_.insert(rx_.end(), bytes.begin(), bytes.end());
    scheduleAvail();
}

void ComPort::scheduleAvail() {
    // availPending_ keeps at most one avail event queued however many chunks arrive.
    if (availPending_ || rx_.empty() || !open_) return;
    availPending_ = true;
    const std::uint64_t gen = generation_;
    availTimer_ = loop_.startTimer(0, [this, gen] { deliverAvail(gen); });
}

void ComPort::deliverAvail(std::uint64_t generation) {
    availPending_ = false;
    availTimer_ = 0;
    if (generation != generation_ || !open_ || rx_.empty()) return;
    const std::size_t before = rx_.size();
    // The count is capped at 0xFFFF: with 70000 bytes waiting the handler receives 65535.
    if (onTriggerAvail)
        runEvent([this, before] { onTriggerAvail(static_cast<int>(before > 0xFFFF ? 0xFFFF : before)); });
    // Raised again while bytes remain, but only when the handler took some: a handler that reads
    // nothing is asked again when more bytes arrive, not in a busy loop.
    if (open_ && !rx_.empty() && rx_.size() < before) scheduleAvail();
}

}  // namespace qor
