#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qor {

enum class Parity : std::uint8_t { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };

struct LineSettings {
    int baud = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;
    bool rs485 = false;

    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// The old serial component's open-failure classes, as values. None means the port opened.
enum class OpenFailure : std::uint8_t {
    None = 0,
    AlreadyOpen,
    BadArgument,
    BadId,
    BaudRate,
    ByteSize,
    Default,
    Hardware,
    Memory,
    NoHandles,
    NoPortSelected,
};

const char* openFailureName(OpenFailure f);

// COM n (1 to 8 only) names a device: the environment's QOR_COM<n> when set, else /dev/ttyS<n-1>.
// Any other number names nothing. No other text ever becomes a device path.
std::optional<std::string> comDevicePath(int comNumber);

// Shown name of a port, "COM 3"; the lists of the windows use it.
std::string comDisplayName(int comNumber);

}  // namespace qor
