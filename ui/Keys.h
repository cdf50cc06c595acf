#pragma once
// Key chords as text: modifiers "Ctrl+", "Shift+", "Alt+" (in that order) and a key name:
// a letter or digit in upper case ("Ł" too), "F1".."F12", "Enter", "Escape", "Tab", "Space",
// "Delete", "Insert", "Home", "End", ... e.g. "Alt+P", "Ctrl+O", "F4".

#include <string>
#include <string_view>

namespace qor::ui {

// The canonical form of a chord ("alt+p" -> "Alt+P", "Ctrl+Alt+x" -> "Ctrl+Alt+X").
std::string normalizeKey(std::string_view chord);
// The accelerator character of a caption in upper case ("&Połącz" -> "P", "Przer&wij" -> "W"),
// or "" when it has none ("&&" is a literal '&').
std::string acceleratorOf(std::string_view caption);
// The caption as shown: accelerator marks removed, "&&" shown as '&'.
std::string stripAccelerator(std::string_view caption);

}  // namespace qor::ui
