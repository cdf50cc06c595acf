#pragma once
// List entries the sm page tables and bindings share, as the texts the lists show.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::configurator::sm {

// Hour lists: "brak" (no hour), then "0" to "23".
inline constexpr std::array<std::string_view, 25> kHourEntries{
    "brak", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
    "12",   "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"};

// The module modem's speeds of the Qor3-sm and Qor4-sm windows, and of the Qor-sm and Qor2-sm ones.
inline constexpr std::array<std::string_view, 8> kModemSpeedTexts{"1200",  "2400",  "4800",  "9600",
                                                                 "19200", "38400", "57600", "115200"};
inline constexpr std::array<std::string_view, 6> kSmModemSpeedTexts{"600", "1200", "2400", "4800", "9600", "19200"};

// The address masks: four three-digit groups, and the five-digit serial number.
inline constexpr std::string_view kAddressMask = "!000.000.000.000;1;_";
inline constexpr std::string_view kPinMask = "!0000;1;_";
inline constexpr std::string_view kEmptyAddress = "000.000.000.000";

}  // namespace qor::configurator::sm
