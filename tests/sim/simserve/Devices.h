#pragma once
// What the simulator server can put behind the terminal, by program name. Each program names
// one kind of device: a configurator's module (by cable, or behind a simulated modem) or the
// monitor's module. A new kind is one more row of deviceKinds().

#include "platform/EventLoop.h"
#include "tests/sim/SimLine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor::simserve {

struct ServeOptions {
    std::string program;
    bool modem = false;
    int baud = 0;  // 0: the device's own default
    // sm modules: another firmware of the same program, as the line names it (".1.11"); its
    // block length and check byte come from the program's version list. Empty: the default.
    std::string firmware;
    // A settings block to start from instead of the sample one (it must have the block's length).
    std::vector<std::uint8_t> block;
};

class ServedDevice {
public:
    virtual ~ServedDevice() = default;
    // One line for the operator: what answers and at which speed.
    virtual std::string description() const = 0;
    // A configurator module's settings block as it holds it now (empty for other devices).
    virtual std::vector<std::uint8_t> settingsBlock() const { return {}; }
};

struct DeviceKind {
    std::string_view program;
    int defaultBaud;
    bool modemAllowed;
    std::function<std::unique_ptr<ServedDevice>(EventLoop&, sim::SimLine&, const ServeOptions&)>
        make;
};

const std::vector<DeviceKind>& deviceKinds();
const DeviceKind* findDeviceKind(std::string_view program);

}  // namespace qor::simserve
