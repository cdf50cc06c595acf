#pragma once
// Simulated Qor modules as the configurators see them: the Qor-m module (banner, "SRV", "READC",
// "SAVEC", "READT", "SAVET", "IDLES", "ENDSR") and the sm modules (prompts, password, "SRV",
// "READC", "SAVEC" without CR LF, "IDLE", "ENDSR"). A module sits on a simulated line at its own
// speed (anything else reaches it garbled) or behind a simulated modem. Faults are scripted per
// command; the module counts what it received.

#include "platform/EventLoop.h"
#include "tests/sim/FaultTally.h"
#include "tests/sim/SimLine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::sim {

enum class ModuleFault {
    Silence,       // no answer at all
    Nak,           // NAK instead of the answer
    BadCheckByte,  // the frame's check byte is wrong
    SplitFrame,    // the answer comes in 1-byte pieces, 3 ms apart
    ExtraBytes,    // the answer is followed by stray bytes
    Echo,          // the command is echoed before the answer
    WrongVersion,  // "SRV" names a version nobody supports
    ShortFrame,    // the frame announces and carries 10 bytes fewer than the block
};

const char* faultName(ModuleFault fault);

struct ModuleProfile {
    bool qorM = true;
    std::string versionLine;  // without CR LF: "Qor-m v02.12", "QOR v03.03"
    std::string banner;       // Qor-m: "ZYW ver. 2.12"
    std::string password;     // empty: no password prompt
    int blockLength = 800;
    int checkPos = 799;  // -1: layout without check byte
};

ModuleProfile qorMProfile(std::string_view version = "02.12");  // "02.10", "02.11", "02.12"
// sm: version as the line names it ("03.03", "04.00", "02.01", ".1.15"); block and check from it.
ModuleProfile smProfile(std::string_view version, int blockLength, int checkPos);

class ModuleSim {
public:
    ModuleSim(EventLoop& loop, ModuleProfile profile);
    // A module taken off its line answers nothing more, also when the port drops DTR later.
    virtual ~ModuleSim() { *alive_ = false; }

    // Cable: the module answers on the line at this speed only.
    void attachLine(SimLine& line, int baud);
    // Bytes from whatever carries the module (line or modem data mode).
    void receive(std::string_view bytes);
    // Where the module's bytes go; set by attachLine or by a modem.
    std::function<void(std::string_view)> transmit;
    // The modem call reached the module / ended.
    void callConnected();
    void callEnded();

    // The next `times` answers to command get this fault.
    void addFault(const std::string& command, ModuleFault fault, int times = 1);
    // Faults armed and those that reached the line, by faultName(); may be shared by the modules
    // of one run. A fault that cannot change its answer (a check byte of a reply without one)
    // does not fire.
    std::shared_ptr<FaultTally> tally = std::make_shared<FaultTally>();
    int commandCount(const std::string& command) const;
    int totalCommands() const;
    std::size_t bytesReceived() const { return bytesReceived_; }

    const ModuleProfile& profile() const { return profile_; }
    std::vector<std::uint8_t> settingsBlock;  // answered to "READC"; replaced by a good "SAVEC"
    std::vector<std::uint8_t> clock;          // six clock bytes, answered to "READT"
    int savedBlocks = 0;                      // good "SAVEC" blocks stored
    std::function<void()> onBlockSaved;       // after a good "SAVEC" was stored
    int savedClocks = 0;
    std::vector<std::uint8_t> lastSaved;      // bytes of the last "SAVEC", good or not
    int replyDelayMs = 5;
    int helloDelayMs = 400;  // banner or prompts after the call connects

    // A block of the given layout filled with a pattern, with its check byte.
    static std::vector<std::uint8_t> makeBlock(int length, int checkPos, std::uint8_t seed);
    static std::string frame(const std::vector<std::uint8_t>& payload);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    void command(const std::string& line);
    void binaryDone();
    // normal: the answer the module gives without a fault, when it is not bytes.
    void answer(const std::string& command, std::string bytes, bool isFrame,
                std::optional<std::string> normal = std::nullopt);
    // fault: counted as fired when the bytes go out on the line.
    void sendLater(std::string bytes, bool split, std::optional<ModuleFault> fault = std::nullopt);
    std::string frameOf(const std::vector<std::uint8_t>& payload, int checkPos, bool badCheck,
                        bool shortFrame) const;

    EventLoop& loop_;
    ModuleProfile profile_;
    std::string line_;
    bool authorised_ = true;
    bool awaitingPassword_ = false;
    std::string binaryCommand_;
    std::size_t binaryNeeded_ = 0;
    std::vector<std::uint8_t> binary_;
    std::map<std::string, int> counts_;
    std::map<std::string, std::deque<ModuleFault>> faults_;
    std::size_t bytesReceived_ = 0;
    std::int64_t sendAt_ = 0;
};

class QorMModule : public ModuleSim {
public:
    explicit QorMModule(EventLoop& loop, std::string_view version = "02.12")
        : ModuleSim(loop, qorMProfile(version)) {}
};

class SmModule : public ModuleSim {
public:
    SmModule(EventLoop& loop, std::string_view version, int blockLength, int checkPos)
        : ModuleSim(loop, smProfile(version, blockLength, checkPos)) {}
};

}  // namespace qor::sim
