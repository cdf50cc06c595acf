/*
 * Holds the program's static catalogue of settings-block layouts, of the firmware versions each
 * program reads and writes, and of the programs themselves, and answers lookups into it. A profile
 * views its version array through a span. Each version names a LayoutId whose row in kLayouts
 * describes the block's shape. Positions in the version array are what FindFirmwareVersion returns
 * and what DefaultFileName's selectedVersion refers to. LintVersionRows checks a profile's rows
 * against the rules the decoders rely on. Every lookup returns a reference or pointer into
 * namespace-scope arrays, valid for the whole run.
 */
#include "settings/ProgramProfile.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "settings/ConfigFile.h"
#include "settings/sm/Qor2SmBlocks.h"
#include "settings/sm/Qor4SmBlocks.h"
#include "settings/sm/QorSmBlocks.h"
#include "settings/sm/SmEncodings.h"
#include "settings/sm/SmMeterTables.h"

namespace qor::settings {
namespace {

// A version that accepts only the identifier it writes.
constexpr std::optional<std::uint16_t> kSingle{};

// The MAC literals the sm firmwares carry in their identity.
constexpr std::string_view kMac116 = "000.000.000.116";
// These are identity MAC texts in the IpAddressWords text form. Most Qor-sm rows carry 116, and
// 1.14 carries 119. Qor2-sm carries 118, while Qor3-sm and Qor4-sm carry 120.
constexpr std::string_view kMac118 = "000.000.000.118";
constexpr std::string_view kMac119 = "000.000.000.119";
constexpr std::string_view kMac120 = "000.000.000.120";

// Older firmwares offer a leading part of a newer meter-type list. 1.04h gets the first seven
// entries of the 1.04 to 1.13 list. v02.01 gets the first four of Qor2-sm's list, and v04.01 the
// first four of the prefixed Qor4-sm list.
constexpr std::span<const std::string_view> kQorSmTypes104 = std::span(kQorSmMeterTypes104To113).first<7>();
constexpr std::span<const std::string_view> kQor2SmTypes0201 = std::span(kQor2SmMeterTypes).first<4>();
constexpr std::span<const std::string_view> kQor4SmTypes0401 = std::span(sm4::kMeterTypesPrefixed).first<4>();

// Sm4A offers the first seven entries of the sm4 modem speed table; Sm4B offers the whole table.
constexpr SpeedTable kSm4ASpeeds = std::span(sm4::kModemSpeedTable).first<7>();

// These are the layouts' modemByte facts. Sm2A and SmA take two entries with 0x10, and SmB and SmC
// take three entries with 0x04. Sm3, Sm2B and both Sm4 layouts take three entries with 0x10.
constexpr ModemByteFacts kTwoEntriesFlag10{2, 0x10};
constexpr ModemByteFacts kThreeEntriesFlag10{3, 0x10};
constexpr ModemByteFacts kThreeEntriesFlag04{3, 0x04};
using enum OnlineMaskOrder;

// The Qor-m layouts carry no module identity, modem mode byte or online mask.
const std::array kLayouts{
    LayoutRow{.id = LayoutId::M12, .name = "SettingsBlockM12", .identifierWidth = 2, .identityWordsAt = {},
              .modemByte = {}, .onlineMask = {}, .smtpPort = true},
    LayoutRow{.id = LayoutId::M11, .name = "SettingsBlockM11", .identifierWidth = 2, .identityWordsAt = {},
              .modemByte = {}, .onlineMask = {}},
    LayoutRow{.id = LayoutId::M10, .name = "SettingsBlockM10", .identifierWidth = 2, .identityWordsAt = {},
              .modemByte = {}, .onlineMask = {}},
    // Sm3 keeps its identity words at 182 while its identifier stays at 0.
    LayoutRow{.id = LayoutId::Sm3, .name = "SettingsBlockSm3", .identifierWidth = 2, .identityWordsAt = 182,
              .modemByte = kThreeEntriesFlag10, .onlineMask = WithoutDateTimeOrProfile, .storesPin = true,
              .numberPrefixField = true},
    LayoutRow{.id = LayoutId::Sm2A, .name = "SettingsBlockSm2A", .identifierWidth = 1, .identityWordsAt = 1,
              .modemByte = kTwoEntriesFlag10, .onlineMask = WithoutDateTime, .modemSpeeds = kSmModemSpeeds,
              .modemHandling = kModemHandlingTwoEntries},
    LayoutRow{.id = LayoutId::Sm2B, .name = "SettingsBlockSm2B", .identifierWidth = 2, .identityWordsAt = 2,
              .modemByte = kThreeEntriesFlag10, .onlineMask = WithoutDateTime, .modemSpeeds = kSmModemSpeeds,
              .modemHandling = kModemHandlingThreeEntries, .storesPin = true},
    LayoutRow{.id = LayoutId::SmA, .name = "SettingsBlockSmA", .identifierWidth = 1, .identityWordsAt = 1,
              .modemByte = kTwoEntriesFlag10, .onlineMask = WithDateTime, .modemSpeeds = kSmModemSpeeds,
              .modemHandling = kModemHandlingTwoEntries, .initStringLength = 28},
    LayoutRow{.id = LayoutId::SmB, .name = "SettingsBlockSmB", .identifierWidth = 2, .identityWordsAt = 2,
              .modemByte = kThreeEntriesFlag04, .onlineMask = WithDateTime, .modemSpeeds = kSmModemSpeeds,
              .modemHandling = kModemHandlingThreeEntries, .storesPin = true, .initStringLength = 28},
    LayoutRow{.id = LayoutId::SmC, .name = "SettingsBlockSmC", .identifierWidth = 2, .identityWordsAt = 2,
              .modemByte = kThreeEntriesFlag04, .onlineMask = WithoutDateTimeOrProfile,
              .modemSpeeds = kSmModemSpeeds, .modemHandling = kModemHandlingThreeEntries, .storesPin = true,
              .initStringLength = 49, .mailSchedule = true},
    LayoutRow{.id = LayoutId::Sm4A, .name = "SettingsBlockSm4A", .identifierWidth = 2, .identityWordsAt = 2,
              .modemByte = kThreeEntriesFlag10, .onlineMask = WithoutDateTime, .modemSpeeds = kSm4ASpeeds,
              .modemHandling = kModemHandlingThreeEntries, .storesPin = true, .meterNumberLength = 11,
              .smtpPasswordLength = 19},
    LayoutRow{.id = LayoutId::Sm4B, .name = "SettingsBlockSm4B", .identifierWidth = 2, .identityWordsAt = 2,
              .modemByte = kThreeEntriesFlag10, .onlineMask = WithoutDateTime,
              .modemSpeeds = sm4::kModemSpeedTable, .modemHandling = kModemHandlingThreeEntries,
              .storesPin = true, .numberPrefixField = true, .meterNumberLength = 7, .smtpPasswordLength = 29},
};

// Row order gives the position that FindFirmwareVersion returns and DefaultFileName selects by.
// The block lengths 800, 798 and 810 all fit the profile's 1024-byte buffer. The v02.10 row, with
// an empty first text, stays last, where the lint allows a decode-only row.
constexpr std::array kQorM0212Versions{
    FirmwareVersion{"wersja v02.12", "Qor-m v02.12", 0x0212, kSingle, LayoutId::M12, 800, true, "qor_m_0212.qrk"},
    FirmwareVersion{"wersja v02.11", "Qor-m v02.11", 0x0211, kSingle, LayoutId::M11, 798, true, "qor_m_0211.qrk"},
    // Read from a module or file and saved unchanged, never built from the window.
    FirmwareVersion{"", "Qor-m v02.10", 0x0210, kSingle, LayoutId::M10, 810, true, ""},
};

// The 0210 program knows one version. Its empty file name makes DefaultFileName fall back to the
// last name used, or to "qor_m_0210.qrk".
constexpr std::array kQorM0210Versions{
    FirmwareVersion{"wersja v02.10", "Qor-m v02.10", 0x0210, kSingle, LayoutId::M10, 810, true, ""},
};

// 1.04h, 1.10 and 1.11 all write identifier 0x04 with the 612-byte SmA layout. LintVersionRows
// accepts this only because 0x04 is listed in kQorSmSharedIdentifiers and the three rows share a
// layout. FindFirmwareVersion tells them apart by their identification text.
constexpr std::array kQorSmVersions{
    FirmwareVersion{"wersja v01.04h", "QOR v.1.04h", 0x04, kSingle, LayoutId::SmA, 612, false, "", kMac116, kQorSmTypes104},
    FirmwareVersion{"wersja v01.10", "QOR v.1.10", 0x04, kSingle, LayoutId::SmA, 612, false, "", kMac116, kQorSmMeterTypes104To113},
    // 1.11 modules answer with identifier 1 or 4; the window writes back the one it received.
    FirmwareVersion{"wersja v01.11", "QOR v.1.11", 0x04, 0x01, LayoutId::SmA, 612, false, "", kMac116, kQorSmMeterTypes104To113},
    FirmwareVersion{"wersja v01.13", "QOR v.1.13", 0x0113, kSingle, LayoutId::SmB, 643, false, "", kMac116,
                    kQorSmMeterTypes104To113, true},
    FirmwareVersion{"wersja v01.14", "QOR v.1.14", 0x0114, kSingle, LayoutId::SmC, 648, true, "", kMac119, kQorSmMeterTypes114,
                    true},
    // 1.15 stores a PIN but its window never lets it be edited.
    FirmwareVersion{"wersja v01.15", "QOR v.1.15", 0x0115, kSingle, LayoutId::SmC, 648, true, "", kMac116, kQorSmMeterTypes114},
};

// v02.01 writes identifier 0x12 in the 636-byte Sm2A layout; v02.02 to v02.04 share the 643-byte
// Sm2B layout with distinct identifiers.
constexpr std::array kQor2SmVersions{
    FirmwareVersion{"wersja v02.01", "QOR v02.01", 0x12, kSingle, LayoutId::Sm2A, 636, false, "", kMac118, kQor2SmTypes0201},
    FirmwareVersion{"wersja v02.02", "QOR v02.02", 0x0202, kSingle, LayoutId::Sm2B, 643, true, "", kMac118, kQor2SmMeterTypes, true},
    FirmwareVersion{"wersja v02.03", "QOR v02.03", 0x0203, kSingle, LayoutId::Sm2B, 643, true, "", kMac118, kQor2SmMeterTypes, true},
    FirmwareVersion{"wersja v02.04", "QOR v02.04", 0x0204, kSingle, LayoutId::Sm2B, 643, true, "", kMac118, kQor2SmMeterTypes, true},
};

// All four Qor3-sm versions use the 655-byte Sm3 layout and the same meter types; only their
// identifiers and texts differ.
constexpr std::array kQor3SmVersions{
    FirmwareVersion{"wersja v03.00", "QOR v03.00", 0x0300, kSingle, LayoutId::Sm3, 655, true, "", kMac120, sm3::kMeterTypes},
    FirmwareVersion{"wersja v03.01", "QOR v03.01", 0x0301, kSingle, LayoutId::Sm3, 655, true, "", kMac120, sm3::kMeterTypes},
    FirmwareVersion{"wersja v03.02", "QOR v03.02", 0x0302, kSingle, LayoutId::Sm3, 655, true, "", kMac120, sm3::kMeterTypes},
    FirmwareVersion{"wersja v03.03", "QOR v03.03", 0x0303, kSingle, LayoutId::Sm3, 655, true, "", kMac120, sm3::kMeterTypes},
};

// v04.00 uses the 643-byte Sm4A layout, while v04.01 and v04.02 use the 655-byte Sm4B layout;
// v04.01 offers only the first four prefixed meter types.
constexpr std::array kQor4SmVersions{
    FirmwareVersion{"wersja v04.00", "QOR v04.00", 0x0400, kSingle, LayoutId::Sm4A, 643, true, "", kMac120, sm4::kMeterTypesSingle,
                    true},
    FirmwareVersion{"wersja v04.01", "QOR v04.01", 0x0401, kSingle, LayoutId::Sm4B, 655, true, "", kMac120, kQor4SmTypes0401, true},
    FirmwareVersion{"wersja v04.02", "QOR v04.02", 0x0402, kSingle, LayoutId::Sm4B, 655, true, "", kMac120, sm4::kMeterTypesPrefixed,
                    true},
};

// 1.04h, 1.10 and 1.11 keep one layout and one identifier.
constexpr std::array<std::uint16_t, 1> kQorSmSharedIdentifiers{0x04};

// "Qor-m v" and "QOR v" are the family prefixes that each identification of a profile contains.
// The sm programs share "QOR v", so a Qor2-sm string read by Qor-sm counts as an unsupported
// version text rather than foreign data. Only Qor-sm lists a shared identifier.
const std::array kProfiles{
    ProgramProfile{ProgramId::QorM0212, "Qor_m_kon_0212", "Qor-m", "Qor-m v", 2, kQorM0212Versions,
                   "qor_m_0212.qrk", EncoderStart::ZeroLayoutLength, 1024, false},
    ProgramProfile{ProgramId::QorM0210, "Qor_m_kon_0210", "Qor-m", "Qor-m v", 2, kQorM0210Versions,
                   "qor_m_0210.qrk", EncoderStart::ZeroFixed810, 1024, false},
    ProgramProfile{ProgramId::QorSm, "Qor_sm_kon_0115", "Qor-sm", "QOR v", 1, kQorSmVersions, "qor_sm.qrk",
                   EncoderStart::KeepBuffer, 800, true, kQorSmSharedIdentifiers},
    ProgramProfile{ProgramId::Qor2Sm, "Qor2_sm_kon_0204", "Qor2-sm", "QOR v", 1, kQor2SmVersions, "qor2_sm.qrk",
                   EncoderStart::KeepBuffer, 800, true},
    ProgramProfile{ProgramId::Qor3Sm, "Qor3_sm_kon", "Qor3-sm", "QOR v", 1, kQor3SmVersions, "qor3_sm.qrk",
                   EncoderStart::ZeroFirst800, 800, true},
    ProgramProfile{ProgramId::Qor4Sm, "Qor4_sm_kon_0402", "Qor4-sm", "QOR v", 1, kQor4SmVersions, "qor4_sm.qrk",
                   EncoderStart::KeepBuffer, 800, true},
};

}  // namespace

// Searches the eleven layout rows in turn. Every LayoutId named in the version tables has a row,
// so the throw only reports an id without one.
const LayoutRow& Layout(LayoutId id) {
    for (const auto& row : kLayouts)
        if (row.id == id) return row;
    throw std::invalid_argument("no layout row " + std::to_string(static_cast<int>(id)));
}

// Same search over the six profiles; the reference stays valid because kProfiles has static
// storage.
const ProgramProfile& Profile(ProgramId id) {
    for (const auto& p : kProfiles)
        if (p.id == id) return p;
    throw std::invalid_argument("no program profile " + std::to_string(static_cast<int>(id)));
}

// Exact, case-sensitive match on the identification text; the first matching row wins, and nullptr
// means the profile has no such version.
const FirmwareVersion* ProgramProfile::VersionNamed(std::string_view identification) const {
    for (const auto& v : versions)
        if (v.identification == identification) return &v;
    return nullptr;
}

// Both spans view the namespace-scope arrays in their declared order.
std::span<const ProgramProfile> AllProfiles() { return kProfiles; }
std::span<const LayoutRow> AllLayouts() { return kLayouts; }

VersionLookup FindFirmwareVersion(const ProgramProfile& profile, std::string_view versionString, BlockSource source) {
    // An exact identification gives the row's position, which is all an accepted block needs.
    if (const FirmwareVersion* v = profile.VersionNamed(versionString))
        return {profile.PositionOf(*v), DecodeResult::drAccepted};
    // With the Qor-sm profile, "QOR v.1.12" matches no row but contains "QOR v", so it gives
    // drUnsupportedVersionText.
    if (versionString.find(profile.familyPrefix) != std::string_view::npos)
        return {std::nullopt, DecodeResult::drUnsupportedVersionText};
    // A string without the prefix is refused differently by source. For example, "Qor-m v02.12"
    // read by Qor-sm gives drFormatNotRecognised from a file and drUnsupportedVersion from any
    // other source.
    return {std::nullopt, source == BlockSource::File ? DecodeResult::drFormatNotRecognised
                                                      : DecodeResult::drUnsupportedVersion};
}

namespace {

// Always four upper-case hex digits, taking nibbles from bit 12 down: 0x12 gives "0x0012".
std::string Hex(std::uint16_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
    return text;
}

}  // namespace

std::vector<std::string> LintVersionRows(const ProgramProfile& profile) {
    std::vector<std::string> problems;
    // Each problem names the program and the row's identification, so problems from several
    // profiles can be listed together.
    const auto problem = [&](const FirmwareVersion& v, const std::string& what) {
        problems.push_back(std::string(profile.programName) + " \"" + std::string(v.identification) + "\": " + what);
    };
    const auto shared = [&](std::uint16_t id) {
        return std::find(profile.sharedIdentifiers.begin(), profile.sharedIdentifiers.end(), id) !=
               profile.sharedIdentifiers.end();
    };
    // Once a decode-only row has been seen, every later row must be decode-only too.
    bool decodeOnlySeen = false;
    for (std::size_t i = 0; i < profile.versions.size(); ++i) {
        const FirmwareVersion& v = profile.versions[i];
        const std::uint8_t width = v.identifierWidth();
        // An identification must be non-empty, fit kVersionStringCapacity and not end in a blank.
        // The else-if keeps back() from running on an empty text.
        if (v.identification.empty() || v.identification.size() > kVersionStringCapacity)
            problem(v, "identification does not fit the record's version string");
        else if (v.identification.back() == ' ')
            problem(v, "identification ends in a blank");
        if (v.identification.find(profile.familyPrefix) == std::string_view::npos) problem(v, "identification lacks the family prefix");
        if (v.decodeOnly())
            decodeOnlySeen = true;
        else if (decodeOnlySeen)
            problem(v, "listed after a decode-only row");
        // For example, Qor-m's 810-byte v02.10 block fits its 1024-byte buffer, and the sm
        // programs' 655-byte blocks fit their 800-byte buffer.
        if (v.length > profile.blockCapacity) problem(v, "block longer than the program's buffer");

        // The written identifier and, when it differs, the also-accepted one both go through the
        // checks below.
        std::vector<std::uint16_t> accepted{v.memoryIdentifier};
        if (v.alsoAcceptedIdentifier) {
            if (*v.alsoAcceptedIdentifier == v.memoryIdentifier)
                problem(v, "second identifier equals the first");
            else
                accepted.push_back(*v.alsoAcceptedIdentifier);
        }
        // This is the value an erased memory reads as: 0xFF for a one-byte identifier, 0xFFFF for
        // a two-byte one. An identifier equal to it, or to zero, could not be told from blank
        // memory, and one above it does not fit the field.
        const std::uint32_t erased = width == 1 ? 0xFFu : 0xFFFFu;
        for (std::uint16_t id : accepted) {
            // The width test sits inside the loop, so a bad width is reported once per accepted
            // identifier.
            if (width != 1 && width != 2)
                problem(v, "identifier width " + std::to_string(width) + " is neither 1 nor 2");
            else if (id > erased)
                problem(v, "identifier " + Hex(id) + " does not fit " + std::to_string(width) + " byte");
            else if (id == erased)
                problem(v, "identifier " + Hex(id) + " is an erased memory's");
            else if (id == 0)  // the encoders start from a zero-filled buffer
                problem(v, "identifier " + Hex(id) + " is a zero-filled memory's");
        }

        // Each row is compared with every row before it, so each conflicting pair is reported
        // once, at the later row.
        for (std::size_t j = 0; j < i; ++j) {
            const FirmwareVersion& earlier = profile.versions[j];
            if (earlier.identification == v.identification) problem(v, "identification repeats a row before it");
            // Decode-only rows are exempt from the list-text test, so they may repeat a list text.
            if (!v.decodeOnly() && earlier.listText == v.listText) problem(v, "list entry repeats a row before it");
            for (std::uint16_t id : accepted) {
                // Only earlier rows that also accept this identifier matter. A non-shared
                // identifier may belong to one row only, and a shared one only to rows of the same
                // layout.
                if (!earlier.IdentifierMatches(id)) continue;
                if (!shared(id))
                    problem(v, "identifier " + Hex(id) + " already names \"" + std::string(earlier.identification) + "\"");
                else if (earlier.layout != v.layout)
                    problem(v, "shares identifier " + Hex(id) + " with \"" + std::string(earlier.identification) +
                                   "\" of another layout");
            }
        }
    }
    // Each listed shared identifier must be carried by at least two rows; for Qor-sm, 0x04 is
    // written by 1.04h, 1.10 and 1.11.
    for (std::uint16_t id : profile.sharedIdentifiers) {
        const auto carriers = std::count_if(profile.versions.begin(), profile.versions.end(),
                                            [&](const FirmwareVersion& v) { return v.IdentifierMatches(id); });
        if (carriers < 2)
            problems.push_back(std::string(profile.programName) + ": shared identifier " + Hex(id) +
                               " is carried by fewer than two rows");
    }
    return problems;
}

// The selected version's own file name wins, so selecting v02.12 in Qor-m 0212 always proposes
// "qor_m_0212.qrk". Without a selected row or its own name, the last name used is proposed, and
// the profile's default only when that is empty.
std::string_view DefaultFileName(const ProgramProfile& profile, int selectedVersion, std::string_view lastName) {
    if (const auto* v = profile.Version(selectedVersion); v && !v->fileName.empty()) return v->fileName;
    return lastName.empty() ? profile.defaultFileName : lastName;
}

}  // namespace qor::settings
