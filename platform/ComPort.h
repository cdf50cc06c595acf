#pragma once
// The serial port component the programs were written against: line settings, open and close,
// one-shot timer triggers counted in 55 ms ticks, received bytes, and two events delivered on
// the loop's thread. No exception leaves it; an open failure is a value.

#include "platform/EventLoop.h"
#include "platform/SerialBackend.h"
#include "platform/SerialTypes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qor {

class ComPort {
public:
    ComPort(EventLoop& loop, std::unique_ptr<SerialBackend> backend);
    ~ComPort();
    ComPort(const ComPort&) = delete;
    ComPort& operator=(const ComPort&) = delete;

    // Line settings. Set while closed they apply at the next open; on an open port Baud and the
    // frame settings take effect at once (setBaud returns false when the driver refused).
    int comNumber() const { return comNumber_; }
    void setComNumber(int n) { comNumber_ = n; }
    int baud() const { return settings_.baud; }
    bool setBaud(int baud);
    int dataBits() const { return settings_.dataBits; }
    bool setDataBits(int bits);
    Parity parity() const { return settings_.parity; }
    bool setParity(Parity p);
    int stopBits() const { return settings_.stopBits; }
    bool setStopBits(int bits);
    bool rs485Mode() const { return settings_.rs485; }
    bool setRs485Mode(bool on);
    const LineSettings& settings() const { return settings_; }
    // All line settings at once; on an open port they take effect at once (false: refused).
    bool setLineSettings(const LineSettings& s);

    // Open := true. Opening an open port is a no-op that succeeds.
    OpenFailure open();
    // Open := false. Cancels every trigger and pending event; inside one of this port's events the
    // line itself closes once the event returns.
    void close();
    bool isOpen() const { return open_; }

    // Timer triggers: a new trigger is inactive; handles are valid until the port closes.
    std::uint16_t addTimerTrigger();
    // Arms (activate) a one-shot trigger for ticks, or disarms it. Armed with N > 0 it fires at
    // the N-th 55 ms boundary after now; with 0 it reuses the last non-zero N it was armed with,
    // or fires at the next boundary if it never had one. Re-arming restarts. Unknown handle: no-op.
    void setTimerTrigger(std::uint16_t handle, int ticks, bool activate);
    void removeTrigger(std::uint16_t handle);
    bool triggerArmed(std::uint16_t handle) const;

    bool charReady() const { return !rx_.empty(); }
    // The oldest waiting byte; 0 when nothing waits.
    std::uint8_t getChar();
    std::size_t bytesWaiting() const { return rx_.size(); }
    void putChar(std::uint8_t b);
    void putString(std::string_view bytes);

    // OnTriggerAvail(count): at most one pending at a time; count = bytes waiting when it runs.
    std::function<void(int count)> onTriggerAvail;
    // OnTriggerTimer(handle): once per arming.
    std::function<void(std::uint16_t handle)> onTriggerTimer;
    // The device vanished while open: once per opening. The port stays open until the program
    // closes it, and writes nothing meanwhile.
    std::function<void()> onDeviceLost;
    bool deviceLost() const { return lost_; }

    SerialBackend& backend() { return *backend_; }

private:
    struct Trigger {
        int lastTicks = 0;
        TimerId timer = 0;
    };

    void received(std::string_view bytes);
    void backendLost();
    // Runs one of this port's events; a close asked for inside it completes once it returns.
    void runEvent(const std::function<void()>& handler);
    void scheduleAvail();
    void deliverAvail(std::uint64_t generation);
    void finishClose();
    bool applyIfOpen();

    EventLoop& loop_;
    std::unique_ptr<SerialBackend> backend_;
    int comNumber_ = 1;
    LineSettings settings_;
    bool open_ = false;
    bool closePending_ = false;
    bool lost_ = false;
    int eventDepth_ = 0;
    std::uint64_t generation_ = 0;  // bumped on close: events of an older opening are dropped
    bool availPending_ = false;
    std::deque<std::uint8_t> rx_;
    std::uint16_t nextHandle_ = 1;
    std::map<std::uint16_t, Trigger> triggers_;
    TimerId availTimer_ = 0;
    TimerId lostTimer_ = 0;
};

}  // namespace qor
