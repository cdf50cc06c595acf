/*
 * Turns open-failure values into their enumerator names, and COM numbers into device paths and
 * shown names.
 */
#include "platform/SerialTypes.h"

#include <cstdlib>

namespace qor {

const char* openFailureName(OpenFailure f) {
    switch (f) {
    case OpenFailure::None: return "None";
    case OpenFailure::AlreadyOpen: return "AlreadyOpen";
    case OpenFailure::BadArgument: return "BadArgument";
    case OpenFailure::BadId: return "BadId";
    case OpenFailure::BaudRate: return "BaudRate";
    case OpenFailure::ByteSize: return "ByteSize";
    case OpenFailure::Default: return "Default";
    case OpenFailure::Hardware: return "Hardware";
    case OpenFailure::Memory: return "Memory";
    case OpenFailure::NoHandles: return "NoHandles";
    case OpenFailure::NoPortSelected: return "NoPortSelected";
    }
    // Reached only for a value outside the enumerators, such as one cast from a stray number; it
    // reads as Default.
    return "Default";
}

std::optional<std::string> comDevicePath(int comNumber) {
    if (comNumber < 1 || comNumber > 8) return std::nullopt;
    const std::string var = "QOR_COM" + std::to_string(comNumber);
    // A variable set to the empty string counts as unset, so that port falls back to its ttyS
    // name.
    if (const char* dev = std::getenv(var.c_str()); dev != nullptr && *dev != '\0')
        return std::string(dev);
    // COM 1 gives /dev/ttyS0 and COM 8 gives /dev/ttyS7.
    return "/dev/ttyS" + std::to_string(comNumber - 1);
}

std::string comDisplayName(int comNumber) { return "COM " + std::to_string(comNumber); }

}  // namespace qor
