#pragma once
// Result of every settings decoder and of the file loader's pre-check. The link and the file loader
// show a refusal through the same DecodeFailureMessage.

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::settings {

enum class DecodeResult : std::uint8_t {
    drAccepted = 0,
    drFormatNotRecognised = 1,
    drUnsupportedVersionText = 2,
    drCheckByteError = 3,
    drUnsupportedVersion = 4,
};

// The reason text of a code; empty for drAccepted and for any unknown code. The module name is the
// program's ("Qor-m", "Qor3-sm", ...); the version string is quoted by drUnsupportedVersionText.
std::string DecodeResultReason(DecodeResult code, std::string_view moduleName, std::string_view versionString);

// "Błędny format konfiguracji (" + reason + ")", the one message of a refused block or file.
std::string DecodeFailureMessage(DecodeResult code, std::string_view moduleName, std::string_view versionString);

}  // namespace qor::settings
