#pragma once
// Parameter pages as tables. A page is a list of rows, one per control (or per numbered family of
// controls such as fcbTypLicz1..4): name, kind, parent, place, design text or caption, length limit,
// mask, list items and design selection, limits, enabled and visible at design. BuildPage makes the
// controls from the rows once; bindings, rules and validation then find them by name. Keeping the
// metadata apart from the code that moves values keeps a window comparable with its description.
//
//   constexpr std::array<std::string_view, 2> kYesNo{"Nie", "Tak"};
//   const ControlRow rows[] = {
//       {.name = "lModemHaslo", .kind = Kind::Label, .left = 12, .top = 15, .text = "Dostęp na hasło"},
//       {.name = "fcbModemHaslo", .kind = Kind::List, .left = 150, .top = 12, .width = 60,
//        .items = kYesNo, .itemIndex = 0, .chooseOnly = true},
//       {.name = "fcbOnline", .kind = Kind::CheckBox, .left = 400, .top = 40, .repeat = 4, .dy = 26},
//   };
//   BuildPage(form, panel, rows);
//
// A numbered family laid out line by line (a meter row's type, number and speed, then the next
// row's) is one row with repeat and lineRows: that row and the lineRows-1 after it are built
// together for each number, all moved by the first row's dx/dy.

#include "ui/Controls.h"
#include "ui/Form.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::configurator {

enum class Kind : std::uint8_t { Label, Edit, MaskEdit, Spin, List, CheckBox, Group, Panel };

struct ControlRow {
    std::string_view name;            // with repeat: the base, the number 1..repeat appended
    Kind kind = Kind::Label;
    std::string_view parent{};        // a control built by an earlier row; empty: the page
    int left = 0, top = 0, width = 0, height = 0;  // 0 width/height: the kind's usual size
    std::string_view text{};          // caption (label, check box, group) or design text; "{n}"
                                      // stands for the number of a repeated control
    int maxLength = 0;                // edits: what a person may type (0: no limit)
    std::string_view mask{};          // masked edits, in the old notation
    std::span<const std::string_view> items{};  // lists
    int itemIndex = -1;               // lists: the design selection (-1: none)
    bool chooseOnly = false;          // lists: no typed text
    int minValue = 0, maxValue = 0;   // spin edits
    int value = 0;                    // spin edits: the design value
    bool checked = false;             // check boxes
    bool enabled = true;
    bool visible = true;
    bool password = false;            // edits: shown as '*'
    bool autoSize = true;             // labels: sized to their text when drawn
    int repeat = 0;                   // 0: one control; n: controls name1 .. nameN
    int dx = 0, dy = 0;               // offset from one repeated control to the next
    int lineRows = 0;                 // with repeat: rows (this one first) built together per
                                      // number; their own repeat and offsets are not read
};

// Builds the rows' controls onto `page` in table order.
void BuildPage(ui::Form& form, ui::Control& page, std::span<const ControlRow> rows);

// The parts joined in order at compile time: rows a window's builds share with each build's own.
template <class T, std::size_t... N>
constexpr std::array<T, (N + ...)> Concat(const std::array<T, N>&... parts) {
    std::array<T, (N + ...)> out{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
    return out;
}

// A list's entries as the combo box takes them (lists a rule fills in after the page is built).
inline std::vector<std::string> Texts(std::span<const std::string_view> entries) {
    return {entries.begin(), entries.end()};
}

// "fcbTypLicz" + 2 -> "fcbTypLicz2", the composed names of numbered controls.
std::string Numbered(std::string_view base, int n);

}  // namespace qor::configurator
