#pragma once
// A build's parameter tables as property grids with no window around them: the tables the
// machines and codecs see, under the grids' own rules, for tests that need no form.

#include "monitor/GridTables.h"

#include <memory>
#include <vector>

namespace qor::monitor {

class TableModel : public GridTables {
public:
    explicit TableModel(const MonitorBuild& build) {
        for (const GridSpec& spec : build.grids) {
            auto& grid = *grids_.emplace_back(std::make_unique<ui::PropertyGrid>());
            fillGrid(grid, spec);
            add(spec.grid, grid);
        }
    }

private:
    std::vector<std::unique_ptr<ui::PropertyGrid>> grids_;
};

}  // namespace qor::monitor
