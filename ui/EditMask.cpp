/*
 * Parses an edit-mask notation into a row of positions, each either a fixed literal or a slot of
 * one kind that accepts certain characters, and moves text between that row and per-position
 * cells. Cells hold one string per position: empty for an unfilled slot, the literal's text for a
 * literal. fromText and fromEditText build cells from stored or shown text, and text and editText
 * render them back. type and paste write a person's characters into cells through locate, which
 * walks the caret over literals to the slot a character lands in. aligned right-aligns fields when
 * the notation begins with '!'.
 */
#include "ui/EditMask.h"

#include "ui/Entry.h"
#include "ui/Utf8.h"

#include <algorithm>

namespace qor::ui {

namespace {

bool isMaskLetter(char c) {
    switch (c) {
    case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
        return true;
    default:
        return false;
    }
}

bool isDigit(std::string_view ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

bool isLetter(std::string_view ch) {
    if (ch.size() == 1) return (ch[0] >= 'a' && ch[0] <= 'z') || (ch[0] >= 'A' && ch[0] <= 'Z');
    return ch.size() > 1;  // a non-ASCII character counts as a letter
}

}  // namespace

EditMask::EditMask(std::string_view notation) : notation_(notation) {
    // Split off ";saveLiterals;blank" from the end; a ';' inside the mask part is escaped.
    std::string_view mask = notation;
    // Example: "99/99;1;_" gives blank "_", saveLiterals true and mask "99/99". With a single
    // unescaped ';', as in "000;0", the part after it is only the saveLiterals flag and blank_
    // keeps its default. An escaped last ';' leaves the whole notation as the mask.
    auto lastSemi = mask.rfind(';');
    if (lastSemi != std::string_view::npos && (lastSemi == 0 || mask[lastSemi - 1] != '\\')) {
        auto blank = mask.substr(lastSemi + 1);
        auto rest = mask.substr(0, lastSemi);
        auto prevSemi = rest.rfind(';');
        if (prevSemi != std::string_view::npos) {
            // An empty blank part keeps the default blank character; otherwise only its first
            // UTF-8 character is used.
            if (!blank.empty()) blank_ = utf8::left(blank, 1);
            saveLiterals_ = rest.substr(prevSemi + 1) != "0";
            mask = rest.substr(0, prevSemi);
        } else {
            saveLiterals_ = blank != "0";
            mask = rest;
        }
    }
    // A leading '!' sets reverse_, which makes aligned right-align fields.
    if (!mask.empty() && mask[0] == '!') {
        reverse_ = true;
        mask.remove_prefix(1);
    }
    auto chars = utf8::split(mask);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::string& c = chars[i];
        Position p;
        // A trailing lone backslash has nothing to escape, so it falls through to the last branch
        // and becomes a literal backslash.
        if (c == "\\" && i + 1 < chars.size()) {
            p.literal = true;
            p.text = chars[++i];
        } else if (c == ">" || c == "<") {
            continue;  // case conversion: not used by the programs
        } else if (c.size() == 1 && isMaskLetter(c[0])) {
            p.kind = c[0];
        } else {
            p.literal = true;
            p.text = c == "/" ? "-" : c;
        }
        positions_.push_back(std::move(p));
    }
}

bool EditMask::accepts(char kind, std::string_view ch) {
    if (!entry::accepts(ch)) return false;
    // Upper- and lower-case kinds accept the same characters here. Anything entry::accepts rejects
    // is refused for every kind.
    switch (kind) {
    case '0': case '9': return isDigit(ch);
    case '#': return isDigit(ch) || ch == "+" || ch == "-";
    case 'L': case 'l': return isLetter(ch);
    case 'A': case 'a': return isLetter(ch) || isDigit(ch);
    case 'C': case 'c': return !ch.empty() && ch != " ";
    default: return false;
    }
}

// The caret moves even when the answer is Refused or NoRoom. Example: mask "99-99", caret 2, ch
// "-" stops on the literal and leaves caret 3 with PassedLiteral, while ch "5" skips to slot 3 and
// answers Fills.
EditMask::Step EditMask::locate(std::size_t& caret, const std::string& ch, bool blanks) const {
    while (caret < positions_.size() && positions_[caret].literal) {
        if (ch == positions_[caret].text) break;
        ++caret;
    }
    if (caret >= positions_.size()) return Step::NoRoom;
    if (positions_[caret].literal) {  // the person typed the separator itself
        ++caret;
        return Step::PassedLiteral;
    }
    if (blanks && (ch == blank_ || ch == " ")) return Step::Blanks;  // as fromEditText reads them
    return accepts(positions_[caret].kind, ch) ? Step::Fills : Step::Refused;
}

// A selection [from, to) is blanked only when the first character actually fills a slot, so a
// refused keystroke keeps the selection. Refused characters and passed literals are skipped;
// running out of room stops typing.
EditMask::Typed EditMask::type(Cells& cells, std::size_t from, std::size_t to,
                               std::string_view chars) const {
    Typed out;
    std::size_t caret = std::min(from, positions_.size());
    bool selection = to > caret;
    for (const std::string& ch : utf8::split(chars)) {
        const Step step = locate(caret, ch);
        if (step == Step::NoRoom) break;
        if (step != Step::Fills) continue;
        if (selection) {
            blankRange(cells, from, to);
            selection = false;
        }
        cells[caret++] = ch;
        out.filled = true;
    }
    out.caret = caret;
    return out;
}

// All or nothing, worked on a copy of the cells. Example: mask "99-99", pasting "12-3x" from 0
// fills 1, 2, passes '-', fills 3, then 'x' is refused, so the cells stay untouched and filled is
// false. A blank or space clears its slot.
EditMask::Typed EditMask::paste(Cells& cells, std::size_t from, std::size_t to,
                                std::string_view chars) const {
    const std::size_t start = std::min(from, positions_.size());
    Cells out = cells;
    bool selection = to > start;
    Typed typed{start, false};
    for (const std::string& ch : utf8::split(entry::filtered(chars))) {
        const Step step = locate(typed.caret, ch, true);
        if (step == Step::Refused || step == Step::NoRoom) return {start, false};
        if (step == Step::PassedLiteral) continue;
        if (selection) {  // the selection gives way to the first position the paste takes
            blankRange(out, start, to);
            selection = false;
        }
        out[typed.caret++] = step == Step::Fills ? ch : std::string();
        typed.filled = true;
    }
    // A paste that only passed literals changes nothing.
    if (!typed.filled) return {start, false};
    cells = std::move(out);
    return typed;
}

// Literal cells keep their text, so the cells stay the same shape as the mask.
void EditMask::blankRange(Cells& cells, std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < std::min(to, positions_.size()); ++i)
        if (!positions_[i].literal) cells[i].clear();
}

// One cell per position. Every index into cells relies on this size.
EditMask::Cells EditMask::emptyCells() const {
    Cells cells;
    for (const auto& p : positions_) cells.push_back(p.literal ? p.text : std::string());
    return cells;
}

EditMask::Cells EditMask::fromText(std::string_view text) const {
    auto chars = utf8::split(text);
    Cells cells = emptyCells();
    auto fill = [&](std::size_t pos, const std::string& ch) {
        if (accepts(positions_[pos].kind, ch)) cells[pos] = ch;
    };

    // Position by position when the text has the full shape (literals where the mask has them).
    bool fullShape = saveLiterals_ && chars.size() == positions_.size();
    for (std::size_t i = 0; fullShape && i < chars.size(); ++i)
        if (positions_[i].literal && chars[i] != positions_[i].text) fullShape = false;
    // Example: "12-34" into "99-99" with saveLiterals is read position by position. A slot that
    // refuses its character stays empty.
    if (fullShape) {
        for (std::size_t i = 0; i < chars.size(); ++i)
            if (!positions_[i].literal) fill(i, chars[i]);
        return aligned(cells);
    }

    // Field by field: a field takes characters up to its length or to the literal that ends it.
    std::size_t in = 0;
    for (std::size_t pos = 0; pos < positions_.size();) {
        if (positions_[pos].literal) {
            // A literal in the text is consumed only when it matches. Otherwise the text runs on
            // into the next field.
            if (in < chars.size() && chars[in] == positions_[pos].text) ++in;
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < positions_.size() && !positions_[end].literal) ++end;
        // The last field has no stopping literal and reads until its slots or the text run out.
        const std::string* stop = end < positions_.size() ? &positions_[end].text : nullptr;
        for (std::size_t slot = pos; slot < end && in < chars.size(); ++slot) {
            if (stop && chars[in] == *stop) break;
            fill(slot, chars[in++]);
        }
        pos = end;
    }
    return aligned(cells);
}

std::optional<EditMask::Cells> EditMask::fromEditText(std::string_view editText) const {
    auto chars = utf8::split(editText);
    // The shown text must have exactly one character per position, as editText produces. Literal
    // cells come from the mask, not from the text.
    if (chars.size() != positions_.size()) return std::nullopt;
    Cells cells = emptyCells();
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (!positions_[i].literal && chars[i] != blank_ && accepts(positions_[i].kind, chars[i]))
            cells[i] = chars[i];
    return cells;
}

EditMask::Cells EditMask::aligned(const Cells& cells) const {
    if (!reverse_) return cells;
    Cells out = cells;
    // Each field with at least one optional position has its filled characters packed in order and
    // shifted right by min(missing, optional). Example: three optional slots holding only "7" in
    // the first give lead 2, so "7" moves to the third. A character the new slot's kind refuses is
    // dropped.
    for (std::size_t pos = 0; pos < positions_.size();) {
        if (positions_[pos].literal) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        std::vector<std::string> filled;
        std::size_t optional = 0;
        for (; end < positions_.size() && !positions_[end].literal; ++end) {
            if (!cells[end].empty()) filled.push_back(cells[end]);
            if (!positions_[end].required()) ++optional;
        }
        if (optional == 0) {  // only optional positions move
            pos = end;
            continue;
        }
        std::size_t missing = (end - pos) - filled.size();
        std::size_t lead = std::min(missing, optional);
        for (std::size_t slot = pos; slot < end; ++slot) out[slot].clear();
        for (std::size_t i = 0; i < filled.size(); ++i) {
            std::size_t slot = pos + lead + i;
            if (accepts(positions_[slot].kind, filled[i])) out[slot] = filled[i];
        }
        pos = end;
    }
    return out;
}

std::string EditMask::text(const Cells& cells) const {
    std::string out;
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        if (positions_[i].literal) {
            if (saveLiterals_) out += positions_[i].text;
        } else {
            // An empty slot is written as a space and literals appear only when saveLiterals_ is
            // set. Example: "99-99" holding 1,2,3 without saving literals gives "123 ".
            out += cells[i].empty() ? std::string(" ") : cells[i];
        }
    }
    return out;
}

std::string EditMask::editText(const Cells& cells) const {
    std::string out;
    for (std::size_t i = 0; i < positions_.size(); ++i)
        out += positions_[i].literal ? positions_[i].text : (cells[i].empty() ? blank_ : cells[i]);
    return out;
}

}  // namespace qor::ui
