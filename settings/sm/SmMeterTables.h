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

// MeterTypeCode lists of the versions: 04.00 knows one type; 04.01 the first four of the 04.02 list.
inline constexpr std::array<std::string_view, 1> kMeterTypesSingle{"GYW"};
inline constexpr std::array<std::string_view, 5> kMeterTypesPrefixed{"nieaktywny", "GYW", "HEDRO", "JEDRO", "DOV"};

// What MeterTypeChanged does to a row. Whether the prefix is a field of its own (the layout's
// numberPrefixField) decides between the single-type rule and the others.
enum class MeterRowChange : std::uint8_t {
    Unchanged,  // prefix field, no type chosen: nothing at all
    SingleType, // prefix in the number, whatever the type: number "403 0000000", all enabled, online and guard unticked
    Inactive,   // "nieaktywny": prefixes emptied, number "0000000", read type entry 0, all disabled and unticked
    Active,     // a meter type: prefix list filled, entry 0 chosen, row enabled (texts and ticks stay)
};
MeterRowChange MeterRowChangeOf(bool prefixField, int typePosition);

// Prefix list entries in their order ("425" before "403"); empty without a prefix field, for
// "nieaktywny" and for positions outside the list.
std::vector<std::string> MeterPrefixes(bool prefixField, int typePosition);
// The number text the rule puts in; none when the row keeps its text.
std::optional<std::string_view> MeterNumberTemplate(bool prefixField, int typePosition);
// The read-type lists always hold the prefix-meter group.
inline constexpr std::span<const std::string_view> kReadTypes{kSmReadTypesPrefixMeter};

}  // namespace sm4

}  // namespace qor::settings
