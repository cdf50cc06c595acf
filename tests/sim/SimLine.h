#pragma once
// A simulated serial line with two ends on the event loop. The program end is a SerialBackend for
// ComPort; the device end belongs to a simulator (modem, module, peer). Each byte takes ten
// bit-times at the sending end's speed; bytes arrive in chunks the test can shape; when the two
// ends' line settings differ every byte arrives as garbage. The line keeps a transcript.

#include "platform/EventLoop.h"
#include "platform/SerialBackend.h"
#include "tests/sim/FaultTally.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor::sim {

class SimLine;

// The far end of a line, driven by a simulator.
class DeviceEnd {
public:
    LineSettings settings;  // the device's own speed and frame
    void send(std::string_view bytes);
    // Bytes the program sent, as they arrive at the device.
    std::function<void(std::string_view bytes)> onReceived;
    // The program opened (true: DTR and RTS up) or closed (false: DTR dropped) its end.
    std::function<void(bool dtr)> onDtr;
    bool programOpen() const;

private:
    friend class SimLine;
    explicit DeviceEnd(SimLine& line) : line_(line) {}
    SimLine& line_;
};

struct WireRecord {
    std::int64_t ms;  // virtual time at which the bytes were sent
    bool fromProgram;
    std::string bytes;
};

class SimLine {
public:
    SimLine(EventLoop& loop, int comNumber);
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    int comNumber() const { return comNumber_; }
    DeviceEnd& device() { return device_; }

    // Largest number of bytes delivered in one receive at either end; 0 = everything that has
    // arrived by the same millisecond comes together.
    void setMaxChunk(std::size_t n);
    // The next open of the program end fails with this kind (None: opens again).
    void failNextOpen(OpenFailure f);
    // The line's own faults: "short chunks" fires when a setMaxChunk limit cut the bytes to the
    // program, "open failure" when an open failed as scripted.
    std::shared_ptr<FaultTally> tally = std::make_shared<FaultTally>();
    // Refuse speed changes on the open port (applySettings returns false).
    void refuseSettings(bool refuse) { refuseSettings_ = refuse; }
    // The device is pulled: an open program end reports it lost, nothing reaches either end
    // (what the program still sends stays in the transcript), and opening gives BadId.
    void vanish();
    bool vanished() const { return vanished_; }

    bool programOpen() const { return programOpen_; }
    const LineSettings& programSettings() const { return programSettings_; }
    int programOpenCount() const { return openCount_; }

    const std::vector<WireRecord>& transcript() const { return transcript_; }
    // Everything the program sent since the last clear, concatenated.
    std::string sentByProgram() const;
    void clearTranscript() { transcript_.clear(); }

    // Microseconds one byte takes at the given speed (ten bit-times).
    static std::int64_t byteTimeUs(int baud);

private:
    friend class DeviceEnd;
    friend class SimBackend;

    OpenFailure programOpenLine(const LineSettings& s);
    void programClose();
    bool programApply(const LineSettings& s);
    void transmit(bool fromProgram, std::string_view bytes);
    void deliver(bool toProgram, std::string bytes);

    EventLoop& loop_;
    int comNumber_;
    DeviceEnd device_;
    std::size_t maxChunk_ = 0;
    OpenFailure failNextOpen_ = OpenFailure::None;
    bool refuseSettings_ = false;
    bool vanished_ = false;
    std::function<void()> lostProgram_;
    bool programOpen_ = false;
    int openCount_ = 0;
    std::uint64_t programGeneration_ = 0;
    LineSettings programSettings_;
    std::function<void(std::string_view)> toProgram_;
    // Time (us) at which each direction's line becomes free.
    std::int64_t freeUs_[2] = {0, 0};
    std::vector<WireRecord> transcript_;
};

// A bank of simulated COM ports. Backends made here open the line whose number the port names;
// a number with no line gives BadId, a line already open gives AlreadyOpen.
class SimPortBank {
public:
    explicit SimPortBank(EventLoop& loop) : loop_(loop) {}
    SimLine& line(int comNumber);  // made on first use
    bool hasLine(int comNumber) const { return lines_.count(comNumber) != 0; }
    std::unique_ptr<SerialBackend> makeBackend();

private:
    EventLoop& loop_;
    std::map<int, std::unique_ptr<SimLine>> lines_;
};

}  // namespace qor::sim
