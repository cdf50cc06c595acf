/*
 * Each character a person may enter is judged alone, by whether cp1250 holds it as a non-control
 * byte. Keystrokes, filtered text, one-keystroke edits and pastes all go through that one test. An
 * edit keeps everything outside its changed middle. A paste replaces an explicit selection. Both
 * cut only the inserted characters to the room the limit leaves.
 */
#include "ui/Entry.h"

#include "platform/Cp1250.h"
#include "ui/Utf8.h"

#include <algorithm>
#include <vector>

namespace qor::ui::entry {

bool accepts(std::string_view ch) {
    const auto byte = cp1250::byteOf(ch);
    return byte && !cp1250::isControlByte(*byte);
}

bool typeAccepted(std::string_view keys, const std::function<void(const std::string&)>& key) {
    bool any = false;
    for (const std::string& ch : utf8::split(keys)) {
        if (!accepts(ch)) continue;
        key(ch);
        any = true;
    }
    return any;
}

std::string filtered(std::string_view text) {
    std::string out;
    for (const std::string& ch : utf8::split(text))
        if (accepts(ch)) out += ch;
    return out;
}

std::string edited(std::string_view before, std::string_view after, std::size_t limit) {
    // Positions count UTF-8 characters, not bytes, so a multi-byte character is compared and kept
    // whole.
    const auto oldChars = utf8::split(before), newChars = utf8::split(after);
    std::size_t prefix = 0;
    while (prefix < oldChars.size() && prefix < newChars.size() && oldChars[prefix] == newChars[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The suffix is bounded by what the prefix left in both texts, so the two never overlap: "aa"
    // to "aaa" gives prefix 2, suffix 0, inserted "a".
    while (suffix < oldChars.size() - prefix && suffix < newChars.size() - prefix &&
           oldChars[oldChars.size() - 1 - suffix] == newChars[newChars.size() - 1 - suffix])
        ++suffix;
    std::vector<std::string> inserted;
    for (std::size_t i = prefix; i < newChars.size() - suffix; ++i)
        if (accepts(newChars[i])) inserted.push_back(newChars[i]);
    const std::size_t kept = prefix + suffix;
    // With limit 3, "abc" edited to "abXc" gives kept 3 and inserted 1, so 4 > 3 and "X" is
    // dropped. A code-set text already past the limit is never cut below its own length.
    if (limit > 0 && kept + inserted.size() > std::max(limit, oldChars.size()))
        inserted.resize(kept >= limit ? 0 : std::min(inserted.size(), limit - kept));
    std::string out;
    for (std::size_t i = 0; i < prefix; ++i) out += newChars[i];
    for (const auto& ch : inserted) out += ch;
    for (std::size_t i = newChars.size() - suffix; i < newChars.size(); ++i) out += newChars[i];
    return out;
}

Pasted pasted(std::string_view before, std::size_t from, std::size_t length, std::string_view text,
              std::size_t limit) {
    const auto oldChars = utf8::split(before);
    // Out-of-range positions are clamped, so a stale caret or oversized selection still pastes at
    // the end.
    from = std::min(from, oldChars.size());
    length = std::min(length, oldChars.size() - from);
    const std::size_t kept = oldChars.size() - length;
    std::vector<std::string> inserted;
    for (const std::string& ch : utf8::split(text))
        if (accepts(ch)) inserted.push_back(ch);
    if (limit > 0) {
        const std::size_t most = std::max(limit, oldChars.size());
        // most is at least the old length, which is at least kept, so most - kept cannot wrap. For
        // "abcd", from 1, length 2, "XYZ", limit 4: room 2 gives "aXYd", caret 3.
        inserted.resize(std::min(inserted.size(), most - kept));
    }
    Pasted out;
    for (std::size_t i = 0; i < from; ++i) out.text += oldChars[i];
    for (const auto& ch : inserted) out.text += ch;
    for (std::size_t i = from + length; i < oldChars.size(); ++i) out.text += oldChars[i];
    out.caret = from + inserted.size();
    return out;
}

}  // namespace qor::ui::entry
