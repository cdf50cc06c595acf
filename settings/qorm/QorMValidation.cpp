/*
 * Tests the Qor-m window's field texts and returns one message line per refused field, in a fixed
 * order: identifier, clock, the four mail-hour, recipient and meter-number rows, DNS servers, SMTP
 * port (02.12 only) and address, sender, and for a write to a module the number lists with no
 * entry. The single checks keep no state; ValidateQorMSettings only calls them in that order and
 * sets clearClock.
 */
#include "settings/qorm/QorMValidation.h"

#include "settings/Encodings.h"

#include <algorithm>

namespace qor::settings::qorm {

namespace {

// The clock mask with no digit typed; ParseModuleClockText refuses it as well, since its first
// group is all blanks.
constexpr std::string_view kEmptyClock = "  -  -     :  :  ";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool DigitsAndDotsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.'; });
}

// A whole number of one or two digits, as the hour lists hold them; anything else is no hour.
std::optional<int> HourNumber(std::string_view text) {
    // Example: "7" gives 7 and "23" gives 23, while "", "123" and "7a" give none, so the 0..23
    // bound in IsHour never sees a long number.
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
    int v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return v;
}

bool IsNone(std::string_view text) { return text == ScheduleHour::kNoneText; }

bool IsHour(std::string_view text) {
    const auto v = HourNumber(text);
    return v && *v <= 23;
}

std::string NoValueLine(std::string_view caption) { return std::string(caption) + ": nie wybrano wartości"; }

}  // namespace

// Follows what MailHourListsFor offers. List 1 takes the first branch and lists 2 to 4 take the
// other. For example, mode 4, list 1, "3" is refused, and mode 2, list 3, "5" is refused because
// only "brak" is offered there.
bool IsValidMailHour(int mailMode, int list, std::string_view text) {
    const bool first = list == 1;
    switch (mailMode) {
        case 0: return IsNone(text);
        case 1: return IsNone(text) || IsHour(text);
        case 2:
        case 3: return first ? IsHour(text) : IsNone(text);
        case 4: {
            if (!first) return IsNone(text);
            const auto v = HourNumber(text);
            return v && (*v == 1 || *v == 2 || *v == 4);
        }
        // No mode selected: the lists hold nothing, and a typed text is still stored as an hour.
        default: return text.empty() || IsNone(text) || IsHour(text);
    }
}

bool IsValidEmailAddress(std::string_view text) {
    const auto allowed = [](char c) {
        return c == ' ' || c == '-' || c == '.' || c == '@' || c == '_' || IsDigit(c) || (c >= 'A' && c <= 'Z') ||
               (c >= 'a' && c <= 'z');
    };
    if (!std::all_of(text.begin(), text.end(), allowed)) return false;  // every byte above 127 too
    // An empty address passes; otherwise only the count of "@" is tested, not its place, so "a@"
    // passes.
    return text.empty() || std::count(text.begin(), text.end(), '@') == 1;
}

bool IsValidMeterNumber(std::string_view text) { return DigitsAndDotsOnly(text); }

bool IsValidIpAddressText(std::string_view text) {
    if (!DigitsAndDotsOnly(text)) return false;
    const auto octets = IpAddressWords::ParseOctets(text);
    return octets && std::all_of(octets->begin(), octets->end(), [](int o) { return o <= 255; });
}

bool IsValidSmtpPort(std::string_view text) {
    // Four digits at most keep the sum small; "0025" reads 25 and passes, while "24" and "1025"
    // are refused.
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), IsDigit)) return false;
    int v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return v >= 25 && v <= 1024;
}

std::optional<std::string> IdentifierLine(QorMBuild build, std::optional<std::uint16_t> selected,
                                          std::optional<std::uint16_t> stored) {
    // A stored identifier of none never equals a selected one, so a block too short to hold one
    // also gives the line.
    if (!selected || stored == selected) return std::nullopt;
    return build == QorMBuild::B0212 ? "Identyfikator pamięci - niezgodność wersji" : "Identyfikator pamięci";
}

QorMValidation ValidateQorMSettings(const QorMFieldTexts& f) {
    QorMValidation out;
    auto& lines = out.lines;
    const bool b0212 = f.build == QorMBuild::B0212;

    if (auto line = IdentifierLine(f.build, f.selectedIdentifier, f.bufferIdentifier)) lines.push_back(std::move(*line));

    // clearClock is set only when the clock is selected and its text refused; the refused text is
    // quoted in the line.
    if (f.clockSelected && (f.clockText == kEmptyClock || !ParseModuleClockText(f.clockText))) {
        lines.push_back("Data, czas \"" + f.clockText + "\"");
        out.clearClock = true;
    }

    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const std::string number = std::to_string(n);
        if (!IsValidMailHour(f.mailMode, n, f.mailHours[i])) lines.push_back("Godziny wysyłania " + number);
        if (!IsValidEmailAddress(f.recipients[i])) lines.push_back("Adres e-mail odbiorcy " + number);
        if (!IsValidMeterNumber(f.meterNumbers[i])) lines.push_back("Numer licznika " + number);
    }

    if (!IsValidIpAddressText(f.dns[0])) lines.emplace_back("Podstawowy serwer DNS");
    if (!IsValidIpAddressText(f.dns[1])) lines.emplace_back("Dodatkowy serwer DNS");
    if (b0212 && !IsValidSmtpPort(f.smtpPort)) lines.emplace_back("Port serwera SMTP ");
    if (!IsValidIpAddressText(f.smtpAddress)) lines.emplace_back("Adres IP serwera SMTP");
    if (!IsValidEmailAddress(f.sender)) lines.emplace_back("Adres e-mail nadawcy");
    if (f.toModule)
        for (const NumberList& list : f.numberLists)
            if (list.itemIndex < 0) lines.push_back(NoValueLine(list.caption));
    return out;
}

}  // namespace qor::settings::qorm
