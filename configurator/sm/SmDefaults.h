#pragma once
// The sm windows' built-in defaults in one place: the modem's SIM PIN, the module's administrator
// and user logins the server page starts with, and the time server the Qor3-sm clock page offers.
// A site may replace them without rebuilding (environment, see LoadSmDefaults); the page tables
// leave these fields empty and the windows fill them from here only.

#include <string>

namespace qor::configurator::sm {

struct SmDefaults {
    std::string defaultPin = "9517";
    std::string adminName = "admin";
    std::string adminPassword = "vokqu";
    std::string userName = "8264";
    std::string userPassword = "8264";
    // A public time server (the Polish central office of measures), as the address mask shows it.
    std::string timeServer = "194.146.251.100";
};

// The built-in values, with these environment variables taking their place when well formed:
// QOR_SM_DEFAULT_PIN (four digits); QOR_SM_ADMIN_NAME, QOR_SM_ADMIN_PASSWORD, QOR_SM_USER_NAME,
// QOR_SM_USER_PASSWORD (1 to 9 printable ASCII characters, no blank, as the module stores them);
// QOR_SM_TIME_SERVER (an IPv4 address a.b.c.d, written back with three digits per part).
SmDefaults LoadSmDefaults();

bool IsSmLogin(const std::string& text);

}  // namespace qor::configurator::sm
