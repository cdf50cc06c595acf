/*
 * Holds a fixed table of module firmware versions and the helpers a test uses to read, relabel or
 * build settings blocks without going through the window's encoder. Each BlockVersion gives an
 * identifier width, a block length, whether a check byte closes the block, and the offsets of its
 * text fields. storedText and storedIdentifier read a block by that layout. relabelled and
 * erasedBlock write one and then reseal its check byte through seal. moduleProfile passes a
 * version's line to the simulator's profile builders and imposes the table's length and check
 * position.
 */
#include "tests/sim/BlockTables.h"

#include <algorithm>
#include <utility>

namespace qor::sim {

namespace {

// Qor-m: the access password, the dial-up number and the installation place.
std::vector<BlockText> qorM(std::size_t dialUp, std::size_t place) {
    // The access password sits at offset 2, just after the two-byte identifier every Qor-m entry
    // has; only the other two offsets vary per version.
    return {{"feHasloDostepu", 2, 11}, {"feNumerDialUp", dialUp, 21}, {"feInstalacja", place, 51}};
}
// sm: the host name, the user name and the installation place.
// Qor3-sm keeps each of them one byte longer than the other sm layouts.
std::vector<BlockText> sm(std::size_t host, std::size_t user, std::size_t place, bool longer = false) {
    // With longer set the three sizes are 21, 11 and 41; otherwise they are 20, 10 and 50.
    const std::size_t extra = longer ? 1 : 0;
    return {{"feNazwaHosta", host, 20 + extra}, {"feUzytkownik", user, 10 + extra}, {"feInstalacja", place, longer ? 41u : 50u}};
}

// A function-local static is built once, so the span from blockVersions and the pointers from
// blockVersion stay valid for the whole run. Entries sharing an identifier, such as the three 0x04
// lines, differ only by line.
const std::vector<BlockVersion>& table() {
    static const std::vector<BlockVersion> versions = {
        {"Qor-m v02.12", 0x0212, 2, 800, true, qorM(211, 748)},
        {"Qor-m v02.11", 0x0211, 2, 798, true, qorM(211, 746)},
        {"Qor-m v02.10", 0x0210, 2, 810, true, qorM(209, 758)},
        {"QOR v.1.04h", 0x04, 1, 612, false, sm(68, 88, 431)},
        {"QOR v.1.10", 0x04, 1, 612, false, sm(68, 88, 431)},
        {"QOR v.1.11", 0x04, 1, 612, false, sm(68, 88, 431), 0x01},
        {"QOR v.1.13", 0x0113, 2, 643, false, sm(69, 89, 452)},
        {"QOR v.1.14", 0x0114, 2, 648, true, sm(68, 88, 456)},
        {"QOR v.1.15", 0x0115, 2, 648, true, sm(68, 88, 456)},
        {"QOR v02.01", 0x12, 1, 636, false, sm(68, 88, 455)},
        {"QOR v02.02", 0x0202, 2, 643, true, sm(68, 88, 451)},
        {"QOR v02.03", 0x0203, 2, 643, true, sm(68, 88, 451)},
        {"QOR v02.04", 0x0204, 2, 643, true, sm(68, 88, 451)},
        {"QOR v03.00", 0x0300, 2, 655, true, sm(204, 225, 594, true)},
        {"QOR v03.01", 0x0301, 2, 655, true, sm(204, 225, 594, true)},
        {"QOR v03.02", 0x0302, 2, 655, true, sm(204, 225, 594, true)},
        {"QOR v03.03", 0x0303, 2, 655, true, sm(204, 225, 594, true)},
        {"QOR v04.00", 0x0400, 2, 643, true, sm(68, 88, 451)},
        {"QOR v04.01", 0x0401, 2, 655, true, sm(68, 88, 453)},
        {"QOR v04.02", 0x0402, 2, 655, true, sm(68, 88, 453)},
    };
    return versions;
}

// Stops at n or at the block's end, whichever comes first; n of 0 gives 0.
std::uint8_t xorOf(const std::vector<std::uint8_t>& bytes, std::size_t n) {
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < n && i < bytes.size(); ++i) x ^= bytes[i];
    return x;
}

// Only bytes 0..length-1 count, so extra bytes past length are neither covered nor changed. A
// block shorter than length is left as it is.
void seal(std::vector<std::uint8_t>& block, const BlockVersion& version) {
    if (version.checkByte && block.size() >= static_cast<std::size_t>(version.length))
        block[static_cast<std::size_t>(version.length - 1)] = xorOf(block, static_cast<std::size_t>(version.length - 1));
}

// The Polish letters of the module's code page, UTF-8 first.
constexpr std::pair<std::string_view, char> kPolish[] = {
    {"ą", '\xB9'}, {"ć", '\xE6'}, {"ę", '\xEA'}, {"ł", '\xB3'}, {"ń", '\xF1'}, {"ó", '\xF3'},
    {"ś", '\x9C'}, {"ź", '\x9F'}, {"ż", '\xBF'}, {"Ą", '\xA5'}, {"Ć", '\xC6'}, {"Ę", '\xCA'},
    {"Ł", '\xA3'}, {"Ń", '\xD1'}, {"Ó", '\xD3'}, {"Ś", '\x8C'}, {"Ź", '\x8F'}, {"Ż", '\xAF'},
};

}  // namespace

std::span<const BlockVersion> blockVersions() { return table(); }

// Linear search for an exact line match, returning a pointer into the static table.
const BlockVersion* blockVersion(std::string_view line) {
    for (const BlockVersion& v : table())
        if (v.line == line) return &v;
    return nullptr;
}

// Any line not starting with "Qor-m v" loses its first five characters, so "QOR v.1.15" reaches
// smProfile as ".1.15". The table's length and check position are assigned afterwards, replacing
// what the builder set.
ModuleProfile moduleProfile(const BlockVersion& version) {
    constexpr std::string_view kQorM = "Qor-m v";
    constexpr std::string_view kSm = "QOR v";
    ModuleProfile p = version.line.starts_with(kQorM) ? qorMProfile(version.line.substr(kQorM.size()))
                                                      : smProfile(version.line.substr(kSm.size()), 0, -1);
    p.blockLength = version.length;
    p.checkPos = version.checkPos();
    return p;
}

// Bytes are copied raw, so a code-page letter comes back as its module byte, comparable with
// moduleBytes output. A field lying wholly past a short block gives an empty string.
std::string storedText(const std::vector<std::uint8_t>& block, const BlockText& field) {
    std::string out;
    for (std::size_t i = field.offset; i < field.offset + field.size && i < block.size() && block[i] != 0; ++i)
        out += static_cast<char>(block[i]);
    return out;
}

// Little-endian: bytes 0x12 then 0x02 give 0x0212. A one-byte version, or a one-byte block, reads
// block[0] alone.
std::uint16_t storedIdentifier(const std::vector<std::uint8_t>& block, const BlockVersion& version) {
    if (block.empty()) return 0;
    if (version.identifierWidth == 1 || block.size() < 2) return block[0];
    return static_cast<std::uint16_t>(block[0] | block[1] << 8);
}

// A non-ASCII lead byte is compared against each kPolish UTF-8 sequence at this position. A match
// yields its single module byte, and no match yields '?'.
std::string moduleBytes(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const auto letter = std::find_if(std::begin(kPolish), std::end(kPolish),
                                         [&](const auto& p) { return utf8.substr(i, p.first.size()) == p.first; });
        out += letter == std::end(kPolish) ? '?' : letter->second;
        std::size_t n = 1;  // the rest of one UTF-8 sequence
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        i += n;
    }
    return out;
}

// Works on a copy taken by value. A one-byte version writes only the low byte, so 0x0212 is stored
// as 0x12. Resealing keeps the check byte matching the new identifier.
std::vector<std::uint8_t> relabelled(std::vector<std::uint8_t> block, const BlockVersion& version,
                                     std::uint16_t identifier) {
    if (block.size() < 2) return block;
    block[0] = static_cast<std::uint8_t>(identifier);
    if (version.identifierWidth == 2) block[1] = static_cast<std::uint8_t>(identifier >> 8);
    seal(block, version);
    return block;
}

// A family is the line up to its first 'v', "Qor-m " or "QOR ", so the two kinds never mix. For
// QOR v.1.11, one byte wide, 0x0301 masks to 0x01, which equals its alsoIdentifier and is skipped.
// Duplicates are also dropped, and the order follows the table.
std::vector<std::uint16_t> foreignIdentifiers(const BlockVersion& version) {
    const auto family = [](std::string_view line) { return line.substr(0, line.find('v')); };
    const std::uint16_t mask = version.identifierWidth == 1 ? 0x00FF : 0xFFFF;
    std::vector<std::uint16_t> out;
    for (const BlockVersion& other : table()) {
        const auto id = static_cast<std::uint16_t>(other.identifier & mask);
        if (family(other.line) != family(version.line) || id == version.identifier || id == version.alsoIdentifier ||
            std::find(out.begin(), out.end(), id) != out.end())
            continue;
        out.push_back(id);
    }
    return out;
}

// For Qor-m v02.12 (length 800) the 799 covered 0xFF bytes XOR to 0xFF, so the block stays all
// 0xFF. For QOR v02.02 (643) the 642 bytes XOR to 0x00, and so does the last byte.
std::vector<std::uint8_t> erasedBlock(const BlockVersion& version) {
    std::vector<std::uint8_t> block(static_cast<std::size_t>(version.length), 0xFF);
    seal(block, version);
    return block;
}

}  // namespace qor::sim
