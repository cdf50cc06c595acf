/*
 * Emulates a Hayes modem on the device end of a SimLine. Bytes from the program go through
 * receive. In command mode they build AT lines for commandLine; in data mode they are forwarded to
 * the remote ModuleSim while the "+++" escape is watched. Dialling and escape completion run on
 * loop timers. callGen_ lets a hang-up void a dial still pending, and alive_, shared by value with
 * the line callbacks, stops them reaching a destroyed modem.
 */
#include "tests/sim/HayesModem.h"

#include <algorithm>
#include <cctype>

namespace qor::sim {

HayesModem::HayesModem(EventLoop& loop, SimLine& line, int dteBaud) : loop_(loop), line_(line) {
    DeviceEnd& dev = line_.device();
    dev.settings.baud = dteBaud;
    dev.onReceived = [this, alive = alive_](std::string_view bytes) {
        if (*alive) receive(bytes);
    };
    // Only a falling DTR acts: it ends any call and drops a half-typed command.
    dev.onDtr = [this, alive = alive_](bool up) {
        if (*alive && !up) {
            hangUp();
            cmd_.clear();
        }
    };
}

void HayesModem::setRemote(ModuleSim* module) {
    remote_ = module;
    // Bytes the module transmits go through fromRemote, which passes them only while connected and
    // in data mode.
    if (remote_) remote_->transmit = [this](std::string_view bytes) { fromRemote(bytes); };
}

void HayesModem::fromRemote(std::string_view bytes) {
    if (connected_ && dataMode_) line_.device().send(bytes);
}

void HayesModem::reply(const std::string& text) {
    if (answerCommands) line_.device().send("\r\n" + text + "\r\n");
}

void HayesModem::hangUp() {
    // Bumping callGen_ even when idle makes a pending dial timer return without effect. hangUps_
    // and callEnded count only calls that had connected.
    ++callGen_;
    dialling_ = false;
    if (escapeTimer_ != 0) loop_.cancel(escapeTimer_);
    escapeTimer_ = 0;
    plusCount_ = 0;
    if (!connected_) return;
    connected_ = false;
    dataMode_ = false;
    ++hangUps_;
    if (remote_) remote_->callEnded();
}

void HayesModem::receive(std::string_view bytes) {
    std::string forward;
    for (char c : bytes) {
        if (!dataMode_) {
            commandByte(c);
            continue;
        }
        const std::int64_t now = loop_.nowMs();
        // Any byte arriving while the escape is armed cancels it, a further '+' included.
        if (escapeTimer_ != 0) {  // data after the third "+": no escape
            loop_.cancel(escapeTimer_);
            escapeTimer_ = 0;
            plusCount_ = 0;
        }
        // The first '+' needs guardMs of quiet since the last data byte; each next one must follow
        // within guardMs. With guardMs 1000, data at 0 and '+' at 1200, 1300 and 1400, the escape
        // arms and fires at 2400 unless another byte comes.
        const bool plusOk = c == '+' && (plusCount_ == 0 ? now - lastDataMs_ >= guardMs
                                                          : now - lastPlusMs_ < guardMs);
        if (plusOk) {
            ++plusCount_;
            lastPlusMs_ = now;
            if (plusCount_ == 3) {
                escapeTimer_ = loop_.startTimer(guardMs, [this] {
                    escapeTimer_ = 0;
                    plusCount_ = 0;
                    dataMode_ = false;
                    ++escapes_;
                    reply("OK");
                });
            }
        } else {
            plusCount_ = 0;
            lastDataMs_ = now;
        }
        // The '+' bytes still reach the module, whether or not they end in an escape.
        forward += c;
    }
    if (!forward.empty() && remote_ && connected_) remote_->receive(forward);
}

void HayesModem::commandByte(char c) {
    if (echo && answerCommands) line_.device().send(std::string_view(&c, 1));
    if (c == '\n') return;
    if (c != '\r') {
        cmd_ += c;
        // Keeps only the last 256 characters of an unterminated line.
        if (cmd_.size() > 256) cmd_.erase(0, cmd_.size() - 256);
        return;
    }
    std::string upper = cmd_;
    cmd_.clear();
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char u) { return static_cast<char>(std::toupper(u)); });
    // Anything before "AT" is dropped. A line without "AT" gets no reply at all.
    const auto at = upper.find("AT");
    if (at == std::string::npos) return;
    commandLine(upper.substr(at));
}

void HayesModem::commandLine(const std::string& line) {
    commands_.push_back(line);
    if (line.find("E0") != std::string::npos) echo = false;
    if (line.find("E1") != std::string::npos) echo = true;
    // Only the digits of the dial string are kept in dialled_.
    if (line.rfind("ATD", 0) == 0) {
        if (connected_) return reply("ERROR");
        dialled_.clear();
        for (char c : line.substr(3))
            if (std::isdigit(static_cast<unsigned char>(c))) dialled_ += c;
        dialling_ = true;
        const std::uint64_t gen = ++callGen_;
        loop_.startTimer(dialDelayMs, [this, gen] {
            if (gen != callGen_ || !dialling_) return;
            dialling_ = false;
            switch (dialResult) {
                case DialResult::Connect:
                    connected_ = true;
                    dataMode_ = true;
                    lastDataMs_ = loop_.nowMs();
                    reply(connectText);
                    if (remote_) remote_->callConnected();
                    break;
                case DialResult::Busy: reply("BUSY"); break;
                case DialResult::NoCarrier: reply("NO CARRIER"); break;
                case DialResult::NoDialtone: reply("NO DIALTONE"); break;
                case DialResult::Silence: break;
            }
        });
        return;
    }
    if (line.rfind("ATH", 0) == 0) {
        hangUp();
        return reply("OK");
    }
    // Without a live call, "ATO" falls through to a plain "OK".
    if (line.rfind("ATO", 0) == 0 && connected_) {
        dataMode_ = true;
        lastDataMs_ = loop_.nowMs();
        return reply(connectText);
    }
    reply("OK");
}

}  // namespace qor::sim
