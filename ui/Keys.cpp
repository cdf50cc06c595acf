/*
 * Key chords and caption accelerators are turned into one canonical spelling so they compare by
 * string equality. normalizeKey splits a chord on '+', collects modifiers in any case and order,
 * and names the key. The result is "Ctrl+", "Shift+", "Alt+" in that fixed order, then the key.
 * acceleratorOf and stripAccelerator read the '&' marks of a caption.
 */
#include "ui/Keys.h"

#include "ui/Utf8.h"

#include <vector>

namespace qor::ui {

std::string normalizeKey(std::string_view chord) {
    bool ctrl = false, shift = false, alt = false;
    std::string key;
    std::size_t start = 0;
    // `<=` lets an empty chord or an empty last part still pass once, so "" gives "". For
    // "Ctrl++", "Ctrl" sets ctrl and the final "+" becomes the key.
    while (start <= chord.size()) {
        std::size_t plus = chord.find('+', start);
        // A trailing "+" is the plus key itself ("Ctrl++").
        if (plus == start && plus + 1 == chord.size()) plus = std::string_view::npos;
        std::string_view part = chord.substr(start, plus == std::string_view::npos ? chord.npos
                                                                                   : plus - start);
        std::string lower;
        for (char c : part) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        // A modifier name counts only before a '+', so a lone "shift" becomes the key "Shift".
        if (plus != std::string_view::npos && (lower == "ctrl" || lower == "control")) {
            ctrl = true;
        } else if (plus != std::string_view::npos && lower == "shift") {
            shift = true;
        } else if (plus != std::string_view::npos && lower == "alt") {
            alt = true;
        } else {
            if (utf8::length(part) == 1) {
                key = utf8::upper(part);
            } else if (lower == "esc") {
                key = "Escape";
            } else if (lower == "return") {
                key = "Enter";
            } else if (!lower.empty()) {
                // A longer name is capitalized, so "enter" gives "Enter". Each later key part
                // replaces an earlier one.
                key = lower;
                key[0] = static_cast<char>(key[0] - 'a' + 'A');
                if (lower[0] == 'f') key = "F" + lower.substr(1);
            }
        }
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    std::string out;
    // The order is fixed, so "alt+ctrl+x" and "Ctrl+Alt+X" both give "Ctrl+Alt+X".
    if (ctrl) out += "Ctrl+";
    if (shift) out += "Shift+";
    if (alt) out += "Alt+";
    return out + key;
}

std::string acceleratorOf(std::string_view caption) {
    auto chars = utf8::split(caption);
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
        if (chars[i] != "&") continue;
        // "&&" is a literal ampersand and is skipped whole. "Przer&wij" gives "W", and a trailing
        // '&' gives none.
        if (chars[i + 1] == "&") {
            ++i;
            continue;
        }
        return utf8::upper(chars[i + 1]);
    }
    return {};
}

std::string stripAccelerator(std::string_view caption) {
    std::string out;
    // Working byte by byte is sound because '&' never occurs inside a UTF-8 multi-byte sequence.
    // "&&" keeps one '&', and a single one is dropped.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += caption[i];
    }
    return out;
}

}  // namespace qor::ui
