/*
 * Decides whether a field's text passes one Check. Character checks test each byte with AllOf.
 * Number checks parse with DecimalNumber and then compare bounds through InRange. Address and
 * e-mail checks are handed to the qorm validation.
 */
#include "settings/sm/SmValidation.h"

#include "settings/Encodings.h"
#include "settings/qorm/QorMValidation.h"

#include <algorithm>

namespace qor::settings::sm {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The tests compare plain char ranges, so each byte of a multi-byte UTF-8 character fails.
bool IsHostChar(char c) { return c == ' ' || c == '-' || c == '.' || c == '_' || IsDigit(c) || IsLetter(c); }

template <class Pred>
bool AllOf(std::string_view text, Pred pred) {
    return std::all_of(text.begin(), text.end(), pred);
}

// Text that does not parse fails, whatever the bounds.
bool InRange(std::string_view text, std::int64_t low, std::int64_t high) {
    const auto v = DecimalNumber(text);
    return v && *v >= low && *v <= high;
}

}  // namespace

// Leading blanks, then at most one sign, then digits to the end: "  -12" gives -12, while " ",
// "+", "1 " and "12a" give none.
std::optional<std::int64_t> DecimalNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        v = v * 10 + (text[i] - '0');
        // The widest field (a modem speed) holds 32 bits, 4294967295 when erased; the bound also
        // keeps the sum in range.
        if (v > 0xFFFF'FFFF) return std::nullopt;
    }
    // Since v stays at most 0xFFFFFFFF, the negation cannot overflow.
    return negative ? -v : v;
}

bool Passes(Check check, std::string_view text) {
    switch (check) {
        case Check::SerialNumber: return InRange(text, 0, 65534);
        case Check::DigitsDotBlank: return AllOf(text, [](char c) { return IsDigit(c) || c == '.' || c == ' '; });
        case Check::DigitsDot: return AllOf(text, [](char c) { return IsDigit(c) || c == '.'; });
        case Check::Hour:
            // Requiring one or two bare digits stops blanks and signs that InRange alone would
            // allow: " 5" and "+5" fail, "07" passes.
            return text == ScheduleHour::kNoneText ||
                   (!text.empty() && text.size() <= 2 && AllOf(text, IsDigit) && InRange(text, 0, 23));
        case Check::Address: return qorm::IsValidIpAddressText(text);
        case Check::SmtpPortNumber: return InRange(text, 10, 9999);
        case Check::HostName: return AllOf(text, IsHostChar);
        case Check::EmailAddress: return qorm::IsValidEmailAddress(text);
        // Nothing is parsed here, so blanks and signs fail.
        case Check::TcpPort: return !text.empty() && AllOf(text, IsDigit);
    }
    return false;
}

}  // namespace qor::settings::sm
