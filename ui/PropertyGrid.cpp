/*
 * Keeps the rows of a property grid and changes them in two ways. Setters for code store what they
 * are given, a spin row's non-number excepted, and call changed(). The user* methods for a person
 * check that the grid and row are live and, for edits, not read-only, fit the text to the row's
 * editor and run onEdited or onCheckBoxClick only on a change. userType and userChoose turn keys
 * or a list choice into a text and hand it to userEdit, which does the fitting for both. Every
 * index goes through row(), which throws std::out_of_range.
 */
#include "ui/PropertyGrid.h"

#include "ui/Entry.h"
#include "ui/WholeNumber.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace qor::ui {

// The other builders start from this one, so every row begins as a Simple editor with the struct's
// defaults.
PropertyRow PropertyRow::text(std::string label, std::string value) {
    PropertyRow r;
    r.label = std::move(label);
    r.value = std::move(value);
    return r;
}

PropertyRow PropertyRow::pick(std::string label, std::string value,
                              std::vector<std::string> items) {
    PropertyRow r = text(std::move(label), std::move(value));
    r.editMode = EditMode::PickList;
    r.pickList = std::move(items);
    return r;
}

PropertyRow PropertyRow::spin(std::string label, std::string value, int minValue, int maxValue) {
    PropertyRow r = text(std::move(label), std::move(value));
    r.editMode = EditMode::SpinEdit;
    r.spinMin = minValue;
    r.spinMax = maxValue;
    return r;
}

PropertyRow PropertyRow::mask(std::string label, std::string value, std::string notation) {
    PropertyRow r = text(std::move(label), std::move(value));
    r.editMask = std::move(notation);
    return r;
}

// Rvalue-qualified so it chains on a builder's temporary, as in PropertyRow::text(...).fixed();
// the row is moved out and *this is left moved from.
PropertyRow PropertyRow::fixed() && {
    readOnly = true;
    enabled = false;
    tickShown = false;
    return std::move(*this);
}

PropertyRow PropertyRow::withoutTick() && {
    tickShown = false;
    return std::move(*this);
}

void PropertyGrid::setTitles(std::string label, std::string value) {
    labelTitle_ = std::move(label);
    valueTitle_ = std::move(value);
    changed();
}

void PropertyGrid::setLabelWidth(int px) {
    // A negative width becomes 0, the value that stands for half the grid.
    labelWidth_ = std::max(0, px);
    changed();
}

const PropertyRow& PropertyGrid::row(int index) const {
    if (index < 0 || index >= rowCount())
        throw std::out_of_range("property grid " + name() + ": no row " + std::to_string(index));
    return rows_[index];
}

// Reuses row()'s bounds check and throw; the cast removes only the const that row() added, and
// rows_ is not const in a non-const grid.
PropertyRow& PropertyGrid::at(int index) { return const_cast<PropertyRow&>(row(index)); }

int PropertyGrid::addRow(PropertyRow r) {
    rows_.push_back(std::move(r));
    changed();
    return rowCount() - 1;
}

void PropertyGrid::clearRows() {
    rows_.clear();
    changed();
}

void PropertyGrid::setLabel(int index, std::string label) {
    at(index).label = std::move(label);
    changed();
}

bool PropertyGrid::setValue(int index, std::string value) {
    PropertyRow& r = at(index);
    // Only a spin row is checked, and only for being a whole number: a value outside
    // spinMin..spinMax or outside a pick list is kept as given.
    if (r.editMode == EditMode::SpinEdit && !readWholeNumber(value)) return false;
    r.value = std::move(value);
    changed();
    return true;
}

void PropertyGrid::setPickList(int index, std::vector<std::string> items) {
    PropertyRow& r = at(index);
    r.editMode = EditMode::PickList;
    r.pickList = std::move(items);
    changed();
}

void PropertyGrid::setEditMode(int index, EditMode mode) {
    at(index).editMode = mode;
    changed();
}

void PropertyGrid::setEditMask(int index, std::string notation) {
    at(index).editMask = std::move(notation);
    changed();
}

void PropertyGrid::setSpinLimits(int index, int minValue, int maxValue) {
    PropertyRow& r = at(index);
    r.spinMin = minValue;
    r.spinMax = maxValue;
    changed();
}

void PropertyGrid::setReadOnly(int index, bool on) {
    at(index).readOnly = on;
    changed();
}

void PropertyGrid::setRowEnabled(int index, bool on) {
    at(index).enabled = on;
    changed();
}

void PropertyGrid::setTickShown(int index, bool shown) {
    at(index).tickShown = shown;
    changed();
}

void PropertyGrid::setChecked(int index, bool on) {
    PropertyRow& r = at(index);
    // Unlike the other setters, an unchanged tick calls no changed().
    if (r.checked == on) return;
    r.checked = on;
    changed();
}

// A row is live only when the grid is live and the row is enabled; every user* method starts with
// this test.
bool PropertyGrid::rowLive(int index) const { return isLive() && row(index).enabled; }

bool PropertyGrid::userTick(int index) {
    // The tick flips before onCheckBoxClick runs, so the handler reads the new state through
    // checked().
    if (!rowLive(index) || !row(index).tickShown) return false;
    PropertyRow& r = at(index);
    r.checked = !r.checked;
    changed();
    if (onCheckBoxClick) onCheckBoxClick(index);
    return true;
}

bool PropertyGrid::userEdit(int index, std::string_view text) {
    // The single path by which a person's text becomes a value: userType and userChoose end here,
    // so the read-only and live checks hold for them too.
    if (!rowLive(index) || row(index).readOnly) return false;
    PropertyRow& r = at(index);
    std::string value(text);
    switch (r.editMode) {
    case EditMode::PickList:
        // An item must match exactly; a refused text still calls changed() but keeps the value and
        // runs no handler.
        if (std::find(r.pickList.begin(), r.pickList.end(), value) == r.pickList.end()) {
            changed();
            return false;
        }
        break;
    case EditMode::SpinEdit: {
        auto n = readWholeNumber(value);
        if (!n) {
            changed();
            return false;
        }
        int v = *n;
        // Equal limits, as with the default 0 and 0, mean no clamping. With limits 1 and 9, "12"
        // reads as 12 and is stored as "9"; "+7" is stored as "7".
        if (r.spinMin != r.spinMax) v = std::clamp(v, r.spinMin, r.spinMax);
        value = std::to_string(v);
        break;
    }
    case EditMode::Simple:
        if (!r.editMask.empty()) {
            EditMask mask(r.editMask);
            // A text that fits the mask position by position is realigned to its cells; any other
            // text is read afresh with fromText, so the stored value always comes out of
            // mask.text.
            auto cells = mask.fromEditText(value);
            value = mask.text(cells ? mask.aligned(*cells) : mask.fromText(value));
        } else {
            // Without a mask, entry::edited decides what of the new text is kept against the old
            // value.
            value = entry::edited(r.value, value);
        }
        break;
    }
    // changed() runs even when the fitted text equals the old value, but onEdited and a true
    // answer need a real change.
    bool differs = value != r.value;
    r.value = std::move(value);
    changed();
    if (differs && onEdited) onEdited(index);
    return differs;
}

bool PropertyGrid::userType(int index, std::string_view chars) {
    if (!rowLive(index) || row(index).readOnly) return false;
    const PropertyRow& r = row(index);
    if (r.editMode == EditMode::PickList) return false;
    if (r.editMode == EditMode::SpinEdit) {
        // The first key the editor takes replaces its selected text; each key goes in only on the
        // way to a number, as the window's spin editor takes it.
        std::optional<std::string> shown;
        // shown stays empty until a key is taken; each key is tried on the text built so far, and
        // spinEdited drops one that could never lead to a number. Keys "-" then "5" give "-5"; "-"
        // alone gives "-", which userEdit then refuses since it reads no number.
        entry::typeAccepted(chars, [&](const std::string& ch) {
            const std::string now = shown.value_or("");
            if (auto text = spinEdited(now, now + ch)) shown = std::move(text);
        });
        return shown && userEdit(index, *shown);
    }
    if (r.editMask.empty()) {
        // The editor opened with its whole text selected: what it takes of the keys replaces it.
        const std::string typed = entry::filtered(chars);
        // When keys were given but none survive the filter nothing commits; no keys at all commit
        // an empty text.
        if (typed.empty() && !chars.empty()) return false;
        return userEdit(index, typed);
    }
    EditMask mask(r.editMask);
    // The keys are typed over all cells of the current value, from the first, and the resulting
    // edit text goes to userEdit, which fits it to the mask again.
    EditMask::Cells cells = mask.fromText(r.value);
    mask.type(cells, 0, cells.size(), chars);
    return userEdit(index, mask.editText(cells));
}

bool PropertyGrid::userChoose(int index, int item) {
    // No read-only check here: userEdit makes it.
    if (!rowLive(index)) return false;
    const PropertyRow& r = row(index);
    if (r.editMode != EditMode::PickList || item < 0 || item >= static_cast<int>(r.pickList.size()))
        return false;
    return userEdit(index, r.pickList[item]);
}

bool PropertyGrid::userRevert(int index, std::string value) {
    // The old value is stored as given, without userEdit's editor checks; a value already in place
    // counts as no change.
    if (!rowLive(index) || row(index).readOnly || row(index).value == value) return false;
    at(index).value = std::move(value);
    changed();
    if (onEdited) onEdited(index);
    return true;
}

}  // namespace qor::ui
