#pragma once
// One reading of a whole number for spin edits and the monitor's spin cells, whether a person
// typed it or code put it in (a listing, an INI file): an optional sign, then digits, nothing
// else. A blank is no part of a number: a listed " 3" is refused.

#include <optional>
#include <string>
#include <string_view>

namespace qor::ui {

// The number the text holds; none when it is no number or lies outside int.
std::optional<int> readWholeNumber(std::string_view text);

// What a spin edit, or a spin cell's open editor, that showed `before` holds after a person's edit
// leaves `after` in its widget: the edit without the characters a person may not enter (Entry.h),
// while that is a number or still on its way to one ("", "-", "+"); none when it could never
// become one, and the control keeps `before`.
std::optional<std::string> spinEdited(std::string_view before, std::string_view after);

}  // namespace qor::ui
