#pragma once
// The module side of the monitor's service line: "AT#" commands ended by CR, answered with
// CR LF "OK" CR LF or CR LF "ERROR" CR LF; "AT#PAR?" lists the parameters as "#" key ":" value
// lines before its OK; "AT#NAME=value" stores a value. Scriptable with faults: silence, ERROR,
// both lines, a reply after a delay, from a given command on.

#include "platform/EventLoop.h"
#include "tests/sim/FaultTally.h"
#include "tests/sim/SimLine.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qor::sim {

class MonitorModule {
public:
    // Newer: firmware of builds 2.07 and 2.05b (with the PIN when pin); Older: 2.04 to 1.02
    // (without authentication keys when noAuth).
    enum class Generation { Newer, Older };
    MonitorModule(EventLoop& loop, DeviceEnd& line, Generation gen, bool pin = false,
                  bool noAuth = false);
    MonitorModule(const MonitorModule&) = delete;
    MonitorModule& operator=(const MonitorModule&) = delete;

    // Parameters by name ("PASS"), in listing order; values as bytes on the wire.
    void setParam(const std::string& name, const std::string& value);
    std::string param(const std::string& name) const;
    bool hasParam(const std::string& name) const;
    // Puts a key later in the listing (after another), to build out-of-order listings.
    void moveAfter(const std::string& name, const std::string& after);
    void removeParam(const std::string& name);
    std::string listing() const;

    enum class Reply { Normal, Ok, Error, Both, Silent };
    // Both: an ERROR line and then an OK line in one reply.
    // Fault for the n-th command received (1-based, counted over the module's life).
    void faultAt(int index, Reply r);
    // Fault for every command whose text with its CR starts with prefix ("AT#PASS=", "AT#\r").
    void faultFor(const std::string& prefix, Reply r);
    void clearFaults() {
        faultAt_.clear();
        faultFor_.clear();
    }
    // From the n-th command on, nothing is answered (0: never).
    void silentFrom(int index);
    // Every reply goes out in two halves, the second pauseMs after the first (0: whole).
    void splitReplies(std::int64_t pauseMs);
    // Faults armed and those that reached the line ("silent", "OK", "ERROR", "ERROR and OK",
    // "silent from", "split replies"); a scripted OK fires only where the module would have done
    // something else.
    std::shared_ptr<FaultTally> tally = std::make_shared<FaultTally>();

    // Password "AT#LOGIN=" must carry; empty: any login is taken.
    std::string loginPassword;
    // Delay between the command's CR and the start of the reply.
    std::int64_t replyDelayMs = 5;
    // "AT#SERVICE": the CLO side is told before the OK goes out, and the OK comes this late.
    bool serviceBeforeOk = false;
    std::int64_t serviceOkDelayMs = 200;

    // Commands received, CR removed, with the virtual time their CR arrived.
    const std::vector<std::pair<std::int64_t, std::string>>& received() const { return rx_; }
    std::vector<std::string> commands() const;
    void clearReceived() { rx_.clear(); }
    // Reply parts that went out after the program had closed and reopened its end since their
    // command came: a reply to an earlier opening, which the program cannot tell from a new one.
    int lateReplies() const { return lateReplies_; }

    // "AT#SERVICE" and "AT#SENDIM" were accepted: the CLO side acts.
    std::function<void()> onService;
    std::function<void()> onSendIm;

private:
    void bytesIn(std::string_view bytes);
    void command(const std::string& cmd);
    // fault: counted as fired when the reply goes out.
    void reply(const std::string& text, std::int64_t delayMs, const char* fault = nullptr);
    // Sends part of a reply to the command that came during the given opening; false when the
    // program's end is closed.
    bool send(const std::string& bytes, int opening);

    EventLoop& loop_;
    DeviceEnd& line_;
    std::vector<std::pair<std::string, std::string>> params_;
    std::string buffer_;
    std::vector<std::pair<std::int64_t, std::string>> rx_;
    std::map<int, Reply> faultAt_;
    std::map<std::string, Reply> faultFor_;
    int silentFrom_ = 0;
    bool silentFromFired_ = false;
    std::int64_t splitPauseMs_ = 0;
    int count_ = 0;
    int opening_ = 0;  // the program's openings of its end so far
    int lateReplies_ = 0;
};

}  // namespace qor::sim
