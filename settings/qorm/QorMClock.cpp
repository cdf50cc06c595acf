/*
 * Converts between the module's 7-byte clock frame and its "YY-MM-DD hh:mm:ss" text. The six
 * numbers are range-checked on the way out, and the XOR check byte is recomputed on the way in.
 */
#include "settings/qorm/QorMClock.h"

#include "settings/qorm/QorMWindowRules.h"


namespace qor::settings::qorm {

namespace {
// Inclusive bounds for year, month, day, hour, minute and second. The day is checked only against
// 31, not against its month, and a bound of 99 keeps each value to two digits.
constexpr std::array<int, 6> kMin{0, 1, 1, 0, 0, 0};
constexpr std::array<int, 6> kMax{99, 12, 31, 23, 59, 59};
}  // namespace

std::uint8_t ClockCheckByte(std::span<const std::uint8_t> frame) {
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < 6 && i < frame.size(); ++i) x ^= frame[i];
    return x;
}

std::optional<std::string> ModuleClockText(std::span<const std::uint8_t> frame) {
    if (frame.size() < 6) return std::nullopt;
    for (std::size_t i = 0; i < 6; ++i)
        if (frame[i] < kMin[i] || frame[i] > kMax[i]) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < 6; ++i) {
        if (i > 0) text += i < 3 ? '-' : i == 3 ? ' ' : ':';
        text += static_cast<char>('0' + frame[i] / 10);
        text += static_cast<char>('0' + frame[i] % 10);
    }
    return text;
}

std::optional<ClockFrame> ClockFrameFromText(std::string_view text) {
    const auto values = ParseModuleClockText(text);
    if (!values) return std::nullopt;
    ClockFrame frame{};
    for (std::size_t i = 0; i < 6; ++i) frame[i] = static_cast<std::uint8_t>((*values)[i]);
    frame[6] = ClockCheckByte(frame);
    return frame;
}

}  // namespace qor::settings::qorm
