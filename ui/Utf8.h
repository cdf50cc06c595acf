#pragma once
// Small UTF-8 helpers for the controls: lengths and limits count characters, as the old
// controls counted the bytes of a one-byte code page.

#include <string>
#include <string_view>
#include <vector>

namespace qor::ui::utf8 {

// The characters of a text, each as its own UTF-8 sequence (a malformed byte stands alone).
std::vector<std::string> split(std::string_view text);
std::size_t length(std::string_view text);
// The first n characters.
std::string left(std::string_view text, std::size_t n);
// Upper case of one character for ASCII and the Polish letters; others unchanged.
std::string upper(std::string_view ch);

}  // namespace qor::ui::utf8
