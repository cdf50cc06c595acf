#pragma once
// The monitor's text-to-code and code-to-text rules written out once more, apart from its mappers,
// so the listing and command targets judge values by the rule: speeds, meter reading tables,
// reading modes, reading periods and the meter type. A mapper that does not know a text answers
// "ERROR" in the newer builds and passes the text on in the older ones.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::fuzz::model {

using Pair = std::pair<std::string_view, std::string_view>;  // row text, module code

inline constexpr std::array<Pair, 6> kBauds = {{{"1200 bit/s", "1200"}, {"2400 bit/s", "2400"},
                                                {"4800 bit/s", "4800"}, {"9600 bit/s", "9600"},
                                                {"14400 bit/s", "14400"}, {"19200 bit/s", "19200"}}};
inline constexpr std::array<Pair, 3> kMeterModes = {
    {{"standardowy", "0"}, {"1 tabela użytkownika", "3"}, {"2 tabela użytkownika", "4"}}};
inline constexpr std::array<Pair, 5> kReadModes = {{{"nieaktywny", "IDLE"}, {"co dekadę", "DECADE"},
                                                    {"co miesiąc", "MONTH"}, {"codziennie", "DAY"},
                                                    {"w cyklu godzinnym", "DELAY"}}};

template <std::size_t N>
std::string ToCode(const std::array<Pair, N>& table, const std::string& text, bool passUnknown) {
    for (const Pair& p : table)
        if (text == p.first) return std::string(p.second);
    return passUnknown ? text : "ERROR";
}

template <std::size_t N>
std::string ToText(const std::array<Pair, N>& table, const std::string& code) {
    for (const Pair& p : table)
        if (code == p.second) return std::string(p.first);
    return code;
}

inline std::string TwoDigits(int n) { return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; }

// The interval label of the hourly cycle: "1 godzina", "2 godziny" .. "4 godziny", "5 godzin" ..
inline std::string IntervalLabel(int k) {
    return std::to_string(k) + (k == 1 ? " godzina" : k <= 4 ? " godziny" : " godzin");
}

// A period text to its number: day "01".."31", hour "00:00".."23:00", interval label 1..12.
inline std::string PeriodToCode(const std::string& text, bool passUnknown) {
    for (int k = 0; k <= 31; ++k) {
        const bool day = k >= 1 && text == TwoDigits(k);
        const bool hour = k <= 23 && text == TwoDigits(k) + ":00";
        const bool interval = k >= 1 && k <= 12 && text == IntervalLabel(k);
        if (day || hour || interval) return std::to_string(k);
    }
    return passUnknown ? text : "ERROR";
}

// The period row's text for a listed number v under the reading mode (1 monthly, 3 daily, 4 hourly).
inline std::string PeriodText(int readMode, int v) {
    switch (readMode) {
        case 1: return TwoDigits(v);
        case 3: return TwoDigits(v) + ":00";
        case 4: return IntervalLabel(v);
        default: return {};
    }
}

// The listing's keys in order, per build: 2.07 and 2.05b (which adds the PIN after the init
// strings), then the older generation (build 1.02 without the authentication keys).
inline std::vector<std::string> ListingKeys(bool newer, bool pin, bool authentication) {
    std::vector<std::string> keys = {"#VER:", "#PASS:", "#CNTR:", "#RTCTM:", "#RSB:"};
    if (newer) {
        keys.insert(keys.end(), {"#INITD:", "#INITI:"});
        if (pin) keys.push_back("#PIN:");
    }
    keys.insert(keys.end(), {"#PNUM:", "#PLOG:", "#PPASS:"});
    if (newer) {
        for (int n = 1; n <= 4; ++n) keys.push_back("#METER" + std::to_string(n) + ":");
        keys.insert(keys.end(), {"#PERM:", "#PERP:", "#IPSMTP:", "#EMS:", "#EMUSER:", "#EMPASS:", "#EMR:", "#EMSUB:",
                                 "#EMMES:", "#SENDTM:"});
        return keys;
    }
    for (const char* kind : {"#YOSKN", "#YOSKT"})
        for (int n = 1; n <= 4; ++n) keys.push_back(kind + std::to_string(n) + ":");
    keys.insert(keys.end(), {"#PERM:", "#PERP:", "#IPSMTP:", "#EMS:"});
    for (int n = 1; n <= 4; ++n) keys.push_back("#EMR" + std::to_string(n) + ":");
    keys.insert(keys.end(), {"#EMSUB:", "#EMMES:"});
    if (authentication) keys.insert(keys.end(), {"#EMUSER:", "#EMPASS:"});
    keys.push_back("#SENDTM:");
    return keys;
}

// The listing keys of a build by its version; none for a version this model does not know.
inline std::optional<std::vector<std::string>> ListingKeysOf(std::string_view version) {
    if (version == "2.07") return ListingKeys(true, false, true);
    if (version == "2.05b") return ListingKeys(true, true, true);
    if (version == "2.04" || version == "1.03") return ListingKeys(false, false, true);
    if (version == "1.02") return ListingKeys(false, false, false);
    return std::nullopt;
}

// An INI section of the monitor's files with its keys, spelled as other programs and people read
// them, in the order a new file holds them.
struct IniSection {
    std::string name;
    std::vector<std::string> keys;
};

// The sections and keys of a build's INI file by its version; none for a version that keeps no
// files or that this model does not know.
inline std::optional<std::vector<IniSection>> IniLayout(std::string_view version) {
    if (version != "2.07" && version != "2.05b") return std::nullopt;
    std::vector<IniSection> layout = {
        {"Qor-m monitor", {"Ver"}},
        {"Parametry sterownika", {"Ver", "CntR", "RtcTm", "RsB", "PNum", "PLog", "PPass", "InitD", "InitI"}},
        {"Parametry odczytow", {"PerM", "PerP"}},
        {"Parametry serwera", {"IpSMTP", "EMS", "EMR", "EMSub", "EMMes", "EMUser", "EMPass", "SendTm"}}};
    if (version == "2.05b") layout[1].keys.push_back("PIN");
    for (int n = 1; n <= 4; ++n)
        for (const char* field : {"_typ", "_num", "_tab", "_bod"})
            layout[2].keys.push_back("L" + std::to_string(n) + field);
    return layout;
}

inline std::string MeterTypeToCode(const std::string& text) { return text == "Nieaktywny" ? "NONE" : text; }
inline std::string MeterTypeToText(const std::string& code) { return code == "NONE" ? "Nieaktywny" : code; }

}  // namespace qor::fuzz::model
