#pragma once
// Site values the configurators start with, in one place: the maker's addresses that the About
// box opens. Only an http(s) address and a plain mail address are ever opened.

#include <cstddef>
#include <string>
#include <string_view>

namespace qor::configurator {

struct ConfiguratorDefaults {
    std::string webAddress = "https://www.example.com/qor";
    std::string mailAddress = "serwis@example.com";
};

// The defaults, with QOR_WEB_ADDRESS and QOR_MAIL_ADDRESS from the environment taking their place
// when they pass the same checks as the built-in values.
ConfiguratorDefaults LoadConfiguratorDefaults();

// Whether an address may be handed to the desktop's opener.
bool IsWebAddress(std::string_view address);
bool IsMailAddress(std::string_view address);

// 1 to maxLength printable ASCII characters without a blank: a login or password a site may set.
bool IsPlainToken(std::string_view text, std::size_t maxLength);

// Four digits: the SIM PIN a site may give the windows to start with.
bool IsDefaultPin(std::string_view pin);

}  // namespace qor::configurator
