/*
 * Converts text between UTF-8 and cp1250 through kHigh, whose entry k is the code point of byte
 * 0x80 + k; bytes below 0x80 map to themselves. Decoding indexes the table once per byte. Encoding
 * parses UTF-8 one code point at a time and searches the table for it. The display, length and
 * control-byte helpers reuse the same parser and table, so they agree with encode and decode byte
 * for byte.
 */
#include "platform/Cp1250.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qor::cp1250 {

namespace {

// Unicode code points of the bytes 0x80 to 0xFF. The unassigned 0x81, 0x83, 0x88, 0x90 and 0x98
// stand for the C1 controls of the same value.
constexpr std::array<std::uint16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

// Three bytes are enough here because every caller passes a value below 0x10000 (table entries and
// control pictures); for example 0x0141 becomes 0xC5 0x81.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one code point; malformed input yields 0xFFFD and advances one byte.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
    // Precondition: i < s.size(); every caller loops while i is inside the text.
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) -> int {
        // Returns -1 past the end or for a byte that is not of the form 10xxxxxx.
        if (i + k >= s.size()) return -1;
        const auto c = static_cast<unsigned char>(s[i + k]);
        return (c & 0xC0) == 0x80 ? (c & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    std::uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const int c = cont(static_cast<std::size_t>(k));
        if (c < 0) {
            // Only the lead byte is consumed, so the following bytes are read again on their own:
            // "\xC5A" yields 0xFFFD, then 'A'.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | static_cast<std::uint32_t>(c);
    }
    // Overlong forms are rejected by length: C0 80 assembles cp 0, below kMin[2] = 0x80, so it
    // yields 0xFFFD, yet both bytes are consumed.
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    i += static_cast<std::size_t>(len);
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

// A linear search over the 128 entries; because the table holds the five C1 values, U+0081 encodes
// back to byte 0x81.
char encodeOne(std::uint32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    for (std::size_t k = 0; k < kHigh.size(); ++k)
        if (kHigh[k] == cp) return static_cast<char>(0x80 + k);
    return '?';
}

}  // namespace

std::string encode(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Each code point, including every 0xFFFD, yields exactly one output byte.
    for (std::size_t i = 0; i < utf8.size();) out += encodeOne(nextCodePoint(utf8, i));
    return out;
}

std::string decode(std::string_view bytes) {
    std::string out;
    // This is only a reservation guess; one byte can grow to as many as three UTF-8 bytes.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b < 0x80 ? b : kHigh[b - 0x80]);
    }
    return out;
}

std::string decodeForDisplay(std::string_view bytes, std::size_t maxChars) {
    std::string out;
    // maxChars counts input bytes, which equals characters because each cp1250 byte is one
    // character.
    const std::size_t n = std::min(bytes.size(), maxChars);
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const std::uint32_t cp = b < 0x80 ? b : kHigh[b - 0x80];
        if (cp < 0x20) {
            // For example, CR (0x0D) becomes U+240D.
            appendUtf8(out, 0x2400 + cp);  // the control pictures: NUL is U+2400
        } else if (cp == 0x7F) {
            appendUtf8(out, 0x2421);
        } else if (cp >= 0x80 && cp < 0xA0) {
            static const char kHex[] = "0123456789ABCDEF";
            out += '<';
            out += kHex[cp >> 4];
            out += kHex[cp & 0xF];
            out += '>';
        } else {
            appendUtf8(out, cp);
        }
    }
    if (bytes.size() > maxChars) out += "…";
    return out;
}

std::optional<unsigned char> byteOf(std::string_view utf8Char) {
    if (utf8Char.empty()) return std::nullopt;
    std::size_t i = 0;
    const std::uint32_t cp = nextCodePoint(utf8Char, i);
    // A trailing second character leaves i short of the size and is rejected.
    if (i != utf8Char.size() || cp == 0xFFFD) return std::nullopt;
    const char b = encodeOne(cp);
    // encodeOne returns '?' both for an unmapped character and for a real '?', so the code point
    // separates the two cases.
    if (b == '?' && cp != '?') return std::nullopt;
    return static_cast<unsigned char>(b);
}

std::size_t byteLength(std::string_view utf8) {
    std::size_t n = 0;
    // A malformed byte counts as one character, just as encode emits one '?' for it.
    for (std::size_t i = 0; i < utf8.size(); ++n) nextCodePoint(utf8, i);
    return n;
}

bool isControlByte(unsigned char b) {
    // These are the same five positions that kHigh maps to C1 controls.
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
}

std::string withoutControlBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        if (!isControlByte(static_cast<unsigned char>(c))) out.push_back(c);
    return out;
}

}  // namespace qor::cp1250
