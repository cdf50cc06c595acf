/*
 * Simulates the module end of the service line: CR-terminated commands are recorded, checked
 * against scripted faults and answered on timers with OK, ERROR or the parameter listing. The
 * parameters live in an ordered list of name/value pairs whose layout the constructor picks by
 * generation, and AT#NAME=value writes into that list. Each reply remembers which opening of the
 * program's port it belongs to, so send() can count replies that arrive after the port was closed
 * and reopened. Faults by index, faults by prefix, silence from a given command on and split
 * replies report to the shared tally when armed and when they reach the line.
 */
#include "tests/sim/MonitorModule.h"

#include <algorithm>

namespace qor::sim {

namespace {
const char* const kOk = "\r\nOK\r\n";
const char* const kError = "\r\nERROR\r\n";
}  // namespace

MonitorModule::MonitorModule(EventLoop& loop, DeviceEnd& line, Generation gen, bool pin,
                             bool noAuth)
    : loop_(loop), line_(line) {
    line_.onReceived = [this](std::string_view b) { bytesIn(b); };
    // Any DTR change drops a half-typed command. A rising DTR starts a new opening, which marks
    // replies still queued from before as late.
    line_.onDtr = [this](bool up) {
        buffer_.clear();
        if (up) ++opening_;
    };
    // Keys go in listing order, and the order differs by generation. The newer list has the init
    // strings, the optional PIN, METER1 to METER4 and a single EMR. The older list has the YOSKN
    // and YOSKT keys and EMR1 to EMR4, with EMUSER and EMPASS after EMMES unless noAuth is set.
    const bool newer = gen == Generation::Newer;
    params_ = {{"VER", newer ? "02.07" : "01.05"},
               {"PASS", ""},
               {"CNTR", "3"},
               {"RTCTM", "06-01-14 12:30:00"},
               {"RSB", "19200"}};
    if (newer) {
        params_.push_back({"INITD", "AT&F"});
        params_.push_back({"INITI", "ATZ"});
        if (pin) params_.push_back({"PIN", "1234"});
    }
    params_.push_back({"PNUM", "0202122"});
    params_.push_back({"PLOG", "uzytkownik"});
    params_.push_back({"PPASS", "tajne"});
    if (newer) {
        params_.push_back({"METER1", "KUR,11111111,0,9600"});
        params_.push_back({"METER2", "NONE,0,0,4800"});
        params_.push_back({"METER3", "HIX,333,3,2400"});
        params_.push_back({"METER4", "GN4R,4444,4,1200"});
    } else {
        for (int n = 1; n <= 4; ++n)
            params_.push_back({"YOSKN" + std::to_string(n), std::to_string(1000 + n)});
        for (int n = 1; n <= 4; ++n) params_.push_back({"YOSKT" + std::to_string(n), "0"});
    }
    params_.push_back({"PERM", "DAY"});
    params_.push_back({"PERP", "7"});
    params_.push_back({"IPSMTP", "192.168.001.010"});
    params_.push_back({"EMS", "modul@example.com"});
    if (newer) {
        params_.push_back({"EMUSER", "konto"});
        params_.push_back({"EMPASS", "haslo"});
        params_.push_back({"EMR", "a@example.com,b@example.com"});
    } else {
        for (int n = 1; n <= 4; ++n)
            params_.push_back({"EMR" + std::to_string(n), "r" + std::to_string(n) + "@example.com"});
    }
    params_.push_back({"EMSUB", "odczyt"});
    params_.push_back({"EMMES", "dane licznikow"});
    if (!newer && !noAuth) {
        params_.push_back({"EMUSER", "konto"});
        params_.push_back({"EMPASS", "haslo"});
    }
    params_.push_back({"SENDTM", "06-01-14 11:00:00"});
}

// An existing key keeps its place in the listing; a new key is appended at the end.
void MonitorModule::setParam(const std::string& name, const std::string& value) {
    for (auto& [k, v] : params_)
        if (k == name) {
            v = value;
            return;
        }
    params_.push_back({name, value});
}

// A missing key and an empty value both give an empty string; hasParam tells them apart.
std::string MonitorModule::param(const std::string& name) const {
    for (const auto& [k, v] : params_)
        if (k == name) return v;
    return {};
}

bool MonitorModule::hasParam(const std::string& name) const {
    return std::any_of(params_.begin(), params_.end(),
                       [&](const auto& kv) { return kv.first == name; });
}

// Removes every entry with that name, not just the first.
void MonitorModule::removeParam(const std::string& name) {
    std::erase_if(params_, [&](const auto& kv) { return kv.first == name; });
}

// The entry is removed before the anchor is searched for. An anchor that is missing, or is the key
// itself, therefore puts the key at the end of the listing.
void MonitorModule::moveAfter(const std::string& name, const std::string& after) {
    auto it = std::find_if(params_.begin(), params_.end(),
                           [&](const auto& kv) { return kv.first == name; });
    if (it == params_.end()) return;
    auto entry = *it;
    params_.erase(it);
    auto at = std::find_if(params_.begin(), params_.end(),
                           [&](const auto& kv) { return kv.first == after; });
    params_.insert(at == params_.end() ? at : at + 1, entry);
}

// The listing opens with CR LF and carries one "#key:value" line per parameter; with VER first it
// begins "\r\n#VER:02.07\r\n".
std::string MonitorModule::listing() const {
    std::string out = "\r\n";
    for (const auto& [k, v] : params_) out += "#" + k + ":" + v + "\r\n";
    return out;
}

std::vector<std::string> MonitorModule::commands() const {
    std::vector<std::string> out;
    for (const auto& r : rx_) out.push_back(r.second);
    return out;
}

// Only CR ends a command, and bytes after the last CR stay in buffer_ for the next call. LF is
// removed anywhere in the command, not only at its start.
void MonitorModule::bytesIn(std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\r') {
            std::string cmd = std::move(buffer_);
            buffer_.clear();
            // A stray LF left over from a line end of the other side is not part of a command.
            std::erase(cmd, '\n');
            command(cmd);
        } else {
            buffer_ += c;
        }
    }
}

namespace {

// Names used as fault keys in the tally; Normal is never armed here and maps to "none".
const char* replyName(MonitorModule::Reply r) {
    switch (r) {
    case MonitorModule::Reply::Ok: return "OK";
    case MonitorModule::Reply::Error: return "ERROR";
    case MonitorModule::Reply::Both: return "ERROR and OK";
    case MonitorModule::Reply::Silent: return "silent";
    case MonitorModule::Reply::Normal: break;
    }
    return "none";
}

}  // namespace

// A later call for the same index replaces the earlier reply, but each call is counted as armed.
void MonitorModule::faultAt(int index, Reply r) {
    faultAt_[index] = r;
    tally->armed(replyName(r));
}

void MonitorModule::faultFor(const std::string& prefix, Reply r) {
    faultFor_[prefix] = r;
    tally->armed(replyName(r));
}

// Arming again resets the one-time firing, so the next silenced command counts again.
void MonitorModule::silentFrom(int index) {
    silentFrom_ = index;
    silentFromFired_ = false;
    if (index > 0) tally->armed("silent from");
}

void MonitorModule::splitReplies(std::int64_t pauseMs) {
    splitPauseMs_ = pauseMs;
    if (pauseMs > 0) tally->armed("split replies");
}

// With splitting on, the text is cut at half its length, rounded down: the 6-byte OK reply goes as
// "\r\nO" and then "K\r\n". A one-byte text has a half of 0 and goes whole. The opening is
// captured when the reply is queued, not when it is sent.
void MonitorModule::reply(const std::string& text, std::int64_t delayMs, const char* fault) {
    const std::size_t half = splitPauseMs_ > 0 ? text.size() / 2 : 0;
    loop_.startTimer(delayMs, [this, first = text.substr(0, half ? half : text.size()), fault, half,
                               opening = opening_] {
        // Faults fire only if the first part actually went out; when the program's end is closed,
        // the fault never reached the line.
        if (!send(first, opening)) return;
        if (fault) tally->fired(fault);
        if (half) tally->fired("split replies");
    });
    if (half)
        loop_.startTimer(delayMs + splitPauseMs_,
                         [this, rest = text.substr(half), opening = opening_] { send(rest, opening); });
}

// Late parts are still sent, as the program cannot tell them from a fresh reply, but they are
// counted.
bool MonitorModule::send(const std::string& bytes, int opening) {
    if (!line_.programOpen()) return false;
    if (opening != opening_) ++lateReplies_;
    line_.send(bytes);
    return true;
}

void MonitorModule::command(const std::string& cmd) {
    // Every command is recorded and numbered before any fault applies, silenced ones included.
    rx_.push_back({loop_.nowMs(), cmd});
    const int index = ++count_;
    // Once silentFrom is reached, nothing is answered again; the fault counts as fired only on the
    // first silenced command.
    if (silentFrom_ > 0 && index >= silentFrom_) {
        if (!silentFromFired_) tally->fired("silent from");
        silentFromFired_ = true;
        return;
    }
    Reply r = Reply::Normal;
    // A prefix fault overrides an index fault. Among several matching prefixes, the one last in
    // the map's sorted order wins.
    if (auto it = faultAt_.find(index); it != faultAt_.end()) r = it->second;
    for (const auto& [prefix, fault] : faultFor_)
        if ((cmd + '\r').rfind(prefix, 0) == 0) r = fault;
    // A plain OK is what "AT#" and "AT#RST" get anyway: no fault there.
    const bool plainOk = cmd == "AT#" || cmd == "AT#RST";
    switch (r) {
    case Reply::Silent: tally->fired(replyName(r)); return;
    // A scripted OK on AT# or AT#RST still sends OK but does not fire, since the normal answer is
    // the same.
    case Reply::Ok: reply(kOk, replyDelayMs, plainOk ? nullptr : replyName(r)); return;
    case Reply::Error: reply(kError, replyDelayMs, replyName(r)); return;
    case Reply::Both: reply(std::string(kError) + kOk, replyDelayMs, replyName(r)); return;
    case Reply::Normal: break;
    }

    // Anything that does not start with "AT#" is refused.
    if (cmd.rfind("AT#", 0) != 0) {
        reply(kError, replyDelayMs);
        return;
    }
    const std::string body = cmd.substr(3);
    if (body.empty() || body == "RST") {
        reply(kOk, replyDelayMs);
    } else if (body == "PAR?") {
        reply(listing() + kOk, replyDelayMs);
    } else if (body == "SERVICE") {
        // With serviceBeforeOk, the CLO side is told synchronously and the OK follows
        // serviceOkDelayMs later. Otherwise the OK is queued first, and onService runs 20 ms after
        // it, looked up again when the timer fires.
        if (serviceBeforeOk) {
            if (onService) onService();
            reply(kOk, serviceOkDelayMs);
        } else {
            reply(kOk, replyDelayMs);
            if (onService) loop_.startTimer(replyDelayMs + 20, [this] { if (onService) onService(); });
        }
    } else if (body == "SENDIM") {
        reply(kOk, replyDelayMs);
        // onSendIm runs at once, before the queued OK leaves.
        if (onSendIm) onSendIm();
    } else if (body.rfind("LOGIN=", 0) == 0) {
        // An empty loginPassword accepts any login text, including an empty one.
        const bool ok = loginPassword.empty() || body.substr(6) == loginPassword;
        reply(ok ? kOk : kError, replyDelayMs);
    } else if (const auto eq = body.find('='); eq != std::string::npos) {
        const std::string name = body.substr(0, eq);
        std::string value = body.substr(eq + 1);
        // Only keys already in the listing can be written, and VER and SENDTM are refused.
        if (!hasParam(name) || name == "VER" || name == "SENDTM") {
            reply(kError, replyDelayMs);
            return;
        }
        // The meter command ends its four fields with a comma; the listing shows them without.
        if (name.rfind("METER", 0) == 0 && !value.empty() && value.back() == ',')
            value.pop_back();
        setParam(name, value);
        reply(kOk, replyDelayMs);
    } else {
        // Any other body without "=", such as an unknown query, gets ERROR.
        reply(kError, replyDelayMs);
    }
}

}  // namespace qor::sim
