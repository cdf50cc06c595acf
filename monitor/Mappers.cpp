/*
 * Maps between the texts shown in pick lists and the codes the controller takes, using small
 * text/code tables searched from the top. A text that is not in a table gives ERROR or the text
 * itself, depending on Unknown. A code that is not found gives the code itself, or nullopt for the
 * reading mode. The reading-mode table also indexes the period-row rules, so the two must keep the
 * same order. The pick lists are built once, in function statics.
 */
#include "monitor/Mappers.h"

#include <algorithm>
#include <array>

namespace qor::monitor {

namespace {

// This pairs one pick-list text with its controller code; a lookup returns the first pair that
// matches.
struct Pair {
    const char* text;
    const char* code;
};

constexpr std::array<Pair, 6> kBaud = {{{"1200 bit/s", "1200"},
                                        {"2400 bit/s", "2400"},
                                        {"4800 bit/s", "4800"},
                                        {"9600 bit/s", "9600"},
                                        {"14400 bit/s", "14400"},
                                        {"19200 bit/s", "19200"}}};
constexpr std::array<Pair, 3> kMeterMode = {{{"standardowy", "0"},
                                             {"1 tabela użytkownika", "3"},
                                             {"2 tabela użytkownika", "4"}}};
// In the pick list's order.
constexpr std::array<Pair, 5> kReadMode = {{{"nieaktywny", "IDLE"},
                                            {"co dekadę", "DECADE"},
                                            {"co miesiąc", "MONTH"},
                                            {"codziennie", "DAY"},
                                            {"w cyklu godzinnym", "DELAY"}}};

template <std::size_t N>
std::string toCode(const std::array<Pair, N>& table, const std::string& text, Unknown u) {
    for (const auto& p : table)
        if (text == p.text) return p.code;
    // With PassThrough, an unknown text goes to the controller as typed.
    return u == Unknown::Error ? kError : text;
}

template <std::size_t N>
std::optional<std::string> toText(const std::array<Pair, N>& table, const std::string& code) {
    for (const auto& p : table)
        if (code == p.code) return std::string(p.text);
    return std::nullopt;
}

// A mapper's row texts in its table's order: the pick list of its rows.
template <std::size_t N>
std::vector<std::string> texts(const std::array<Pair, N>& table) {
    std::vector<std::string> v;
    for (const auto& p : table) v.emplace_back(p.text);
    return v;
}

// Pads one digit with a zero: 7 gives "07" and 12 gives "12".
std::string twoDigits(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }

// Picks one of the three Polish plural forms from the count: 1, then 2 to 4, then the rest, so 5
// to 12 in the interval list.
std::string hoursLabel(int k) {
    if (k == 1) return "1 godzina";
    if (k >= 2 && k <= 4) return std::to_string(k) + " godziny";
    return std::to_string(k) + " godzin";
}

std::vector<std::string> dayList() {
    std::vector<std::string> v;
    for (int k = 1; k <= 31; ++k) v.push_back(twoDigits(k));
    return v;
}
std::vector<std::string> hourList() {
    std::vector<std::string> v;
    for (int k = 0; k <= 23; ++k) v.push_back(twoDigits(k) + ":00");
    return v;
}
std::vector<std::string> intervalList() {
    std::vector<std::string> v;
    for (int k = 1; k <= 12; ++k) v.push_back(hoursLabel(k));
    return v;
}

}  // namespace

std::string baudTextToCode(const std::string& text, Unknown u) { return toCode(kBaud, text, u); }
std::string baudCodeToText(const std::string& code) { return toText(kBaud, code).value_or(code); }
std::string meterModeTextToCode(const std::string& text, Unknown u) {
    return toCode(kMeterMode, text, u);
}
std::string meterModeCodeToText(const std::string& code) {
    return toText(kMeterMode, code).value_or(code);
}
std::string readModeTextToCode(const std::string& text, Unknown u) {
    return toCode(kReadMode, text, u);
}
std::optional<std::string> readModeCodeToText(const std::string& code) {
    return toText(kReadMode, code);
}

std::string checkMeterType(const std::string& text) {
    if (text == "Nieaktywny") return "NONE";
    const auto& types = meterTypeTexts();
    // The search starts after the list's first entry, so only the meter names pass unchanged; the
    // inactive text has already become NONE above, and every other text gives ERROR whatever
    // Unknown says.
    if (std::find(types.begin() + 1, types.end(), text) != types.end()) return text;
    return kError;
}

std::string readPeriodTextToCode(const std::string& text, Unknown u) {
    // "00:00" is tested first because the loop starts at 1.
    if (text == "00:00") return "0";
    // This accepts the day, hour and interval list styles and returns the bare number: "07" gives
    // "7", "13:00" gives "13" and hoursLabel(4) gives "4". A day and an hour with the same number
    // give the same code.
    for (int k = 1; k <= 31; ++k) {
        if (text == twoDigits(k)) return std::to_string(k);
        if (k <= 23 && text == twoDigits(k) + ":00") return std::to_string(k);
        if (k <= 12 && text == hoursLabel(k)) return std::to_string(k);
    }
    return u == Unknown::Error ? kError : text;
}

const std::vector<std::string>& baudTexts() {
    static const std::vector<std::string> v = texts(kBaud);
    return v;
}
const std::vector<std::string>& meterBaudTexts() {
    // These are the first four speeds, 1200 to 9600, so this depends on kBaud's order.
    static const std::vector<std::string> v(baudTexts().begin(), baudTexts().begin() + 4);
    return v;
}
const std::vector<std::string>& readModeTexts() {
    static const std::vector<std::string> v = texts(kReadMode);
    return v;
}
const std::vector<std::string>& meterTypeTexts() {
    static const std::vector<std::string> v = {"Nieaktywny", "KUR",  "DOV",  "YOSK", "ZUFE",
                                               "HEDRO",      "HIX",  "PT9R", "GN4R"};
    return v;
}
const std::vector<std::string>& meterModeTexts() {
    static const std::vector<std::string> v = texts(kMeterMode);
    return v;
}

std::optional<PeriodRow> periodRowFor(const std::string& modeText) {
    // In the pick list's order, as kReadMode.
    static const std::array<PeriodRow, 5> kRows = {{
        {0, false, "", {}, "", ""},
        {2, false, "", {}, "", ""},
        {1, true, " Dzień miesiąca", dayList(), "31", "Dzień miesiąca"},
        {3, true, " Godzina odczytu", hourList(), "12:00", "Godzina odczytu"},
        {4, true, " Interwał godzinny", intervalList(), "4 godziny", "Interwał godzinny"},
    }};
    // Index i in kReadMode selects kRows[i].
    for (std::size_t i = 0; i < kReadMode.size(); ++i)
        if (modeText == kReadMode[i].text) return kRows[i];
    return std::nullopt;
}

bool applyPeriodRow(MonitorTables& tables, RowId periodRow, const std::string& modeText,
                    int& readMode) {
    const auto rule = periodRowFor(modeText);
    if (!rule) return false;
    // The row's shape is read first, and all four of its fields are then rewritten by the branch
    // taken.
    RowShape shape = tables.shape(periodRow);
    if (rule->hasPeriod) {
        shape.label = rule->label;
        shape.pickList = rule->pickList;
        shape.enabled = true;
        shape.tickShown = true;
        tables.setShape(periodRow, shape);
        // The mode's default period replaces whatever was in the row, and through GridTables this
        // also reports a value change.
        tables.setValue(periodRow, rule->value);
    } else {
        shape.label.clear();
        shape.pickList.clear();  // the list is left as it was
        shape.enabled = false;
        shape.tickShown = false;
        tables.setShape(periodRow, shape);
        tables.setValue(periodRow, "");
        tables.setTicked(periodRow, false);
    }
    // readMode is written only for a known mode text.
    readMode = rule->readMode;
    return true;
}

}  // namespace qor::monitor
