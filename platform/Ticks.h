#pragma once
// The serial component counts waits in timer ticks of 55 ms (18.2 a second). Both conversions
// round down, so 10 and 20 ms give 0 ticks, whose meaning ComPort defines.

#include <cstdint>

namespace qor {

constexpr std::int64_t kTickMs = 55;

constexpr int msToTicks(std::int64_t ms) { return static_cast<int>(ms * 1675 / 92000); }
constexpr int secondsToTicks(std::int64_t s) { return static_cast<int>(s * 1675 / 92); }

}  // namespace qor
