#pragma once
// Per-configurator data: module name, family prefix, file format, firmware versions with their
// layouts, default file names and how the encoder prepares the block buffer. A program's
// differences live here, not in code: a firmware version is one row, and what it decides in the
// window is in that row or in the row of its layout, which the window reads by value, never by
// the version's position in the list.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/DecodeResult.h"

namespace qor::settings {

enum class ProgramId : std::uint8_t {
    QorM0212,  // Qor_m_kon_0212
    QorM0210,  // Qor_m_kon_0210
    QorSm,     // Qor_sm_kon_0115
    Qor2Sm,    // Qor2_sm_kon_0204
    Qor3Sm,    // Qor3_sm_kon
    Qor4Sm,    // Qor4_sm_kon_0402
};

enum class LayoutId : std::uint8_t { M12, M11, M10, Sm3, Sm2A, Sm2B, SmA, SmB, SmC, Sm4A, Sm4B };

// How a layout's modem mode byte reads (sm layouts): how many handling entries it names and
// which bit marks password access.
struct ModemByteFacts {
    int handlingEntries;        // 2: "zatrzymany", "uruchomiony"; 3: also PSTN and GSM
    std::uint8_t passwordFlag;  // 0x10 or 0x04
};

// Which bit order a layout's online mask uses (sm layouts).
enum class OnlineMaskOrder : std::uint8_t {
    WithDateTime,              // "Data i czas" at bit 0, the rest shifted up (SmA, SmB)
    WithoutDateTime,           // no "Data i czas" (Sm2A, Sm2B, Sm4A, Sm4B)
    WithoutDateTimeOrProfile,  // neither "Data i czas" nor "Profil mocy" (SmC, Sm3)
};

// What a layout decides beside its field table. The layout facts (identifier width, identity
// place, modem byte, online mask) have no default: a layout that lacks one fails the row lint.
// The lists and limits after them: zero or empty, the window keeps its page table's list or limit.
struct LayoutRow {
    LayoutId id;
    std::string_view name;                              // "SettingsBlockSm4B"
    std::uint8_t identifierWidth;                       // bytes of the memory identifier at offset 0: 1 or 2
    std::optional<std::size_t> identityWordsAt;         // sm: MAC word A; word B at +2, serial number at +4
    std::optional<ModemByteFacts> modemByte;            // sm: the modem mode byte
    std::optional<OnlineMaskOrder> onlineMask;          // sm: the online mask's bit order
    std::span<const std::uint32_t> modemSpeeds{};       // fcbModemPredkosc in bit/s by position (sm)
    std::span<const std::string_view> modemHandling{};  // fcbObslugaModemu's entries (sm)
    bool storesPin = false;          // the SIM PIN is a field: fmeModemPin shown and bound
    bool numberPrefixField = false;  // a meter number's prefix is a field of its own (fcbNumLicz)
    int meterNumberLength = 0;       // feNumLicz's limit
    int smtpPasswordLength = 0;      // feHaslo's limit: the field less its NUL
    int initStringLength = 0;        // feModemInitString's limit
    bool mailSchedule = false;       // the e-mail mode and hours are fields (Qor-sm SmC)
    bool smtpPort = false;           // the SMTP port is a field (Qor-m M12)
};

// The row of a layout; every LayoutId has one.
const LayoutRow& Layout(LayoutId id);
std::span<const LayoutRow> AllLayouts();

// What the bytes no field writes hold after an encoding.
enum class EncoderStart : std::uint8_t {
    ZeroLayoutLength,  // the layout's length zero-filled, then the identifier (Qor-m 02.12 build)
    ZeroFixed810,      // 810 bytes zero-filled, then the identifier (Qor-m 02.10 build)
    ZeroFirst800,      // the first 800 bytes zero-filled, whatever the layout (Qor3-sm)
    KeepBuffer,        // nothing cleared: unwritten bytes keep the last block (Qor4-, Qor2-, Qor-sm)
};

// One entry of a program's FirmwareVersionList.
struct FirmwareVersion {
    std::string_view listText;        // entry of fcbWersja; empty for a decode-only entry
    std::string_view identification;  // the module's version line, e.g. "Qor-m v02.12"
    std::uint16_t memoryIdentifier;   // value written by the encoder
    // A second identifier the decoder accepts (Qor-sm 1.11: 1); ApplyIdentity writes it back after
    // a block that had it.
    std::optional<std::uint16_t> alsoAcceptedIdentifier;
    LayoutId layout;
    std::size_t length;               // bytes of the block on the wire and in a file
    bool hasCheckByte;                // at length-1, over bytes 0..length-2
    std::string_view fileName;        // default file name while this version is selected, or empty
    std::string_view fixedMac{};      // sm: the MAC literal ApplyIdentity writes ("000.000.000.116")
    std::span<const std::string_view> meterTypes{};  // sm: fcbTypLicz's entries, MeterTypeCode = position
    bool pinEdit = false;             // sm: fmeModemPin can be edited (its layout stores the PIN)

    bool decodeOnly() const { return listText.empty(); }
    std::size_t checkByteOffset() const { return length - 1; }
    // Only the identifiers this version names: a block of an erased memory (FF FF) or of another
    // version matches none of them.
    bool IdentifierMatches(std::uint16_t stored) const {
        return stored == memoryIdentifier || (alsoAcceptedIdentifier && stored == *alsoAcceptedIdentifier);
    }
    const LayoutRow& layoutRow() const { return Layout(layout); }
    std::uint8_t identifierWidth() const { return layoutRow().identifierWidth; }
};

struct ProgramProfile {
    ProgramId id;
    std::string_view programName;   // "Qor_m_kon_0212"
    std::string_view moduleName;    // in the reasons: "Qor-m", "Qor3-sm", ...
    std::string_view familyPrefix;  // "Qor-m v" or "QOR v"
    std::uint8_t fileFormat;        // header and record format byte: 2 Qor-m, 1 sm
    std::span<const FirmwareVersion> versions;
    std::string_view defaultFileName;  // the dialogs' first name (Qor-m 02.12: per selected version)
    EncoderStart encoderStart;
    std::size_t blockCapacity;         // 1024 in the Qor-m programs, 800 in the sm programs
    bool comparesFileCheckByte;        // sm programs test a file's check byte in the decoder
    // Identifiers that several versions carry by design (Qor-sm 1.04h, 1.10 and 1.11 all write 4);
    // any other identifier names one version only.
    std::span<const std::uint16_t> sharedIdentifiers{};

    // The row at a position of fcbWersja (none for -1 or beyond the list); the window's list is the
    // only place a position means a version.
    const FirmwareVersion* Version(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < versions.size() ? &versions[static_cast<std::size_t>(index)]
                                                                                : nullptr;
    }
    // The row whose identification is `identification`; none when the program has no such version.
    const FirmwareVersion* VersionNamed(std::string_view identification) const;
    // The position of one of this program's rows in its list.
    int PositionOf(const FirmwareVersion& version) const { return static_cast<int>(&version - versions.data()); }
};

// The profile of a program; an id that names none (a value outside the enum) is refused with
// std::invalid_argument, never answered with another program's profile.
const ProgramProfile& Profile(ProgramId id);
std::span<const ProgramProfile> AllProfiles();

// Problems of a program's version rows, each naming its row: identification strings, list
// entries and identifiers that repeat (but for the listed shared identifiers), an identification
// that would not fit a file's record, ends in a blank or lacks the family prefix, an identifier that does not fit
// its layout's width or is an erased memory's (all bits set), a second identifier equal to the
// first, a listed row after a decode-only one, a block longer than the buffer. Empty when sound.
std::vector<std::string> LintVersionRows(const ProgramProfile& profile);

// Where a block came from. A file's unknown version string without the family prefix is
// drFormatNotRecognised; a module's is drUnsupportedVersion.
enum class BlockSource : std::uint8_t { Module, File };

struct VersionLookup {
    std::optional<int> index;  // position in the version list when the string matched exactly
    DecodeResult result = DecodeResult::drAccepted;  // the refusal when it did not
};

// Exact, case-sensitive equality with an identification string, first match wins; otherwise
// drUnsupportedVersionText when the family prefix occurs anywhere in the string.
VersionLookup FindFirmwareVersion(const ProgramProfile& profile, std::string_view versionString,
                                  BlockSource source);

// The name the file dialogs offer. The Qor-m 02.12 build names it by the selected version and
// keeps `lastName` while none is selected; the others offer their fixed name first and the
// dialog's last choice afterwards (pass it as lastName, empty before the first dialog).
std::string_view DefaultFileName(const ProgramProfile& profile, int selectedVersion, std::string_view lastName);

}  // namespace qor::settings
