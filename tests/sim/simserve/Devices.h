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
    // Configurators: the module's firmware as its version line names it after the family prefix
    // ("03.01", ".1.11"); empty: the program's newest.
    std::string firmware;
    // Configurators: every block the module stores after a good "SAVEC" is written to this file.
    std::string savedBlockFile;
    // Configurators: the settings block the module starts with (empty: a sample block).
    std::vector<std::uint8_t> block{};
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
    std::function<bool(std::string_view firmware)> acceptsFirmware{};  // none: no --firmware
};

const std::vector<DeviceKind>& deviceKinds();
const DeviceKind* findDeviceKind(std::string_view program);
// Whether the program's module can be served with that firmware (an empty one always).
bool firmwareKnown(const DeviceKind& kind, std::string_view firmware);

}  // namespace qor::simserve
