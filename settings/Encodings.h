#pragma once
// The encodings every settings-block layout and the configuration files share. All functions are
// pure: they read or write a byte span and never touch a window.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Cp1250.h"

namespace qor::settings {

using Bytes = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

// Integers inside a block are little-endian.
std::uint16_t ReadU16(Bytes bytes, std::size_t offset);
std::uint32_t ReadU32(Bytes bytes, std::size_t offset);
void WriteU16(MutableBytes bytes, std::size_t offset, std::uint16_t value);
void WriteU32(MutableBytes bytes, std::size_t offset, std::uint32_t value);

// char[capacity]: the characters up to the first NUL, or all `capacity` bytes when there is none;
// cp1250 in the block, UTF-8 in the result.
std::string ReadText(Bytes bytes, std::size_t offset, std::size_t capacity);
// Stores at most capacity-1 cp1250 bytes and a NUL; every byte behind the NUL is zeroed so that no
// stale text leaks into a block or file.
void WriteText(MutableBytes bytes, std::size_t offset, std::size_t capacity, std::string_view utf8);

// The address a.b.c.d as two words, a*256+b and c*256+d (bytes in the block: b, a, d, c).
struct IpAddressWords {
    std::uint16_t high = 0;
    std::uint16_t low = 0;

    // Octets of the mask edit's text "aaa.bbb.ccc.ddd": four dot-separated decimal numbers, blanks
    // and '_' of an unfilled mask ignored. The words are computed in 16-bit arithmetic (an octet
    // above 255 wraps, as the module firmware expects validation to refuse it first). None when a
    // part holds no digits or something other than digits.
    static std::optional<IpAddressWords> FromText(std::string_view text);
    static std::optional<std::array<int, 4>> ParseOctets(std::string_view text);
    // "192.168.001.010": four three-digit numbers with leading zeros.
    std::string ToText() const;

    static IpAddressWords Read(Bytes bytes, std::size_t offset);
    void Write(MutableBytes bytes, std::size_t offset) const;

    friend bool operator==(const IpAddressWords&, const IpAddressWords&) = default;
};

// One schedule byte: 0..23 an hour; the module takes anything above 23 as no hour, and the
// programs store 255 ("brak") for it.
namespace ScheduleHour {
inline constexpr std::uint8_t kNone = 255;
inline constexpr std::string_view kNoneText = "brak";
// The text an hour list shows for a byte read: "brak" for 255, the byte in decimal otherwise. A
// byte above 23 but 255 is no entry's: it shows as read and is stored back so (the hour checks
// refuse it before a write or a save).
std::string ToText(std::uint8_t stored);
// The byte a shown text stores: "brak" gives 255, a decimal number 0..255 (at most two digits, or
// three without a leading zero) that byte; anything else gives none.
std::optional<std::uint8_t> FromText(std::string_view text);
}  // namespace ScheduleHour

// Pick-list codes: the entry's position; a list without a selected entry (-1) stores 255.
inline constexpr std::uint8_t kNoListEntry = 255;
std::uint8_t ListCodeFromPosition(int position);
// The position a stored code selects, or -1 when the code lies beyond the list's `count` entries.
int ListPositionFromCode(std::uint8_t code, int count);

// Speed fields: a table maps list position to bit/s.
using SpeedTable = std::span<const std::uint32_t>;
std::optional<int> SpeedPosition(SpeedTable table, std::uint32_t bitsPerSecond);
std::optional<std::uint32_t> SpeedAt(SpeedTable table, int position);
// The bit/s a speed list's text names: a decimal number that fits 32 bits (a speed read that the
// list lacks shows as that number); none for anything else.
std::optional<std::uint32_t> SpeedFromText(std::string_view text);

// XOR of every byte, start value 0.
std::uint8_t XorCheck(Bytes bytes);

// The cp1250 control characters (platform/Cp1250.h keeps the one list), by the codecs' names.
inline bool IsControlByte(std::uint8_t b) { return cp1250::isControlByte(b); }
inline std::string WithoutControlBytes(std::string_view bytes) { return cp1250::withoutControlBytes(bytes); }
// The check byte of a layout of `length` bytes sits at length-1 and covers bytes 0..length-2.
bool CheckByteMatches(Bytes block, std::size_t length);
void WriteCheckByte(MutableBytes block, std::size_t length);

}  // namespace qor::settings
