#pragma once
// Meter-row data of the Qor3-sm and Qor4-sm configurators: meter-type lists, number prefixes,
// read-type lists, number templates and lengths by meter type (and, in Qor4-sm, by firmware
// version). Pure data and small rules; the window's MeterTypeChanged applies them to a row.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::settings {

// ReadTypeCode lists of a meter row's read-type control.
inline constexpr std::array<std::string_view, 4> kSmReadTypesPrefixMeter{
    "zatrzymany", "pełny z profilem mocy", "dane rozliczeniowe bieżące i archiwalne", "dane rozliczeniowe bieżące"};
inline constexpr std::array<std::string_view, 4> kSmReadTypesPlainMeter{"zatrzymany", "standardowy",
                                                                        "tabela użytkownika nr 1",
                                                                        "tabela użytkownika nr 2"};

// Appends first, first+1, ..., last, each with at least three digits and leading zeros. last = 0
// appends first alone; a last below first (and not 0) appends nothing.
void AddPrefixRange(std::vector<std::string>& entries, int first, int last);

namespace sm3 {

// MeterTypeCode list, the same for every firmware version.
inline constexpr std::array<std::string_view, 11> kMeterTypes{"brak", "DOLK", "DOV",  "HEDRO", "GYW", "HIX",
                                                              "JEDRO", "KUR",  "ZUFE", "YOSK",  "xUQ"};

// What a row is by its type position (-1: no entry chosen). A position beyond the list, or none,
// is handled as a prefix meter (with an empty prefix list).
enum class MeterRowKind : std::uint8_t {
    Empty,   // "brak": row emptied and disabled, extension "org", speed entry 0
    Prefix,  // prefix list shown, seven-digit number
    Plain,   // ZUFE, YOSK: no prefix list, eight-digit number, their own read types
};
MeterRowKind MeterRowKindOf(int typePosition);

// Entries of the row's prefix list: empty for "brak", ZUFE, YOSK and positions beyond the list.
std::vector<std::string> MeterPrefixes(int typePosition);
// Entries of the row's read-type list; empty for "brak".
std::span<const std::string_view> ReadTypes(int typePosition);
// Edit limit of the number edit: 8 for ZUFE and YOSK, else 7.
int MeterNumberLength(int typePosition);
// The number text the rule puts in: "" for "brak", "00000001" for ZUFE/YOSK, else "0000001".
std::string_view MeterNumberTemplate(int typePosition);

inline constexpr std::string_view kInactiveFileExtension = "org";
inline constexpr int kInactiveReadingSpeedPosition = 0;  // "4800"

}  // namespace sm3

namespace sm4 {

// MeterTypeCode list of a version index: v04.00 {"GYW"}, v04.01 four types, v04.02 five; empty
// for another index (the window's lists stay empty then).
std::span<const std::string_view> MeterTypes(int versionIndex);

// What MeterTypeChanged does to a row.
enum class MeterRowChange : std::uint8_t {
    Unchanged,  // no type chosen (v04.01/v04.02): nothing at all
    SingleType, // v04.00, whatever the type: number "403 0000000", all enabled, online and guard unticked
    Inactive,   // "nieaktywny": prefixes emptied, number "0000000", read type entry 0, all disabled and unticked
    Active,     // a meter type: prefix list filled, entry 0 chosen, row enabled (texts and ticks stay)
};
MeterRowChange MeterRowChangeOf(int versionIndex, int typePosition);

// Prefix list entries in their order ("425" before "403"); empty for v04.00, "nieaktywny" and
// positions outside the version's list.
std::vector<std::string> MeterPrefixes(int versionIndex, int typePosition);
// The prefix list is hidden in v04.00 (the prefix is part of the number there).
bool PrefixListShown(int versionIndex);
// Edit limit of the number edit: 11 in v04.00, 7 in v04.01 and v04.02; none for another index.
std::optional<int> MeterNumberLength(int versionIndex);
// The number text the rule puts in; none when the row keeps its text.
std::optional<std::string_view> MeterNumberTemplate(int versionIndex, int typePosition);
// The read-type lists always hold the prefix-meter group.
inline constexpr std::span<const std::string_view> kReadTypes{kSmReadTypesPrefixMeter};

}  // namespace sm4

}  // namespace qor::settings
