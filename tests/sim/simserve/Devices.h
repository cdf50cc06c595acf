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
    // Configurator modules: another firmware version than the program's newest, as the module's
    // line names it after its prefix ("02.01"); the settings block it starts with (empty: a
    // sample block); a file that gets the block it holds when the server ends.
    std::string version;
    std::vector<std::uint8_t> block;
    std::string saveFile;
};

class ServedDevice {
public:
    virtual ~ServedDevice() = default;
    // One line for the operator: what answers and at which speed.
    virtual std::string description() const = 0;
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
