#pragma once
// A Hayes-compatible modem on the program's end of a simulated line: command mode with optional
// echo, "OK" to any AT command, dialling with a scripted result after a set delay, data mode
// carrying bytes to and from a simulated module, the "+++" escape with its guard time, "ATH",
// and hang-up when the program drops DTR.

#include "platform/EventLoop.h"
#include "tests/sim/ModuleSim.h"
#include "tests/sim/SimLine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::sim {

class HayesModem {
public:
    enum class DialResult { Connect, Busy, NoCarrier, NoDialtone, Silence };

    // dteBaud: the speed the modem talks to the program at; other speeds reach it garbled.
    HayesModem(EventLoop& loop, SimLine& line, int dteBaud = 9600);
    // A modem taken off its line answers nothing more, also when the port drops DTR later.
    ~HayesModem() { *alive_ = false; }
    HayesModem(const HayesModem&) = delete;
    HayesModem& operator=(const HayesModem&) = delete;

    // The module that answers the call; nullptr: the call connects to nobody.
    void setRemote(ModuleSim* module);

    bool echo = false;  // also set by E0/E1 in a command
    bool answerCommands = true;  // false: a dead modem that answers nothing
    DialResult dialResult = DialResult::Connect;
    int dialDelayMs = 3000;
    std::string connectText = "CONNECT 9600";
    int guardMs = 1000;

    bool connected() const { return connected_; }
    bool dataMode() const { return dataMode_; }
    const std::vector<std::string>& commands() const { return commands_; }  // AT lines
    const std::string& dialledNumber() const { return dialled_; }
    int hangUps() const { return hangUps_; }
    int escapes() const { return escapes_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    void receive(std::string_view bytes);
    void commandByte(char c);
    void commandLine(const std::string& line);
    void reply(const std::string& text);
    void fromRemote(std::string_view bytes);
    void hangUp();

    EventLoop& loop_;
    SimLine& line_;
    ModuleSim* remote_ = nullptr;
    std::string cmd_;
    bool connected_ = false;
    bool dataMode_ = false;
    bool dialling_ = false;
    std::uint64_t callGen_ = 0;
    std::int64_t lastDataMs_ = -1000000;
    std::int64_t lastPlusMs_ = 0;
    int plusCount_ = 0;
    TimerId escapeTimer_ = 0;
    std::vector<std::string> commands_;
    std::string dialled_;
    int hangUps_ = 0;
    int escapes_ = 0;
};

}  // namespace qor::sim
