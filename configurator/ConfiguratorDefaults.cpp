/*
 * Checks the addresses and login-style tokens a site may supply. The configurator defaults are
 * built from these checks, and an environment value replaces a built-in address only when it
 * passes the same test.
 */
#include "configurator/ConfiguratorDefaults.h"

#include <cstdlib>
#include <string_view>

namespace qor::configurator {
namespace {

// Rejects blanks, control bytes, DEL, quotes, angle brackets, backslash and backtick, and fails on
// empty text; bytes of 0x80 and above pass.
bool plainPrintable(std::string_view s) {
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' ||
            c == '`')
            return false;
    return !s.empty();
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    const bool scheme = address.starts_with("https://") || address.starts_with("http://");
    return scheme && plainPrintable(address) && address.size() <= 200;
}

bool IsMailAddress(std::string_view address) {
    const auto at = address.find('@');
    if (!plainPrintable(address) || address.size() > 120) return false;
    // The '@' may be neither first nor last, so both "a@" and "@b" fail.
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
    // One plain address: no second '@', no query that would add recipients or a body.
    return address.find('@', at + 1) == std::string_view::npos &&
           address.find_first_of("?&,;:/%") == std::string_view::npos;
}

ConfiguratorDefaults LoadConfiguratorDefaults() {
    ConfiguratorDefaults d;
    // An unset variable, or one that fails the check, leaves the built-in value in place.
    if (const char* web = std::getenv("QOR_WEB_ADDRESS"); web && IsWebAddress(web)) d.webAddress = web;
    if (const char* mail = std::getenv("QOR_MAIL_ADDRESS"); mail && IsMailAddress(mail))
        d.mailAddress = mail;
    return d;
}

bool IsPlainToken(std::string_view text, std::size_t maxLength) {
    if (text.empty() || text.size() > maxLength) return false;
    // Unlike plainPrintable, this also rejects every byte of 0x7F and above, and it allows quotes
    // and brackets.
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

bool IsDefaultPin(std::string_view pin) {
    // Exactly four ASCII digits: "0123" passes, while "123" and "12a4" fail.
    if (pin.size() != 4) return false;
    for (char c : pin)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace qor::configurator
