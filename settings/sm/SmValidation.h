#pragma once
// The checks the sm windows' validation runs on field texts. Each window lists its checks as rows
// (field, check, line) in its own order; these are the tests themselves, texts in, verdict out.
// Character checks take the text as UTF-8, so every character beyond ASCII (letters with
// diacritics included) fails them, as it fails on the module's single-byte code page.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qor::settings::sm {

enum class Check : std::uint8_t {
    SerialNumber,          // a decimal number (leading blanks allowed) not above 65534
    DigitsDotBlank,        // "0".."9", ".", blank
    DigitsDot,             // "0".."9", "."
    Hour,                  // "brak" or a whole number 0..23
    Address,               // digits and dots only, four octets none above 255
    SmtpPortNumber,        // a decimal number (leading blanks allowed) 10..9999
    HostName,              // blank, "-", ".", digits, letters, "_"
    EmailAddress,          // host-name characters and "@"; a non-empty text holds exactly one "@"
    TcpPort,               // one or more digits
};

bool Passes(Check check, std::string_view text);

// A signed decimal number with leading blanks allowed, as the windows read their number fields;
// none for anything else (an empty text too) and for a number no field holds, beyond 32 bits.
std::optional<std::int64_t> DecimalNumber(std::string_view text);

}  // namespace qor::settings::sm
