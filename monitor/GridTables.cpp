/*
 * Turns the build's row specs into property grid rows and serves the MonitorTables reads and
 * writes from the grids registered with add. A RowId's grid picks the grid, and its row index is
 * passed to that grid unchanged. grid() throws out_of_range with the grid's name when no grid of
 * that name was added, so every grid must be added before any row access. setValue reports
 * valueChanged only when the grid accepts the text.
 */
#include "monitor/GridTables.h"

#include <stdexcept>

namespace qor::monitor {

ui::PropertyRow propertyRow(const RowSpec& spec) {
    ui::PropertyRow row;
    // The readOnly, enabled and tick flags are applied after the switch, so they hold for every
    // kind.
    switch (spec.kind) {
    case EditKind::Text: row = ui::PropertyRow::text(spec.label, spec.defaultValue); break;
    case EditKind::PickList:
        row = ui::PropertyRow::pick(spec.label, spec.defaultValue, spec.pickList);
        break;
    case EditKind::Spin:
        row = ui::PropertyRow::spin(spec.label, spec.defaultValue, spec.spinMin, spec.spinMax);
        break;
    case EditKind::Mask: row = ui::PropertyRow::mask(spec.label, spec.defaultValue, spec.mask); break;
    }
    row.readOnly = spec.readOnly;
    row.enabled = spec.enabled;
    row.tickShown = spec.tickShown;
    return row;
}

void fillGrid(ui::PropertyGrid& grid, const GridSpec& spec) {
    if (spec.titleLine) grid.setTitles(" Parametr", " Wartość");
    for (const RowSpec& row : spec.rows) grid.addRow(propertyRow(row));
}

ui::PropertyGrid& GridTables::grid(Grid g) const {
    auto it = grids_.find(g);
    if (it == grids_.end()) throw std::out_of_range(std::string("no grid ") + gridName(g));
    return *it->second;
}

std::string GridTables::value(RowId row) const { return grid(row.grid).value(row.row); }

bool GridTables::setValue(RowId row, const std::string& text) {
    // When the grid refuses the text, false is returned and no change is reported, so the
    // listeners of valueChanged only see accepted values.
    if (!grid(row.grid).setValue(row.row, text)) return false;
    valueChanged(row);
    return true;
}

bool GridTables::ticked(RowId row) const { return grid(row.grid).checked(row.row); }

void GridTables::setTicked(RowId row, bool on) { grid(row.grid).setChecked(row.row, on); }

void GridTables::setShape(RowId row, const RowShape& shape) {
    ui::PropertyGrid& g = grid(row.grid);
    g.setLabel(row.row, shape.label);
    // An empty pick list leaves the grid's current list in place; applyPeriodRow relies on this
    // when it clears the period row.
    if (!shape.pickList.empty()) g.setPickList(row.row, shape.pickList);
    g.setRowEnabled(row.row, shape.enabled);
    g.setTickShown(row.row, shape.tickShown);
}

RowShape GridTables::shape(RowId row) const {
    const ui::PropertyRow& r = grid(row.grid).row(row.row);
    return {r.label, r.pickList, r.enabled, r.tickShown};
}

}  // namespace qor::monitor
