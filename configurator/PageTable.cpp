/*
 * Turns a page's table of control rows into controls on a form. BuildPage walks the rows in table
 * order and calls Build once for each plain row, or once per number for each row of a repeated
 * line. Build picks the parent, fills in default sizes, puts the row's number into its text and
 * sets the properties of the row's kind. A parent is looked up on the form by name, so a row can
 * only name a control that an earlier row has already built.
 */
#include "configurator/PageTable.h"

#include <stdexcept>
#include <vector>

namespace qor::configurator {

namespace {

// Default height of a row with height 0, except labels (16) and check boxes (17).
constexpr int kLineHeight = 21;

// Only the first "{n}" is replaced. For example, "Licznik {n}" with n = 3 gives "Licznik 3". A row
// that is not repeated is built with n = 0, so a "{n}" in its text becomes "0". Text with no
// placeholder comes back unchanged.
std::string Substituted(std::string_view text, int n) {
    std::string out(text);
    const auto at = out.find("{n}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(n));
    return out;
}

// Used only when row.width is 0. The return after the switch covers an enum value that no case
// names.
int DefaultWidth(Kind kind) {
    switch (kind) {
        case Kind::Label: return 10;  // labels size themselves to their text
        case Kind::CheckBox: return 150;
        case Kind::Spin: return 50;
        case Kind::Edit:
        case Kind::MaskEdit:
        case Kind::List:
        case Kind::Group:
        case Kind::Panel: return 100;
    }
    return 100;
}

// The caller composes the name: the row's own name, or the base plus the number for a repeated
// row. left and top already include the repeat offset.
void Build(ui::Form& form, ui::Control& page, const ControlRow& row, std::string name, int left, int top, int n) {
    ui::Control* parent = row.parent.empty() ? &page : &form.get<ui::Control>(row.parent);
    const int width = row.width ? row.width : DefaultWidth(row.kind);
    const int height = row.height ? row.height
                     : row.kind == Kind::Label ? 16
                     : row.kind == Kind::CheckBox ? 17
                                                  : kLineHeight;
    const std::string text = Substituted(row.text, n);
    ui::Control* made = nullptr;
    switch (row.kind) {
        case Kind::Label: {
            auto& c = form.add<ui::Label>(std::move(name), parent, left, top, width, height);
            c.setAutoSize(row.autoSize);
            c.setCaption(text);
            made = &c;
            break;
        }
        case Kind::Edit: {
            auto& c = form.add<ui::Edit>(std::move(name), parent, left, top, width, height);
            c.setMaxLength(row.maxLength);
            c.setPasswordEcho(row.password);
            c.setText(text);
            made = &c;
            break;
        }
        case Kind::MaskEdit: {
            auto& c = form.add<ui::MaskEdit>(std::move(name), parent, left, top, width, height);
            c.setEditMask(row.mask);
            c.setMaxLength(row.maxLength);
            c.setText(text);
            made = &c;
            break;
        }
        case Kind::Spin: {
            auto& c = form.add<ui::SpinEdit>(std::move(name), parent, left, top, width, height);
            c.setLimits(row.minValue, row.maxValue);
            c.setValue(row.value);
            made = &c;
            break;
        }
        case Kind::List: {
            auto& c = form.add<ui::ComboBox>(std::move(name), parent, left, top, width, height);
            if (row.chooseOnly) c.setStyle(ui::ComboStyle::DropDownList);
            c.setItems(std::vector<std::string>(row.items.begin(), row.items.end()));
            c.setItemIndex(row.itemIndex);
            made = &c;
            break;
        }
        case Kind::CheckBox: {
            auto& c = form.add<ui::CheckBox>(std::move(name), parent, left, top, width, height);
            c.setCaption(text);
            c.setChecked(row.checked);
            made = &c;
            break;
        }
        case Kind::Group: {
            auto& c = form.add<ui::GroupBox>(std::move(name), parent, left, top, width, height);
            c.setCaption(text);
            made = &c;
            break;
        }
        case Kind::Panel: {
            auto& c = form.add<ui::Panel>(std::move(name), parent, left, top, width, height);
            c.setCaption(text);
            made = &c;
            break;
        }
    }
    // Enabled and visible are applied to every kind, after the kind's own setup.
    made->setEnabled(row.enabled);
    made->setVisible(row.visible);
}

}  // namespace

std::string Numbered(std::string_view base, int n) { return std::string(base) + std::to_string(n); }

void BuildPage(ui::Form& form, ui::Control& page, std::span<const ControlRow> rows) {
    // The loop step is not fixed: i moves by 1 for a plain row, or by the line's length for a
    // repeated one.
    for (std::size_t i = 0; i < rows.size();) {
        const ControlRow& first = rows[i];
        if (first.repeat <= 0) {
            Build(form, page, first, std::string(first.name), first.left, first.top, 0);
            ++i;
            continue;
        }
        // A lineRows of 0 or less counts as 1, so a repeated row with no lineRows repeats only
        // itself.
        const auto line = static_cast<std::size_t>(std::max(first.lineRows, 1));
        // Throws a logic_error when the line would run past the end of the table, before any
        // control of that line is built.
        if (line > rows.size() - i) throw std::logic_error("page row " + std::string(first.name) + ": line past the table");
        // Example: with repeat 4, dy 26 and lineRows 3, every number n builds the three rows as
        // name1..name4. Each copy is moved down by (n-1)*26, so copy 4 sits 78 px below copy 1.
        // The offsets always come from the first row.
        for (int n = 1; n <= first.repeat; ++n)
            for (const ControlRow& row : rows.subspan(i, line))
                Build(form, page, row, Numbered(row.name, n), row.left + (n - 1) * first.dx,
                      row.top + (n - 1) * first.dy, n);
        // Skips the rows that were just built as part of the line, so they are not built again as
        // plain rows.
        i += line;
    }
}

}  // namespace qor::configurator
