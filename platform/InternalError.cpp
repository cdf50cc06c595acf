/*
 * Builds the one error text every program shows for an escaped failure.
 */
#include "platform/InternalError.h"

namespace qor {

std::string internalErrorText(std::string_view what) {
    return "Błąd wewnętrzny programu: " + std::string(what);
}

std::string internalErrorText() { return internalErrorText("nieznany wyjątek"); }

}  // namespace qor
