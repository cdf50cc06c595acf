/*
 * Implements the byte-level codecs that the settings layouts and configuration files share. It
 * covers little-endian integers, NUL-terminated cp1250 text fields, dotted IP addresses held as
 * two 16-bit words, and schedule-hour, pick-list and speed values. It also provides the XOR check
 * byte that closes a block. Each function works only on the span and offset it is given and
 * expects the span to hold the whole field; the field-table codecs pass exactly a row's subspan.
 * Text parsers answer std::nullopt instead of throwing.
 */
#include "settings/Encodings.h"

#include <algorithm>
#include <cstdio>

#include "platform/Cp1250.h"

namespace qor::settings {

std::uint16_t ReadU16(Bytes bytes, std::size_t offset) {
    // The shifted byte is promoted to int, so the OR happens in int and is then narrowed; bytes
    // 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::uint32_t ReadU32(Bytes bytes, std::size_t offset) {
    // Each byte is widened to 32 bits before shifting, so the top byte moved by 24 stays in
    // unsigned arithmetic.
    return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

void WriteU16(MutableBytes bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteU32(MutableBytes bytes, std::size_t offset, std::uint32_t value) {
    // Byte i takes bits 8i to 8i+7, least significant first, which is the order ReadU32 expects.
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::string ReadText(Bytes bytes, std::size_t offset, std::size_t capacity) {
    // Raw bytes are gathered first so cp1250::decode sees the whole text; a field without a NUL
    // yields all capacity bytes.
    std::string raw;
    for (std::size_t i = 0; i < capacity && bytes[offset + i] != 0; ++i)
        raw.push_back(static_cast<char>(bytes[offset + i]));
    return cp1250::decode(raw);
}

void WriteText(MutableBytes bytes, std::size_t offset, std::size_t capacity, std::string_view utf8) {
    // A zero capacity would make capacity-1 wrap around, so nothing is written.
    if (capacity == 0) return;
    const std::string encoded = cp1250::encode(utf8);
    // cp1250 is a single-byte code page, so cutting at capacity-1 bytes keeps whole characters and
    // leaves room for the NUL: capacity 5 and "abcdef" store "abcd" and one zero.
    const std::size_t n = std::min(encoded.size(), capacity - 1);
    for (std::size_t i = 0; i < capacity; ++i)
        bytes[offset + i] = i < n ? static_cast<std::uint8_t>(encoded[i]) : 0;
}

std::optional<std::array<int, 4>> IpAddressWords::ParseOctets(std::string_view text) {
    std::array<int, 4> octets{};
    std::size_t part = 0;
    bool digits = false;
    int value = 0;
    for (char c : text) {
        if (c == '.') {
            // A dot after an empty part, or a fourth dot, ends parsing: "1..2.3" and "1.2.3.4.5"
            // both give none.
            if (!digits || part == 3) return std::nullopt;
            octets[part++] = value;
            value = 0;
            digits = false;
        } else if (c >= '0' && c <= '9') {
            if (value > 99999) return std::nullopt;  // keeps the sum in range; validation refuses it
            value = value * 10 + (c - '0');
            digits = true;
        } else if (c != ' ' && c != '_') {
            return std::nullopt;
        }
    }
    // Exactly three dots and digits after the last one are required; "1.2.3." gives none.
    if (!digits || part != 3) return std::nullopt;
    octets[3] = value;
    return octets;
}

std::optional<IpAddressWords> IpAddressWords::FromText(std::string_view text) {
    const auto octets = ParseOctets(text);
    if (!octets) return std::nullopt;
    const auto& o = *octets;
    return IpAddressWords{static_cast<std::uint16_t>(o[0] * 256 + o[1]), static_cast<std::uint16_t>(o[2] * 256 + o[3])};
}

std::string IpAddressWords::ToText() const {
    // Sixteen bytes hold four three-digit parts, three dots and the NUL; no part can exceed 255,
    // so the output is never cut.
    char text[16];
    std::snprintf(text, sizeof text, "%03u.%03u.%03u.%03u", unsigned(high >> 8), unsigned(high & 0xFF),
                  unsigned(low >> 8), unsigned(low & 0xFF));
    return text;
}

IpAddressWords IpAddressWords::Read(Bytes bytes, std::size_t offset) {
    return {ReadU16(bytes, offset), ReadU16(bytes, offset + 2)};
}

void IpAddressWords::Write(MutableBytes bytes, std::size_t offset) const {
    WriteU16(bytes, offset, high);
    WriteU16(bytes, offset + 2, low);
}

namespace ScheduleHour {

std::string ToText(std::uint8_t stored) {
    return stored == kNone ? std::string(kNoneText) : std::to_string(stored);
}

std::optional<std::uint8_t> FromText(std::string_view text) {
    if (text == kNoneText) return kNone;
    // Rejects "023" but accepts "07" and "255"; "256" passes this test and is refused by the range
    // check below.
    if (text.empty() || text.size() > 3 || (text.size() == 3 && text[0] == '0')) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

}  // namespace ScheduleHour

std::uint8_t ListCodeFromPosition(int position) {
    // Position 255 gets no code of its own: it stores 255 like -1, so it reads back as -1 from any
    // list of at most 255 entries.
    return position < 0 || position > 254 ? kNoListEntry : static_cast<std::uint8_t>(position);
}

int ListPositionFromCode(std::uint8_t code, int count) { return code < count ? code : -1; }

std::optional<int> SpeedPosition(SpeedTable table, std::uint32_t bitsPerSecond) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == bitsPerSecond) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<std::uint32_t> SpeedAt(SpeedTable table, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= table.size()) return std::nullopt;
    return table[static_cast<std::size_t>(position)];
}

std::optional<std::uint32_t> SpeedFromText(std::string_view text) {
    // Ten digits cover every 32-bit value, and the 64-bit sum cannot wrap before the range check;
    // "4294967296" is refused there.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::uint8_t XorCheck(Bytes bytes) {
    std::uint8_t x = 0;
    for (auto b : bytes) x ^= b;
    return x;
}

bool CheckByteMatches(Bytes block, std::size_t length) {
    // A matching block XORs to zero over its first length bytes; for bytes 0x12 and 0x34 the check
    // byte is 0x26. A zero length or a short block fails here instead of reading outside the span.
    return length > 0 && block.size() >= length && XorCheck(block.first(length - 1)) == block[length - 1];
}

void WriteCheckByte(MutableBytes block, std::size_t length) {
    // The caller supplies a length from 1 to block.size(); EncodeFields passes the check-byte
    // row's offset plus one.
    block[length - 1] = XorCheck(Bytes(block.data(), length - 1));
}

}  // namespace qor::settings
