#pragma once
// The floor of an sm configurator's cable operations, worked out from the protocol's timing alone
// and kept apart from the link's code: the waits the machine arms, counted on the serial
// component's 55 ms ticks, the 10 ms beat of the step timer, the line time of every byte at
// 19200 bit/s, and the simulated module's answer delay. Nothing here asks the link how long
// anything takes; the benchmarks compare the real link against these numbers.
//
// Times are in ms on the clock the window runs on; tick boundaries fall on its multiples of 55.

#include <cmath>
#include <cstdint>
#include <string_view>

namespace qor::bench {

// The serial component's timer triggers count whole ticks on one global boundary.
inline constexpr double kTickMs = 55.0;
// Milliseconds to ticks as the machine arms them, rounded down: 20 ms -> 0, 1000 -> 18, 3000 -> 54.
constexpr int TicksOf(std::int64_t ms) { return static_cast<int>(ms * 1675 / 92000); }

// The sm windows' step timer: a state entered runs at the timer's next beat.
inline constexpr double kStepMs = 10.0;

// Cable link: 19200 bit/s, ten bit-times a byte (start bit, eight data bits, stop bit).
inline constexpr double kCableBaud = 19200.0;
inline constexpr double kBitsPerByte = 10.0;
inline constexpr double kByteMs = 1000.0 * kBitsPerByte / kCableBaud;

// Delays the sm machine names, in ms (all of them 0 ticks, so each runs the trigger's last count).
inline constexpr std::int64_t kOpenToIdentifyMs = 20;     // port opened -> "SRV"
inline constexpr std::int64_t kPostReplyMs = 20;          // a reply -> the state that checks it
inline constexpr std::int64_t kCommandDelayMs = 20;       // read and write commands -> first state
inline constexpr std::int64_t kChecksToSaveMs = 20;       // write checks passed -> "SAVEC"

// What crosses the line, in bytes.
inline constexpr int kSrvBytes = 5;           // "SRV\r\n"
inline constexpr int kVersionLineBytes = 12;  // "QOR v03.03\r\n", "QOR v.1.15\r\n"
inline constexpr int kReadcBytes = 7;         // "READC\r\n"
inline constexpr int kFrameHeadBytes = 2;     // block length, high byte first
inline constexpr int kSavecBytes = 5;         // "SAVEC", the block right behind it
inline constexpr int kAckBytes = 1;

// The simulated module answers a command this long after its last byte arrived.
inline constexpr double kModuleAnswerMs = 5.0;

enum class Operation { Connect, Read, Write };
inline constexpr std::string_view NameOf(Operation op) {
    switch (op) {
    case Operation::Connect: return "connect";
    case Operation::Read: return "read";
    case Operation::Write: return "write";
    }
    return {};
}

// What differs between the four sm programs on these roads.
struct SmRoad {
    std::string_view program;
    int blockBytes;                 // the block of the newest version, read and written whole
    std::int64_t keepAliveNextMs;   // pause after a keep-alive answer: 3000 ms, Qor-sm 1000 ms
};

inline constexpr SmRoad kQor3SmRoad{"Qor3-sm", 655, 3000};
inline constexpr SmRoad kQor4SmRoad{"Qor4-sm", 655, 3000};
inline constexpr SmRoad kQor2SmRoad{"Qor2-sm", 643, 3000};
inline constexpr SmRoad kQorSmRoad{"Qor-sm", 648, 1000};

// The n-th tick boundary strictly after t.
inline double BoundaryAfter(double t, int n) { return (std::floor(t / kTickMs) + n) * kTickMs; }

// One timer trigger of the port: armed with 0 ticks it runs its last non-zero count again, or
// one tick when it never had one. Returns when it fires.
struct TriggerModel {
    int lastTicks = 0;
    double arm(double t, std::int64_t ms) {
        const int n = TicksOf(ms);
        if (n > 0) lastTicks = n;
        return BoundaryAfter(t, lastTicks > 0 ? lastTicks : 1);
    }
};

// One operation on its road: when its first byte leaves, when its last byte arrives, and the
// step at which the window shows the end (connected mode, or the box of a read or write).
struct RoadTimes {
    double firstByteMs;
    double lastByteMs;
    double shownMs;
};

class SmFloorModel {
public:
    // stepOriginMs: when the window's step timer started beating.
    SmFloorModel(const SmRoad& road, double stepOriginMs) : road_(road), origin_(stepOriginMs) {}

    // A state set by a step or a command runs at the next beat; one set by a trigger that
    // fires on a beat runs at that beat (the timer's tick sees what the expiry set).
    double nextBeat(double t) const { return origin_ + (std::floor((t - origin_) / kStepMs) + 1) * kStepMs; }
    double beatAtOrAfter(double t) const { return origin_ + std::ceil((t - origin_) / kStepMs) * kStepMs; }

    // Connect by cable: states 1, 2 (open, fresh triggers), 19 ("SRV"), 20 (connected).
    RoadTimes connect(double clickMs) const {
        TriggerModel delay;  // made when the port opens
        const double open = nextBeat(nextBeat(clickMs));
        const double srv = beatAtOrAfter(delay.arm(open, kOpenToIdentifyMs));
        const double last = srv + kSrvBytes * kByteMs + kModuleAnswerMs + kVersionLineBytes * kByteMs;
        return {srv, last, shownAfter(Operation::Connect, last)};
    }

    // Read while connected, once a keep-alive has been answered: the delay trigger's last count is
    // the keep-alive pause. States 5 ("READC"), 6 (decode, box).
    RoadTimes read(double clickMs) const {
        TriggerModel delay = connectedDelay();
        const double readc = beatAtOrAfter(delay.arm(clickMs, kCommandDelayMs));
        const double last = readc + kReadcBytes * kByteMs + kModuleAnswerMs + frameBytes() * kByteMs;
        return {readc, last, shownAfter(Operation::Read, last)};
    }

    // Write, likewise: 8 ("READC"), 9, 10 (checks) at the next beat, 11 ("SAVEC" and the block),
    // 12 (box).
    RoadTimes write(double clickMs) const {
        TriggerModel delay = connectedDelay();
        const double readc = beatAtOrAfter(delay.arm(clickMs, kCommandDelayMs));
        const double frameEnd = readc + kReadcBytes * kByteMs + kModuleAnswerMs + frameBytes() * kByteMs;
        const double check = beatAtOrAfter(delay.arm(frameEnd, kPostReplyMs));
        const double checks = nextBeat(check);
        const double savec = beatAtOrAfter(delay.arm(checks, kChecksToSaveMs));
        const double ack = savec + (kSavecBytes + road_.blockBytes) * kByteMs + kModuleAnswerMs + kAckBytes * kByteMs;
        return {readc, ack, shownAfter(Operation::Write, ack)};
    }

    RoadTimes run(Operation op, double clickMs) const {
        switch (op) {
        case Operation::Connect: return connect(clickMs);
        case Operation::Read: return read(clickMs);
        case Operation::Write: return write(clickMs);
        }
        return {};
    }

    // The step that shows the end, for an operation's last byte arriving at lastByteMs: its
    // post-reply delay, then the next beat.
    double shownAfter(Operation op, double lastByteMs) const {
        TriggerModel delay = op == Operation::Connect ? TriggerModel{} : connectedDelay();
        return beatAtOrAfter(delay.arm(lastByteMs, kPostReplyMs));
    }

    const SmRoad& road() const { return road_; }

private:
    TriggerModel connectedDelay() const { return TriggerModel{TicksOf(road_.keepAliveNextMs)}; }
    int frameBytes() const { return kFrameHeadBytes + road_.blockBytes; }

    SmRoad road_;
    double origin_;
};

}  // namespace qor::bench
