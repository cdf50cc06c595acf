#pragma once
// The configurators' firmware-version rules written out once more, apart from the programs' own
// profiles and link variants, so the targets judge the parsers by the rule and not by the code
// under test: which identification lines a program accepts, which file format it writes, and per
// version the identification string, memory identifier, block length and check byte.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qor::fuzz::model {

struct Version {
    std::string_view ident;       // "Qor-m v02.12"
    std::uint16_t identifier;     // at offset 0 of the block
    std::optional<std::uint16_t> alsoIdentifier;  // a second one the decoder takes
    int identifierWidth;          // 1 or 2 bytes, little-endian
    std::size_t length;           // block bytes in a file and on the wire
    bool checkByte;               // XOR of bytes 0..length-2 at length-1
};

struct Program {
    std::uint8_t fileFormat;    // header and record format byte
    std::string_view prefix;    // family prefix of the version strings
    bool identByContainment;    // an identification line passes by containing an accepted string
    bool qorm;
    std::vector<Version> versions;  // in the program's list order
};

// No second identifier: no stored value stands for "none", so an erased FF FF matches nothing.
inline constexpr std::optional<std::uint16_t> kNone{};

// In ProgramId order: Qor-m 02.12, Qor-m 02.10, Qor-sm, Qor2-sm, Qor3-sm, Qor4-sm.
inline const std::vector<Program>& Programs() {
    static const std::vector<Program> programs = {
        {2, "Qor-m v", false, true,
         {{"Qor-m v02.12", 0x0212, kNone, 2, 800, true},
          {"Qor-m v02.11", 0x0211, kNone, 2, 798, true},
          {"Qor-m v02.10", 0x0210, kNone, 2, 810, true}}},
        {2, "Qor-m v", false, true, {{"Qor-m v02.10", 0x0210, kNone, 2, 810, true}}},
        {1, "QOR v", false, false,
         {{"QOR v.1.04h", 0x04, kNone, 1, 612, false},
          {"QOR v.1.10", 0x04, kNone, 1, 612, false},
          {"QOR v.1.11", 0x01, 0x04, 1, 612, false},
          {"QOR v.1.13", 0x0113, kNone, 2, 643, false},
          {"QOR v.1.14", 0x0114, kNone, 2, 648, true},
          {"QOR v.1.15", 0x0115, kNone, 2, 648, true}}},
        {1, "QOR v", true, false,
         {{"QOR v02.01", 0x12, kNone, 1, 636, false},
          {"QOR v02.02", 0x0202, kNone, 2, 643, true},
          {"QOR v02.03", 0x0203, kNone, 2, 643, true},
          {"QOR v02.04", 0x0204, kNone, 2, 643, true}}},
        {1, "QOR v", true, false,
         {{"QOR v03.00", 0x0300, kNone, 2, 655, true},
          {"QOR v03.01", 0x0301, kNone, 2, 655, true},
          {"QOR v03.02", 0x0302, kNone, 2, 655, true},
          {"QOR v03.03", 0x0303, kNone, 2, 655, true}}},
        {1, "QOR v", true, false,
         {{"QOR v04.00", 0x0400, kNone, 2, 643, true},
          {"QOR v04.01", 0x0401, kNone, 2, 655, true},
          {"QOR v04.02", 0x0402, kNone, 2, 655, true}}},
    };
    return programs;
}

// The version a module's identification line names for the block receiver: by containment, the
// versions with a check byte first, each group in list order; the 02.10 build judges every frame
// as 02.10. -1: none.
inline int FrameVersion(const Program& p, std::string_view ident) {
    if (p.qorm && p.versions.size() == 1) return 0;
    for (bool withCheck : {true, false})
        for (std::size_t i = 0; i < p.versions.size(); ++i)
            if (p.versions[i].checkByte == withCheck && ident.find(p.versions[i].ident) != std::string_view::npos)
                return static_cast<int>(i);
    return -1;
}

// Whether an identification line passes the program's test (equality or containment).
inline bool AcceptsIdent(const Program& p, std::string_view ident) {
    for (const Version& v : p.versions) {
        if (p.identByContainment ? ident.find(v.ident) != std::string_view::npos : ident == v.ident) return true;
    }
    return false;
}

inline std::uint8_t Xor(const std::uint8_t* bytes, std::size_t n) {
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < n; ++i) x ^= bytes[i];
    return x;
}

inline std::uint16_t StoredIdentifier(const Version& v, const std::uint8_t* block) {
    return v.identifierWidth == 1 ? block[0] : static_cast<std::uint16_t>(block[0] | (block[1] << 8));
}

}  // namespace qor::fuzz::model
