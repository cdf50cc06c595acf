#pragma once
// Golden settings blocks for the codec tests, built byte by byte at the offsets of the module's
// layouts from one set of known field values (listed in GoldenBlocks.cpp). The builder does not use
// the codec's field tables, so a wrong table row shows up as a mismatch.
//
// To add a layout: write its known values at their offsets with BlockWriter, end with Xor(), and
// give the test the expected struct written out by hand.

#include <cstdint>
#include <string_view>
#include <vector>

namespace qor::settings::test {

class BlockWriter {
public:
    explicit BlockWriter(std::size_t length) : bytes_(length, 0) {}
    BlockWriter& U8(std::size_t at, std::uint8_t v);
    BlockWriter& U16(std::size_t at, std::uint16_t v);
    BlockWriter& U32(std::size_t at, std::uint32_t v);
    // UTF-8 text stored as cp1250 with its NUL (the field is already zero).
    BlockWriter& Text(std::size_t at, std::string_view utf8);
    // The address a.b.c.d as the bytes b, a, d, c.
    BlockWriter& Ip(std::size_t at, int a, int b, int c, int d);
    // XOR of every byte before the last one, stored in the last one.
    BlockWriter& Xor();
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

std::vector<std::uint8_t> GoldenM12Block();  // firmware 02.12, 800 bytes
std::vector<std::uint8_t> GoldenM11Block();  // firmware 02.11, 798 bytes, same values without the port
std::vector<std::uint8_t> GoldenM10Block();  // firmware 02.10, 810 bytes

// The Qor-m golden blocks hold the byte 30 in e-mail hour 3 (mode "dobowy"), which no entry of the
// hour list stands for: a window shows it as read and its hour check refuses it at every write and
// save. The same block with 255 ("brak") there, its check byte sealed again: where a window test
// writes or saves a golden block, its module or file holds this one.
std::vector<std::uint8_t> WithMailHour3None(std::vector<std::uint8_t> qorMGolden);

}  // namespace qor::settings::test
