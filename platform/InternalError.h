#pragma once
// The wording of an error that escaped a step of a program's work, the same in every program.

#include <string>
#include <string_view>

namespace qor {

// "Błąd wewnętrzny programu: " and what the failure said.
std::string internalErrorText(std::string_view what);
// For a failure that said nothing.
std::string internalErrorText();

}  // namespace qor
