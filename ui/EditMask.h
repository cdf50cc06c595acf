#pragma once
// The old edit-mask notation and its engine: "mask;saveLiterals;blank", e.g.
// "!00-00-00 00:00:00;1;_". Mask letters: '0' required digit, '9' optional digit, '#' optional
// digit or sign, 'L'/'l' letter, 'A'/'a' letter or digit, 'C'/'c' any character (upper case =
// required); '\' makes the next character a literal; '/' is the date separator "-" and ':' the
// time separator; everything else is a literal. A leading '!' keeps optional characters
// right-aligned in their field (leading blanks), so "!9999" holds 25 as "  25".
// A text has one position per mask character: literals stay, unfilled positions are blanks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::ui {

class EditMask {
public:
    struct Position {
        bool literal = false;
        std::string text;     // the literal's character (UTF-8)
        char kind = 0;        // mask letter of an input position
        bool required() const { return kind == '0' || kind == 'L' || kind == 'A' || kind == 'C'; }
    };
    // One entry per position: a literal's text, or the input character ("" = unfilled).
    using Cells = std::vector<std::string>;

    EditMask() = default;
    explicit EditMask(std::string_view notation);

    bool empty() const { return positions_.empty(); }
    const std::string& notation() const { return notation_; }
    const std::vector<Position>& positions() const { return positions_; }
    bool rightAligned() const { return reverse_; }
    bool savesLiterals() const { return saveLiterals_; }
    const std::string& blank() const { return blank_; }

    Cells emptyCells() const;
    // A text set from code: position by position when it has the mask's length and its literals,
    // else field by field up to each literal; characters that do not fit a position are dropped.
    Cells fromText(std::string_view text) const;
    // What a person's editor shows, position by position (blank character or space = unfilled);
    // nothing when the length differs.
    std::optional<Cells> fromEditText(std::string_view editText) const;
    // Moves each field's characters right past its unfilled optional positions ('!' masks only).
    Cells aligned(const Cells& cells) const;

    // The control's Text: literals kept (when the mask saves them), unfilled positions as blanks.
    std::string text(const Cells& cells) const;
    // The editor's text: unfilled positions as the blank character.
    std::string editText(const Cells& cells) const;

    // A person's keystrokes in an editor showing `cells`, positions [from, to) selected (from ==
    // to: the caret at from). Typing starts at the selection's first position, which the first
    // accepted character blanks before it is filled; each character fills the next input
    // position, literals passed over (typing a literal itself moves past it), and a character
    // the position does not take is refused. Answers the caret after the last character.
    struct Typed {
        std::size_t caret = 0;
        bool filled = false;  // some position took a character (a paste: or was blanked)
    };
    Typed type(Cells& cells, std::size_t from, std::size_t to, std::string_view chars) const;
    // A person's paste or drop: the characters typed as above, taken whole or not at all. When a
    // position refuses one of them, or some are left once the positions run out, nothing changes
    // (filled false), so a pasted text never arrives cut or shifted. The blank character or a
    // space at an input position stands for an unfilled one and blanks it, so an editor's own
    // text (or a control's Text) copied and pasted back gives the same text. Characters no
    // control takes (line breaks, tabs: ui/Entry.h) are dropped first, as from every paste.
    Typed paste(Cells& cells, std::size_t from, std::size_t to, std::string_view chars) const;
    // Blanks the input positions in [from, to).
    void blankRange(Cells& cells, std::size_t from, std::size_t to) const;

    static bool accepts(char kind, std::string_view ch);

private:
    enum class Step { Fills, Blanks, PassedLiteral, Refused, NoRoom };
    // Where one typed character goes from `caret`: the literals before the next input position
    // are passed over (a typed literal moves past itself); Fills leaves `caret` at the position
    // that takes it. With `blanks` (a paste), an unfilled position's character Blanks it.
    Step locate(std::size_t& caret, const std::string& ch, bool blanks = false) const;

    std::string notation_;
    std::vector<Position> positions_;
    bool reverse_ = false;
    bool saveLiterals_ = true;
    std::string blank_ = "_";
};

}  // namespace qor::ui
