#pragma once
// Golden Qor3-sm and Qor4-sm settings blocks, written byte by byte at the layouts' offsets with
// BlockWriter (GoldenBlocks.h) from the known values listed in Sm34GoldenBlocks.cpp, without the
// codecs' field tables, so a wrong table row shows up as a mismatch.

#include <cstdint>
#include <vector>

namespace qor::settings::test {

std::vector<std::uint8_t> GoldenSm3Block(std::uint16_t identifier = 0x0302);  // 03.00..03.03, 655 bytes
std::vector<std::uint8_t> GoldenSm4ABlock();                     // firmware 04.00, 643 bytes
std::vector<std::uint8_t> GoldenSm4BBlock(std::uint16_t identifier = 0x0402);  // 04.01/04.02, 655 bytes

}  // namespace qor::settings::test
