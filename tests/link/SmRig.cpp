/*
 * Provides the per-program version tables and a test rig built on them. smVersions lists each
 * program's versions in window order, with the block length, the check-byte offset and the serial
 * offset of each. SmWindow's codec checks a received block against the version named by the link's
 * module ident and keeps it; on encode it returns that block with the window's serial and a
 * recomputed check byte. SmRig wires the window to the link, selects the newest version by
 * default, and builds a simulated module whose block is stamped through the same putSerial, so the
 * module and the window share one layout.
 */
#include "tests/link/SmRig.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace qor::link::test {

namespace {

// Its length is cut from a version name to give the profile's version text: "QOR v03.03" becomes
// "03.03", and "QOR v.1.13" becomes ".1.13".
constexpr std::string_view kPrefix = "QOR v";

// Exact-name linear search. The pointer aims into a function-local static table, so it stays
// valid; an unknown or empty ident gives null.
const SmVersion* versionByIdent(Program program, std::string_view ident) {
    for (const SmVersion& v : smVersions(program))
        if (ident == v.name) return &v;
    return nullptr;
}

// XOR of bytes 0..n-1. For a check byte at 654 it covers bytes 0..653, and n = 0 gives 0.
std::uint8_t xorOf(const std::vector<std::uint8_t>& b, int n) {
    std::uint8_t x = 0;
    for (int i = 0; i < n; ++i) x ^= b[static_cast<std::size_t>(i)];
    return x;
}

// Little-endian serial, then a fresh check byte. In every row serialAt lies below checkPos, so the
// check must be recomputed after the serial changes. Serial 4321 = 0x10E1 is stored as 0xE1, 0x10.
void putSerial(std::vector<std::uint8_t>& block, const SmVersion& v, int serial) {
    block[static_cast<std::size_t>(v.serialAt)] = static_cast<std::uint8_t>(serial & 0xFF);
    block[static_cast<std::size_t>(v.serialAt) + 1] = static_cast<std::uint8_t>(serial >> 8);
    if (v.checkPos >= 0) block[static_cast<std::size_t>(v.checkPos)] = xorOf(block, v.checkPos);
}

// Zero-padded to five digits: 7 gives "00007" and 4321 gives "04321".
std::string five(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%05d", n);
    return text;
}

}  // namespace

// The statics are built on the first call. Any program other than the three named falls to s1. Row
// order is the window's version order, so a row index is a window version number.
const std::vector<SmVersion>& smVersions(Program program) {
    // Each row is name, length, checkPos, serialAt. Where a check byte exists it is the block's
    // last byte; -1 means no check byte.
    static const std::vector<SmVersion> s3 = {{"QOR v03.00", 655, 654, 186},
                                              {"QOR v03.01", 655, 654, 186},
                                              {"QOR v03.02", 655, 654, 186},
                                              {"QOR v03.03", 655, 654, 186}};
    static const std::vector<SmVersion> s4 = {
        {"QOR v04.00", 643, 642, 6}, {"QOR v04.01", 655, 654, 6}, {"QOR v04.02", 655, 654, 6}};
    static const std::vector<SmVersion> s2 = {{"QOR v02.01", 636, -1, 5},
                                              {"QOR v02.02", 643, 642, 6},
                                              {"QOR v02.03", 643, 642, 6},
                                              {"QOR v02.04", 643, 642, 6}};
    static const std::vector<SmVersion> s1 = {
        {"QOR v.1.04h", 612, -1, 5}, {"QOR v.1.10", 612, -1, 5}, {"QOR v.1.11", 612, -1, 5},
        {"QOR v.1.13", 643, -1, 6},  {"QOR v.1.14", 648, 647, 6}, {"QOR v.1.15", 648, 647, 6}};
    switch (program) {
        case Program::Qor3Sm: return s3;
        case Program::Qor4Sm: return s4;
        case Program::Qor2Sm: return s2;
        default: return s1;
    }
}

// ---- the window --------------------------------------------------------------------------------

// Accepts a block of the identified version's length and check byte, selects the version and
// keeps the block, as the frame-level binding does.
std::uint8_t SmWindow::DecodeSettings(std::span<const std::uint8_t> block) {
    // The block is recorded before any check, so tests see every decode attempt, failed or
    // throwing ones included.
    decoded.emplace_back(block.begin(), block.end());
    if (decodeThrows) throw std::runtime_error("dekoder");
    // The version comes from the link's module identification line, not from the block. An unknown
    // ident returns 4, a wrong length 1 and a bad check byte 3.
    const SmVersion* v = versionByIdent(program_, link->MainParam.ModuleIdent);
    if (v == nullptr) return 4;
    if (static_cast<int>(block.size()) != v->length) return 1;
    std::vector<std::uint8_t> b(block.begin(), block.end());
    if (v->checkPos >= 0 && xorOf(b, v->checkPos) != b[static_cast<std::size_t>(v->checkPos)])
        return 3;
    const auto& list = smVersions(program_);
    // v points into the same vector, so the pointer difference is its index.
    version = static_cast<int>(v - list.data());
    recordVersionText = std::string(v->name);
    // Only a successful decode replaces kept; a failed one leaves the previous block.
    kept = std::move(b);
    return 0;
}

std::vector<std::uint8_t> SmWindow::EncodeSettings() {
    const auto& list = smVersions(program_);
    // With no selected version (for example -1) or nothing read yet, this returns 800 zero bytes.
    if (version < 0 || version >= static_cast<int>(list.size()) || kept.empty())
        return std::vector<std::uint8_t>(800, 0);  // the buffer as it lies
    std::vector<std::uint8_t> b = kept;
    // stoi turns the window's serial text "00007" into 7; text that is not numeric throws.
    putSerial(b, list[static_cast<std::size_t>(version)], std::stoi(serial));
    return b;
}

std::string SmWindow::moduleSerialNumberText(std::span<const std::uint8_t> block,
                                             const std::string& moduleIdent) {
    const SmVersion* v = versionByIdent(program_, moduleIdent);
    // Returns "00000" for an unknown ident or a block too short to hold both serial bytes.
    if (v == nullptr || static_cast<int>(block.size()) <= v->serialAt + 1) return "00000";
    const std::size_t at = static_cast<std::size_t>(v->serialAt);
    return five(block[at] | (block[at + 1] << 8));
}

// ---- the rig -----------------------------------------------------------------------------------

SmRig::SmRig(Program p) : MachineRig(p, p) {
    // DecodeSettings reads the module ident through this pointer.
    host.link = &link;
    // Defaults to the newest version: index size-1, with the last row's name as the record text.
    host.version = static_cast<int>(smVersions(p).size()) - 1;
    host.recordVersionText = std::string(smVersions(p).back().name);
    host.init = "AT&F";
    host.password = "Tajne1";
}

sim::ModuleSim& SmRig::makeModule(int position, const std::string& password) {
    const auto& list = smVersions(program);
    // -1 picks the newest row; any other position indexes the table directly.
    const SmVersion& v =
        list[static_cast<std::size_t>(position < 0 ? static_cast<int>(list.size()) - 1 : position)];
    auto profile = sim::smProfile(v.name.substr(kPrefix.size()), v.length, v.checkPos);
    profile.password = password;
    module = std::make_unique<sim::ModuleSim>(loop, profile);
    setModuleSerial(1);  // the window's default "00001"
    return *module;
}

sim::ModuleSim& SmRig::cableModule(int position, int baud) {
    // A cable module takes no password.
    makeModule(position, "");
    module->attachLine(line, baud);
    // 0 selects the cable, while modemModule sets 1 for a modem call.
    host.conType = 0;
    return *module;
}

sim::ModuleSim& SmRig::modemModule(int position, const std::string& password) {
    makeModule(position, password);
    // The modem sits on the same line at 9600, with the module set as its remote.
    modem = std::make_unique<sim::HayesModem>(loop, line, 9600);
    modem->setRemote(module.get());
    host.conType = 1;
    return *module;
}

// A modem with no module behind it.
sim::HayesModem& SmRig::modemOnly() {
    modem = std::make_unique<sim::HayesModem>(loop, line, 9600);
    host.conType = 1;
    return *modem;
}

// Needs a module made first. The serial is stamped into the block for each row whose name equals
// the profile's version line; if none matches, the block stays unchanged.
void SmRig::setModuleSerial(int serial) {
    const auto& p = module->profile();
    for (const SmVersion& v : smVersions(program))
        if (v.name == p.versionLine) putSerial(module->settingsBlock, v, serial);
}

}  // namespace qor::link::test
