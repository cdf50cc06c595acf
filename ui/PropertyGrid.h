#pragma once
// The property grid of the monitor's tables: rows with a label, a value text, an editor kind and
// a tick box. Rows are addressed by index; an index out of range throws std::out_of_range.
// Code may put any text in a row (a value outside the pick list or the spin limits is kept),
// except that a spin row refuses a text that is no whole number.

#include "ui/Control.h"
#include "ui/EditMask.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor::ui {

enum class EditMode { Simple, PickList, SpinEdit };

struct PropertyRow {
    std::string label;
    std::string value;
    EditMode editMode = EditMode::Simple;
    std::vector<std::string> pickList;
    std::string editMask;  // old notation (EditMask.h); "" = none
    int spinMin = 0, spinMax = 0;
    bool readOnly = false;
    bool enabled = true;
    bool tickShown = true;
    bool checked = false;

    // Builders for table definitions:
    //   grid.addRow(PropertyRow::spin(" Liczba dzwonków", "1", 1, 9));
    //   grid.addRow(PropertyRow::text(" Wersja").fixed());
    static PropertyRow text(std::string label, std::string value = {});
    static PropertyRow pick(std::string label, std::string value, std::vector<std::string> items);
    static PropertyRow spin(std::string label, std::string value, int minValue, int maxValue);
    static PropertyRow mask(std::string label, std::string value, std::string notation);
    // Read-only, disabled, tick hidden (a row only shown, like the version row).
    PropertyRow fixed() &&;
    PropertyRow withoutTick() &&;
};

class PropertyGrid : public Control {
public:
    const char* kindName() const override { return "PropertyGrid"; }
    bool canFocus() const override { return true; }

    // Column titles; both empty = no title line.
    void setTitles(std::string label, std::string value);
    const std::string& labelTitle() const { return labelTitle_; }
    const std::string& valueTitle() const { return valueTitle_; }
    // Width of the label column in pixels (0: half the grid).
    int labelWidth() const { return labelWidth_; }
    void setLabelWidth(int px);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const PropertyRow& row(int index) const;
    // Appends a row; answers its index.
    int addRow(PropertyRow row);
    void clearRows();

    void setLabel(int index, std::string label);
    // A spin row refuses a text that is no whole number (readWholeNumber): answers false and
    // keeps the value.
    bool setValue(int index, std::string value);
    // Makes a pick-list row with these items (the value stays).
    void setPickList(int index, std::vector<std::string> items);
    void setEditMode(int index, EditMode mode);
    void setEditMask(int index, std::string notation);
    void setSpinLimits(int index, int minValue, int maxValue);
    void setReadOnly(int index, bool on);
    void setRowEnabled(int index, bool on);
    void setTickShown(int index, bool shown);
    // From code: runs no handler.
    void setChecked(int index, bool on);
    bool checked(int index) const { return row(index).checked; }
    const std::string& value(int index) const { return row(index).value; }

    // Runs with the row's index when a person ticks or unticks a row.
    std::function<void(int)> onCheckBoxClick;
    // Runs with the row's index when a person changed a row's value.
    std::function<void(int)> onEdited;

    // Person: toggles the tick of a live row with its tick shown.
    bool userTick(int index);
    // Person: a new value from the row's editor. Pick list: one of its items. Spin: a whole
    // number (readWholeNumber), clamped to the limits; any other text leaves the value. Mask: the
    // editor's text, position by position.
    bool userEdit(int index, std::string_view text);
    // Person: opens the row's editor, which selects its whole text, types these characters and
    // commits. A masked row takes them as a masked edit does (EditMask::type from the first
    // position); a spin row each key on the way to a number (spinEdited), as its open editor does;
    // a text row the typed text. A pick-list row takes no typing.
    bool userType(int index, std::string_view chars);
    // Person: chooses item i of a pick-list row.
    bool userChoose(int index, int item);
    // Person: cancels an edit, the row taking back the value it had before (as it was, not
    // read again); onEdited when that changes it.
    bool userRevert(int index, std::string value);

private:
    PropertyRow& at(int index);
    bool rowLive(int index) const;
    std::vector<PropertyRow> rows_;
    std::string labelTitle_, valueTitle_;
    int labelWidth_ = 0;
};

}  // namespace qor::ui
