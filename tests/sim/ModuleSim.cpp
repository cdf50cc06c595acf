/*
 * Simulates a module that answers text commands and binary blocks over whatever transport sets
 * transmit and feeds receive. Incoming bytes gather in a line buffer until CR LF, or on sm modules
 * the bare "SAVEC". command() then either counts and answers them or switches to collecting a
 * fixed-length block, which binaryDone() checks. Every answer goes through answer(), which takes
 * the next scripted fault for that command, and then sendLater(), which queues the bytes on the
 * event loop so that no reply overtakes an earlier one. The shared alive_ flag keeps queued timers
 * and line callbacks from reaching a destroyed module.
 */
#include "tests/sim/ModuleSim.h"

#include <algorithm>

namespace qor::sim {

namespace {

constexpr char kAck = 0x06;
constexpr char kNak = 0x15;

// XOR of the first n bytes, stopping early at the vector's end; an n of 0 gives 0. Example: {0x01,
// 0x03, 0xFF} with n 2 gives 0x02.
std::uint8_t xorOf(const std::vector<std::uint8_t>& bytes, std::size_t n) {
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < n && i < bytes.size(); ++i) x ^= bytes[i];
    return x;
}

}  // namespace

// Text used as the key in the fault tally for both armed and fired counts; "?" is returned only
// for a value outside the enumerators.
const char* faultName(ModuleFault fault) {
    switch (fault) {
        case ModuleFault::Silence: return "silence";
        case ModuleFault::Nak: return "NAK";
        case ModuleFault::BadCheckByte: return "bad check byte";
        case ModuleFault::SplitFrame: return "split frame";
        case ModuleFault::ExtraBytes: return "extra bytes";
        case ModuleFault::Echo: return "echo";
        case ModuleFault::WrongVersion: return "wrong version";
        case ModuleFault::ShortFrame: return "short frame";
    }
    return "?";
}

ModuleProfile qorMProfile(std::string_view version) {
    ModuleProfile p;
    p.qorM = true;
    p.versionLine = "Qor-m v" + std::string(version);
    // "02.12" -> "ZYW ver. 2.12"
    p.banner = "ZYW ver. " + std::string(version.substr(1));
    // Versions 02.11 and 02.10 change the block length and keep the check byte last; any other
    // version keeps the profile's default layout.
    if (version == "02.11") {
        p.blockLength = 798;
        p.checkPos = 797;
    } else if (version == "02.10") {
        p.blockLength = 810;
        p.checkPos = 809;
    }
    return p;
}

ModuleProfile smProfile(std::string_view version, int blockLength, int checkPos) {
    ModuleProfile p;
    p.qorM = false;
    p.versionLine = "QOR v" + std::string(version);
    p.blockLength = blockLength;
    p.checkPos = checkPos;
    return p;
}

ModuleSim::ModuleSim(EventLoop& loop, ModuleProfile profile)
    : loop_(loop), profile_(std::move(profile)) {
    // The initial settings block already carries a valid check byte, so an untouched READC answer
    // passes the check.
    settingsBlock = makeBlock(profile_.blockLength, profile_.checkPos, 0x21);
    clock = {24, 12, 14, 10, 30, 5};
}

// Fills byte i with (i * 7 + seed) modulo 256, then overwrites the check position with the XOR of
// all bytes before it. A checkPos of -1 or one outside the block leaves the pattern as it is.
// Example: seed 0x21 starts 0x21, 0x28, 0x2F.
std::vector<std::uint8_t> ModuleSim::makeBlock(int length, int checkPos, std::uint8_t seed) {
    std::vector<std::uint8_t> b(static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0xFF);
    if (checkPos >= 0 && checkPos < length)
        b[static_cast<std::size_t>(checkPos)] = xorOf(b, static_cast<std::size_t>(checkPos));
    return b;
}

// Prefixes the payload with its length as two bytes, high byte first; an 800-byte payload gets
// 0x03 0x20. For sizes above 65535 the high bits are lost.
std::string ModuleSim::frame(const std::vector<std::uint8_t>& payload) {
    std::string out;
    out += static_cast<char>((payload.size() >> 8) & 0xFF);
    out += static_cast<char>(payload.size() & 0xFF);
    out.append(payload.begin(), payload.end());
    return out;
}

void ModuleSim::attachLine(SimLine& line, int baud) {
    DeviceEnd& dev = line.device();
    dev.settings.baud = baud;
    // The callbacks hold a copy of alive_, so a line that outlives the module calls into nothing
    // once the destructor has cleared the flag. A DTR drop is treated as the call ending, which
    // discards half-read commands and blocks.
    dev.onReceived = [this, alive = alive_](std::string_view bytes) {
        if (*alive) receive(bytes);
    };
    dev.onDtr = [this, alive = alive_](bool up) {
        if (*alive && !up) callEnded();
    };
    // transmit holds a reference to the line's device end, so the line must outlive any reply
    // still queued for it.
    transmit = [&dev](std::string_view bytes) { dev.send(bytes); };
}

void ModuleSim::callConnected() {
    // Starts from clean buffers, so a new call never completes a command or block left over from
    // the previous one.
    callEnded();
    // With an empty password the module is authorised at once and skips the password prompt.
    authorised_ = profile_.password.empty();
    awaitingPassword_ = !authorised_;
    std::string hello;
    if (profile_.qorM) {
        hello = profile_.banner + "\r\n" + (authorised_ ? "\r\n> " : "WPROWADZ HASLO\r\n");
    } else {
        hello = profile_.versionLine + "\r\n" +
                (authorised_ ? "WPROWADZ POLECENIE\r\n>" : "WPROWADZ HASLO\r\n>");
    }
    // sendLater reads replyDelayMs, so it is swapped for helloDelayMs around this one call and
    // restored afterwards. The greeting arrives helloDelayMs after the connect, while later
    // replies keep the normal delay.
    const std::int64_t saved = replyDelayMs;
    replyDelayMs = helloDelayMs;
    sendLater(hello, false);
    replyDelayMs = static_cast<int>(saved);
}

void ModuleSim::callEnded() {
    line_.clear();
    binary_.clear();
    binaryNeeded_ = 0;
}

// Appends times copies to the command's queue, behind any faults already scripted for it. answer()
// takes one per answer, so addFault("SRV", Nak, 2) spoils the next two SRV answers.
void ModuleSim::addFault(const std::string& command, ModuleFault fault, int times) {
    for (int i = 0; i < times; ++i) faults_[command].push_back(fault);
    tally->armed(faultName(fault), times);
}

int ModuleSim::commandCount(const std::string& command) const {
    auto it = counts_.find(command);
    return it == counts_.end() ? 0 : it->second;
}

// Sums every counted command, including the "<password>" entries made while a password was
// awaited.
int ModuleSim::totalCommands() const {
    int n = 0;
    for (const auto& [name, count] : counts_) n += count;
    return n;
}

void ModuleSim::receive(std::string_view bytes) {
    bytesReceived_ += bytes.size();
    for (char c : bytes) {
        // While a SAVEC or SAVET block is expected, every byte goes into the block, CR and LF
        // included, until binaryNeeded_ bytes have come. Bytes after that in the same call are
        // read as text again.
        if (binaryNeeded_ > 0) {
            binary_.push_back(static_cast<std::uint8_t>(c));
            if (binary_.size() == binaryNeeded_) binaryDone();
            continue;
        }
        line_ += c;
        // Keeps only the last 4096 characters when bytes keep coming without a CR LF.
        if (line_.size() > 4096) line_.erase(0, line_.size() - 4096);
        // The sm "SAVEC" has no CR LF: the block follows its five letters at once.
        if (!profile_.qorM && authorised_ && line_.size() >= 5 &&
            line_.compare(line_.size() - 5, 5, "SAVEC") == 0) {
            // Text before SAVEC in the buffer is dropped. The check requires authorisation, so a
            // password that ends in those letters is still read as a password.
            line_.clear();
            command("SAVEC");
            continue;
        }
        if (line_.size() >= 2 && line_.compare(line_.size() - 2, 2, "\r\n") == 0) {
            std::string cmd = line_.substr(0, line_.size() - 2);
            line_.clear();
            // What came before the last control or garbled byte is line noise, not the command.
            const auto noise = std::find_if(cmd.rbegin(), cmd.rend(), [](char ch) {
                const auto u = static_cast<unsigned char>(ch);
                return u < 0x20 || u >= 0x7F;
            });
            // Erases everything up to and including the last byte below 0x20 or above 0x7E;
            // "\x85\x12SRV" becomes "SRV", and a command with no such byte stays whole.
            cmd.erase(cmd.begin(), noise.base());
            command(cmd);
        }
    }
}

void ModuleSim::command(const std::string& cmd) {
    // Before authorisation every line counts as a password attempt. A wrong one repeats the
    // prompt, and the module keeps waiting.
    if (awaitingPassword_) {
        ++counts_["<password>"];
        if (cmd == profile_.password) {
            authorised_ = true;
            awaitingPassword_ = false;
            sendLater(profile_.qorM ? "\r\n> " : "WPROWADZ POLECENIE\r\n>", false);
        } else {
            sendLater(profile_.qorM ? "WPROWADZ HASLO\r\n" : "WPROWADZ HASLO\r\n>", false);
        }
        return;
    }
    // Commands outside the profile's set are neither counted nor answered, for example READT on an
    // sm module or IDLE on a Qor-m.
    const bool known = cmd == "SRV" || cmd == "READC" || cmd == "SAVEC" || cmd == "ENDSR" ||
                       (profile_.qorM && (cmd == "READT" || cmd == "SAVET" || cmd == "IDLES")) ||
                       (!profile_.qorM && cmd == "IDLE");
    if (!known) return;
    ++counts_[cmd];
    if (cmd == "SAVEC" || cmd == "SAVET") {
        binaryCommand_ = cmd;
        // SAVEC expects a whole settings block of the profile's length, and SAVET expects seven
        // bytes: six clock bytes and their XOR. The answer waits for binaryDone().
        binaryNeeded_ = cmd == "SAVEC" ? static_cast<std::size_t>(profile_.blockLength) : 7;
        binary_.clear();
        return;
    }
    if (cmd == "SRV") {
        answer(cmd, profile_.versionLine + "\r\n", false);
    } else if (cmd == "READC") {
        // Frame answers leave bytes empty; answer() builds the frame itself from settingsBlock or
        // clock.
        answer(cmd, {}, true);
    } else if (cmd == "READT") {
        answer(cmd, {}, true);
    } else if (cmd == "IDLE") {
        // IDLE on an sm module is answered with NAK.
        answer(cmd, std::string(1, kNak), false);
    } else {
        answer(cmd, std::string(1, kAck), false);  // IDLES, ENDSR
    }
}

void ModuleSim::binaryDone() {
    const std::string cmd = binaryCommand_;
    // The buffer is moved out and cleared first, so the module is back in text mode before the
    // answer is queued.
    std::vector<std::uint8_t> data = std::move(binary_);
    binary_.clear();
    binaryNeeded_ = 0;
    bool good = false;
    std::optional<std::string> normal;  // the answer without a fault
    if (cmd == "SAVEC") {
        lastSaved = data;
        const int cp = profile_.checkPos;
        // A block is good when its check byte equals the XOR of the bytes before it, or when the
        // layout has no check byte (checkPos below 0).
        good = cp < 0 ||
               xorOf(data, static_cast<std::size_t>(cp)) == data[static_cast<std::size_t>(cp)];
        // normal keeps the honest verdict, so answer() can tell whether a scripted fault really
        // changed the reply.
        normal = std::string(1, good ? kAck : kNak);
        // A module scripted to refuse the block does not store it either.
        auto f = faults_.find(cmd);
        // The queued fault is only peeked here, and answer() pops it. A NAK fault on a block that
        // was bad anyway yields the same NAK as normal and is not counted as fired.
        if (f != faults_.end() && !f->second.empty() && f->second.front() == ModuleFault::Nak)
            good = false;
        if (good) {
            settingsBlock = data;
            ++savedBlocks;
            if (onBlockSaved) onBlockSaved();
        }
    } else {
        // SAVET: the seventh byte must be the XOR of the six clock bytes; only then are those six
        // stored.
        good = xorOf(data, 6) == data[6];
        if (good) {
            clock.assign(data.begin(), data.begin() + 6);
            ++savedClocks;
        }
    }
    answer(cmd, std::string(1, good ? kAck : kNak), false, normal);
}

std::string ModuleSim::frameOf(const std::vector<std::uint8_t>& payload, int checkPos,
                               bool badCheck, bool shortFrame) const {
    // Works on a copy, so settingsBlock and clock stay unchanged. XOR with 0x5A always alters the
    // check byte; a check position outside the payload leaves the payload as it is.
    std::vector<std::uint8_t> p = payload;
    if (badCheck && checkPos >= 0 && checkPos < static_cast<int>(p.size()))
        p[static_cast<std::size_t>(checkPos)] ^= 0x5A;
    // Drops the last 10 bytes, or all of a payload of 10 bytes or fewer. The length prefix then
    // announces the shortened size.
    if (shortFrame) p.resize(p.size() > 10 ? p.size() - 10 : 0);
    return frame(p);
}

void ModuleSim::answer(const std::string& cmd, std::string bytes, bool isFrame,
                       std::optional<std::string> normal) {
    std::optional<ModuleFault> fault;
    // Each answer to a command uses up at most one scripted fault, the oldest in its queue,
    // whether or not that fault changes anything.
    auto it = faults_.find(cmd);
    if (it != faults_.end() && !it->second.empty()) {
        fault = it->second.front();
        it->second.pop_front();
    }
    // For READC and READT the frame is built twice: once clean as the reference answer, and once
    // with the fault's check-byte or length damage. READT sends the six clock bytes followed by
    // their XOR, with the check at position 6.
    if (isFrame) {
        const bool bad = fault == ModuleFault::BadCheckByte;
        const bool shortF = fault == ModuleFault::ShortFrame;
        std::vector<std::uint8_t> payload = settingsBlock;
        int checkPos = profile_.checkPos;
        if (cmd == "READT") {
            payload = clock;
            payload.resize(6);
            payload.push_back(xorOf(payload, 6));
            checkPos = 6;
        }
        normal = frameOf(payload, checkPos, false, false);
        bytes = frameOf(payload, checkPos, bad, shortF);
    }
    // For plain answers given no normal, the unfaulted bytes are the reference.
    if (!normal) normal = bytes;
    if (!fault) {
        sendLater(std::move(bytes), false);
        return;
    }
    switch (*fault) {
        // Silence sends nothing and is counted as fired at once, since no bytes will go out to
        // mark it.
        case ModuleFault::Silence: tally->fired(faultName(*fault)); return;
        case ModuleFault::Nak: bytes = std::string(1, kNak); break;
        // Echo repeats the command before the answer, with CR LF, except for the sm SAVEC, which
        // is sent without one.
        case ModuleFault::Echo: bytes = cmd + (cmd == "SAVEC" && !profile_.qorM ? "" : "\r\n") + bytes; break;
        // ExtraBytes appends six stray bytes after the real answer.
        case ModuleFault::ExtraBytes: bytes += std::string("\x01\x02zz\r\n", 6); break;
        case ModuleFault::WrongVersion:
            // WrongVersion alters only the SRV answer. On any other command it leaves bytes as
            // they were, so it does not fire.
            if (cmd == "SRV") bytes = (profile_.qorM ? "Qor-m v09.99\r\n" : "QOR v09.99\r\n");
            break;
        default: break;
    }
    // A fault that leaves the answer as it was (a check byte asked of a reply that has none, a
    // one-byte answer split) did not happen.
    const bool changed = bytes != *normal || (*fault == ModuleFault::SplitFrame && bytes.size() > 1);
    sendLater(std::move(bytes), *fault == ModuleFault::SplitFrame, changed ? fault : std::nullopt);
}

void ModuleSim::sendLater(std::string bytes, bool split, std::optional<ModuleFault> fault) {
    // Replies are scheduled no earlier than the end of the previous one (sendAt_), so a short
    // reply cannot overtake a longer or split one queued before it.
    const std::int64_t at = std::max(loop_.nowMs() + replyDelayMs, sendAt_);
    // The tally pointer is copied into the timer, so the count lands in the tally that was set
    // when the reply was queued.
    auto fired = [tally = tally, fault] {
        if (fault) tally->fired(faultName(*fault));
    };
    if (!split) {
        sendAt_ = at;
        // A whole reply goes out in one transmit call. The alive_ check covers a module destroyed
        // while the timer waited, and the fault fires only once the bytes have actually left.
        loop_.startTimer(at - loop_.nowMs(), [this, alive = alive_, b = std::move(bytes), fired] {
            if (!*alive || !transmit) return;
            transmit(b);
            fired();
        });
        return;
    }
    std::int64_t t = at;
    bool first = true;
    // Split replies send one byte per timer, 3 ms apart. A four-byte reply queued at 100 ms goes
    // out at 100, 103, 106 and 109, and the next reply cannot start before 112. Only the first
    // byte marks the fault as fired.
    for (char c : bytes) {
        loop_.startTimer(t - loop_.nowMs(), [this, alive = alive_, c, fired, first] {
            if (!*alive || !transmit) return;
            transmit(std::string_view(&c, 1));
            if (first) fired();
        });
        first = false;
        t += 3;
    }
    sendAt_ = t;
}

}  // namespace qor::sim
