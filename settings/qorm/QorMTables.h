#pragma once
// Fixed lists of the Qor-m configurators: speeds, meter types, prefixes, read types. Pure data
// plus the meter-number rules that depend only on texts.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::settings::qorm {

// ModemSpeedTable: both modem speed fields, by list position.
inline constexpr std::array<std::uint32_t, 8> kModemSpeedTableM12{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr std::array<std::uint32_t, 6> kModemSpeedTableM10{1200, 2400, 4800, 9600, 19200, 57600};
// MeterSpeedTable: a meter row's reading speed.
inline constexpr std::array<std::uint32_t, 6> kMeterSpeedTableM12{1200, 2400, 4800, 9600, 19200, 38400};
inline constexpr std::array<std::uint32_t, 5> kMeterSpeedTableM10{1200, 2400, 4800, 9600, 19200};
inline constexpr int kDefaultMeterSpeedPosition = 2;  // 4800

inline constexpr std::array<std::string_view, 2> kInternetModemTypes{"modem analogowy PSTN", "modem GSM"};
inline constexpr std::array<std::string_view, 5> kMailModes{"zatrzymany", "dobowy", "w 1 dniu miesiąca", "dekadowy",
                                                            "godzinny"};

// MeterTypeCode lists: position = stored code.
inline constexpr std::array<std::string_view, 13> kMeterTypesM12{
    "nieaktywny", "DOV", "HIX", "GN4", "HEDRO", "JEDRO", "GYW", "PT9", "KUR", "xUQ", "BAQ", "YOSK", "ZUFE"};
inline constexpr std::array<std::string_view, 12> kMeterTypesM10{
    "DOV", "HIX", "HEDRO", "JEDRO", "GYW", "xUQ", "KUR", "BAQ", "PT9-R", "GN4-R", "YOSK", "ZUFE"};

// ReadTypeCode lists.
inline constexpr std::array<std::string_view, 4> kReadTypesPrefixMeterM12{
    "zatrzymany", "odczyt pełny z profilem mocy", "wartości rozliczeniowe - archiwalne i bieżące",
    "wartości rozliczeniowe - bieżące"};
inline constexpr std::array<std::string_view, 4> kReadTypesPlainMeterM12{"zatrzymany", "standardowy",
                                                                         "tabela użytkownika nr 1",
                                                                         "tabela użytkownika nr 2"};
inline constexpr std::array<std::string_view, 4> kReadTypesM10{"zatrzymany", "standardowy", "1 tabela użytkownika",
                                                               "2 tabela użytkownika"};

enum class MeterGroup : std::uint8_t { Inactive, Prefix, Plain };
// 02.12 type list: 0 inactive, 1..9 prefix meters (prefix + seven digits), 10..12 plain (up to
// eight digits). A code beyond the list is Inactive.
MeterGroup MeterGroupOf(int typeCodeM12);
// Digits a row's number edit takes: 7 for prefix meters, 8 for plain ones, 0 for inactive rows.
int MeterNumberLength(int typeCodeM12);
std::span<const std::string_view> ReadTypesFor(int typeCodeM12);

// MeterPrefixList of the 02.12 build by type name; empty for types without prefixes.
std::vector<std::string> MeterPrefixes(std::string_view typeName);

// IsFlaggedMeterSeries by the shown texts: type name, prefix and number.
bool IsFlaggedMeterSeries(std::string_view typeName, std::string_view prefix, std::string_view number);

// The number text of a 02.12 MeterRecord: prefix meters store prefix, separator (" " for a flagged
// series, "." otherwise) and number; plain meters the number; inactive rows nothing. Cut to 11.
std::string JoinMeterNumber(int typeCodeM12, std::string_view prefix, std::string_view number, bool flagged);

// An 02.10 block's meter type shown by the 02.12 build: the 02.12 entry of the same name, or for
// the "-R" series ("PT9-R", "GN4-R") the entry of the base model. None for a code beyond the
// 02.10 list.
std::optional<int> MeterTypeCodeM12FromM10(int typeCodeM10);

// Characters 1-3 as the prefix and 5-11 as the number of a stored prefix-meter text.
struct MeterNumberParts {
    std::string prefix;
    std::string number;
};
MeterNumberParts SplitMeterNumber(std::string_view stored);

}  // namespace qor::settings::qorm
