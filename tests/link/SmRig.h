#pragma once
// An sm configurator's link as its window drives it: the sm state machine on its step timer, the
// link commands, a window stand-in and a simulated sm module on COM 1 (by cable or behind a
// simulated modem), on virtual time. The window's codec works at frame level as the window does
// before its pages exist: it keeps the received block, and writes it back with the window's serial
// number and a fresh check byte.

#include "link/SmLink.h"
#include "tests/link/MachineRig.h"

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

class SmWindow : public StampedWindow {
public:
    SmWindow(EventLoop& loop, Program program) : StampedWindow(loop), program_(program) {}

    std::vector<std::uint8_t> kept;  // the block of the last accepted read
    const LinkEngine* link = nullptr;
    bool decodeThrows = false;  // a codec fault inside a step

    std::uint8_t DecodeSettings(std::span<const std::uint8_t> block) override;
    std::vector<std::uint8_t> EncodeSettings() override;
    std::string moduleSerialNumberText(std::span<const std::uint8_t> block,
                                       const std::string& moduleIdent) override;

private:
    Program program_;
};

struct SmRig : MachineRig<SmWindow, SmLink> {
    explicit SmRig(Program program);

    // A module of the window's version position (newest by default) on the cable of COM 1; any
    // line speed but 19200 garbles it.
    sim::ModuleSim& cableModule(int position = -1, int baud = 19200);
    // A modem on COM 1 with the module behind it; conType set to modem call.
    sim::ModuleSim& modemModule(int position = -1, const std::string& password = "");
    sim::HayesModem& modemOnly();

    // The module's block carries this serial number (check byte kept right).
    void setModuleSerial(int serial);

    std::string moduleName() const { return std::string(link.variant().moduleName); }

private:
    sim::ModuleSim& makeModule(int position, const std::string& password);
};

}  // namespace qor::link::test
