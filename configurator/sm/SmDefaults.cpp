/*
 * Loads the sm windows' defaults. It starts from SmDefaults' built-in values and replaces each one
 * with its environment variable only when that value passes the field's check. A missing or
 * malformed variable leaves the built-in value.
 */
#include "configurator/sm/SmDefaults.h"

#include "configurator/ConfiguratorDefaults.h"
#include "settings/Encodings.h"

#include <algorithm>
#include <cstdlib>

namespace qor::configurator::sm {

bool IsSmLogin(const std::string& text) { return IsPlainToken(text, 9); }

SmDefaults LoadSmDefaults() {
    SmDefaults d;
    if (const char* pin = std::getenv("QOR_SM_DEFAULT_PIN"); pin && IsDefaultPin(pin)) d.defaultPin = pin;
    const auto login = [](const char* variable, std::string& field) {
        if (const char* v = std::getenv(variable); v && IsSmLogin(v)) field = v;
    };
    login("QOR_SM_ADMIN_NAME", d.adminName);
    login("QOR_SM_ADMIN_PASSWORD", d.adminPassword);
    login("QOR_SM_USER_NAME", d.userName);
    login("QOR_SM_USER_PASSWORD", d.userPassword);
    if (const char* v = std::getenv("QOR_SM_TIME_SERVER")) {
        const std::string_view text(v);
        const auto octets = settings::IpAddressWords::ParseOctets(text);
        bool plain = !text.empty();
        for (char c : text) plain = plain && ((c >= '0' && c <= '9') || c == '.');
        if (plain && octets && std::all_of(octets->begin(), octets->end(), [](int o) { return o <= 255; }))
            d.timeServer = settings::IpAddressWords::FromText(text)->ToText();
    }
    return d;
}

}  // namespace qor::configurator::sm
