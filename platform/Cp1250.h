#pragma once
// Every byte that crosses to a module, a configuration file or an INI file goes through this one
// table. Internally text is UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace qor::cp1250 {

// UTF-8 to cp1250; a character outside cp1250 (or malformed UTF-8) becomes '?'.
std::string encode(std::string_view utf8);
// cp1250 to UTF-8; the five unassigned bytes map to the C1 controls of the same value so that
// bytes read from a module come back unchanged when written again.
std::string decode(std::string_view bytes);
// The cp1250 byte of one UTF-8 character; none when cp1250 cannot hold it or the text is not
// exactly one well-formed character.
std::optional<unsigned char> byteOf(std::string_view utf8Char);
// Length in cp1250 bytes of a UTF-8 text (one byte per character).
std::size_t byteLength(std::string_view utf8);

// Outside bytes (a line from a module) as a box may show them: decoded, every control character
// a visible symbol (CR as "␍", byte 0x81 as "<81>"), at most maxChars characters, "…" after a cut.
std::string decodeForDisplay(std::string_view bytes, std::size_t maxChars = 64);
// A byte that is a control character in cp1250 (the C0 range, DEL and the unassigned positions
// 0x81, 0x83, 0x88, 0x90 and 0x98): such bytes never reach a modem or module command.
bool isControlByte(unsigned char b);
// The cp1250 bytes without their control characters.
std::string withoutControlBytes(std::string_view bytes);

}  // namespace qor::cp1250
