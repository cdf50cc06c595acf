#pragma once
// The Qor-m module clock: the 7-byte ClockFrame (year within the century, month, day, hour,
// minute, second, XOR of the six) and the clock field's text "YY-MM-DD hh:mm:ss".
//
//   ModuleClockText(frame)            // "24-02-29 23:59:59", or none when a byte is out of range
//   ClockFrameFromText("24-02-29 23:59:59")  // {24, 2, 29, 23, 59, 59, xor}

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qor::settings::qorm {

inline constexpr std::size_t kClockFrameLength = 7;
using ClockFrame = std::array<std::uint8_t, kClockFrameLength>;

// XOR of bytes 0 to 5.
std::uint8_t ClockCheckByte(std::span<const std::uint8_t> frame);
// The frame's six numbers as the clock field shows them; none when a frame is shorter than six
// bytes or a byte is out of its range (the check byte is not looked at).
std::optional<std::string> ModuleClockText(std::span<const std::uint8_t> frame);
// The frame of a clock text that passes the clock-text check; none otherwise.
std::optional<ClockFrame> ClockFrameFromText(std::string_view text);

}  // namespace qor::settings::qorm
