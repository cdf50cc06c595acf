/*
 * Supplies values the Qor-m windows put in their controls: the default modem init string, the four
 * e-mail hour lists per sending mode, and the text and byte of a stored hour through ScheduleHour.
 * It also holds a range-checked parse of the module clock mask that validation uses too.
 */
#include "settings/qorm/QorMWindowRules.h"

#include "settings/Encodings.h"

namespace qor::settings::qorm {

std::optional<std::string_view> DefaultInitString(InitStringBox box, QorMBuild build, int modemType) {
    // GSM gets the same string in both builds; only the PSTN default depends on the build.
    if (modemType == 1) return box == InitStringBox::InternetModem ? "AT&FE0" : "ATZE0";
    if (modemType != 0) return std::nullopt;
    return build == QorMBuild::B0212 ? "AT&FE0&K0&D3S0=0" : "AT&FE0&K0&D3";
}

namespace {

std::vector<std::string> Hours(bool withNone) {
    std::vector<std::string> out;
    if (withNone) out.emplace_back(ScheduleHour::kNoneText);
    for (int h = 0; h <= 23; ++h) out.push_back(std::to_string(h));
    return out;
}

}  // namespace

std::optional<MailHourLists> MailHourListsFor(int mailMode) {
    const std::vector<std::string> none{std::string(ScheduleHour::kNoneText)};
    switch (mailMode) {
        case 0:
            return MailHourLists{none, none, 0, false, false};
        case 1:
            return MailHourLists{Hours(false), Hours(true), 0, true, true};
        case 2:
        case 3:
            return MailHourLists{Hours(false), none, 0, true, false};
        case 4:
            // Selection 2 of {"1", "2", "4"} shows "4" in list 1.
            return MailHourLists{{"1", "2", "4"}, none, 2, true, false};
        default:
            return std::nullopt;
    }
}

std::optional<std::string> MailHourText(int mailMode, int list, std::uint8_t stored) {
    // These are the same lists that IsValidMailHour tests as hours: all four in mode 1, and list 1
    // only in modes 2 to 4.
    const bool decoded = mailMode == 1 || (list == 1 && mailMode >= 2 && mailMode <= 4);
    if (!decoded) return std::nullopt;
    return ScheduleHour::ToText(stored);
}

std::uint8_t MailHourByte(std::string_view shownText) {
    return ScheduleHour::FromText(shownText).value_or(ScheduleHour::kNone);
}

std::optional<std::array<int, 6>> ParseModuleClockText(std::string_view text) {
    static constexpr std::array<std::size_t, 6> kAt{0, 3, 6, 9, 12, 15};
    static constexpr std::array<int, 6> kMin{0, 1, 1, 0, 0, 0};
    static constexpr std::array<int, 6> kMax{99, 12, 31, 23, 59, 59};
    std::array<int, 6> v{};
    for (std::size_t i = 0; i < kAt.size(); ++i) {
        // Example: "24-05-31 13:07:09" gives 24, 5, 31, 13, 7, 9; a text shorter than 17
        // characters fails at its last group.
        if (kAt[i] + 2 > text.size()) return std::nullopt;
        const std::string_view group = text.substr(kAt[i], 2);
        // A right-aligned optional digit leaves a leading blank; a blank after a digit is no number.
        const std::size_t first = group.find_first_not_of(' ');
        // " 5" reads 5, "5 " stops at the blank, and "  " is no number.
        if (first == std::string_view::npos) return std::nullopt;
        int n = 0;
        for (char c : group.substr(first)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n < kMin[i] || n > kMax[i]) return std::nullopt;
        v[i] = n;
    }
    return v;
}

}  // namespace qor::settings::qorm
