/*
 * Reads a whole number by checking its shape before converting, and lets spinEdited keep texts
 * still on the way to one.
 */
#include "ui/WholeNumber.h"

#include "ui/Entry.h"

#include <algorithm>
#include <charconv>

namespace qor::ui {

std::optional<int> readWholeNumber(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // from_chars takes a minus but no plus.
    if (text[0] == '+') text.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number too large for int fails here with result_out_of_range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<std::string> spinEdited(std::string_view before, std::string_view after) {
    std::string text = entry::edited(before, after);
    // "", "-" and "+" are kept though readWholeNumber refuses them, so typing can begin with a
    // sign.
    if (text.empty() || text == "-" || text == "+" || readWholeNumber(text)) return text;
    return std::nullopt;
}

}  // namespace qor::ui
