#pragma once
// What the four sm generations (Qor-sm, Qor2-sm, Qor3-sm, Qor4-sm) share in their settings blocks:
// the module identity at the block's start (identifier, two MAC words, serial number), written only
// from the program's fixed MAC literal and the window's serial number, and the small field
// encodings every sm layout uses (modem mode byte, online mask, online cycle, meter flags, schedule
// mode, hour lists). Pure functions on values and byte spans; the window bindings call them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/Encodings.h"
#include "settings/FieldTable.h"
#include "settings/ProgramProfile.h"

namespace qor::settings {

// ---------------------------------------------------------------------------------------------
// Module identity

// Where a layout keeps its identity fields, as its layout row says.
struct IdentityPlacement {
    std::uint8_t identifierWidth;  // bytes at offset 0
    std::size_t wordsAt;           // MAC word A; word B at +2, serial number at +4
    std::size_t macWordAAt() const { return wordsAt; }
    std::size_t macWordBAt() const { return wordsAt + 2; }
    std::size_t serialNumberAt() const { return wordsAt + 4; }
};
// Defined for the layouts whose row places an identity (the sm layouts); any other is refused with
// std::invalid_argument, never given another layout's places.
IdentityPlacement IdentityPlacementOf(LayoutId layout);

struct ModuleIdentity {
    std::uint16_t memoryIdentifier = 0;
    std::uint16_t macWordA = 0;
    std::uint16_t macWordB = 0;
    std::uint16_t serialNumber = 0;
    friend bool operator==(const ModuleIdentity&, const ModuleIdentity&) = default;
};

// The identity fields as stored in a block of `layout` (at least IdentityPlacement's end long).
ModuleIdentity ReadModuleIdentity(LayoutId layout, Bytes block);
void WriteModuleIdentity(LayoutId layout, MutableBytes block, const ModuleIdentity& identity);

// The serial number of a block, as the link asks about it before a write.
std::uint16_t ReadSerialNumber(LayoutId layout, Bytes block);

inline constexpr std::uint16_t kMaxSerialNumber = 65534;

// "00258": five decimal digits with leading zeros (fmeNumerSeryjny).
std::string SerialNumberText(std::uint16_t serialNumber);

struct SerialNumberEntry {
    std::uint16_t stored = 0;  // never above kMaxSerialNumber
    bool clamped = false;      // the text named more than kMaxSerialNumber: show "65534" instead
};
// The text of fmeNumerSeryjny as a number. Blanks and '_' of an unfilled mask are ignored; none when
// no digit is left or anything else stands in it. Any number above 65534 stores 65534.
std::optional<SerialNumberEntry> ParseSerialNumber(std::string_view text);

// "00-00-00-74-01-02": high and low byte of word A, of word B, of the serial number, upper-case hex.
std::string MacText(std::uint16_t macWordA, std::uint16_t macWordB, std::uint16_t serialNumber);
inline std::string MacText(const ModuleIdentity& id) { return MacText(id.macWordA, id.macWordB, id.serialNumber); }

// "0x04" for a one-byte identifier, "0x0113" for a two-byte one (upper-case hex).
std::string IdentifierText(std::uint16_t identifier, std::uint8_t width);

// The fixed MAC words of a version: its dotted literal "000.000.000.116" read as a·256+b and c·256+d.
// None for a version without one (Qor-m).
struct MacWords {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    friend bool operator==(const MacWords&, const MacWords&) = default;
};
std::optional<MacWords> FixedMacWords(const FirmwareVersion& version);

// What the window shows of a decoded block: its own MAC words and serial number.
struct IdentityTexts {
    std::string identifier;    // lIdentyfikator
    std::string mac;           // lMac
    std::string serialNumber;  // fmeNumerSeryjny
};
IdentityTexts DescribeIdentity(const ModuleIdentity& identity, std::uint8_t identifierWidth);

// The Qor-sm window's FReceivedIdentifier before any block was recognised.
inline constexpr std::uint16_t kInitialReceivedIdentifier = 4;

// Result of ApplyIdentity: what it wrote into the block and what the window and record get.
struct AppliedIdentity {
    bool applied = false;          // false: a version without MAC literal or a short block, nothing written
    std::string versionLabel;      // lWersja; the record's version string is this cut to 30
    std::string identifierText;    // lIdentyfikator
    ModuleIdentity identity;       // the fields now in the block
    std::optional<std::string> serialNumberText;  // fmeNumerSeryjny's new text when it was clamped
    std::string macText;           // lMac
};

// ApplyIdentity: the identifier of `version`, its fixed MAC words
// and the serial number typed in `serialNumberText` go into `block` at the layout's places.
// `receivedIdentifier` is the Qor-sm FReceivedIdentifier: its 1.11 entry writes 1 after a block
// with identifier 1, else 4 (never another version's identifier); other programs ignore it.
// A serial text that is no number leaves the block's serial number as it was (only a validated
// write or save relies on the text, and validation refuses such text).
AppliedIdentity ApplyIdentity(const FirmwareVersion& version, std::string_view serialNumberText, MutableBytes block,
                              std::uint16_t receivedIdentifier = kInitialReceivedIdentifier);

// ---------------------------------------------------------------------------------------------
// Field-table rows the sm layouts share.

namespace detail {
template <class Block>
void SmSkipRead(Block&, Bytes) {}
template <class Block>
void SmSkipWrite(const Block&, MutableBytes) {}
template <auto Member>
void SmWriteAddressSet(const typename MemberOf<decltype(Member)>::Class& b, MutableBytes f) {
    const IpAddressWords& w = b.*Member;
    f[0] = w.high != 0 && w.low != 0 ? 1 : 0;
}
template <class Block, std::uint8_t Value>
void SmWriteFixed(const Block&, MutableBytes f) {
    for (auto& byte : f) byte = Value;
}
}  // namespace detail

// An identity row: decoded into the struct, never written by the layout's encoder, since only
// ApplyIdentity writes the identity (the program's fixed MAC words, not the ones a module sent).
template <auto Member>
constexpr auto IdentityField(std::string_view name, std::size_t offset, std::size_t width, FieldKind kind) {
    auto row = Field<Member>(name, offset, width, kind);
    row.write = &detail::SmSkipWrite<typename detail::MemberOf<decltype(Member)>::Class>;
    return row;
}

// A byte the encoder derives from an address member: 1 when both of its words are non-zero, else
// 0. Not decoded.
template <auto Member>
constexpr auto AddressSetFlag(std::string_view name, std::size_t offset) {
    using Block = typename detail::MemberOf<decltype(Member)>::Class;
    return FieldRow<Block>{name, offset, 1, FieldKind::U8, &detail::SmSkipRead<Block>,
                           &detail::SmWriteAddressSet<Member>};
}

// A byte the encoder always writes with `Value`. Not decoded.
template <class Block, std::uint8_t Value>
constexpr FieldRow<Block> FixedByte(std::string_view name, std::size_t offset) {
    return {name, offset, 1, FieldKind::U8, &detail::SmSkipRead<Block>, &detail::SmWriteFixed<Block, Value>};
}

// ---------------------------------------------------------------------------------------------
// ModemModeByte: modem handling in the low bits, a password-access flag.

// fcbObslugaModemu's entries by layout: two in SmA and Sm2A, three in the others.
inline constexpr std::array<std::string_view, 2> kModemHandlingTwoEntries{"zatrzymany", "uruchomiony"};
inline constexpr std::array<std::string_view, 3> kModemHandlingThreeEntries{"zatrzymany", "standardowy (PSTN)",
                                                                           "GSM (CSD)"};
// fcbModemHaslo ("Dostęp na hasło").
inline constexpr std::array<std::string_view, 2> kPasswordAccessEntries{"Nie", "Tak"};

struct ModemMode {
    int handling = 0;             // position of fcbObslugaModemu, -1 with no entry selected
    bool passwordAccess = false;  // fcbModemHaslo at "Tak"
    friend bool operator==(const ModemMode&, const ModemMode&) = default;
};

namespace ModemModeByte {
// As the layout's row says; a layout without a modem mode byte is refused with std::invalid_argument.
int HandlingEntries(LayoutId layout);             // 2 or 3
std::uint8_t PasswordFlag(LayoutId layout);
ModemMode Decode(LayoutId layout, std::uint8_t stored);
// Handling 1 stores 1, 2 stores 2 (three-entry layouts only); any other position stores 0.
std::uint8_t Encode(LayoutId layout, ModemMode mode);
}  // namespace ModemModeByte

// ---------------------------------------------------------------------------------------------
// OnlineMask: one bit per box of "Parametry odczytu online"; three bit orders.

enum class OnlineBox : std::uint8_t {
    DataCzas,
    LiczydloPp,
    LiczydloPm,
    LiczydloQp,
    LiczydloQm,
    LiczydloSp,
    LiczydloSm,
    MocP,
    MocQ,
    MocS,
    Napiecia,
    Prady,
    ProfilMocy,
};
inline constexpr std::size_t kOnlineBoxCount = 13;
using OnlineBoxes = std::array<bool, kOnlineBoxCount>;  // indexed by OnlineBox

struct OnlineBoxInfo {
    std::string_view controlName;  // "fcbLiczydloPp"
    std::string_view caption;      // "Stan liczydła P+"
};
const OnlineBoxInfo& OnlineBoxOf(OnlineBox box);

namespace OnlineMask {
// The box's bit in the layout's bit order; none when the order has no such box. A layout without an
// online mask is refused with std::invalid_argument.
std::optional<std::uint16_t> Bit(LayoutId layout, OnlineBox box);
std::uint16_t Encode(LayoutId layout, const OnlineBoxes& ticked);
// Boxes of the layout's column take their bit; the others keep their state in `boxes`.
void Decode(LayoutId layout, std::uint16_t stored, OnlineBoxes& boxes);
}  // namespace OnlineMask

// ---------------------------------------------------------------------------------------------
// OnlineCycle: the online reading cycle in twentieths of a second.

namespace OnlineCycle {
inline constexpr int kMinSeconds = 1;
inline constexpr int kMaxSeconds = 60;
inline constexpr int kTicksPerSecond = 20;
std::uint16_t Encode(int seconds);   // seconds × 20, kept to 16 bits
int Decode(std::uint16_t stored);    // stored / 20, rounded down
}  // namespace OnlineCycle

// ---------------------------------------------------------------------------------------------
// MeterFlags: one byte per meter.

struct MeterFlags {
    static constexpr std::uint8_t kReadTypeBits = 0x0F;
    static constexpr std::uint8_t kOnline = 0x10;
    static constexpr std::uint8_t kPowerGuard = 0x20;

    // Encoding: position of the meter's reading-type list, -1 with no entry (adds no bits).
    // Decoding: the stored code, bits 0-3; select it with ListPositionFromCode.
    int readType = 0;
    bool online = false;      // fcbOnline n
    bool powerGuard = false;  // fcbStraznik n

    static MeterFlags Decode(std::uint8_t stored);
    std::uint8_t Encode() const;
    friend bool operator==(const MeterFlags&, const MeterFlags&) = default;
};

// The reading-type list ("Typ odczytu") of the Qor-sm and Qor2-sm windows.
inline constexpr std::array<std::string_view, 4> kReadTypeEntries{"zatrzymany", "standardowy",
                                                                 "1 tabela użytkownika", "2 tabela użytkownika"};

// ---------------------------------------------------------------------------------------------
// ScheduleMode: position of a schedule list.

namespace ScheduleMode {
inline constexpr std::array<std::string_view, 4> kEntries{"zatrzymany", "dobowy", "w 1 dniu miesiąca", "dekadowy"};
inline constexpr int kCount = 4;
// Position -1 (no entry) stores 255, as every pick-list code.
std::uint8_t Encode(int position);
// The selected position, -1 for a code beyond the list.
int Decode(std::uint8_t stored);
}  // namespace ScheduleMode

// ---------------------------------------------------------------------------------------------
// Hour lists "brak", "0" .. "23" (ScheduleHour bytes); they accept typed text.

namespace HourList {
inline constexpr int kCount = 25;  // "brak" and 24 hours
std::string_view EntryText(int position);  // "brak", "0" .. "23"; empty outside the list
struct Choice {
    int position;         // the list's selected position afterwards, -1 with none
    std::uint8_t stored;  // the byte the encoder writes
};
// The encoder's two steps: first bring the list in line with its typed text ("brak" selects 0, a
// whole number h selects h+1, a position outside the list leaves none; other text keeps the
// selection), then store 255 for "brak", the position minus 1 otherwise (254 with no entry).
Choice Resync(std::string_view text, int selectedPosition);
}  // namespace HourList

// ---------------------------------------------------------------------------------------------
// The module modem's speed list of the Qor-sm and Qor2-sm windows, position -> bit/s.
inline constexpr std::array<std::uint32_t, 6> kSmModemSpeeds{600, 1200, 2400, 4800, 9600, 19200};

}  // namespace qor::settings
