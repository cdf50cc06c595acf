#pragma once
// The property grids as MonitorTables: a row is {grid, index} of the grid of that name. The
// window's grids are built from the build's rows by fillGrid, so the grids' own rules (a spin row
// refuses a text that is no whole number, any other row takes any text) are the tables' rules.

#include "monitor/MonitorBuild.h"
#include "monitor/MonitorTables.h"
#include "ui/PropertyGrid.h"

#include <map>
#include <string>

namespace qor::monitor {

// The row of a grid as the build's row spec describes it.
ui::PropertyRow propertyRow(const RowSpec& spec);
// Puts the grid's title line and its rows into an empty grid.
void fillGrid(ui::PropertyGrid& grid, const GridSpec& spec);

class GridTables : public MonitorTables {
public:
    void add(Grid g, ui::PropertyGrid& grid) { grids_[g] = &grid; }
    ui::PropertyGrid& grid(Grid g) const;

    std::string value(RowId row) const override;
    bool setValue(RowId row, const std::string& text) override;
    bool ticked(RowId row) const override;
    void setTicked(RowId row, bool on) override;
    void setShape(RowId row, const RowShape& shape) override;
    RowShape shape(RowId row) const override;
    // A person changed the row's value in its grid.
    void edited(RowId row) { valueChanged(row); }

private:
    std::map<Grid, ui::PropertyGrid*> grids_;
};

}  // namespace qor::monitor
