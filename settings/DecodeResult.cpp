/*
 * Turns a DecodeResult into the Polish reason shown to the user, and wraps that reason in the
 * configuration-format failure message.
 */
#include "settings/DecodeResult.h"

namespace qor::settings {

std::string DecodeResultReason(DecodeResult code, std::string_view moduleName, std::string_view versionString) {
    const std::string unsupported = "nieobsługiwana wersja ";
    switch (code) {
        case DecodeResult::drFormatNotRecognised:
            return "nieznany format";
        case DecodeResult::drUnsupportedVersionText:
            // Only this case quotes the version string, after the module name.
            return unsupported + std::string(moduleName) + " \"" + std::string(versionString) + "\"";
        case DecodeResult::drCheckByteError:
            return "błąd CRC";
        case DecodeResult::drUnsupportedVersion:
            return unsupported + std::string(moduleName);
        case DecodeResult::drAccepted:
            // An accepted result has no reason and yields empty text, so DecodeFailureMessage
            // would show empty parentheses for it.
            break;
    }
    return {};
}

std::string DecodeFailureMessage(DecodeResult code, std::string_view moduleName, std::string_view versionString) {
    return "Błędny format konfiguracji (" + DecodeResultReason(code, moduleName, versionString) + ")";
}

}  // namespace qor::settings
