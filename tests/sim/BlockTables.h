#pragma once
// What a simulated configurator module knows of its own settings block, written from the module's
// side and kept apart from settings/: per firmware version its line, identifier, length and check
// byte, and a few text fields a person types. A test reads a stored block back through these
// tables, so what a write stored is judged by something the window's encoder did not compute.

#include "tests/sim/ModuleSim.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::sim {

struct BlockText {
    std::string_view control;  // the window's edit that shows it, e.g. "feInstalacja"
    std::size_t offset;
    std::size_t size;          // char[size]: at most size-1 characters and a NUL
};

struct BlockVersion {
    std::string_view line;     // what "SRV" answers: "Qor-m v02.12", "QOR v.1.15"
    std::uint16_t identifier;  // at offset 0, little-endian
    int identifierWidth;       // 1 or 2 bytes
    int length;
    bool checkByte;            // XOR of bytes 0..length-2 at length-1
    std::vector<BlockText> texts;
    int alsoIdentifier = -1;   // a second identifier the module's firmware writes, or -1

    int checkPos() const { return checkByte ? length - 1 : -1; }
};

// Every version the simulated modules know, of every configurator's family.
std::span<const BlockVersion> blockVersions();
// The version whose line is `line`; none for a line no simulated module answers.
const BlockVersion* blockVersion(std::string_view line);

// The module that answers `version`'s line with blocks of its layout.
ModuleProfile moduleProfile(const BlockVersion& version);

// The text bytes of a field: up to its first NUL, or all of it when it holds none.
std::string storedText(const std::vector<std::uint8_t>& block, const BlockText& field);
std::uint16_t storedIdentifier(const std::vector<std::uint8_t>& block, const BlockVersion& version);

// A text as the module stores it: UTF-8 to the module's single-byte code page, for the ASCII
// characters and the Polish letters a person types; anything else becomes '?'.
std::string moduleBytes(std::string_view utf8);

// The block with another identifier written at offset 0, its check byte sealed again.
std::vector<std::uint8_t> relabelled(std::vector<std::uint8_t> block, const BlockVersion& version,
                                     std::uint16_t identifier);
// Identifiers of the other versions of the family, as they fit this version's identifier field:
// blocks a module of this version must never be taken to hold.
std::vector<std::uint16_t> foreignIdentifiers(const BlockVersion& version);
// A module whose settings memory was erased: every byte 0xFF, the check byte sealed over them.
std::vector<std::uint8_t> erasedBlock(const BlockVersion& version);

}  // namespace qor::sim
