/*
 * Keeps every row of a build's grids as an in-memory cell holding a value, a tick and a shape,
 * keyed by grid and row. All reads and writes go through cell, which throws for an unknown row.
 * Spin rows accept only whole numbers and store them normalised. Each accepted value change calls
 * valueChanged.
 */
#include "monitor/TableModel.h"

#include <stdexcept>

namespace qor::monitor {

bool isWholeNumber(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // A bare sign fails. At most nine digits keeps std::stol in range.
    if (i == text.size() || text.size() - i > 9) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

TableModel::TableModel(const MonitorBuild& build) {
    for (const auto& g : build.grids)
        for (const auto& r : g.rows) {
            Cell c;
            c.value = r.defaultValue;
            c.spin = r.kind == EditKind::Spin;
            c.shape = {r.label, r.pickList, r.enabled, r.tickShown};
            // Each row is keyed as grid × 1000 + row. A row listed twice keeps its last spec.
            cells_[key({g.grid, r.row})] = std::move(c);
        }
}

bool TableModel::hasRow(RowId row) const { return cells_.count(key(row)) != 0; }

const TableModel::Cell& TableModel::cell(RowId row) const {
    auto it = cells_.find(key(row));
    if (it == cells_.end())
        throw std::out_of_range(std::string("no row ") + std::to_string(row.row) + " in " +
                                gridName(row.grid));
    return it->second;
}

TableModel::Cell& TableModel::cell(RowId row) {
    // Reuses the const lookup, so both overloads throw the same out_of_range.
    return const_cast<Cell&>(static_cast<const TableModel*>(this)->cell(row));
}

std::string TableModel::value(RowId row) const { return cell(row).value; }

bool TableModel::setValue(RowId row, const std::string& text) {
    Cell& c = cell(row);
    if (c.spin) {
        if (!isWholeNumber(text)) return false;
        // Stored in canonical form: "+007" becomes "7" and "-0" becomes "0".
        c.value = std::to_string(std::stol(text));
        valueChanged(row);
        return true;
    }
    c.value = text;
    valueChanged(row);
    return true;
}

bool TableModel::ticked(RowId row) const { return cell(row).ticked; }
// Ticks change without calling valueChanged.
void TableModel::setTicked(RowId row, bool on) { cell(row).ticked = on; }

void TableModel::setShape(RowId row, const RowShape& shape) {
    Cell& c = cell(row);
    // An empty pick list in the new shape keeps the row's current list instead of clearing it.
    std::vector<std::string> list = shape.pickList.empty() ? c.shape.pickList : shape.pickList;
    c.shape = shape;
    c.shape.pickList = std::move(list);
}

RowShape TableModel::shape(RowId row) const { return cell(row).shape; }

}  // namespace qor::monitor
