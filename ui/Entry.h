#pragma once
// What a person may enter into an edit, a list's typed text, a spin edit or a grid cell: no
// control character (below 0x20, DEL, the cp1250 gaps) and nothing cp1250 cannot hold, so that
// what the window shows is what the block, the file or the command gets. A refused character is
// dropped from a paste and refused as a keystroke. Text put in by code (decoded from a block or a
// file) is not checked and stays as it is until a person edits it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qor::ui::entry {

// One UTF-8 character.
bool accepts(std::string_view ch);
// Each character of `keys` a person may enter goes to `key`, one keystroke each, in order; answers
// whether any did.
bool typeAccepted(std::string_view keys, const std::function<void(const std::string&)>& key);
// The text without the characters a person may not enter.
std::string filtered(std::string_view text);

// The text after a person's edit in a widget that showed `before` and now shows `after`: the
// characters inserted between the common start and end are filtered, then cut to the room
// `limit` characters leave (0: no limit) when the edit makes the text grow past it. What was
// there before is kept as it was. Only one keystroke's edit is told apart this way: a pasted
// text may repeat what it replaced, so a paste or drop says where it goes (pasted).
std::string edited(std::string_view before, std::string_view after, std::size_t limit = 0);

// A person's paste or drop into `before`: the `length` characters from `from` (the selection;
// length 0: at the caret) give way to the characters of `text` a person may enter, cut at their
// end to the room `limit` leaves (0: no limit). The text grows to at most the limit (or its own
// length, when code put in a longer one). Positions count characters, each one cp1250 byte.
struct Pasted {
    std::string text;
    std::size_t caret = 0;  // behind the last character put in
};
Pasted pasted(std::string_view before, std::size_t from, std::size_t length, std::string_view text,
              std::size_t limit = 0);

}  // namespace qor::ui::entry
