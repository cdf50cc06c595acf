/*
 * Walks UTF-8 text one character at a time: nextLength gives the byte count of the sequence at a
 * position, and split, length and left all step with it, so a malformed or cut-off sequence counts
 * as one character of one byte. upper works on one such character.
 */
#include "ui/Utf8.h"

#include <utility>

namespace qor::ui::utf8 {

namespace {

std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // Leads 110xxxxx, 1110xxxx and 11110xxx give 2, 3 and 4 bytes; a stray continuation byte or
    // any other lead falls to 1.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

std::size_t nextLength(std::string_view text, std::size_t pos) {
    std::size_t n = sequenceLength(static_cast<unsigned char>(text[pos]));
    // A sequence cut off by the end, or with a byte that is not 10xxxxxx, yields only its lead
    // byte. "Łódź" steps 2, 2, 1, 2 bytes: 7 bytes, length 4.
    if (pos + n > text.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t n = nextLength(text, pos);
        out.emplace_back(text.substr(pos, n));
        pos += n;
    }
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += nextLength(text, pos)) ++count;
    return count;
}

std::string left(std::string_view text, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n && pos < text.size(); ++i) pos += nextLength(text, pos);
    return std::string(text.substr(0, pos));
}

std::string upper(std::string_view ch) {
    if (ch.size() == 1) {
        char c = ch[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return std::string(1, c);
    }
    // A multi-byte character is upper-cased only when it is one of these Polish letters.
    static const std::pair<std::string_view, std::string_view> kPolish[] = {
        {"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
        {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"},
    };
    for (const auto& [lower, up] : kPolish)
        if (ch == lower) return std::string(up);
    return std::string(ch);
}

}  // namespace qor::ui::utf8
