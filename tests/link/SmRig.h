#pragma once
// An sm configurator's link as its window drives it: the sm state machine on its step timer, the
// link commands, a window stand-in and a simulated sm module on COM 1 (by cable or behind a
// simulated modem), on virtual time. The window's codec works at frame level as the window does
// before its pages exist: it keeps the received block, and writes it back with the window's serial
// number and a fresh check byte.

#include "link/LinkCommands.h"
#include "link/SmLink.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/FakeLinkHost.h"
#include "tests/sim/HayesModem.h"
#include "tests/sim/ModuleSim.h"
#include "tests/sim/SimLine.h"

#include <memory>
#include <string>
#include <vector>

namespace qor::link::test {

// One firmware version of an sm program, in the order of the window's version list.
struct SmVersion {
    std::string_view name;  // identification line and version label, "QOR v03.03"
    int length;             // settings-block bytes
    int checkPos;           // -1: no check byte
    int serialAt;           // offset of the serial number (u16 little-endian)
};

const std::vector<SmVersion>& smVersions(Program program);

class SmWindow : public sim::FakeLinkHost, public LinkCommandsWindow {
public:
    SmWindow(EventLoop& loop, Program program) : loop_(loop), program_(program) {}

    std::string caption = std::string(LinkCommands::kCaptionConnect);
    int portPos = 0;
    bool modemControlsEnabled = false;
    std::vector<std::uint8_t> kept;  // the block of the last accepted read
    const LinkEngine* link = nullptr;
    bool decodeThrows = false;  // a codec fault inside a step
    struct Stamped {
        std::int64_t ms;
        std::string text;
    };
    std::vector<Stamped> boxLog;  // "error: ...", "info: ...", "question: ..."

    void setUiMode(UiMode mode) override;
    void showError(const std::string& text) override;
    void showInfo(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    std::uint8_t DecodeSettings(std::span<const std::uint8_t> block) override;
    std::vector<std::uint8_t> EncodeSettings() override;
    std::string moduleSerialNumberText(std::span<const std::uint8_t> block,
                                       const std::string& moduleIdent) override;

    std::string connectButtonCaption() const override { return caption; }
    int conPortPosition() const override { return portPos; }
    void setModemControlsEnabled(bool enabled) override { modemControlsEnabled = enabled; }
    void ControlsToConnectionRecord() override {}

private:
    EventLoop& loop_;
    Program program_;
};

struct SmRig {
    explicit SmRig(Program program);

    // A module of the window's version position (newest by default) on the cable of COM 1; any
    // line speed but 19200 garbles it.
    sim::ModuleSim& cableModule(int position = -1, int baud = 19200);
    // A modem on COM 1 with the module behind it; conType set to modem call.
    sim::ModuleSim& modemModule(int position = -1, const std::string& password = "");
    sim::HayesModem& modemOnly();

    // The module's block carries this serial number (check byte kept right).
    void setModuleSerial(int serial);

    bool runUntilMode(UiMode mode, std::int64_t limitMs);
    bool runUntilEnded(std::int64_t limitMs);
    bool connect(std::int64_t limitMs = 20000);

    std::string sent() const { return line.sentByProgram(); }
    std::size_t count(std::string_view needle) const;
    // Program bytes ("> "), module bytes ("< ") and boxes ("! ") in time order; binary runs
    // longer than 16 bytes shown as "<n bytes>".
    std::string transcript() const;
    std::vector<std::string> boxTexts() const;
    // Virtual times at which the program sent exactly these bytes.
    std::vector<std::int64_t> sentAt(std::string_view bytes) const;
    std::string moduleName() const { return std::string(link.variant().moduleName); }

    Program program;
    VirtualEventLoop loop;
    sim::SimPortBank bank;
    sim::SimLine& line;
    ComPort port;
    SmWindow host;
    SmLink link;
    LinkCommands commands;
    std::unique_ptr<sim::ModuleSim> module;
    std::unique_ptr<sim::HayesModem> modem;

private:
    sim::ModuleSim& makeModule(int position, const std::string& password);
};

}  // namespace qor::link::test
