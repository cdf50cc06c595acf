#pragma once
// Pure rules of the Qor-m windows that depend only on values: the default init strings by modem
// type, the e-mail hour lists by sending mode and the text a stored hour shows in them, and the
// check of a typed module-clock text. The windows apply them to their controls.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::settings::qorm {

enum class QorMBuild : std::uint8_t { B0212, B0210 };

// The two "wartość domyślna" boxes: the Internet modem's init string and the module modem's.
enum class InitStringBox : std::uint8_t { InternetModem, ModuleModem };

// DefaultInitString by box, build and modem type (0 PSTN, 1 GSM); none for another type.
std::optional<std::string_view> DefaultInitString(InitStringBox box, QorMBuild build, int modemType);

// What SetupMailHourLists puts into the four hour lists for a sending mode (0..4).
struct MailHourLists {
    std::vector<std::string> first;   // list 1
    std::vector<std::string> others;  // lists 2 to 4
    int firstSelected = 0;            // entry selected in list 1 (the others: entry 0)
    bool firstEnabled = false;
    bool othersEnabled = false;
};
// None for a mode outside 0..4 (no mode selected).
std::optional<MailHourLists> MailHourListsFor(int mailMode);

// The text hour list `list` (1..4) shows for a stored byte in the mode (ScheduleHour::ToText: its
// entry, or, for a byte the list lacks, an entry of its own); none where the mode leaves the list
// undecoded: mode 0, and lists 2 to 4 in modes 2 to 4 keep the "brak" they were set up with.
std::optional<std::string> MailHourText(int mailMode, int list, std::uint8_t stored);
// The byte an hour list's shown text stores: 255 for "brak", the number of a text 0..255, and 255
// for a text that is no number (validation refuses it first).
std::uint8_t MailHourByte(std::string_view shownText);

// The module clock's text "YY-MM-DD HH:MM:SS" (with literals): the six two-character groups at
// positions 1, 4, 7, 10, 13, 16 as year, month, day, hour, minute, second. None when a group is
// no number (leading blanks of a right-aligned group are allowed) or a value is out of range:
// year above 99, month 0 or above 12, day 0 or above 31, hour above 23, minute or second above
// 59. The day is not compared with the length of the month.
std::optional<std::array<int, 6>> ParseModuleClockText(std::string_view text);

}  // namespace qor::settings::qorm
