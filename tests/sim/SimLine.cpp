/*
 * Simulates serial lines between the program and a device. SimBackend attaches the program's port
 * to a SimLine from the SimPortBank, and DeviceEnd gives the device its side. SimLine::transmit
 * records every byte in the transcript and times it by the sender's baud rate. It garbles bytes
 * when the two ends' settings differ and delivers them in millisecond groups by event-loop timers.
 * Opening and closing the program's port bump programGeneration_, which cancels deliveries still
 * in flight, and raise or drop DTR towards the device.
 */
#include "tests/sim/SimLine.h"

#include <algorithm>

namespace qor::sim {

namespace {

// What a receiver set to other line settings makes of a byte: never plain text.
char garble(char c) {
    const auto b = static_cast<unsigned char>(c);
    // The top bit is always set, so every garbled byte lies in 0x80 to 0xFF.
    return static_cast<char>(0x80 | ((b * 37u + 11u) & 0x7F));
}

}  // namespace

class SimBackend : public SerialBackend {
public:
    explicit SimBackend(SimPortBank& bank) : bank_(bank) {}
    ~SimBackend() override { close(); }

    // Checks run in this order: this backend already bound, a number outside 1 to 8, no line made
    // for that number, the port held by another backend, then the line's own refusal.
    OpenFailure open(int comNumber, const LineSettings& s) override {
        if (line_ != nullptr) return OpenFailure::AlreadyOpen;
        if (comNumber < 1 || comNumber > 8) return OpenFailure::BadId;
        if (!bank_.hasLine(comNumber)) return OpenFailure::BadId;
        SimLine& line = bank_.line(comNumber);
        if (line.programOpen()) return OpenFailure::AlreadyOpen;
        const OpenFailure f = line.programOpenLine(s);
        if (f != OpenFailure::None) return f;
        line_ = &line;
        // The line calls back into this backend, so close() must clear these callbacks before the
        // backend goes away, which the destructor does.
        line.toProgram_ = [this](std::string_view bytes) {
            if (onReceived) onReceived(bytes);
        };
        line.lostProgram_ = [this] {
            if (onLost) onLost();
        };
        return OpenFailure::None;
    }
    void close() override {
        if (line_ == nullptr) return;
        line_->toProgram_ = nullptr;
        line_->lostProgram_ = nullptr;
        line_->programClose();
        line_ = nullptr;
    }
    bool isOpen() const override { return line_ != nullptr; }
    bool applySettings(const LineSettings& s) override {
        return line_ != nullptr && line_->programApply(s);
    }
    void write(std::string_view bytes) override {
        if (line_ != nullptr) line_->transmit(true, bytes);
    }

private:
    SimPortBank& bank_;
    SimLine* line_ = nullptr;
};

void DeviceEnd::send(std::string_view bytes) { line_.transmit(false, bytes); }
bool DeviceEnd::programOpen() const { return line_.programOpen(); }

SimLine::SimLine(EventLoop& loop, int comNumber)
    : loop_(loop), comNumber_(comNumber), device_(*this) {}

// Time of one byte in microseconds at 10 bits per byte: 9600 baud gives 1041 us. A baud of 0 or
// less gives 10 s per byte.
std::int64_t SimLine::byteTimeUs(int baud) {
    return baud > 0 ? 10'000'000 / baud : 10'000'000;
}

// A vanished line tells an open program once. Later transmissions are still recorded but delivered
// nowhere, and new opens fail with BadId.
void SimLine::vanish() {
    if (vanished_) return;
    vanished_ = true;
    if (programOpen_ && lostProgram_) lostProgram_();
}

void SimLine::setMaxChunk(std::size_t n) {
    maxChunk_ = n;
    if (n != 0) tally->armed("short chunks");
}

void SimLine::failNextOpen(OpenFailure f) {
    failNextOpen_ = f;
    if (f != OpenFailure::None) tally->armed("open failure");
}

OpenFailure SimLine::programOpenLine(const LineSettings& s) {
    if (vanished_) return OpenFailure::BadId;
    // An armed failure is used up by one open attempt and leaves the line closed.
    if (failNextOpen_ != OpenFailure::None) {
        const OpenFailure f = failNextOpen_;
        failNextOpen_ = OpenFailure::None;
        tally->fired("open failure");
        return f;
    }
    programOpen_ = true;
    ++openCount_;
    // Each open and each close increments programGeneration_, so bytes scheduled under an earlier
    // opening are dropped at delivery.
    ++programGeneration_;
    programSettings_ = s;
    if (device_.onDtr) device_.onDtr(true);
    return OpenFailure::None;
}

void SimLine::programClose() {
    if (!programOpen_) return;
    programOpen_ = false;
    ++programGeneration_;
    if (device_.onDtr) device_.onDtr(false);
}

bool SimLine::programApply(const LineSettings& s) {
    // When the settings are refused, the old settings stay in force for garbling.
    if (refuseSettings_) return false;
    programSettings_ = s;
    return true;
}

std::string SimLine::sentByProgram() const {
    std::string out;
    for (const auto& r : transcript_)
        if (r.fromProgram) out += r.bytes;
    return out;
}

void SimLine::transmit(bool fromProgram, std::string_view bytes) {
    if (bytes.empty()) return;
    if (!fromProgram && !programOpen_) return;  // nobody listens on a closed port
    // Bytes are recorded before the vanished check, so the transcript shows what was sent even
    // when nothing arrives.
    transcript_.push_back({loop_.nowMs(), fromProgram, std::string(bytes)});
    if (vanished_) return;
    const LineSettings& sender = fromProgram ? programSettings_ : device_.settings;
    const LineSettings& receiver = fromProgram ? device_.settings : programSettings_;
    // Only baud, data bits and parity are compared.
    const bool garbled = sender.baud != receiver.baud || sender.dataBits != receiver.dataBits ||
                         sender.parity != receiver.parity;
    const int dir = fromProgram ? 0 : 1;
    const std::int64_t perByte = byteTimeUs(sender.baud);
    // Each direction has its own busy time, so a transmit made while earlier bytes are still on
    // the wire queues behind them.
    std::int64_t t = std::max(freeUs_[dir], loop_.nowMs() * 1000);

    // Group bytes by the millisecond in which their last bit arrives, cut to the chunk size.
    std::int64_t groupMs = -1;
    std::string group;
    auto flush = [&] {
        if (group.empty()) return;
        const std::int64_t delay = std::max<std::int64_t>(groupMs - loop_.nowMs(), 0);
        const std::uint64_t gen = programGeneration_;
        const bool toProgram = !fromProgram;
        loop_.startTimer(delay, [this, toProgram, gen, data = std::move(group)]() mutable {
            // The program's port closed meanwhile, or the device is gone.
            if (gen != programGeneration_ || vanished_) return;
            deliver(toProgram, std::move(data));
        });
        group.clear();
    };
    bool cut = false;
    // Example at 9600 baud starting at 0: the bytes end at 1041, 2082 and 3123 us, arrive at 2, 3
    // and 4 ms, and go out as three single-byte groups. At higher speeds several bytes share a
    // millisecond.
    for (char c : bytes) {
        t += perByte;
        const std::int64_t arriveMs = (t + 999) / 1000;
        const bool full = maxChunk_ != 0 && group.size() >= maxChunk_;
        if (arriveMs != groupMs || full) {
            // Only a cut inside one millisecond counts as a short chunk, and only for bytes the
            // device sends.
            cut = cut || (arriveMs == groupMs && full);
            flush();
            groupMs = arriveMs;
        }
        group += garbled ? garble(c) : c;
    }
    flush();
    if (cut && !fromProgram) tally->fired("short chunks");
    freeUs_[dir] = t;
}

void SimLine::deliver(bool toProgram, std::string bytes) {
    if (toProgram) {
        if (programOpen_ && toProgram_) toProgram_(bytes);
    } else {
        if (device_.onReceived) device_.onReceived(bytes);
    }
}

// Lines are made on first use and kept for the bank's lifetime, so references to them stay valid.
SimLine& SimPortBank::line(int comNumber) {
    auto& slot = lines_[comNumber];
    if (!slot) slot = std::make_unique<SimLine>(loop_, comNumber);
    return *slot;
}

std::unique_ptr<SerialBackend> SimPortBank::makeBackend() {
    return std::make_unique<SimBackend>(*this);
}

}  // namespace qor::sim
